#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "items/Pictures.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "platform/system/GlobalHotkey.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "support/Fakes.h"
#include "support/ProgramX11Test.h"
#include "support/WaitFor.h"
#include "support/X11Person.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// A person's first session on a real X server under a window manager, by pointer and keys:
// containers, a shortcut, a note and a picture made, moved, nested, folded and shrunk; the
// workspace docked, revealed, moved, hidden and shown again with Win+S; saved; and after a
// restart all found again.

namespace {

using testing_support::clickAt;
using testing_support::kLoadedMachineMs;
using testing_support::pointerRestsAt;
using testing_support::pressKeys;
using testing_support::screenAt;
using testing_support::typeText;
using testing_support::waitFor;
using testing_support::xdotool;

// The program's shown windows, for failure messages.
std::string tops()
{
    std::string out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out += " [" + w->objectName().toStdString() + " " + std::to_string(w->x()) + "," +
                   std::to_string(w->y()) + " " + std::to_string(w->width()) + "x" +
                   std::to_string(w->height()) + " " + std::to_string(w->winId()) + "]";
    return out;
}

// A click on an empty spot of the workspace surface: once the keys have come to the program
// (to the floating toolbar that comes up at the pointer, which hands them on, or to the
// workspace itself) and no note holds them, they reach the workspace's commands.
bool clickBackground(app::frmMain &main, double x, double y)
{
    if (!clickAt(screenAt(main.picBack, x, y))) return false;
    return waitFor(
        [&] {
            QWidget *active = QApplication::activeWindow();
            return active && (active->objectName() == "frmToolbar" ||
                              (active == main.widget() && !main.NoteHasFocus));
        },
        kLoadedMachineMs);
}

// Presses at `from`, moves in small steps to `to` and releases there, as a hand drags.
bool dragTo(QPoint from, QPoint to)
{
    if (!pointerRestsAt(from) || !xdotool({"mousedown", "1"})) return false;
    QTest::qWait(50);
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i)
        if (!pointerRestsAt(from + (to - from) * i / steps)) return false;
    const bool ok = xdotool({"mouseup", "1"});
    QTest::qWait(150);
    return ok;
}

// What the session made, to be found again after the restart.
struct Made {
    int box = -1, note = -1, shrunk = -1;
    double boxLeft = 0, boxTop = 0, noteLeft = 0, noteTop = 0;
    QString noteText;
    int link = -1;
    double linkLeft = 0, linkTop = 0;
    int picture = -1;
    double pictureLeft = 0, pictureTop = 0;
    double workspaceTop = 0;
};

class WalkThroughX11 : public ProgramX11Test {
protected:
    void checkFound(app::Workspace &ws, const Made &made);
};

// Text typed into a note, as it reads after a save and a load: line ends aside.
QString lines(QString text)
{
    return text.replace("\r\n", "\n").replace('\r', '\n').trimmed();
}

