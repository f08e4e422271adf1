#include "shortcuts/ShortcutTest.h"

#include "containers/core/ContainerGeometry.h"

namespace {

constexpr qint32 SurfaceBack = 0x112233, SurfaceFore = 0x445566;

} // namespace

class Selection : public ShortcutTest {
protected:
    Selection()
    {
        main->picBack.setBackColor(SurfaceBack);
        main->picBack.setForeColor(SurfaceFore);
    }
    forms::Label &link(int i) { return s().Link[i]; }
    void select(int i, bool on = true) { s().SetSelection(link(i), on); }
    // The selection from position 1 (newest) to the last.
    QList<int> listed()
    {
        QList<int> out;
        for (int p = 1; p <= s().SelectedLinks.Count(); ++p)
            out << s().SelectedLinks.Item(p);
        return out;
    }
    // A container whose inner area has its own colours.
    int coloredContainer()
    {
        const int k = add(6000, 3000);
        c().grpBorder[k].setBackColor(0x0000AA);
        c().grpBorder[k].setForeColor(0x00BB00);
        return k;
    }
};

TEST_F(Selection, TheSelectedLookIsTheReverseOfTheSurfacesColours)
{
    const int k = coloredContainer();
    const struct {
        const char *what;
        forms::Holder *holder;
        qint32 back, fore;
        qint32 recordColor;
        qint32 unselectedText;
    } table[] = {
        {"on the workspace, following the surface", &main->picBack, SurfaceBack, SurfaceFore, -1,
         SurfaceFore},
        {"on the workspace, own colour", &main->picBack, SurfaceBack, SurfaceFore, 0x0A0B0C,
         0x0A0B0C},
        {"in a container, following it", &c().grpBorder[k], 0x0000AA, 0x00BB00, -1, 0x00BB00},
        {"in a container, own colour", &c().grpBorder[k], 0x0000AA, 0x00BB00, 0x123456, 0x123456},
    };
    for (const auto &t : table) {
        const int i = addFile("/etc/hosts", t.holder);
        rec(i).Color = t.recordColor;
        select(i);
        EXPECT_EQ(link(i).BackStyle(), forms::vbOpaque) << t.what;
        EXPECT_EQ(link(i).BackColor(), t.fore) << t.what;
        EXPECT_EQ(link(i).ForeColor(), t.back) << t.what;
        EXPECT_TRUE(s().GetSelection(link(i))) << t.what;
        select(i, false);
        EXPECT_EQ(link(i).BackStyle(), forms::vbTransparent) << t.what;
        EXPECT_EQ(link(i).BackColor(), t.back) << t.what;
        EXPECT_EQ(link(i).ForeColor(), t.unselectedText) << t.what;
        EXPECT_FALSE(s().GetSelection(link(i))) << t.what;
    }
    EXPECT_EQ(state.HoveredHeadline, -1);
}

TEST_F(Selection, TheListIsNewestFirstWithoutDuplicates)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
    select(a);
    select(b);
    select(d);
    EXPECT_EQ(listed(), QList<int>({d, b, a}));
    select(a);
    EXPECT_EQ(listed(), QList<int>({a, d, b})) << "selecting again moves it to the front";
    select(d, false);
    EXPECT_EQ(listed(), QList<int>({a, b}));
    select(d, false);
    EXPECT_EQ(listed(), QList<int>({a, b})) << "a missing key is ignored";
    EXPECT_EQ(s().SelectedLinks.Key(1), QString::number(a));
}

TEST_F(Selection, ADetachedWindowsLabelTakesTheLookButNeverTheList)
{
    const int i = addFile("/etc/hosts");
    select(i);
    forms::PictureBox area(*main, QStringLiteral("GroupBorder"));
    area.setBackColor(0x000010);
    area.setForeColor(0x001000);
    forms::Label copy(area, QStringLiteral("Link"));
    copy.setIndex(i); // the window's copy of the same slot number
    s().GlobalLink.Color = 0x0F0F0F;

    s().SetSelection(copy, true);
    EXPECT_EQ(copy.BackStyle(), forms::vbOpaque);
    EXPECT_EQ(copy.BackColor(), 0x001000);
    EXPECT_EQ(copy.ForeColor(), 0x000010);
    s().SetSelection(copy, false);
    EXPECT_EQ(copy.ForeColor(), 0x0F0F0F) << "the window's record gives the colour";
    EXPECT_EQ(listed(), QList<int>({i})) << "the workspace's list is untouched";
}

