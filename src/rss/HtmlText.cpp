#include "rss/HtmlText.h"

#include <QRandomGenerator>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rss {
namespace {

// Polynomial hashes modulo the prime 2^61 - 1, with a random base per run.
constexpr quint64 HashModulus = (quint64(1) << 61) - 1;

quint64 hashMul(quint64 a, quint64 b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    const quint64 folded = quint64(product & HashModulus) + quint64(product >> 61);
    return folded >= HashModulus ? folded - HashModulus : folded;
}

quint64 hashAdd(quint64 a, quint64 b)
{
    const quint64 sum = a + b;
    return sum >= HashModulus ? sum - HashModulus : sum;
}

quint64 hashSub(quint64 a, quint64 b)
{
    return a >= b ? a - b : a + HashModulus - b;
}

// The tag rule of StripHTMLTags: while the first "<" comes before the first ">", the span
// from it to that ">" is taken and every copy of it in the whole text is deleted at once.
// Done literally, that costs the text's length for every distinct tag. This gives the same
// result in one pass over the text:
//  - A tag holds exactly one ">", its last character, so its copies are the ">"-ended
//    segments of the text whose content ends with the tag minus its ">"; they cannot
//    overlap. Deleting one joins what is left of its segment to the next segment.
//  - Deletion n (a "pass") takes the tag from the first segment; text before that
//    segment's first "<" is final. Every later segment meets the passes in their order,
//    each looking at the segment as it was before that pass's own deletions.
//  - So the segments are taken in order, and each is tested against the passes so far
//    only when it comes first: the earliest pass whose tag its content ends with deletes
//    it. What is left of it waits on a stack for the next segment, tagged with the pass
//    from which on it belongs to that segment ("activation"); a segment that no pass
//    deletes becomes the first one and yields the next pass.
//  - A candidate tag starts at a "<" in the waiting text; tags are found by their hash,
//    and the one that deletes is compared character by character.
class TagRemover {
public:
    explicit TagRemover(QStringView text) : m_text(text) {}

    // Nothing when two different texts met with the same hash; another base is tried then.
    std::optional<QString> run(quint64 base)
    {
        m_base = base;
        m_out.reserve(m_text.size());
        m_pending.reserve(64);
        m_prefix.assign(1, 0);
        m_powers.assign(1, 1);
        m_filters.assign(1, {});
        qsizetype pos = 0;
        for (qsizetype close; (close = m_text.indexOf(u'>', pos)) >= 0; pos = close + 1) {
            takeSegment(m_text.sliced(pos, close - pos));
            if (m_collision) return std::nullopt;
        }
        appendPending();
        m_out += m_text.sliced(pos);
        return std::move(m_out);
    }

private:
    struct Piece {
        qsizetype start;      // in m_pending
        qsizetype activation; // the first pass that sees it as part of the next segment
    };
    struct Filter {
        quint64 hash = 0;
        qsizetype offset = 0; // in m_filterText
        qsizetype length = 0; // the tag without its ">"
    };
    struct Key {
        quint64 hash;
        qsizetype length;
        bool operator==(const Key &other) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &k) const { return size_t(k.hash ^ (quint64(k.length) << 7)); }
    };

    void push(QStringView chars)
    {
        for (const QChar c : chars) {
            if (c == u'<') m_opens.push_back(qsizetype(m_pending.size()));
            m_pending.push_back(c.unicode());
            m_prefix.push_back(hashAdd(hashMul(m_prefix.back(), m_base), c.unicode() + 1u));
        }
        while (m_powers.size() < m_prefix.size())
            m_powers.push_back(hashMul(m_powers.back(), m_base));
    }

    void truncate(qsizetype size)
    {
        m_pending.resize(size);
        m_prefix.resize(size + 1);
        while (!m_opens.empty() && m_opens.back() >= size)
            m_opens.pop_back();
    }

    quint64 hashOf(qsizetype from, qsizetype to) const
    {
        return hashSub(m_prefix[to], hashMul(m_prefix[from], m_powers[to - from]));
    }

    const std::vector<qsizetype> *passesFor(qsizetype from, qsizetype to) const
    {
        const auto it = m_passes.find(Key{hashOf(from, to), to - from});
        return it == m_passes.end() ? nullptr : &it->second;
    }

    bool equalsFilter(qsizetype from, const Filter &f) const
    {
        return std::equal(m_pending.begin() + from, m_pending.begin() + from + f.length,
                          m_filterText.begin() + f.offset);
    }