void WalkThroughX11::checkFound(app::Workspace &ws, const Made &made)
{
    app::frmMain &main = ws.main();
    containers::Containers &c = ws.containers();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    ASSERT_EQ(ws.records().ContainerCount, 3);
    EXPECT_EQ(c.lblName[made.box].Caption(), "Walk box");
    EXPECT_EQ(c.lblName[made.shrunk].Caption(), "Shrink me");
    EXPECT_FALSE(c.lblName[made.shrunk].Visible()) << "still shrunk";
    EXPECT_EQ(c.Group[made.box].Left(), made.boxLeft);
    EXPECT_EQ(c.Group[made.box].Top(), made.boxTop);
    EXPECT_EQ(c.parentContainer(made.note), made.box);
    EXPECT_EQ(c.Group[made.note].Left(), made.noteLeft);
    EXPECT_EQ(c.Group[made.note].Top(), made.noteTop);
    EXPECT_TRUE(c.unfoldButtons()[made.box].Visible()) << "still folded";
    EXPECT_EQ(lines(c.txtNote[made.note].Text()), lines(made.noteText));

    const shortcuts::Shortcuts &s = ws.shortcuts();
    ASSERT_EQ(ws.records().LinkCount, 1);
    EXPECT_EQ(ws.records().links[made.link].LinkPath, "/etc/hosts");
    EXPECT_EQ(s.Link[made.link].Container(), &c.grpBorder[made.box]);
    EXPECT_EQ(s.Link[made.link].Left(), made.linkLeft);
    EXPECT_EQ(s.Link[made.link].Top(), made.linkTop);

    const items::Pictures &p = ws.pictures();
    ASSERT_EQ(ws.records().PictureCount, 1);
    EXPECT_EQ(ws.records().pictures[made.picture].PicPath, fakes.dialogs.file);
    EXPECT_EQ(p.picPlaceholder[made.picture].Left(), made.pictureLeft);
    EXPECT_EQ(p.picPlaceholder[made.picture].Top(), made.pictureTop);

    // Unfolded by its button, the parent shows the nested note with its text; Win+S hides and
    // shows the workspace again.
    ASSERT_TRUE(clickAt(screenAt(c.unfoldButtons()[made.box], 60, 60)));
    EXPECT_TRUE(waitFor([&] { return c.foldButtons()[made.box].Visible(); }, kLoadedMachineMs));
    EXPECT_TRUE(c.txtNote[made.note].widget()->isVisible());
    EXPECT_EQ(lines(c.txtNote[made.note].Text()), "Buy milk\n  and bread");
    ASSERT_TRUE(sys::globalHotkey().isRegistered());
    EXPECT_EQ(main.Top(), made.workspaceTop) << "where it floated";
    ASSERT_TRUE(
        waitFor([&] { return QApplication::activeWindow() == main.widget(); }, kLoadedMachineMs));
    ASSERT_TRUE(pointerRestsAt({1270, 1010}));
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(waitFor([&] { return !main.Visible(); }, kLoadedMachineMs));
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(waitFor([&] { return main.Visible(); }, kLoadedMachineMs));
}

