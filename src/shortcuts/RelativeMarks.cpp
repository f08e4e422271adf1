/*
 * Turns the selected file shortcuts' paths into the "@" form, relative to the drive the program
 * runs from, and sets or removes a shortcut's Mark on Launch tag. The program folder's mount root
 * is cached in the mutable pair m_appDriveOf and m_appDrive. It is looked up again only when the
 * folder changes. Both menu handlers stop the window's hide timer while their dialog is open and
 * mark the workspace changed afterwards. ClearLaunchMarksOf resets the border of each shortcut
 * whose mark endsLaunchMark matches the launched tags.
 */
#include "shortcuts/Shortcuts.h"

#include "core/shortcuts/LaunchTags.h"
#include "core/shortcuts/RelativePaths.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "storage/ValueForms.h"
#include "workspace/Services.h"

namespace shortcuts {

QString Shortcuts::GetAppDrive() const
{
    // The mount of a running program's folder does not change; it is asked once per folder.
    const QString folder = forms::App().Path();
    // An empty cached root also counts as unknown, so a folder whose root came back empty is
    // looked up again on the next call.
    if (folder != m_appDriveOf || m_appDrive.isEmpty()) {
        m_appDriveOf = folder;
        m_appDrive = mountRootOf(folder);
    }
    return m_appDrive;
}

QString Shortcuts::ResolveAppDrivePath(const QString &Path) const
{
    // The drive used is the current one: GetAppDrive looks it up again if the program folder has
    // changed.
    return resolveAppDrivePath(Path, GetAppDrive());
}

void Shortcuts::mnuRelativePath_Click()
{
    // The hide timer is turned back on at the end on both the Yes and No paths.
    m_window.EnableDisableTimerHide(false);
    // This pulls the right-clicked shortcut into the selection, so the loop below covers it too.
    selectCurrentLink();
    const int answer = sys::MsgBox(
        QStringLiteral(
            "Use a relative path for the selected shortcuts (Quillfern's working drive)?"),
        sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
    if (answer == sys::vbYes) {
        const QString appRoot = GetAppDrive();
        for (int i : selectedLinksOldestFirst()) {
            if (!exists(i)) continue;
            const LinkInfo &r = m_links[i];
            if (r.LinkType != 2 || r.Command == 1) continue; // web and command shortcuts stay
            // A target on another drive could not be found again from the "@" form: it stays.
            m_links.edit(i)->LinkPath =
                toAppDriveRelative(r.LinkPath, appRoot, mountRootOf(r.LinkPath));
        }
    }
    m_window.EnableDisableTimerHide(true);
    // The workspace is marked changed even when the answer was No.
    m_ws.changes().changed();
}

void Shortcuts::mnuLinkMakeExclusive_Click()
{
    const int current = m_state.CurrentLink;
    m_window.EnableDisableTimerHide(false);
    selectCurrentLink();
    if (exists(current)) {
        const LinkInfo &r = m_links[current];
        // A shortcut that already has a tag is offered removal; otherwise a new tag is asked for.
        if (!r.Exclusive.isEmpty()) {
            const int answer =
                sys::MsgBox(QStringLiteral("Remove shortcut's Mark on Launch attribute? [tag: ") +
                                r.Exclusive + QStringLiteral("]"),
                            sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
            if (answer == sys::vbYes) {
                m_links.edit(current)->Exclusive.clear();
                Link[current].setBorderStyle(0);
            }
        } else if (sys::InputBox *input = sys::services().inputBox) {
            const QString tag = storage::trimBlanks(
                input->ask(QStringLiteral("Enter Tag for Mark on Launch (see Help):"), QString()));
            // An answer of only blanks trims to empty and leaves every mark as it was.
            if (!tag.isEmpty()) {
                // One visible shortcut per mark tag: whoever had it gives it up.
                const int loaded = Link.UBound() + 1;
                for (int i = 0; i < loaded; ++i) {
                    if (!exists(i) || !Link[i].Visible() || m_links[i].Caption.isEmpty()) continue;
                    // Tags match regardless of case: entering "Work" takes the mark from a
                    // shortcut tagged "WORK".
                    if (m_links[i].Exclusive.compare(tag, Qt::CaseInsensitive) != 0) continue;
                    m_links.edit(i)->Exclusive.clear();
                    Link[i].setBorderStyle(0);
                }
                m_links.edit(current)->Exclusive = tag;
            }
        }
    }
    m_window.EnableDisableTimerHide(true);
    m_ws.changes().changed();
}

void Shortcuts::ClearLaunchMarks(int Index)
{
    if (exists(Index)) ClearLaunchMarksOf(m_links[Index].Tags);
}

void Shortcuts::ClearLaunchMarksOf(const QString &launchedTags)
{
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded; ++i) {
        if (!exists(i) || m_links[i].Caption.isEmpty()) continue;
        // Only the label's border is reset; the record keeps its Exclusive tag.
        if (endsLaunchMark(m_links[i].Exclusive, launchedTags)) Link[i].setBorderStyle(0);
    }
}

} // namespace shortcuts
