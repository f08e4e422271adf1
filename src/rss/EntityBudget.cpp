#include "rss/EntityBudget.h"

#include <QHash>
#include <QString>

#include <algorithm>

namespace rss {
namespace {

// Far above any budget; keeps the sums of an exponential nest from overflowing.
constexpr qint64 Saturation = qint64(1) << 50;

qint64 saturatingAdd(qint64 a, qint64 b)
{
    return std::min(Saturation, a + b);
}

qint64 saturatingMul(qint64 a, qint64 b)
{
    if (a == 0 || b == 0) return 0;
    return a > Saturation / b ? Saturation : a * b;
}

// Calls onReference(name) for every "&name;" in text and returns the length of the text
// without those references.
template <typename F> qsizetype forEachReference(QStringView text, F onReference)
{
    constexpr qsizetype MaxNameLength = 256;
    qsizetype plain = text.size();
    qsizetype pos = 0;
    while ((pos = text.indexOf(u'&', pos)) >= 0) {
        const qsizetype end = text.indexOf(u';', pos + 1);
        if (end < 0) break;
        if (end - pos - 1 > MaxNameLength || end == pos + 1) {
            ++pos;
            continue;
        }
        const QStringView name = text.sliced(pos + 1, end - pos - 1);
        if (onReference(name)) plain -= end - pos + 1;
        pos = end + 1;
    }
    return plain;
}

struct Cost {
    qint64 expansions = 0;
    qint64 chars = 0;
};

class Measurer {
public:
    explicit Measurer(const QXmlStreamEntityDeclarations &declarations)
    {
        for (const QXmlStreamEntityDeclaration &d : declarations)
            m_values.insert(d.name().toString(), d.value().toString());
    }

    bool isDeclared(QStringView name) const { return m_values.contains(name.toString()); }

    // The cost of one reference to name, its nested references included.
    Cost cost(const QString &name)
    {
        if (const auto it = m_costs.constFind(name); it != m_costs.constEnd()) return *it;
        // A cycle, or a nest deeper than any real document needs (and deep enough to
        // exhaust the stack here), is priced out of every budget.
        if (m_active.contains(name) || m_active.size() >= MaxDepth) {
            if (m_active.contains(name)) recursive = true;
            return {Saturation, Saturation};
        }
        m_active.insert(name, true);
        Cost c{1, 0};
        const QString value = m_values.value(name);
        const qsizetype plain = forEachReference(value, [&](QStringView ref) {
            const QString refName = ref.toString();
            if (!m_values.contains(refName)) return false;
            const Cost inner = cost(refName);
            c.expansions = saturatingAdd(c.expansions, inner.expansions);
            c.chars = saturatingAdd(c.chars, inner.chars);
            return true;
        });
        c.chars = saturatingAdd(c.chars, plain);
        m_active.remove(name);
        m_costs.insert(name, c);
        return c;
    }

    bool recursive = false;

private:
    static constexpr qsizetype MaxDepth = 64;
    QHash<QString, QString> m_values;
    QHash<QString, Cost> m_costs;
    QHash<QString, bool> m_active;
};

} // namespace

EntityUse measureEntityUse(const QXmlStreamEntityDeclarations &declarations, QStringView body)
{
    EntityUse use;
    if (declarations.isEmpty()) return use;
    Measurer m(declarations);
    QHash<QString, qint64> counts;
    forEachReference(body, [&](QStringView name) {
        if (!m.isDeclared(name)) return false;
        ++counts[name.toString()];
        return true;
    });
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const Cost c = m.cost(it.key());
        use.expansions = saturatingAdd(use.expansions, saturatingMul(c.expansions, it.value()));
        use.chars = saturatingAdd(use.chars, saturatingMul(c.chars, it.value()));
    }
    use.recursive = m.recursive;
    return use;
}

} // namespace rss
