#include "containers/Containers.h"

#include "app/Attempt.h"
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/core/FolderListing.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "shortcuts/core/RelativePaths.h"
#include "ui/CommonDialogs.h"
#include "ui/core/FileText.h"

#include <QElapsedTimer>

#include <algorithm>

namespace containers {

namespace {

// How long one batch of a listing may hold the event loop: well inside a frame.
constexpr qint64 ListingBatchMs = 8;

QString linkTooltip(const QString &folder)
{
    return QStringLiteral("Folder Link: ") + folder;
}

} // namespace

void Containers::wireFolderLinks()
{
    picCopy1.MouseDown = [this](int i, int b, int s, double x, double y) {
        picCopy1_MouseDown(i, b, s, x, y);
    };
    picCopy2.Click = [this](int i) { picCopy2_Click(i); };
    const std::pair<forms::MenuItem *, void (Containers::*)()> commands[] = {
        {&m_main.mnuHideFolderLink, &Containers::mnuHideFolderLink_Click},
        {&m_main.mnuOpenFolder, &Containers::mnuOpenFolder_Click},
        {&m_main.mnuRefreshFolder, &Containers::mnuRefreshFolder_Click},
        {&m_main.mnuRefreshOnExpand, &Containers::mnuRefreshOnExpand_Click},
        {&m_main.mnuContainerColors, &Containers::mnuContainerColors_Click},
    };
    for (const auto &[item, handler] : commands)
        item->onClick = [this, h = handler] { (this->*h)(); };
    TimerFolderListing.onTimer = [this] { TimerFolderListing_Timer(); };
}

// Clears the container and starts listing its folder; the new shortcuts come batch by batch
// and are stacked below the first of them once all are there.
void Containers::RefreshFolderLink(int Index)
{
    if (!exists(Index) || ContainerList[Index].CopyPath.isEmpty()) return;
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    links.UnselectAllLinks(true);
    QString folder = ContainerList[Index].CopyPath;
    // Read before anything is cleared: a folder that is gone or unmounted leaves the
    // container as it is.
    const std::optional<FolderEntries> listed = listFolder(folder);
    if (!listed) return;

    // A listing of this container still running is replaced by the new one.
    std::erase_if(m_listings, [Index](const FolderListingJob &j) { return j.container == Index; });
    for (int j = 0; j <= links.Link.UBound(); ++j)
        if (links.exists(j) && links.containerOf(j) == Index) links.ClearLink(j);

    FolderListingJob job;
    job.container = Index;
    job.folder = folder;
    job.entries = listed->files + listed->folders;
    job.filesCount = listed->files.size();
    m_listings.push_back(std::move(job));
    TimerFolderListing.setEnabled(true);
}

bool Containers::listingStillWanted(const FolderListingJob &job) const
{
    return exists(job.container) && !ContainerList[job.container].IsRSS &&
           ContainerList[job.container].CopyPath == job.folder;
}

void Containers::TimerFolderListing_Timer()
{
    addFolderListingBatch();
    if (m_listings.empty()) TimerFolderListing.setEnabled(false);
}

bool Containers::folderListingRunning() const
{
    return !m_listings.empty();
}

void Containers::completeFolderListings()
{
    while (!m_listings.empty())
        addFolderListingBatch();
    TimerFolderListing.setEnabled(false);
}

void Containers::addFolderListingBatch()
{
    if (m_listings.empty()) return;
    FolderListingJob &job = m_listings.front();
    // A container deleted or unlinked meanwhile keeps what was added so far.
    if (!listingStillWanted(job)) {
        m_listings.erase(m_listings.begin());
        return;
    }
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    forms::PictureBox &inner = grpBorder[job.container];
    QElapsedTimer clock;
    clock.start();
    while (job.next < job.entries.size()) {
        const bool isFile = job.next < job.filesCount;
        QString path = job.entries[job.next++];
        const int before = m_state.LinkCount;
        links.AddLink(path, inner);
        // A shortcut that could not be made leaves nothing to place.
        if (m_state.LinkCount > before) {
            const int j = m_state.LinkCount - 1;
            forms::Label &label = links.Link[j];
            if (isFile) label.setCaption(captionWithoutLaunchExtension(label.Caption()));
            label.Move(isFile ? 600 : 400, 400);
            links.MoveLinkIcon(inner, j);
            job.added.append(j);
        }
        if (clock.elapsed() >= ListingBatchMs) break;
    }
    if (job.next >= job.entries.size()) {
        FolderListingJob done = std::move(job);
        m_listings.erase(m_listings.begin());
        finishFolderListing(done);
    }
}

// The new shortcuts, selected in the order they were made, stacked below the first.
void Containers::finishFolderListing(FolderListingJob &job)
{
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    const auto stillHere = [&](int j) {
        return links.exists(j) && links.containerOf(j) == job.container && links.Link[j].Visible();
    };
    const auto first = std::find_if(job.added.cbegin(), job.added.cend(), stillHere);
    if (first == job.added.cend()) return;
    links.UnselectAllLinks(true);
    for (int j : job.added)
        if (stillHere(j)) links.SetSelection(links.Link[j], true);
    links.MoveLinkIcon(grpBorder[job.container], *first);
    links.StackSelectedLinks(links.Link[*first], false);
}

void Containers::SetContainerFolderLink(int Index)
{
    if (!exists(Index)) return;
    const QString folder = BrowseForFolder(QStringLiteral("Set Container's Folder Link:"));
    if (folder.trimmed().isEmpty()) return;
    lblName[Index].setCaption(GetFileName(folder));
    ContainerList[Index].CopyPath = folder;
    picCopy2[Index].setToolTipText(linkTooltip(folder));
    picCopy2[Index].setVisible(true);
    picCopy1[Index].setVisible(false);
}

void Containers::picCopy1_MouseDown(int Index, int Button, int, double, double)
{
    if (Button != 1 || !exists(Index)) return;
    LastClickOnBackground = false;
    m_main.EnableDisableTimerHide(false);
    const QString &folder = ContainerList[Index].CopyPath;
    if (!folder.isEmpty()) {
        picCopy2[Index].setToolTipText(linkTooltip(folder));
        picCopy2[Index].setVisible(true);
        picCopy1[Index].setVisible(false);
    } else {
        SetContainerFolderLink(Index);
    }
    m_main.EnableDisableTimerHide(true);
}

void Containers::picCopy2_Click(int Index)
{
    if (!exists(Index)) return;
    if (m_main.mnuHideFolderLink.Checked) {
        m_main.EnableDisableTimerHide(false);
        const int answer = sys::MsgBox(
            QStringLiteral("You have selected to hide folder link buttons. Are you sure you want "
                           "to remove the folder link from the selected container?"),
            sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal, QStringLiteral("Quillfern"));
        m_main.EnableDisableTimerHide(true);
        if (answer != sys::vbYes) return;
    }
    picCopy1[Index].setVisible(!m_main.mnuHideFolderLink.Checked);
    picCopy2[Index].setVisible(false);
    ContainerList[Index].CopyPath.clear();
}

void Containers::ShowFolderLinkButtons(bool Visible)
{
    for (int i = 0; i < ContainerList.size() && picCopy1.exists(i); ++i) {
        const ContainerInfo &r = ContainerList[i];
        if (r.IsRSS) continue;
        if (!r.CopyPath.isEmpty()) {
            picCopy2[i].ZOrder(0);
            picCopy2[i].setVisible(true);
        } else {
            picCopy1[i].setVisible(Visible);
            picCopy2[i].setVisible(false);
        }
    }
}

void Containers::mnuHideFolderLink_Click()
{
    m_main.mnuHideFolderLink.Checked = !m_main.mnuHideFolderLink.Checked;
    ShowFolderLinkButtons(!m_main.mnuHideFolderLink.Checked);
    m_main.SaveDesktop(true, false);
}

void Containers::mnuOpenFolder_Click()
{
    const int k = m_state.CurrentContainer;
    if (!exists(k)) return;
    m_main.PreLaunch();
    // A missing folder is the file manager's to report.
    if (sys::Launcher *launcher = sys::services().launcher)
        launcher->open(ContainerList[k].CopyPath);
}

void Containers::mnuRefreshFolder_Click()
{
    RefreshFolderLink(m_state.CurrentContainer);
}

void Containers::mnuRefreshOnExpand_Click()
{
    const int k = m_state.CurrentContainer;
    m_main.mnuRefreshOnExpand.Checked = !m_main.mnuRefreshOnExpand.Checked;
    if (exists(k)) ContainerList[k].RefreshOnExpand = m_main.mnuRefreshOnExpand.Checked;
    m_main.SaveDesktop(true, false);
}

void Containers::RemoveMovedFolderLinks(int ContainerIndex)
{
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    for (int i = 0; i <= links.Link.UBound(); ++i) {
        if (!links.exists(i) || links.containerOf(i) != ContainerIndex) continue;
        app::attempt([&] {
            const QString &path = links.LinkList[i].LinkPath;
            const QString target =
                shortcuts::isAppDriveRelative(path) ? links.ResolveAppDrivePath(path) : path;
            if (!target.isEmpty() && movedAway(target)) links.ClearLink(i);
        });
    }
}

} // namespace containers
