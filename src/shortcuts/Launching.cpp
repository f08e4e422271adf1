/*
 * Starts shortcuts by turning a shortcut's record into a launch plan and handing that plan to the
 * system launcher. LinkClick is the path for a single start: it asks for confirmation, runs the
 * pre-launch step, launches, unselects the shortcut, reports error codes and sets or clears launch
 * marks. It serves both the workspace form, whose shortcuts are in m_links, and detached windows,
 * whose shortcut is GlobalLink. Start-all and drag-to-open call launch directly, so they play no
 * sound, show no error box and set no marks.
 */
#include "shortcuts/Shortcuts.h"

#include "core/shortcuts/LaunchPlan.h"
#include "core/shortcuts/LaunchTags.h"
#include "core/shortcuts/RelativePaths.h"
#include "platform/system/Services.h"
#include "storage/ValueForms.h"
#include "workspace/Services.h"

using workspace::Option;

namespace shortcuts {

namespace {
bool isWorkspace(const forms::Form &form)
{
    // Only a form with this name counts as the workspace; on any other form the shortcut is read
    // from GlobalLink.
    return form.Name() == u"frmMain";
}
} // namespace

int Shortcuts::launch(const LinkInfo &R)
{
    LaunchRequest request;
    request.linkType = R.LinkType;
    request.path = R.LinkPath;
    request.param = R.LinkParam;
    request.command = R.Command;
    // A relative path carries the app drive root, so planLaunch can resolve it.
    if (isAppDriveRelative(R.LinkPath)) request.appRoot = GetAppDrive();
    const LaunchPlan plan = planLaunch(request, probeTarget);

    sys::Launcher *launcher = sys::services().launcher;
    // Without a launcher service nothing starts, and Failed is returned whatever the plan says.
    if (!launcher) return ShellResult::Failed;
    switch (plan.kind) {
    case LaunchKind::Refused:
        // A refused plan returns its own error code.
        return plan.error;
    case LaunchKind::OpenUrl:
    case LaunchKind::OpenLocalFile:
        // A failed open by association is reported as NoAssociation; a failed program start is
        // reported as Failed.
        return launcher->open(plan.target) ? ShellResult::Started : ShellResult::NoAssociation;
    case LaunchKind::ExecProgram:
    case LaunchKind::RunCommandLine:
        return launcher->startDetached(plan.target, plan.arguments, plan.workingFolder)
                   ? ShellResult::Started
                   : ShellResult::Failed;
    }
    return ShellResult::Failed;
}

bool Shortcuts::confirmStart(const QString &name)
{
    return sys::MsgBox(QStringLiteral("Start ") + name + QStringLiteral("?"),
                       sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                       QStringLiteral("Launch Confirmation")) == sys::vbYes;
}

void Shortcuts::LinkClick(int Index, const forms::Form &TheForm)
{
    const bool onWorkspace = isWorkspace(TheForm);
    // A drag since the last press: its release launches nothing.
    if (onWorkspace && m_ws.gesture().PressedLink == -1) return;
    if (onWorkspace && !exists(Index)) return;
    // A copy of the record is taken before any launch step runs.
    const LinkInfo R = onWorkspace ? m_links[Index] : GlobalLink;

    playSound(QStringLiteral("click.wav"));
    if (R.Confirm) {
        m_window.EnableDisableTimerHide(false);
        // The confirmation names the workspace caption; a detached shortcut is named by its
        // parameter for a command and by its path otherwise.
        const QString name = onWorkspace      ? captionOf(Index)
                             : R.Command == 1 ? R.LinkParam
                                              : R.LinkPath;
        const bool yes = confirmStart(name);
        m_window.EnableDisableTimerHide(true);
        if (!yes) return;
    }
    // The next move over the label ends the hourglass.
    if (onWorkspace) Link[Index].setMousePointer(forms::vbHourglass);
    // A detached window is got out of the way and changed through the containers, its owner.
    workspace::ContainerOps &containers = m_ws.containers();
    // The detached index is found once and used both before the launch and afterwards to find that
    // window's label.
    const int detached = containers.detachedContainerOf(TheForm);
    if (onWorkspace)
        m_window.PreLaunch();
    else
        containers.PreLaunchDetached(detached);

    const int result = launch(R);
    if (onWorkspace)
        SetSelection(Link[Index], false);
    else if (forms::Label *label = containers.detachedLink(detached, Index))
        SetSelection(*label, false);
    // Any result from 0 to 32 counts as an error and is shown as text.
    if (result >= 0 && result <= 32)
        sys::MsgBox(launchErrorText(result), sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal,
                    QStringLiteral("Error with shortcut"));

    // Launch marks, also after a failed start.
    if (onWorkspace && !R.Exclusive.isEmpty())
        Link[Index].setBorderStyle(1);
    else
        ClearLaunchMarksOf(R.Tags);
}

void Shortcuts::Link_DblClick(int Index)
{
    // A double click starts the shortcut only while the DblClick option is on.
    if (m_ws.options().value(Option::DblClick)) LinkClick(Index, m_window.form());
}

// The selection as the commands walk it, from the last position to the first: oldest first.
QList<int> Shortcuts::selectedLinksOldestFirst() const
{
    // Example: if SelectedLinks items 1 to 3 are 7, 4 and 9, this returns 9, 4, 7.
    QList<int> oldestFirst;
    oldestFirst.reserve(SelectedLinks.Count());
    for (int p = SelectedLinks.Count(); p >= 1; --p)
        oldestFirst.append(SelectedLinks.Item(p));
    return oldestFirst;
}

void Shortcuts::selectCurrentLink()
{
    const int current = m_state.CurrentLink;
    if (exists(current) && !GetSelection(Link[current])) SetSelection(Link[current], true);
}

void Shortcuts::mnuStartSelected_Click()
{
    // The current shortcut joins the selection first, so it is started too.
    if (exists(m_state.CurrentLink)) SetSelection(Link[m_state.CurrentLink], true);
    // Each launch unselects its own shortcut only, so the rest of the walk stays as it was.
    for (int i : selectedLinksOldestFirst())
        if (exists(i) && Link[i].Visible()) LinkClick(i, m_window.form());
}

void Shortcuts::StartAllWithTag(const forms::Form &TheForm, int Index)
{
    const bool onWorkspace = isWorkspace(TheForm);
    if (onWorkspace && !exists(Index)) return;
    const LinkInfo &me = onWorkspace ? m_links[Index] : GlobalLink;
    const QString MyTags = me.Tags;
    const QString MyPath = me.LinkPath;
    m_window.EnableDisableTimerHide(false);
    // Tags made only of blanks count as none.
    if (storage::trimBlanks(MyTags).isEmpty()) {
        sys::MsgBox(QStringLiteral("The selected shortcut does not have any tags"),
                    sys::vbInformation, QStringLiteral("Quillfern"));
        m_window.EnableDisableTimerHide(true);
        return;
    }

    QList<TaggedLink> links;
    const int loaded = Link.UBound() + 1;
    // Bounded by both the label count and the record count; positions in the list equal link
    // indices, so the indices returned index Link directly.
    for (int i = 0; i < loaded && i < m_links.count(); ++i)
        links.append({m_links[i].LinkPath, m_links[i].Tags});
    const QList<int> sharing = linksSharingTag(MyPath, MyTags, links);
    for (int i : sharing)
        LinkClick(i, m_window.form());
    if (sharing.isEmpty())
        sys::MsgBox(QStringLiteral("No other shortcuts that share the selected one's tag have been "
                                   "found"),
                    sys::vbInformation, QStringLiteral("Quillfern"));
    else
        LinkClick(Index, TheForm);
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::mnuStartAllWithTag_Click()
{
    StartAllWithTag(m_window.form(), m_state.CurrentLink);
}

void Shortcuts::mnuStartAll_Click()
{
    const int current = m_state.CurrentContainer;
    m_window.EnableDisableTimerHide(false);
    workspace::attempt([&] {
        // The question is asked only when the option is on; a No ends the command before
        // PreLaunch.
        if (m_ws.options().value(Option::ConfirmStartAllShortcuts) &&
            sys::MsgBox(QStringLiteral("Start all shortcuts in the current container?"),
                        sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                        QStringLiteral("Quillfern")) != sys::vbYes)
            return;
        // PreLaunch runs once for the whole batch, and each launch result is ignored.
        m_window.PreLaunch();
        const int loaded = Link.UBound() + 1;
        for (int i = 0; i < loaded; ++i) {
            workspace::attempt([&] {
                if (!exists(i) || !Link[i].Visible() || containerOf(i) != current) return;
                // Each shortcut's own confirmation holds here too: a shortcut that asks before
                // it starts is not started unasked.
                if (m_links[i].Confirm && !confirmStart(captionOf(i))) return;
                launch(m_links[i]);
            });
        }
    });
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::UpdateStartAllMenu(int Index)
{
    // Counts visible shortcuts in container Index; for example, 3 gives the caption "&Start all
    // shortcuts [3]", while 0 hides the item and its separator and leaves the old caption.
    int n = 0;
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded; ++i)
        if (Link.exists(i) && Link[i].Visible() && containerOf(i) == Index) ++n;
    ShortcutMenus &menus = m_menus;
    menus.mnuConMenu.Visible = n > 0;
    menus.mnuConMenuSep.Visible = n > 0;
    if (n > 0) menus.mnuStartAll.Caption = QStringLiteral("&Start all shortcuts [%1]").arg(n);
}

void Shortcuts::Link_DragDrop(int Index, forms::Control *Source, double X, double Y)
{
    if (!Source || !exists(Index)) return;
    // Dropping a shortcut on itself does nothing.
    if (Source->Index() == Index) return;
    const int from = Source->Index();
    if (!exists(Index) || !exists(from)) return;
    const int answer =
        sys::MsgBox(QStringLiteral("Open: ") + captionOf(from) + QStringLiteral(" with: ") +
                        captionOf(Index) + QStringLiteral("?"),
                    sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
    if (answer != sys::vbYes) return;
    auto resolved = [this](const QString &p) {
        return isAppDriveRelative(p) ? ResolveAppDrivePath(p) : p;
    };
    // The target opens the source: the source's path is its one argument, never shell text.
    // The target's kind decides as it does for a start: a web shortcut is only ever opened.
    LinkInfo open;
    open.LinkType = m_links[Index].LinkType;
    open.LinkPath = resolved(m_links[Index].LinkPath);
    open.LinkParam = quoteArgument(resolved(m_links[from].LinkPath));
    // The result is ignored, so a failed open shows no error box.
    launch(open);
}

void Shortcuts::mnuOpenFileLocation_Click()
{
    const int i = m_state.CurrentLink;
    // Only link type 2 is handled, the same kind that VerifyShortcuts checks on disk.
    if (!exists(i) || m_links[i].LinkType != 2) return;
    selectCurrentLink();
    // PreLaunch runs before the launcher shows the item; without a launcher nothing is shown.
    m_window.PreLaunch();
    const QString &path = m_links[i].LinkPath;
    if (sys::Launcher *launcher = sys::services().launcher)
        launcher->showItem(isAppDriveRelative(path) ? ResolveAppDrivePath(path) : path);
}

} // namespace shortcuts