// The look decides: a label redrawn by other code counts as unselected and stays listed.
TEST_F(Selection, GetSelectionReadsTheLookAlone)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd");
    select(a);
    select(b);
    link(a).setBackStyle(forms::vbTransparent);
    EXPECT_FALSE(s().GetSelection(link(a)));
    state.CurrentLink = b;
    EXPECT_FALSE(s().UnselectAllLinks(false)) << "b is current, a not drawn selected";
    EXPECT_EQ(listed(), QList<int>({b, a}));
}

TEST_F(Selection, UnselectAllKeepsTheCurrentShortcutOnlyWhenAsked)
{
    const struct {
        const char *what;
        bool all;
        bool selectAny;
        bool result;
        bool currentStays;
    } table[] = {
        {"all including the current one", true, true, true, false},
        {"all but the current one", false, true, true, true},
        {"nothing selected", true, false, false, false},
    };
    for (const auto &t : table) {
        const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
        if (t.selectAny)
            for (int i : {a, b, d})
                select(i);
        state.CurrentLink = b;
        EXPECT_EQ(s().UnselectAllLinks(t.all), t.result) << t.what;
        EXPECT_EQ(listed(), t.currentStays ? QList<int>{b} : QList<int>{}) << t.what;
        EXPECT_FALSE(s().GetSelection(link(a))) << t.what;
        EXPECT_EQ(s().GetSelection(link(b)), t.currentStays) << t.what;
        s().UnselectAllLinks(true);
    }
}

TEST_F(Selection, MeasurementsOfTheSelection)
{
    EXPECT_EQ(s().GetSelectionMinLeft(), 100000);
    EXPECT_EQ(s().GetSelectionMaxWidth(), 0);
    EXPECT_EQ(s().GetSelectionTopmost(), 0);

    const int a = addFile("/etc/hosts", nullptr, 3000.5, 900);
    const int b = addFile("/etc/a much longer caption here", nullptr, 5000, 400);
    const int d = addFile("/etc/group", nullptr, 2500.5, 400);
    const int hidden = addFile("/etc/passwd", nullptr, 7000, 100);
    link(hidden).setVisible(false);
    select(a);
    select(b);
    select(d);
    EXPECT_EQ(s().GetSelectionMinLeft(), 2500) << "rounded, halves to even";
    EXPECT_EQ(s().GetSelectionMaxWidth(), containers::roundLong(link(b).Width()));
    EXPECT_EQ(s().GetSelectionTopmost(), b) << "of equal Tops the oldest selected one";
    select(hidden);
    EXPECT_EQ(s().GetSelectionTopmost(), hidden) << "hidden labels count too";
}

TEST_F(Selection, RemoveUnderlinesSparesTheOneUnderThePointer)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
    for (int i : {a, b, d})
        link(i).setFontUnderline(true);
    s().RemoveUnderlines(b, s().Link);
    EXPECT_FALSE(link(a).FontUnderline());
    EXPECT_TRUE(link(b).FontUnderline());
    EXPECT_FALSE(link(d).FontUnderline());
    s().RemoveUnderlines(-1, s().Link);
    EXPECT_FALSE(link(b).FontUnderline());
}

TEST_F(Selection, ALaunchUnselectsItsShortcutAndStartSelectedGoesOldestFirst)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
    select(a);
    select(b);
    state.CurrentLink = d; // right-clicked: joins the selection as its newest member
    main->mnuStartSelected.Click();
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hosts", "/etc/passwd", "/etc/group"}));
    EXPECT_TRUE(listed().isEmpty()) << "each launch unselects its shortcut";
    EXPECT_FALSE(s().GetSelection(link(d)));
}

TEST_F(Selection, CommandsOnTheRightClickedShortcutSelectItFirst)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd");
    select(a);
    state.CurrentLink = b;
    fakes.msgBox.answer(sys::vbNo);
    main->mnuRelativePath.Click();
    EXPECT_EQ(listed(), QList<int>({b, a}));

    state.CurrentLink = a;
    main->mnuOpenFileLocation.Click();
    EXPECT_EQ(listed(), QList<int>({b, a})) << "already selected: it keeps its place";
}
