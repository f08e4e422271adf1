#include "containers/Containers.h"

#include "core/shortcuts/RelativePaths.h"
#include "core/ui/FileText.h"
#include "platform/forms/LightLayer.h"
#include "platform/system/Services.h"
#include "ui/CommonDialogs.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>

using workspace::Option;

namespace containers {

namespace {

// How long one batch of a listing may hold the event loop: well inside a frame.
constexpr qint64 ListingBatchMs = 8;
// Entries read between two looks at the clock.
constexpr int ReadChunk = 64;

// Puts the names read in listing order, as far as one batch goes.
void sortListedNames(FolderListingJob &job)
{
    if (job.reader) {
        job.files = std::make_unique<NameSorter>(job.reader->fileNames());
        job.folders = std::make_unique<NameSorter>(job.reader->folderNames());
        job.reader.reset();
    }
    QElapsedTimer clock;
    clock.start();
    while (!job.files->step() || !job.folders->step())
        if (clock.elapsed() >= ListingBatchMs) return;
}

QString linkTooltip(const QString &folder)
{
    return QStringLiteral("Folder Link: ") + folder;
}

} // namespace

void Containers::wireFolderLinks()
{
    picCopy2.Click = [this](int i) { picCopy2_Click(i); };
    TimerFolderListing.onTimer = [this] { TimerFolderListing_Timer(); };
}

// Starts listing the container's folder into it; the steps run a batch per tick.
void Containers::RefreshFolderLink(int Index)
{
    if (!exists(Index) || m_records[Index].CopyPath.isEmpty()) return;
    m_ws.shortcuts().UnselectAllLinks(true);
    FolderListingJob job;
    job.container = Index;
    job.folder = m_records[Index].CopyPath;
    job.reader = std::make_unique<FolderReader>(job.folder);
    // A folder that is gone or unmounted leaves the container as it is.
    if (!job.reader->opened()) return;
    // A listing of this container still running is replaced by the new one.
    stopFolderListing(Index);
    m_listings.push_back(std::move(job));
    TimerFolderListing.setEnabled(true);
}

void Containers::stopFolderListing(int Index)
{
    std::erase_if(m_listings,
                  [Index](const FolderListingJob &j) { return Index < 0 || j.container == Index; });
    if (!folderListingRunning()) TimerFolderListing.setEnabled(false);
}

bool Containers::listingStillWanted(const FolderListingJob &job) const
{
    return exists(job.container) && !m_records[job.container].IsRSS &&
           m_records[job.container].CopyPath == job.folder;
}

void Containers::TimerFolderListing_Timer()
{
    // Thousands of shortcuts take a while to gather for writing: a tick of its own, and the
    // window goes on while they are written.
    if (m_listedSavePending) {
        m_listedSavePending = false;
        m_ws.changes().changedInBackground();
    } else {
        m_listedSavePending = addFolderListingBatch();
    }
    if (!folderListingRunning()) TimerFolderListing.setEnabled(false);
}

bool Containers::folderListingRunning() const
{
    return !m_listings.empty() || m_listedSavePending;
}

void Containers::completeFolderListings()
{
    while (!m_listings.empty())
        if (addFolderListingBatch()) m_listedSavePending = true;
    if (std::exchange(m_listedSavePending, false)) m_ws.changes().changedInBackground();
    TimerFolderListing.setEnabled(false);
}

// Shortcuts not yet placed wait hidden on one spot: a save would write them piled there.
QSet<int> Containers::linksNotYetListed() const
{
    QSet<int> waiting;
    for (const FolderListingJob &job : m_listings) {
        if (job.step == FolderListingJob::Step::Adding ||
            job.step == FolderListingJob::Step::Gathering) {
            for (int j : job.added)
                waiting.insert(j);
        } else if (job.step == FolderListingJob::Step::Placing) {
            for (qsizetype n = job.next; n < job.stacked.size(); ++n)
                waiting.insert(job.stacked[n]);
        }
    }
    return waiting;
}

bool Containers::addFolderListingBatch()
{
    // What is looked at ahead serves the front listing while it clears and adds, no longer.
    const auto endLookAhead = qScopeGuard([this] {
        using Step = FolderListingJob::Step;
        const bool adding = !m_listings.empty() && (m_listings.front().step == Step::Clearing ||
                                                    m_listings.front().step == Step::Adding);
        if (adding) return;
        m_listedIcons.reset();
        m_listedCaptions.reset();
    });
    if (m_listings.empty()) return false;
    FolderListingJob &job = m_listings.front();
    // A container unlinked meanwhile keeps what was added so far, where it was made.
    if (!listingStillWanted(job)) {
        for (int j : job.added)
            if (listedLinkStillHere(job, j)) showListedLink(j, true);
        m_listings.erase(m_listings.begin());
        return false;
    }
    switch (job.step) {
    case FolderListingJob::Step::Reading:
        if (readListedFolder(job)) job.step = FolderListingJob::Step::Sorting;
        break;
    case FolderListingJob::Step::Sorting: {
        // What follows the sort, a walk over the container's shortcuts among others, takes a
        // tick of its own.
        if (!job.files || !job.files->done() || !job.folders->done()) {
            sortListedNames(job);
            break;
        }
        // A folder unmounted while it was read clears nothing either.
        if (!FolderReader(job.folder).opened()) {
            m_listings.erase(m_listings.begin());
            break;
        }
        job.dir = QDir(job.folder);
        job.entries = job.files->names() + job.folders->names();
        job.filesCount = job.files->names().size();
        job.files.reset();
        job.folders.reset();
        // The folder is read: every shortcut of the container goes, hand-made ones too.
        const workspace::ShortcutOps &links = m_ws.shortcuts();
        for (int j = 0; j <= links.linkLabels().UBound(); ++j)
            if (links.exists(j) && links.containerOf(j) == job.container) job.cleared << j;
        job.step = FolderListingJob::Step::Clearing;
        job.next = 0;
        lookAheadAtListing(job);
        break;
    }
    case FolderListingJob::Step::Clearing:
        if (clearListedContainer(job)) {
            job.step = FolderListingJob::Step::Adding;
            job.next = 0;
            m_ws.shortcuts().makeRoomForLinks(int(job.entries.size()));
        }
        break;
    case FolderListingJob::Step::Adding:
        if (job.next < job.entries.size()) {
            addFolderEntries(job);
            break;
        }
        job.step = FolderListingJob::Step::Gathering;
        job.next = 0;
        break;
    case FolderListingJob::Step::Gathering:
        // Stacking them, a walk over all the new shortcuts, takes a tick of its own.
        if (job.next < job.added.size()) {
            gatherListedLinks(job);
            break;
        }
        // An empty listing, or one whose shortcuts are all gone again, ends here.
        if (!beginPlacing(job)) m_listings.erase(m_listings.begin());
        break;
    case FolderListingJob::Step::Placing: {
        if (job.next < job.stacked.size()) {
            placeListedLinks(job);
            break;
        }
        // The toolbar, made when it first shows, takes a tick of its own.
        forms::PictureBox &inner = grpBorder[job.container];
        m_listings.erase(m_listings.begin());
        workspace::ShortcutOps &links = m_ws.shortcuts();
        if (!links.toolbarStripShown()) links.ShowLinkToolbar(inner);
        return true;
    }
    }
    return false;
}

void Containers::lookAheadAtListing(const FolderListingJob &job)
{
    // The lists are made on the other threads: thousands of entries would hold this pass.
    const QString folder = job.folder;
    const QStringList entries = job.entries;
    const qsizetype files = job.filesCount;
    const auto pathsOf = [folder, entries] {
        const QDir dir(folder);
        QStringList paths;
        paths.reserve(entries.size());
        for (const QString &name : entries)
            paths.append(dir.filePath(name));
        return paths;
    };
    m_listedIcons.emplace(pathsOf, entries.size());
    m_listedFont = m_ws.shortcuts().newLabelFont(std::nullopt, false);
    m_listedCaptions.emplace(QList<QFont>{m_listedFont}, [pathsOf, files] {
        const QStringList paths = pathsOf();
        forms::TextSizeLookAhead::Texts captions;
        captions.reserve(size_t(paths.size()));
        for (qsizetype n = 0; n < paths.size(); ++n) {
            // The caption a shortcut is made with, and the one a file's shortcut ends up with
            // (see addFolderEntries).
            const QString name = GetFileName(paths[n]);
            captions.emplace_back(0, name);
            const QString shown = n < files ? captionWithoutLaunchExtension(name) : name;
            if (shown != name) captions.emplace_back(0, shown);
        }
        return captions;
    });
}

bool Containers::aheadOfLookAhead(const QString &path, const QString &name, bool isFile) const
{
    if (m_listedIcons && m_listedIcons->stillLooking(path)) return true;
    if (!m_listedCaptions) return false;
    if (m_listedCaptions->stillMeasuring(m_listedFont, name)) return true;
    return isFile &&
           m_listedCaptions->stillMeasuring(m_listedFont, captionWithoutLaunchExtension(name));
}

// Not emptied or moved elsewhere meanwhile.
bool Containers::listedLinkStillHere(const FolderListingJob &job, int j) const
{
    const workspace::ShortcutOps &links = m_ws.shortcuts();
    return links.exists(j) && links.containerOf(j) == job.container &&
           !links.links()[j].LinkPath.isEmpty();
}

void Containers::showListedLink(int j, bool shown)
{
    m_ws.shortcuts().setLinkShown(j, shown);
}

bool Containers::readListedFolder(FolderListingJob &job)
{
    QElapsedTimer clock;
    clock.start();
    while (!job.reader->read(ReadChunk))
        if (clock.elapsed() >= ListingBatchMs) return false;
    return true;
}

bool Containers::clearListedContainer(FolderListingJob &job)
{
    workspace::ShortcutOps &links = m_ws.shortcuts();
    QElapsedTimer clock;
    clock.start();
    while (job.next < job.cleared.size()) {
        links.ClearLink(job.cleared[job.next++]);
        if (clock.elapsed() >= ListingBatchMs) break;
    }
    return job.next >= job.cleared.size();
}

void Containers::addFolderEntries(FolderListingJob &job)
{
    workspace::ShortcutOps &links = m_ws.shortcuts();
    forms::PictureBox &inner = grpBorder[job.container];
    QElapsedTimer clock;
    clock.start();
    while (job.next < job.entries.size()) {
        const bool isFile = job.next < job.filesCount;
        const QString &name = job.entries[job.next];
        QString path = job.dir.filePath(name);
        // Left until the other threads have looked at its file and measured its captions: done
        // here, it would wait for them on the locks of the MIME database and the fonts, and a
        // busy machine makes that wait long. The window takes its input meanwhile.
        if (aheadOfLookAhead(path, name, isFile)) break;
        ++job.next;
        const int before = m_ws.records().LinkCount;
        // Shown once stacked: thousands of labels piled on one spot would cost every repaint
        // of the container meanwhile.
        links.addListedLink(path, inner);
        // A shortcut that could not be made leaves nothing to place.
        if (m_ws.records().LinkCount > before) {
            const int j = m_ws.records().LinkCount - 1;
            if (isFile)
                links.setLinkCaption(j, captionWithoutLaunchExtension(links.links()[j].Caption));
            links.placeLink(j, isFile ? 600 : 400, 400);
            links.MoveLinkIcon(inner, j);
            job.added.append(j);
        }
        if (clock.elapsed() >= ListingBatchMs) break;
    }
}

// The new shortcuts still there, and the widest of their labels.
void Containers::gatherListedLinks(FolderListingJob &job)
{
    const workspace::ShortcutOps &links = m_ws.shortcuts();
    QElapsedTimer clock;
    clock.start();
    while (job.next < job.added.size()) {
        const int j = job.added[job.next++];
        if (!listedLinkStillHere(job, j)) continue;
        job.widest = std::max(job.widest, double(roundLong(links.linkLabels()[j].Width())));
        if (job.first < 0)
            job.first = j;
        else
            job.stacked.append(j);
        if (clock.elapsed() >= ListingBatchMs) break;
    }
}

// The first new shortcut stays where it is; the others are stacked below it in columns as wide
// as the widest new label, each selected as it is placed.
bool Containers::beginPlacing(FolderListingJob &job)
{
    workspace::ShortcutOps &links = m_ws.shortcuts();
    job.step = FolderListingJob::Step::Placing;
    job.next = 0;
    // One removed since it was gathered gives its place to the next.
    while (job.first >= 0 && !listedLinkStillHere(job, job.first))
        job.first = job.stacked.isEmpty() ? -1 : job.stacked.takeFirst();
    const int first = job.first;
    if (first < 0) return false;
    // Only the new shortcuts end up selected, in the order they were made.
    links.UnselectAllLinks(true);
    showListedLink(first, true);
    links.selectLink(first, true);
    links.MoveLinkIcon(grpBorder[job.container], first);
    job.places = links.stackPlaces(links.linkLabels()[first], job.stacked, job.widest + 500);
    return true;
}

void Containers::placeListedLinks(FolderListingJob &job)
{
    workspace::ShortcutOps &links = m_ws.shortcuts();
    forms::PictureBox &inner = grpBorder[job.container];
    if (job.sinceLastShow.isValid())
        job.pacing.frameTook(job.lastShowWorkMs + job.sinceLastShow.nsecsElapsed() / 1e6);
    QElapsedTimer clock;
    clock.start();
    int shown = 0;
    {
        // The areas of the shortcuts shown are marked for the repaint once, joined, as the
        // batch ends: marked one by one, each joins a region that grows with the batch.
        const forms::LightLayer::Batch oneRepaint;
        while (job.next < job.stacked.size() && shown < job.pacing.count()) {
            const qsizetype n = job.next++;
            const int j = job.stacked[n];
            if (!listedLinkStillHere(job, j)) continue;
            // Laid out while hidden: a hidden control repaints nothing, so each shortcut costs
            // one repaint of its label and icon when it is shown.
            links.stackListedLink(j, job.places[n].x(), job.places[n].y());
            links.MoveLinkIcon(inner, j, workspace::ShortcutOps::IconRedraw::WhenChanged);
            showListedLink(j, true);
            ++shown;
            if (clock.elapsed() >= ListingBatchMs) break;
        }
    }
    job.lastShowWorkMs = clock.nsecsElapsed() / 1e6;
    job.sinceLastShow.start();
}

void Containers::SetContainerFolderLink(int Index)
{
    if (!exists(Index)) return;
    const QString folder = BrowseForFolder(QStringLiteral("Set Container's Folder Link:"));
    if (folder.trimmed().isEmpty()) return;
    setName(Index, GetFileName(folder));
    m_records.edit(Index)->CopyPath = folder;
    picCopy2[Index].setToolTipText(linkTooltip(folder));
    picCopy2[Index].setVisible(true);
    picCopy1[Index].setVisible(false);
}

void Containers::picCopy1_MouseDown(int Index, int Button, int, double, double)
{
    if (Button != 1 || !exists(Index)) return;
    m_ws.interaction().leaveBackground();
    m_window.EnableDisableTimerHide(false);
    const QString &folder = m_records[Index].CopyPath;
    if (!folder.isEmpty()) {
        picCopy2[Index].setToolTipText(linkTooltip(folder));
        picCopy2[Index].setVisible(true);
        picCopy1[Index].setVisible(false);
    } else {
        SetContainerFolderLink(Index);
    }
    m_window.EnableDisableTimerHide(true);
}

void Containers::picCopy2_Click(int Index)
{
    if (!exists(Index)) return;
    if (m_ws.options().value(Option::HideFolderLink)) {
        m_window.EnableDisableTimerHide(false);
        const int answer = sys::MsgBox(
            QStringLiteral("You have selected to hide folder link buttons. Are you sure you want "
                           "to remove the folder link from the selected container?"),
            sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal, QStringLiteral("Quillfern"));
        m_window.EnableDisableTimerHide(true);
        if (answer != sys::vbYes) return;
    }
    picCopy1[Index].setVisible(!m_ws.options().value(Option::HideFolderLink));
    picCopy2[Index].setVisible(false);
    m_records.edit(Index)->CopyPath.clear();
}

void Containers::ShowFolderLinkButtons(bool Visible)
{
    for (int i = 0; i < m_records.count(); ++i) {
        const ContainerInfo &r = m_records[i];
        if (!exists(i) || r.IsRSS) continue;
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
    m_ws.options().toggle(Option::HideFolderLink);
    ShowFolderLinkButtons(!m_ws.options().value(Option::HideFolderLink));
    m_ws.changes().changed();
}

void Containers::mnuOpenFolder_Click()
{
    const int k = m_state.CurrentContainer;
    if (!exists(k)) return;
    m_window.PreLaunch();
    // A missing folder is the file manager's to report.
    if (sys::Launcher *launcher = sys::services().launcher) launcher->open(m_records[k].CopyPath);
}

void Containers::mnuRefreshFolder_Click()
{
    RefreshFolderLink(m_state.CurrentContainer);
}

void Containers::mnuRefreshOnExpand_Click()
{
    const int k = m_state.CurrentContainer;
    m_ws.options().toggle(Option::RefreshOnExpand);
    if (exists(k))
        m_records.edit(k)->RefreshOnExpand = m_ws.options().value(Option::RefreshOnExpand);
    m_ws.changes().changed();
}

void Containers::RemoveMovedFolderLinks(int ContainerIndex)
{
    workspace::ShortcutOps &links = m_ws.shortcuts();
    for (int i = 0; i <= links.linkLabels().UBound(); ++i) {
        if (!links.exists(i) || links.containerOf(i) != ContainerIndex) continue;
        workspace::attempt([&] {
            const QString &path = links.links()[i].LinkPath;
            const QString target =
                shortcuts::isAppDriveRelative(path) ? links.ResolveAppDrivePath(path) : path;
            if (!target.isEmpty() && movedAway(target)) links.ClearLink(i);
        });
    }
}

} // namespace containers
