/*
 * Tests of the commands that restyle the selected shortcuts: zoom in and out, Ctrl with the wheel,
 * Set size, bold, and colour from the dialog or from an icon, plus their survival across a save
 * and restart. Each shortcut is made at a given font size with its icon laid out again, and then
 * selected by hand. The tests check the label, the icon, the stored record and the count of
 * temporary saves, so that one command gives at most one save.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Globals.h"
#include "ui/MdlHook.h"

#include <QApplication>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>

namespace {
// The Ctrl bit of the key-state flags given to MouseWheel; OR-ed with 1, it stands for Ctrl with a
// mouse button held.
constexpr int MK_CONTROL = 8;
}

class Styles : public ShortcutTest {
protected:
    forms::Label &link(int i) { return s().Link[i]; }
    // The icon is found through the record's IconIndex, not through the shortcut's own index.
    forms::PictureBox &icon(int i) { return s().PicIcon[rec(i).IconIndex]; }
    // A shortcut on the workspace surface at x 1000 with the given font size; its index. The icon
    // is moved again after the record's Size is set, so the layout follows the new size.
    int sized(double points, double top)
    {
        const int i = addFile("/etc/hosts", nullptr, 1000, top);
        ws.records().links.edit(i)->Size = float(points);
        s().MoveLinkIcon(main->picBack, i);
        return i;
    }
    // Adds to the selection without clearing what is already selected.
    void select(std::initializer_list<int> indexes)
    {
        for (int i : indexes)
            s().SetSelection(link(i), true);
    }
};

TEST_F(Styles, ZoomingKeepsTheDifferencesAndRestacksBelowTheTopmost)
{
    // Each zoom step adds 2 points: 8, 10 and 14 become 10, 12 and 16. b, at top 300, is the
    // topmost and stays where it is, while a (first at 900) is stacked below it.
    const int a = sized(8, 900), b = sized(10, 300), d = sized(14, 2000);
    select({a, b, d});
    main->mnuLargeIcons.Click(); // on the right-clicked shortcut, already selected
    EXPECT_EQ(link(a).FontSize(), 10);
    EXPECT_EQ(link(b).FontSize(), 12);
    EXPECT_EQ(link(d).FontSize(), 16);
    EXPECT_EQ(state.CurrentLink, b) << "the topmost anchors the stack";
    EXPECT_EQ(link(b).Top(), 300);
    EXPECT_GT(link(a).Top(), link(b).Top());
    EXPECT_EQ(tempSaves, 1);
    main->mnuSmallIcons.Click();
    EXPECT_EQ(link(a).FontSize(), 8);
    EXPECT_EQ(link(d).FontSize(), 14);
}

TEST_F(Styles, ZoomingAcrossTenPointsSwapsTheIconSize)
{
    // The large icon's side in twips; labels above 10 points get it, and 10 points or less get 16
    // pixels.
    const double large = state.LargeIconSize * forms::Screen::TwipsPerPixelY();
    const int i = sized(12, 500);
    select({i});
    EXPECT_EQ(icon(i).Height(), large);
    s().ZoomOutLinks();
    EXPECT_EQ(link(i).FontSize(), 10);
    EXPECT_EQ(icon(i).Height(), 16 * forms::Screen::TwipsPerPixelY());
    EXPECT_EQ(rec(i).FontSize, 10);
    s().ZoomInLinks();
    EXPECT_EQ(icon(i).Height(), large);
}

// The stack below the topmost is laid out with the icons of the new size: across 10 points a
// shortcut's step is its new icon's height, by whichever command the size changed.
TEST_F(Styles, ASizeAcrossTenPointsStacksByTheNewIcons)
{
    state.LargeIconSize = 48; // 720 twips, taller than any of these captions
    main->hookWheel();
    main->Show();
    const struct {
        const char *how;
        double from, to;
        std::function<void()> change;
    } cases[] = {
        {"Zoom in", 10, 12, [&] { main->mnuLargeIcons.Click(); }},
        {"Ctrl and the wheel", 10, 12,
         [&] {
             QWidget *surface = main->picBack.widget();
             const QPointF at(5, 5);
             // One notch, angle delta 120, away from the user, with Ctrl held and no button.
             QWheelEvent notch(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::ControlModifier, Qt::NoScrollPhase, false);
             // Flagged spontaneous and sent through notify, so the wheel hook installed by
             // hookWheel sees it as if it came from the window system.
             QSpontaneKeyEvent::setSpontaneous(&notch);
             qApp->notify(surface, &notch);
         }},
        {"Set size", 10, 12,
         [&] {
             fakes.inputBox.answer("12");
             main->mnuSizeLink.Click();
         }},
        {"Zoom out", 12, 10, [&] { main->mnuSmallIcons.Click(); }},
    };
    // Each case gets its own column 3000 twips to the right, so its rows do not overlap those of
    // earlier cases.
    double left = 1000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        s().UnselectAllLinks(true);
        int rows[3];
        for (int k = 0; k < 3; ++k) {
            rows[k] = addFile("/etc/hosts", nullptr, left, 400 + 300 * k);
            ws.records().links.edit(rows[k])->Size = float(c.from);
            s().MoveLinkIcon(main->picBack, rows[k]);
        }
        left += 3000;
        select({rows[0], rows[1], rows[2]});
        // The first row is the anchor that the other two are stacked under.
        state.CurrentLink = rows[0];
        const int saves = tempSaves;
        c.change();
        ASSERT_EQ(link(rows[2]).FontSize(), c.to);
        const double side = (c.to > 10 ? 48 : 16) * forms::Screen::TwipsPerPixelY();
        double top = 400;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(link(rows[k]).Top(), top) << k;
            EXPECT_EQ(icon(rows[k]).Height(), side) << k;
            // The next top is this top plus the taller of icon and label, plus a 30-twip gap.
            top += std::max(side, link(rows[k]).Height()) + 30;
        }
        if (c.to > 10) {
            // With a 720-twip icon: 400, then 400 + 750 = 1150, then 1150 + 750 = 1900.
            EXPECT_EQ(link(rows[2]).Top(), 1900);
        }
        EXPECT_EQ(tempSaves, saves + 1);
    }
    ui::MdlHook::UnsubclassMainWindow();
}

TEST_F(Styles, ASizeTheLabelRefusesLeavesItAsItWas)
{
    const int tiny = sized(2, 500), huge = sized(2160, 900);
    select({tiny, huge});
    // Zooming out would take tiny to 0, which the label refuses, so it stays at 2, while huge goes
    // to 2158.
    s().ZoomOutLinks();
    EXPECT_EQ(link(tiny).FontSize(), 2);
    EXPECT_EQ(link(huge).FontSize(), 2158);
    // Two steps in take tiny to 4 and then 6; huge goes to 2160, and the next step, to 2162, is
    // refused.
    s().ZoomInLinks();
    s().ZoomInLinks();
    EXPECT_EQ(link(tiny).FontSize(), 6);
    EXPECT_EQ(link(huge).FontSize(), 2160);
}

TEST_F(Styles, WithNothingSelectedZoomAndSizeChangeNothing)
{
    const int i = sized(10, 500);
    s().ZoomInLinks();
    // With nothing selected, Set size does not even ask for a size.
    TestAccess::SetLinkFontSize(s());
    EXPECT_EQ(link(i).FontSize(), 10);
    EXPECT_TRUE(fakes.inputBox.prompts.isEmpty());
    EXPECT_EQ(tempSaves, 0);
}

TEST_F(Styles, CtrlAndTheWheelZoomTheSelection)
{
    const int i = sized(10, 500);
    main->MouseWheel(MK_CONTROL, 120, 0, 0);
    EXPECT_EQ(link(i).FontSize(), 10) << "nothing selected";
    select({i});
    main->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(link(i).FontSize(), 10) << "no Ctrl";
    // Ctrl with a button held is not treated as zooming.
    main->MouseWheel(MK_CONTROL | 1, 120, 0, 0);
    EXPECT_EQ(link(i).FontSize(), 10) << "Ctrl with a button held";
    main->MouseWheel(MK_CONTROL, 120, 0, 0);
    EXPECT_EQ(link(i).FontSize(), 12) << "away from the user: larger";
    main->MouseWheel(MK_CONTROL, -120, 0, 0);
    EXPECT_EQ(link(i).FontSize(), 10);
    // A locked workspace ignores the zoom and shows its lock image.
    ws.options().set(workspace::Option::Lock, true);
    main->MouseWheel(MK_CONTROL, 120, 0, 0);
    EXPECT_EQ(link(i).FontSize(), 10) << "locked";
    EXPECT_TRUE(main->ImgLock.Visible());
}

TEST_F(Styles, SetSizeAnswers)
{
    const struct {
        const char *what;
        std::optional<QString> answer; // nullopt: Cancel
        double size;
    } table[] = {
        {"Cancel", std::nullopt, 10},
        {"empty", "", 10},
        {"not a number", "abc", 10},
        {"halves to even down", "14.5", 14},
        {"halves to even up", "15.5", 16},
        {"thousands separator", "1,000", 10},
        {"hexadecimal", "&H10", 10},
        {"refused by the label", "0", 10},
        {"trimmed", " 9 ", 9},
    };
    for (const auto &t : table) {
        // A fresh pair for every row, because earlier rows change the sizes.
        const int i = sized(10, 500), other = sized(12, 900);
        s().UnselectAllLinks(true);
        select({i, other});
        // The input box default, "10", is taken from the current shortcut.
        state.CurrentLink = i;
        fakes.inputBox.prompts.clear();
        fakes.inputBox.defaults.clear();
        if (t.answer) fakes.inputBox.answer(*t.answer);
        // Button 2 of the mini toolbar is Set size; the size is asked for once the button is
        // released.
        TestAccess::picMiniToolbar_MouseDown(s(), 2, 1, 0, 50, 50);
        TestAccess::picMiniToolbar_MouseUp(s(), 2, 1, 0, 50, 50);
        EXPECT_EQ(fakes.inputBox.prompts, QStringList{"New Size:"}) << t.what;
        EXPECT_EQ(fakes.inputBox.defaults, QStringList{"10"}) << t.what;
        EXPECT_EQ(link(i).FontSize(), t.size) << t.what;
        // A rejected answer leaves the other shortcut at 12; an accepted one gives it the same
        // size, not a step.
        EXPECT_EQ(link(other).FontSize(), t.size == 10 ? 12 : t.size) << t.what;
        // After the dialog the button is drawn flat again, and the auto-hide timer runs again.
        EXPECT_EQ(TestAccess::toolbarButtons(s())[2].BorderStyle(), forms::vbBSNone) << t.what;
        EXPECT_TRUE(main->TimerHide.Enabled()) << t.what;
    }
}

// Each shortcut is flipped on its own: the bold one turns plain and the plain one turns bold.
TEST_F(Styles, BoldFlipsEachShortcutBySelf)
{
    const int bold = sized(10, 500), plain = sized(10, 900);
    link(bold).setFontBold(true);
    ws.records().links.edit(bold)->Bold = true;
    select({bold, plain});
    TestAccess::picMiniToolbar_MouseUp(s(), 3, 1, 0, 1, 1);
    EXPECT_FALSE(link(bold).FontBold());
    EXPECT_FALSE(rec(bold).Bold);
    EXPECT_TRUE(link(plain).FontBold());
    EXPECT_TRUE(rec(plain).Bold);
    EXPECT_EQ(tempSaves, 1);
}

TEST_F(Styles, TheColourDialogColoursTheSelection)
{
    const int a = sized(10, 500), b = sized(10, 900), left = sized(10, 1300);
    ws.records().links.edit(a)->Color = 0x112233;
    // Selection order does not matter: a, at top 500, is the topmost selected, so its colour seeds
    // the dialog.
    select({b, a});
    fakes.dialogs.color = 0x3366CC;
    main->mnuChooseColor.Click();
    EXPECT_EQ(fakes.dialogs.initialColors, QList<std::int32_t>{0x112233})
        << "the topmost selected shortcut's own colour";
    EXPECT_EQ(TestAccess::colorSwatch(s()).BackColor(), 0x3366CC);
    for (int i : {a, b}) {
        EXPECT_EQ(link(i).ForeColor(), 0x3366CC) << i;
        EXPECT_EQ(rec(i).Color, 0x3366CC) << i;
    }
    // An unselected shortcut keeps -1 in its record.
    EXPECT_EQ(rec(left).Color, -1);
    EXPECT_EQ(tempSaves, 1);

    // An empty colour stands for Cancel in the fake dialog.
    fakes.dialogs.color.reset(); // Cancel: no colour changes, nothing to save
    main->mnuChooseColor.Click();
    EXPECT_EQ(rec(a).Color, 0x3366CC);
    EXPECT_EQ(tempSaves, 1);

    s().UnselectAllLinks(true);
    fakes.dialogs.color = 0x00FF00;
    main->mnuChooseColor.Click();
    // With nothing selected, the chosen colour still reaches the swatch but no record.
    EXPECT_EQ(TestAccess::colorSwatch(s()).BackColor(), 0x00FF00) << "the swatch shows it";
    EXPECT_EQ(rec(a).Color, 0x3366CC) << "nothing selected, nothing coloured";
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(Styles, TheColourOfAOneColouredIconIsThatColour)
{
    const int i = sized(10, 500), j = sized(12, 900);
    for (int k : {i, j}) {
        // With no picture, the icon's colour is taken from its background colour.
        icon(k).setPicture(QPixmap());
        icon(k).setBackColor(k == i ? 0x204080 : 0x010203);
    }
    select({i, j});
    main->mnuColorFromIcon.Click();
    EXPECT_EQ(link(i).ForeColor(), 0x204080);
    EXPECT_EQ(rec(i).Color, 0x204080);
    EXPECT_EQ(rec(j).Color, 0x010203);
    EXPECT_EQ(tempSaves, 1);
}

TEST_F(Styles, TheColourFromAnIconIsTheRoundedMeanOfEveryPixel)
{
    const int i = sized(10, 500);
    QPixmap half(16, 16);
    half.fill(QColor(0, 0, 0));
    {
        QPainter p(&half);
        p.fillRect(0, 0, 16, 8, QColor(255, 101, 3)); // half the box; RGB means 127.5, 50.5, 1.5
    }
    icon(i).setPicture(half);
    TestAccess::ColorFromIcon(s(), i);
    // A 16×16 box, half of it (255, 101, 3) and half black, averages 127.5, 50.5 and 1.5; with
    // halves rounded to even these give 128, 50 and 2, packed red low, green next and blue high.
    EXPECT_EQ(rec(i).Color, 128 | (50 << 8) | (2 << 16)) << "halves to even";
}

TEST_F(Styles, TheSwatchOpensTheColourMenuAndDragsTheStrip)
{
    const int i = sized(10, 2000);
    select({i});
    s().ShowLinkToolbar(main->picBack);
    const double left = TestAccess::toolbarStrip(s()).Left(),
                 top = TestAccess::toolbarStrip(s()).Top();
    TestAccess::PicLinkColor_MouseDown(s(), 1, 0, 40, 40);
    // A move of (100, 50) from where the button went down moves the strip by the same amount in
    // twips.
    TestAccess::PicLinkColor_MouseMove(s(), 1, 0, 140, 90);
    EXPECT_EQ(TestAccess::toolbarStrip(s()).Left(), left + 100);
    EXPECT_EQ(TestAccess::toolbarStrip(s()).Top(), top + 50);
    // Released with button value 2, the swatch pops up the colour menu with no default item.
    TestAccess::PicLinkColor_MouseUp(s(), 2, 0, 140, 90);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuChangeColor");
    EXPECT_EQ(fakes.popupMenus.popups[0].defaultItem, "");
}

// Size, bold and colour given by the commands come back after a save and a restart.
TEST_F(Styles, StylesSurviveARestart)
{
    // Unlike the counted saves of the other tests, this store writes to the data folder.
    ws.setStore(store); // written to the data folder
    const int i = sized(10, 500);
    select({i});
    s().ZoomInLinks();
    TestAccess::ToggleBoldSelectedLinks(s());
    fakes.dialogs.color = 0x0000FF;
    main->mnuChooseColor.Click();
    ASSERT_TRUE(main->SaveDesktop(false, false));

    // A second workspace loads the same data folder, in the way a restart would.
    app::Workspace again;
    again.state().DataPath = dataPath();
    again.main().Load();
    again.main().LoadSettings();
    shortcuts::Shortcuts &r = again.shortcuts();
    ASSERT_EQ(again.records().LinkCount, 1);
    EXPECT_EQ(r.Link[0].FontSize(), 12);
    EXPECT_TRUE(r.Link[0].FontBold());
    EXPECT_TRUE(again.records().links[0].Bold);
    EXPECT_EQ(r.Link[0].ForeColor(), 0x0000FF);
    EXPECT_EQ(again.records().links[0].Color, 0x0000FF);
    EXPECT_FALSE(r.GetSelection(r.Link[0])) << "the selection is not saved";
    // With NoSave set, unloading does not write anything back.
    again.main().NoSave = true;
    again.main().Unload();
}