TEST_F(WalkThroughX11, MakeDockHideRevealSaveRestartAndFindItAllAgain)
{
    Made made;
    auto ws = start();
    app::frmMain &main = ws->main();
    containers::Containers &c = ws->containers();
    const workspace::WorkspaceRecords &records = ws->records();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    ASSERT_TRUE(sys::globalHotkey().isRegistered());
    forms::PictureBox &back = main.picBack;
    auto focus = [] {
        QWidget *w = QApplication::focusWidget();
        return tops() + " focus " + (w ? w->metaObject()->className() : "none");
    };
    auto workspaceActive = [&] {
        return waitFor([&] { return QApplication::activeWindow() == main.widget(); },
                       kLoadedMachineMs);
    };

    // A container where the background was clicked, named by typing.
    ASSERT_TRUE(clickBackground(main, 300, 1300)) << focus();
    ASSERT_TRUE(pressKeys("ctrl+c"));
    ASSERT_TRUE(waitFor([&] { return records.ContainerCount == 1; }, kLoadedMachineMs)) << focus();
    made.box = 0;
    ASSERT_TRUE(workspaceActive()) << focus();
    ASSERT_TRUE(typeText("Walk box"));
    ASSERT_TRUE(pressKeys("Return"));
    EXPECT_TRUE(
        waitFor([&] { return c.lblName[made.box].Caption() == "Walk box"; }, kLoadedMachineMs))
        << c.lblName[made.box].Caption().toStdString();

    // A shortcut inside it: a press in its inner area, Ctrl+F, a file chosen.
    fakes.dialogs.file = "/etc/hosts";
    ASSERT_TRUE(clickAt(screenAt(c.grpBorder[made.box], 300, 600)));
    ASSERT_TRUE(workspaceActive()) << focus();
    ASSERT_TRUE(pressKeys("ctrl+f"));
    ASSERT_TRUE(waitFor([&] { return records.LinkCount == 1; }, kLoadedMachineMs)) << focus();
    made.link = 0;
    EXPECT_EQ(ws->shortcuts().Link[made.link].Container(), &c.grpBorder[made.box]);

    // A second container, shrunk to its icon by its button.
    ASSERT_TRUE(clickBackground(main, 3600, 1300)) << focus();
    ASSERT_TRUE(pressKeys("ctrl+c"));
    ASSERT_TRUE(waitFor([&] { return records.ContainerCount == 2; }, kLoadedMachineMs)) << focus();
    made.shrunk = 1;
    ASSERT_TRUE(workspaceActive()) << focus();
    ASSERT_TRUE(typeText("Shrink me"));
    ASSERT_TRUE(pressKeys("Return"));
    ASSERT_TRUE(clickAt(screenAt(c.shrinkButtons()[made.shrunk], 60, 60)));
    EXPECT_TRUE(waitFor([&] { return !c.lblName[made.shrunk].Visible(); }, kLoadedMachineMs));

    // A third container, its note opened by its note button and typed into.
    ASSERT_TRUE(clickBackground(main, 4500, 1300)) << focus();
    ASSERT_TRUE(pressKeys("ctrl+c"));
    ASSERT_TRUE(waitFor([&] { return records.ContainerCount == 3; }, kLoadedMachineMs)) << focus();
    made.note = 2;
    ASSERT_TRUE(workspaceActive()) << focus();
    ASSERT_TRUE(typeText("Jots"));
    ASSERT_TRUE(pressKeys("Return"));
    ASSERT_TRUE(
        waitFor([&] { return c.lblName[made.note].Caption() == "Jots"; }, kLoadedMachineMs));
    ASSERT_TRUE(clickAt(screenAt(c.notePinButtons()[made.note], 60, 60)));
    ASSERT_TRUE(waitFor([&] { return c.txtNote[made.note].Visible(); }, kLoadedMachineMs));
    ASSERT_TRUE(workspaceActive()) << focus();
    ASSERT_TRUE(typeText("Buy milk"));
    ASSERT_TRUE(pressKeys("Return"));
    ASSERT_TRUE(typeText("  and bread"));
    EXPECT_TRUE(waitFor([&] { return c.txtNote[made.note].Text().endsWith("and bread"); },
                        kLoadedMachineMs))
        << c.txtNote[made.note].Text().toStdString();

    // The note container moved by its title.
    const double noteLeft = c.Group[made.note].Left();
    ASSERT_TRUE(dragTo(screenAt(c.lblName[made.note], 300, 100),
                       screenAt(c.lblName[made.note], 300 + 1500, 100 + 200)));
    EXPECT_TRUE(
        waitFor([&] { return c.Group[made.note].Left() > noteLeft + 1000; }, kLoadedMachineMs))
        << c.Group[made.note].Left();

    // Nested: with capture on, the note container dragged by its title into the first one.
    c.mnuCaptureContainers_Click();
    ASSERT_TRUE(main.mnuCaptureContainers.Checked);
    ASSERT_TRUE(dragTo(screenAt(c.lblName[made.note], 300, 100), screenAt(back, 1500, 2100)));
    ASSERT_TRUE(waitFor([&] { return c.parentContainer(made.note) == made.box; }, kLoadedMachineMs))
        << "holder " << c.parentContainer(made.note);

    // The parent folded by its fold button, hiding the nested one with it.
    ASSERT_TRUE(clickAt(screenAt(c.foldButtons()[made.box], 60, 60)));
    EXPECT_TRUE(waitFor([&] { return c.unfoldButtons()[made.box].Visible(); }, kLoadedMachineMs));
    EXPECT_TRUE(c.Group[made.note].widget()->visibleRegion().isEmpty());

    // A picture where the background was clicked.
    fakes.dialogs.file =
        QDir(forms::App().Path()).filePath("Skin/Buttons/Plain White on Blue/dock.gif");
    ASSERT_TRUE(QFileInfo::exists(fakes.dialogs.file)) << fakes.dialogs.file.toStdString();
    ASSERT_TRUE(clickBackground(main, 4500, 1300)) << focus();
    ASSERT_TRUE(pressKeys("ctrl+p"));
    ASSERT_TRUE(waitFor([&] { return records.PictureCount == 1; }, kLoadedMachineMs)) << focus();
    made.picture = 0;

    // Docked by Esc with the pointer away. Win+S on the docked workspace in front hands the
    // focus away and leaves it docked; the next press reveals it, the next docks it again.
    const double shownTop = main.Top();
    auto docked = [&] { return !main.TimerSlide.Enabled() && main.Top() == 40 - main.Height(); };
    auto revealed = [&] {
        return !main.TimerSlide.Enabled() && main.Top() == shownTop &&
               QApplication::activeWindow() == main.widget();
    };
    auto inBack = [&] { return QApplication::activeWindow() == nullptr; };
    ASSERT_TRUE(pointerRestsAt({1270, 1010}));
    ASSERT_TRUE(pressKeys("Escape"));
    EXPECT_TRUE(waitFor(docked, kLoadedMachineMs)) << main.Top();
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(waitFor([&] { return docked() && inBack(); }, kLoadedMachineMs)) << main.Top();
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(waitFor(revealed, kLoadedMachineMs)) << main.Top();
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(waitFor([&] { return docked() && inBack(); }, kLoadedMachineMs)) << main.Top();
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(waitFor(revealed, kLoadedMachineMs)) << main.Top();

    // Dragged by its caption bar into the middle of the screen, where Win+S hides the
    // workspace in front and the next press shows it again.
    ASSERT_TRUE(dragTo(screenAt(main.picMoveMe, 300, 120),
                       screenAt(main.picMoveMe, 300, 120) + QPoint(0, 300)));
    EXPECT_TRUE(waitFor([&] { return main.Top() > 3000; }, kLoadedMachineMs)) << main.Top();
    const double floatingTop = main.Top();
    ASSERT_TRUE(workspaceActive()) << focus();
    ASSERT_TRUE(pointerRestsAt({1270, 1010}));
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(waitFor([&] { return !main.Visible(); }, kLoadedMachineMs));
    ASSERT_TRUE(pressKeys("super+s"));
    EXPECT_TRUE(
        waitFor([&] { return main.Visible() && main.Top() == floatingTop; }, kLoadedMachineMs));
    ASSERT_TRUE(workspaceActive()) << focus();

    // Saved by F8, after a click on the background takes the keys from the note.
    ASSERT_TRUE(clickBackground(main, 8500, 4600)) << focus();
    ASSERT_TRUE(pressKeys("F8"));
    EXPECT_TRUE(
        waitFor([&] { return fakes.msgBox.lastText() == "Workspace Saved"; }, kLoadedMachineMs));

    made.workspaceTop = main.Top();
    made.boxLeft = c.Group[made.box].Left();
    made.boxTop = c.Group[made.box].Top();
    made.noteLeft = c.Group[made.note].Left();
    made.noteTop = c.Group[made.note].Top();
    made.noteText = c.txtNote[made.note].Text();
    made.linkLeft = ws->shortcuts().Link[made.link].Left();
    made.linkTop = ws->shortcuts().Link[made.link].Top();
    made.pictureLeft = ws->pictures().picPlaceholder[made.picture].Left();
    made.pictureTop = ws->pictures().picPlaceholder[made.picture].Top();

    // The program ends (its exit save) and starts again on the same data folder.
    main.Unload();
    ws.reset();
    ASSERT_FALSE(sys::globalHotkey().isRegistered());
    ws = start();
    checkFound(*ws, made);
    ws->main().NoSave = true;
    ws->main().Unload();
}

} // namespace
