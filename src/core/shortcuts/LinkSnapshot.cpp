/*
 * Turns captured shortcut records into storage records grouped by holder. The entries choose which
 * slots are written and under which holder, and each list keeps the entries' order.
 */
#include "core/shortcuts/LinkSnapshot.h"

namespace shortcuts {

namespace {
storage::LinkRecord recordOf(const LinkInfo &r)
{
    // Copies the saved fields; IconIndex, FontSize and Holder are not carried over.
    storage::LinkRecord out;
    out.size = r.Size;
    out.left = r.Left;
    out.top = r.Top;
    out.label = r.Caption;
    out.linkType = r.LinkType;
    out.path = r.LinkPath;
    out.param = r.LinkParam;
    out.color = r.Color;
    out.bold = r.Bold;
    out.confirm = r.Confirm;
    out.command = r.Command;
    out.icon = r.Icon;
    out.tags = r.Tags;
    out.exclusive = r.Exclusive;
    return out;
}
} // namespace

QHash<const forms::Holder *, QList<storage::LinkRecord>>
LinkSnapshot::byHolder(const forms::Holder *keepWaitingIn) const
{
    // With the default null, waiting entries whose holder is also null are still written.
    const auto written = [&](const Entry &e) { return !e.waiting || e.holder == keepWaitingIn; };
    // Counted first: each list is allocated once, at its size.
    QHash<const forms::Holder *, qsizetype> counts;
    for (const Entry &e : m_entries)
        if (written(e)) ++counts[e.holder];
    QHash<const forms::Holder *, QList<storage::LinkRecord>> byHolder;
    // Reserving from the counts lets each list be filled without reallocating.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byHolder[it.key()].reserve(it.value());
    for (const Entry &e : m_entries)
        if (written(e)) byHolder[e.holder].append(recordOf(m_records[e.slot]));
    return byHolder;
}

} // namespace shortcuts
