#include "shortcuts/Shortcuts.h"

#include "storage/Records.h"
#include "workspace/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace shortcuts {

const QList<LinkInfo> &Shortcuts::links() const
{
    return m_links.all();
}

void Shortcuts::setFontSizeOf(int j, double size)
{
    if (!exists(j)) return;
    auto r = m_links.edit(j);
    if (size > 0) r->Size = float(size);
    r->FontSize = qint16(std::nearbyint(r->Size));
}

void Shortcuts::setLinkPath(int j, const QString &Path)
{
    if (j >= 0 && j < m_links.count()) m_links.edit(j)->LinkPath = Path;
}

void Shortcuts::setLinkShown(int j, bool shown)
{
    if (!exists(j)) return;
    Link[j].setVisible(shown);
    const int icon = m_links[j].IconIndex;
    if (PicIcon.exists(icon)) PicIcon[icon].setVisible(shown);
}

void Shortcuts::forgetAllTargets()
{
    for (int j = 0; j < m_links.count(); ++j)
        m_links.edit(j)->LinkPath.clear();
}

LinkSnapshot Shortcuts::snapshotLinks(const QSet<int> &waiting) const
{
    // Emptied slots (no target) are not written and vanish at the next start.
    const QList<LinkInfo> &links = m_links.all();
    const int loaded = std::min(Link.UBound() + 1, int(links.size()));
    std::vector<LinkSnapshot::Entry> entries;
    entries.reserve(size_t(std::max(loaded, 0)));
    for (int j = 0; j < loaded; ++j) {
        if (links[j].LinkPath.isEmpty() || !Link.exists(j)) continue;
        entries.push_back({j, &holderAt(links[j].Holder), waiting.contains(j)});
    }
    return LinkSnapshot(links, std::move(entries));
}

QList<storage::LinkRecord> Shortcuts::collectLinks(forms::Holder &container) const
{
    return snapshotLinks().byHolder(&container).value(&container);
}

namespace {
// The font size is a 16-bit integer.
bool fitsInteger(double v)
{
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}
} // namespace

Shortcuts::SavedLook Shortcuts::savedLookOf(const storage::LinkRecord &r)
{
    SavedLook saved{r.label, std::nullopt, r.bold};
    if (r.size && fitsInteger(*r.size)) saved.fontSize = *r.size;
    return saved;
}

QFont Shortcuts::newLabelFont(std::optional<double> fontSize, bool bold) const
{
    // A new label takes the look of the lowest one, then the shortcuts' font (see addLink).
    QFont font = Link.exists(Link.LBound()) ? Link[Link.LBound()].font() : QFont();
    font.setUnderline(false);
    font.setFamily(m_state.LinkFontName);
    if (m_state.LinkFontSize > 0) font.setPointSizeF(m_state.LinkFontSize);
    if (fontSize && *fontSize > 0) font.setPointSizeF(*fontSize);
    font.setBold(bold);
    return font;
}

QList<std::pair<QFont, QString>>
Shortcuts::captionsOf(const QList<storage::LinkRecord> &saved) const
{
    QList<std::pair<QFont, QString>> captions;
    captions.reserve(saved.size());
    // Labels of one size and boldness share one font.
    QHash<std::pair<double, bool>, QFont> fonts;
    for (const storage::LinkRecord &r : saved) {
        if (!r.linkType || (*r.linkType != 1 && *r.linkType != 2)) continue;
        const SavedLook look = savedLookOf(r);
        const std::pair<double, bool> key(look.fontSize.value_or(0), look.bold);
        auto font = fonts.constFind(key);
        if (font == fonts.cend()) font = fonts.insert(key, newLabelFont(look.fontSize, look.bold));
        captions.append({*font, look.caption});
    }
    return captions;
}

void Shortcuts::loadLink(const storage::LinkRecord &r, forms::Holder &container)
{
    if (!r.linkType || (*r.linkType != 1 && *r.linkType != 2)) return;
    const int before = m_ws.records().LinkCount;
    QString path = r.path;
    // Made with the saved label and font, so that its text is measured once.
    const SavedLook saved = savedLookOf(r);
    if (*r.linkType == 1) {
        addURL(path, r.label, container, true, &saved);
    } else {
        // A saved target is recreated as saved: resolving a shortcut file again could turn a
        // file shortcut whose .url cannot be read now into an empty web shortcut, which the next
        // save would drop.
        addLink(path, container, false, &saved);
    }
    if (m_ws.records().LinkCount == before) return;
    const int k = m_ws.records().LinkCount - 1;
    forms::Label &label = Link[k];
    const forms::MeasureOnce measure(label);
    {
        // The saved fields in one change; the label shows them when it ends.
        auto rec = m_links.edit(k);
        if (*r.linkType == 1) rec->LinkPath = r.path;
        rec->LinkParam = r.param;
        rec->Command = r.command;
        rec->Icon = r.icon;
        rec->Tags = r.tags;
        rec->Exclusive = r.exclusive;
        rec->Color = r.color;
        rec->Bold = r.bold;
        rec->Confirm = r.confirm;
        if (saved.fontSize && *saved.fontSize > 0) rec->Size = float(*saved.fontSize);
        rec->Caption = r.label;
        if (r.left) rec->Left = float(*r.left);
        if (r.top) rec->Top = float(*r.top);
    }
    label.setForeColor(r.color == -1 ? holderForeColor(container) : r.color);
    label.setFontBold(r.bold);
}

} // namespace shortcuts
