/*
 * Groups the snapshot's labels into one list of storage link records per holder, merging each
 * label's size, position and caption with the link info stored at the label's slot. Waiting labels
 * are dropped unless their holder is the one passed in. Holders are counted before any list is
 * filled, so each list is reserved at its final size.
 */
#include "shortcuts/core/LinkSnapshot.h"

namespace shortcuts {

namespace {
// The label supplies size, position and caption; every other field is copied from the LinkInfo.
storage::LinkRecord recordOf(const LinkInfo &r, const LinkSnapshot::Label &label)
{
    storage::LinkRecord out;
    out.size = label.size;
    out.left = label.left;
    out.top = label.top;
    out.label = label.caption;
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
    // A label that is not waiting is always written; a waiting one is written only when its holder
    // equals keepWaitingIn.
    const auto written = [&](const Label &label) {
        return !label.waiting || label.holder == keepWaitingIn;
    };
    // Counted first: each list is allocated once, at its size.
    QHash<const forms::Holder *, qsizetype> counts;
    for (const Label &label : m_labels)
        if (written(label)) ++counts[label.holder];
    QHash<const forms::Holder *, QList<storage::LinkRecord>> byHolder;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byHolder[it.key()].reserve(it.value());
    for (const Label &label : m_labels)
        if (written(label)) byHolder[label.holder].append(recordOf(m_records[label.slot], label));
    return byHolder;
}

} // namespace shortcuts
