/*
 * Handles drops from other programs onto the workspace background. While a drag hovers, the offer
 * goes on only when `filesToDecide` accepts it; a shrunk container is restored and the effect is
 * set to copy. On the drop, the window is briefly unlocked, and the Shift keys decide between the
 * plain drop and the Shift drop. Each step runs inside `workspace::attempt`, and a save point
 * follows, which writes nothing when the drop changed nothing.
 */
#include "core/dragdrop/DropRules.h"
#include "dragdrop/DragDrop.h"
#include "dragdrop/DropOffers.h"

#include "platform/system/Services.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QImageReader>

namespace dragdrop {

namespace {
constexpr int KeyShift = 1;

// Lower-case names of the formats QImageReader can read, built anew on each call; `shiftDropKind`
// judges the dropped path against them.
QStringList imageSuffixes()
{
    QStringList suffixes;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    return suffixes;
}
} // namespace

void DragDrop::picBack_OLEDragOver(forms::OleData &Data, int &Effect, int, int, double, double, int)
{
    lblPath.setVisible(false);
    if (!filesToDecide(Data, Effect)) return;
    workspace::attempt([&] { m_ws.containers().ShrinkBackContainer(); });
    // Files dropped here are linked, shown or read: the source keeps them.
    Effect = forms::vbDropEffectCopy;
}

void DragDrop::picBack_OLEDragDrop(forms::OleData &Data, int &Effect, int, int Shift, double X,
                                   double Y)
{
    Effect = forms::vbDropEffectCopy;
    workspace::attempt([&] { m_window.BrieflyUnlock(); });
    // Only Shift, Ctrl and Alt are kept, and only Shift alone equals 1: Shift+Ctrl gives 3, so
    // that drop takes the plain path.
    if ((Shift & 7) == KeyShift)
        shiftDropOnBackground(Data, X, Y);
    else
        plainDropOnBackground(Data, X, Y);
    workspace::attempt([&] { m_ws.changes().changed(); });
}

void DragDrop::plainDropOnBackground(forms::OleData &Data, double X, double Y)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    if (offersFiles(Data)) {
        bool allAdded = true;
        // Clearing the selection first leaves the newly added shortcuts, which `addDroppedLink`
        // selects, as the only selected ones for the sort below.
        workspace::attempt([&] { s.mnuUnselectAll_Click(); });
        for (const QString &path : Data.Files()) {
            workspace::attempt([&] {
                // A duplicate only clears `allAdded`, so several duplicates bring one message
                // after the loop rather than one per file.
                if (LinkExistsInContainer(m_window.surface(), path))
                    allAdded = false;
                else
                    addDroppedLink(path, m_window.surface(), X, Y);
            });
        }
        workspace::attempt([&] { s.SortSelectedShortcuts(true); });
        if (!allAdded)
            sys::MsgBox(QStringLiteral("Duplicate items were not added"),
                        sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
        // A file offer never falls through to the text branch, even when the data holds text as
        // well.
        return;
    }
    if (!offersText(Data)) return;
    const QString text = Data.GetText();
    // No text to read (its source went before the drop was fetched): nothing to make.
    if (text.isEmpty()) return;
    workspace::attempt([&] {
        if (isDroppedWebAddress(text)) {
            // The trimmed text serves as both the shortcut's caption and its address.
            QString address = text.trimmed();
            s.AddURL(address, address, m_window.surface());
        } else {
            m_ws.containers().PasteTextFromClipboard(text, text.left(15));
        }
    });
}

void DragDrop::shiftDropOnBackground(forms::OleData &Data, double X, double Y)
{
    // The drop point is recorded as the last click on the workspace surface (container -1) before
    // any item is made, so code reading LastClickX/Y sees the drop point.
    m_state.LastClickX = float(X);
    m_state.LastClickY = float(Y);
    m_state.LastClickContainer = -1;
    if (offersFiles(Data)) {
        // Only the first of several dropped files is used.
        const QString path = Data.Files().first();
        workspace::attempt([&] {
            switch (shiftDropKind(path, imageSuffixes())) {
            case ShiftDropKind::Picture:
                // The picture is placed only when AddPicture reports success.
                if (m_ws.pictures().AddPicture(path, false)) m_ws.pictures().PlaceNewPicture(X, Y);
                break;
            case ShiftDropKind::Note:
                m_ws.containers().NewNoteFromFile(path);
                break;
            case ShiftDropKind::Nothing:
                break;
            }
        });
    } else if (offersText(Data)) {
        // Dropped text with Shift goes to the reminder editor instead of becoming a shortcut or a
        // note.
        workspace::attempt([&] { m_ws.reminders().EditDroppedText(Data.GetText()); });
    }
}

} // namespace dragdrop
