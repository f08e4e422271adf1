#include "containers/Containers.h"

#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

using workspace::Option;

namespace containers {

using forms::PictureBox;

QList<storage::ContainerFileData> Containers::collectContainers()
{
    QList<const forms::Holder *> holders;
    QList<storage::ContainerFileData> files = collectContainers(holders);
    auto links = snapshotLinks().byHolder();
    for (qsizetype i = 0; i < files.size(); ++i)
        files[i].links = links.take(holders[i]);
    return files;
}

shortcuts::LinkSnapshot Containers::snapshotLinks() const
{
    // A running listing goes on; its own save at the end writes what it placed since.
    return m_ws.shortcuts().snapshotLinks(linksNotYetListed());
}

QList<storage::ContainerFileData>
Containers::collectContainers(QList<const forms::Holder *> &holders)
{
    // File numbers go to the written containers in slot order; a nested container names its
    // holder by that number.
    QList<int> written;
    QHash<int, int> fileNumber;
    // A container the tag filter hides is written as it is; the save leaves the screen alone.
    for (int i = 0; i <= Group.UBound() && i < m_records.count(); ++i) {
        if (!exists(i) || m_records[i].Deleted) continue;
        fileNumber.insert(i, written.size());
        written.append(i);
    }

    QList<storage::ContainerFileData> files;
    files.reserve(written.size());
    holders.clear();
    for (int i : written) {
        const ContainerInfo &r = m_records[i];
        storage::ContainerFileData c;
        c.IsRSS = r.IsRSS;
        // A container kept from a deleted one goes into the nearest holder that is written, at
        // the place where it lay, so that the next start shows it there.
        int holder = r.ParentIndex;
        QPointF at(r.Left, r.Top);
        for (int steps = 0; holder >= 0 && holder < m_records.count() &&
                            !fileNumber.contains(holder) && steps <= Group.UBound();
             ++steps) {
            at += QPointF(InnerAreaLeft + m_records[holder].Left,
                          InnerAreaTop + m_records[holder].Top);
            holder = m_records[holder].ParentIndex;
        }
        c.parent = static_cast<qint16>(fileNumber.value(holder, -1));
        c.name = r.Name;
        c.backColor = r.BackColor;
        c.foreColor = r.ForeColor;
        c.Icon = r.Icon;
        c.CopyPath = r.CopyPath;
        c.RefreshOnExpand = r.RefreshOnExpand;
        c.noteOn = r.NoteOn || r.NoteShown;
        c.note = r.Note;
        c.folded = r.Folded;
        c.Flipped = r.Flipped;
        c.Detached = r.Detached;
        c.DetachedX = r.DetachedX;
        c.DetachedY = r.DetachedY;
        c.shrunk = r.Shrunk;
        c.left = at.x();
        c.top = at.y();
        const bool restSize = c.folded || c.shrunk;
        c.width = restSize ? double(r.OldWidth) : r.Width;
        c.height = restSize ? double(r.OldHeight) : r.Height;
        c.pictures = m_ws.pictures().collectPictures(grpBorder[i]);
        holders.append(&grpBorder[i]);
        files.append(c);
    }
    storage::sanitizeParents(files);
    return files;
}

void Containers::loadContainers(storage::ContainerSet set)
{
    // The template's colours from the settings, which new containers copy.
    Group[0].setBackColor(m_state.GroupBackColor);
    txtNote[0].setBackColor(m_state.NoteBackColor);
    txtNote[0].setForeColor(m_state.NoteForeColor);
    const int base = m_ws.records().ContainerCount;
    // The records of every container in the set at once; a container that failed to load gives
    // its slot back at the end.
    const int had = m_records.count();
    m_records.resize(std::max(had, base + int(set.containers.size())));
    // The shortcuts' records are made room for at once: grown as they come, the list would
    // hold its old and new copies together at each step, the last of them the largest.
    qsizetype links = 0;
    for (const storage::ContainerFileData &c : set.containers)
        links += c.links.size();
    m_ws.shortcuts().makeRoomForLinks(int(links));
    for (storage::ContainerFileData &c : set.containers) {
        loadOne(c, base);
        // The model holds what it needs now: tens of thousands of shortcuts' records as read
        // would otherwise all wait for the last file to load, beside the controls made.
        c = {};
    }
    m_records.resize(std::max(had, std::max(1, m_ws.records().ContainerCount.value())));
}

// One container file, applied in the order its keys come in the file.
void Containers::loadOne(const storage::ContainerFileData &c, int base)
{
    const int parent = c.parent == -1 ? -1 : base + c.parent;
    const int before = m_ws.records().ContainerCount;
    // A feed container comes with its feed slot, reader, list and age label.
    if (c.IsRSS) {
        if (!m_ws.options().value(Option::RSSLoadOnStartup))
            m_window.SetSplashStatus(c.rssTitle.trimmed() + QStringLiteral("..."));
        QString address = c.CopyPath;
        m_ws.feeds().AddRSS(address, parent);
    } else {
        NewGroup(parent);
    }
    const int n = m_ws.records().ContainerCount - 1;
    if (n < before || !exists(n)) return;
    // Until the nesting is restored every container lies on the workspace.
    setParentContainer(n, -1);
    Group[n].ZOrder(0);

    setName(n, c.name);
    if (!c.IsRSS)
        m_window.SetSplashStatus(QStringLiteral("Loading ") + c.name + QStringLiteral("..."));
    if (c.backColor) {
        setColors(n, *c.backColor, m_records[n].ForeColor);
        SetColors(n, *c.backColor);
    }
    if (c.foreColor) setColors(n, m_records[n].BackColor, *c.foreColor);
    if (c.IsRSS) m_ws.feeds().setFeedContainerColors(n, c.backColor, c.foreColor);
    if (!c.Icon.trimmed().isEmpty()) {
        QString icon = c.Icon.trimmed();
        if (c.IsRSS && c.Icon.contains(QStringLiteral("favicon.ico"))) {
            const QString favicon = QDir(m_state.DataPath).filePath(QStringLiteral("favicon.ico"));
            if (!m_state.DataPath.isEmpty() && QFileInfo::exists(favicon)) {
                icon = favicon;
                AddShrinkIcon(icon, n);
                QFile::remove(favicon);
            } else {
                icon = QDir(sys::programFilesFolder()).filePath(QStringLiteral("rss.ico"));
                AddShrinkIcon(icon, n);
            }
        } else {
            AddShrinkIcon(icon, n);
        }
    }
    // The link stays while its folder is away (a drive not mounted yet): the container keeps
    // what it showed, and a refresh lists the folder once it is back.
    if (!c.IsRSS && !c.CopyPath.trimmed().isEmpty()) {
        m_records.edit(n)->CopyPath = c.CopyPath;
        picCopy1_MouseDown(n, 1, 0, 1, 1);
    }
    {
        auto r = m_records.edit(n);
        if (c.left) r->Left = *c.left;
        if (c.top) r->Top = *c.top;
        if (c.width) r->Width = *c.width;
        if (c.height) r->Height = *c.height;
    }
    {
        auto r = m_records.edit(n);
        r->RefreshOnExpand = c.RefreshOnExpand;
        if (c.Detached) {
            r->DetachedX = c.DetachedX;
            r->DetachedY = c.DetachedY;
            r->Detached = true;
        }
        if (c.left) r->OldLeft = roundLong(*c.left);
        if (c.top) r->OldTop = roundLong(*c.top);
        if (c.width) r->OldWidth = roundLong(*c.width);
        if (c.height) r->OldHeight = roundLong(*c.height);
    }
    setNoteText(n, c.note);
    for (const storage::PictureRecord &picture : c.pictures)
        workspace::attempt([&] { m_ws.pictures().loadPicture(picture, grpBorder[n]); });
    for (const storage::LinkRecord &link : c.links)
        workspace::attempt([&] { m_ws.shortcuts().loadLink(link, grpBorder[n]); });

    // The states kept for the end of the file.
    if (c.noteOn) {
        m_records.edit(n)->NoteShown = true;
        txtNote[n].ZOrder(0);
        picPin[n].setVisible(true);
        picPinNote[n].setVisible(false);
    } else {
        m_records.edit(n)->NoteShown = false;
    }
    if (!(c.IsRSS && c.shrunk)) SetObjectRelativeSize(n);
    if (c.shrunk)
        picShrink_MouseDown(n, 1, 0, 1, 1);
    else if (c.folded)
        chkFold_MouseDown(n, 1, 0, 1, 1);
    if (c.Flipped && !c.folded && !c.shrunk) {
        PositionContainerTitle(true, n);
        {
            auto r = m_records.edit(n);
            r->OldTop = roundLong(r->Top + r->Height - FoldedHeight);
            r->Flipped = true;
        }
        if (c.IsRSS) m_ws.feeds().placeLastUpdate(n, false);
    } else if (!c.Flipped && !c.folded && !c.shrunk && c.IsRSS) {
        m_ws.feeds().placeLastUpdate(n, true);
    }
}

} // namespace containers