    void takeSegment(QStringView own)
    {
        const qsizetype ownStart = qsizetype(m_pending.size());
        push(own);
        const qsizetype top = qsizetype(m_pending.size());
        const qsizetype passCount = qsizetype(m_filters.size()) - 1;
        qsizetype best = passCount + 1;
        qsizetype bestLength = 0;

        // Tags starting in the segment's own text: every pass so far sees them.
        const auto ownOpens = std::lower_bound(m_opens.begin(), m_opens.end(), ownStart);
        for (auto it = ownOpens; it != m_opens.end(); ++it) {
            const std::vector<qsizetype> *passes = passesFor(*it, top);
            if (passes && passes->front() < best) {
                best = passes->front();
                bestLength = top - *it;
            }
        }
        // Tags starting in waiting text: only passes from its activation on, and only a
        // pass earlier than the best so far matters. Whichever is fewer, the "<"s of the
        // piece or those passes, is tried.
        for (qsizetype j = qsizetype(m_pieces.size()) - 1; j >= 0; --j) {
            const Piece piece = m_pieces[j];
            if (piece.activation >= best) break;
            const qsizetype end =
                j + 1 < qsizetype(m_pieces.size()) ? m_pieces[j + 1].start : ownStart;
            const auto first = std::lower_bound(m_opens.begin(), m_opens.end(), piece.start);
            const auto last = std::lower_bound(first, m_opens.end(), end);
            if (first == last) continue;
            if (last - first <= best - piece.activation) {
                for (auto it = first; it != last; ++it) {
                    const std::vector<qsizetype> *passes = passesFor(*it, top);
                    if (!passes) continue;
                    const auto k =
                        std::lower_bound(passes->begin(), passes->end(), piece.activation);
                    if (k != passes->end() && *k < best) {
                        best = *k;
                        bestLength = top - *it;
                    }
                }
            } else {
                for (qsizetype k = piece.activation; k < best; ++k) {
                    const Filter &f = m_filters[k];
                    const qsizetype from = top - f.length;
                    if (from >= piece.start && from < end && hashOf(from, top) == f.hash) {
                        best = k;
                        bestLength = f.length;
                        break;
                    }
                }
            }
        }

        if (best <= passCount) {
            if (!equalsFilter(top - bestLength, m_filters[best])) {
                m_collision = true;
                return;
            }
            truncate(top - bestLength);
            // What pass "best" saw of this segment now waits for the next one.
            qsizetype leftStart = ownStart;
            while (!m_pieces.empty() && m_pieces.back().activation <= best) {
                leftStart = m_pieces.back().start;
                m_pieces.pop_back();
            }
            if (leftStart < qsizetype(m_pending.size())) m_pieces.push_back({leftStart, best + 1});
            return;
        }

        // No pass deletes it: it is the first segment now.
        if (!m_stopped && !m_opens.empty()) {
            const qsizetype open = m_opens.front();
            m_out.append(QStringView(m_pending.data(), open));
            addFilter(open, top);
        } else {
            // Without a "<" before its ">", no further pass starts; the rest only meets
            // the passes made so far.
            m_stopped = true;
            appendPending();
            m_out += u'>';
        }
        m_pieces.clear();
        truncate(0);
    }

    void addFilter(qsizetype from, qsizetype to)
    {
        Filter f;
        f.hash = hashOf(from, to);
        f.offset = qsizetype(m_filterText.size());
        f.length = to - from;
        std::vector<qsizetype> &passes = m_passes[Key{f.hash, f.length}];
        if (!passes.empty() && !equalsFilter(from, m_filters[passes.front()])) {
            m_collision = true;
            return;
        }
        m_filterText.insert(m_filterText.end(), m_pending.begin() + from, m_pending.begin() + to);
        m_filters.push_back(f);
        passes.push_back(qsizetype(m_filters.size()) - 1);
    }

    void appendPending() { m_out.append(QStringView(m_pending.data(), m_pending.size())); }

    QStringView m_text;
    quint64 m_base = 0;
    QString m_out;
    bool m_stopped = false;
    bool m_collision = false;

    // The waiting text, with prefix hashes and the positions of its "<".
    std::vector<char16_t> m_pending;
    std::vector<quint64> m_prefix;
    std::vector<quint64> m_powers;
    std::vector<qsizetype> m_opens;
    // Activations fall from the bottom of the stack to its top.
    std::vector<Piece> m_pieces;

    // The tags of the passes so far, numbered from 1.
    std::vector<Filter> m_filters;
    std::vector<char16_t> m_filterText;
    std::unordered_map<Key, std::vector<qsizetype>, KeyHash> m_passes;
};

QString removeTags(const QString &text)
{
    if (!text.contains(u'<') || !text.contains(u'>')) return text;
    for (;;) {
        const quint64 base = 256 + QRandomGenerator::global()->bounded(HashModulus - 512);
        if (std::optional<QString> result = TagRemover(text).run(base)) return *result;
    }
}

} // namespace

QString StripHTMLTags(QString &strContent)
{
    QString s = removeTags(strContent);

    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&#"), QStringLiteral("#"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("%20"), QStringLiteral(" "));

    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first) == u' ')
        ++first;
    while (last > first && s.at(last - 1) == u' ')
        --last;
    while (first < last && (s.at(first) == u'\r' || s.at(first) == u'\n'))
        ++first;
    s = s.mid(first, last - first);

    strContent = s;
    return s;
}

} // namespace rss
