/*
 * Tests the forms layer over Qt widgets. It covers how twip geometry is stored and placed at
 * pixels, and how a window keeps its placement while the window manager answers. It checks that
 * Visible is each control's own flag and how reparenting and cycles behave. ControlArray::Load is
 * checked for copying the lowest element's look and each kind's properties, and for starting
 * hidden. It also covers the registry of underlined controls, autosized labels and the MeasureOnce
 * guard, a form listing controls at any depth, and a rubber band that lets the mouse through. The
 * fixture sets 15 twips per pixel for each test and clears it afterwards.
 */
#include "support/ControlInput.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RubberBand.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { overrideTwipsPerPixel(15); }
    void TearDown() override { overrideTwipsPerPixel(0); }
    Form form{QStringLiteral("frmTest")};
};

// One geometry case: the setter and getter in twips, and the QRect accessor with the pixel it
// should give.
struct GeometryCase {
    const char *name;
    void (Control::*set)(double);
    double (Control::*get)() const;
    double twips;
    int (QRect::*pixel)() const;
    int expectedPixel;
};

TEST_F(FormsTest, GeometryKeepsTwipsExactlyAndPlacesAtRoundedPixels)
{
    const GeometryCase cases[] = {
        {"height 350", &Control::setHeight, &Control::Height, 350, &QRect::height, 23},
        {"width 7.5 rounds up", &Control::setWidth, &Control::Width, 7.5, &QRect::width, 1},
        {"width 7.4 rounds down", &Control::setWidth, &Control::Width, 7.4, &QRect::width, 0},
        {"left 22.5", &Control::setLeft, &Control::Left, 22.5, &QRect::x, 2},
        {"left -22.5 symmetric", &Control::setLeft, &Control::Left, -22.5, &QRect::x, -2},
        {"top 1000.4", &Control::setTop, &Control::Top, 1000.4, &QRect::y, 67},
    };
    for (const auto &c : cases) {
        // A fresh label per case keeps earlier setters from carrying over. The 600 by 600 start
        // gives the untested dimensions a nonzero size.
        Label label(form, QStringLiteral("lbl"));
        label.Move(0, 0, 600, 600);
        (label.*c.set)(c.twips);
        EXPECT_EQ((label.*c.get)(), c.twips) << c.name;
        EXPECT_EQ((label.pixelRect().*c.pixel)(), c.expectedPixel) << c.name;
    }
}

// A window manager answers the program's placements late and may keep part of the window on
// the screen: its answers leave the numbers alone. A move the user makes through it, or any
// move once the program's last placement is past, is taken into them.
TEST_F(FormsTest, AWindowKeepsItsPlacementAgainstTheWindowManagersAnswersButTakesOtherMoves)
{
    // -5225 twips is about -348 px, off the screen, which is why the window manager pulls the
    // window back to -200 px.
    Form window{QStringLiteral("frmWindow")};
    window.Move(-5225, 1500, 3000, 3000);
    window.Show();
    window.widget()->move(-200, 100); // the window manager keeps a part on the screen
    EXPECT_EQ(window.Left(), -5225);
    EXPECT_EQ(window.Top(), 1500);

    // While the system move is on, a widget move counts as the user's. For example, 30,40 px
    // becomes 450,600 twips.
    window.startSystemMove(); // the user drags it by the caption
    window.widget()->move(30, 40);
    EXPECT_EQ(window.Left(), 450);
    EXPECT_EQ(window.Top(), 600);

    window.Move(1500, 1500);
    // After 1.1 s the move below is no longer taken as an answer to Move(1500,1500). It becomes
    // 150,300 twips, and the width is kept.
    QTest::qWait(1100); // the placement's answers are long in
    window.widget()->move(10, 20);
    EXPECT_EQ(window.Left(), 150);
    EXPECT_EQ(window.Top(), 300);
    EXPECT_EQ(window.Width(), 3000);
}

// Hiding the holder hides the label's surface but not its flag. Showing the holder again does not
// show a label whose own flag is off.
TEST_F(FormsTest, VisibleIsTheControlsOwnFlagEvenInsideAHiddenHolder)
{
    PictureBox pic(form, QStringLiteral("pic"));
    Label label(form, QStringLiteral("lbl"));
    ASSERT_TRUE(label.setContainer(pic));
    form.Show();
    pic.setVisible(false);
    EXPECT_TRUE(label.Visible());
    EXPECT_FALSE(label.surface()->isVisible());
    label.setVisible(false);
    pic.setVisible(true);
    EXPECT_FALSE(label.Visible());
    label.setVisible(true);
    EXPECT_TRUE(label.surface()->isVisible());
}

// setContainer keeps the twips and the hidden flag, and parents the surface to the holder's client
// widget. 301/15 and 449/15 round to 20 and 30 px.
TEST_F(FormsTest, ReparentingKeepsFlagsAndNumbersAndRefusesCycles)
{
    PictureBox outer(form, QStringLiteral("outer"));
    PictureBox inner(form, QStringLiteral("inner"));
    outer.Move(0, 0, 3000, 3000);
    outer.setBorderStyle(vbFixedSingle);
    ASSERT_TRUE(inner.setContainer(outer));
    inner.Move(300, 450, 1500, 1500);
    inner.setVisible(false);

    Label label(form, QStringLiteral("lbl"));
    label.Move(301, 449, 600, 200);
    label.setVisible(false);
    ASSERT_TRUE(label.setContainer(inner));
    EXPECT_EQ(label.Left(), 301);
    EXPECT_EQ(label.Top(), 449);
    EXPECT_FALSE(label.Visible());
    EXPECT_EQ(label.Container(), static_cast<Holder *>(&inner));
    EXPECT_EQ(label.surface()->parentWidget(), inner.clientWidget());
    EXPECT_EQ(label.pixelRect().topLeft(), QPoint(20, 30));

    // Into itself or its own descendant: refused, nothing moves.
    EXPECT_FALSE(outer.setContainer(outer));
    // Refused calls return false and leave both containers and inner's hidden flag as they were.
    EXPECT_FALSE(outer.setContainer(inner));
    EXPECT_EQ(outer.Container(), static_cast<Holder *>(&form));
    EXPECT_EQ(inner.Container(), static_cast<Holder *>(&outer));
    EXPECT_FALSE(inner.Visible());
}

// Load(3) copies element 0's container and look, but starts hidden. The array has elements 0 and 3
// only, so UBound is 3, Count is 2 and index 2 does not exist. Loading an index that already
// exists returns that same element.
TEST_F(FormsTest, LoadCopiesTheLowestElementsLookAndStartsHidden)
{
    PictureBox pic(form, QStringLiteral("pic"));
    ControlArray<Label> lbl(form, QStringLiteral("lbl"));
    Label &first = lbl[0];
    first.setContainer(pic);
    first.Move(120, 240, 1500, 350);
    first.setCaption(QStringLiteral("Name"));
    first.setBackColor(RGB(1, 2, 3));
    first.setForeColor(RGB(4, 5, 6));
    first.setFontBold(true);
    first.setFontSize(14);
    first.setAlignment(vbCenter);
    first.setToolTipText(QStringLiteral("tip"));
    first.setMousePointer(vbSizeAll);

    Label &loaded = lbl.Load(3);
    EXPECT_EQ(loaded.Index(), 3);
    EXPECT_FALSE(loaded.Visible());
    EXPECT_EQ(loaded.Container(), static_cast<Holder *>(&pic));
    EXPECT_EQ(loaded.Left(), 120);
    EXPECT_EQ(loaded.Height(), 350);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Name"));
    EXPECT_EQ(loaded.BackColor(), RGB(1, 2, 3));
    EXPECT_EQ(loaded.ForeColor(), RGB(4, 5, 6));
    EXPECT_TRUE(loaded.FontBold());
    EXPECT_EQ(loaded.FontSize(), 14);
    EXPECT_EQ(loaded.Alignment(), vbCenter);
    EXPECT_EQ(loaded.ToolTipText(), QStringLiteral("tip"));
    EXPECT_EQ(loaded.MousePointer(), vbSizeAll);
    EXPECT_EQ(lbl.UBound(), 3);
    EXPECT_EQ(lbl.Count(), 2);
    EXPECT_FALSE(lbl.exists(2));
    EXPECT_EQ(&lbl.Load(3), &loaded);

    // Events of a loaded element carry its index.
    int index = -1;
    // An array-wide handler gets the element's index ahead of the usual button, shift and twip
    // arguments.
    lbl.MouseDown = [&](int i, int, int, double, double) { index = i; };
    loaded.setVisible(true);
    controlinput::press(loaded, 30, 30);
    EXPECT_EQ(index, 3);
}

// A loaded copy of an autosized label has the size its text takes, whatever width the model was
// given since it measured, and goes on fitting its own captions.
// The controls underlined are known by whatever road their fonts came underlined: set, a
// whole font, the look a loaded element copies; and they leave the list as they lose it.
TEST_F(FormsTest, TheUnderlinedControlsAreThoseWhoseFontsAreUnderlined)
{
    // Each underlined control is listed as name(index), sorted. A control outside any array shows
    // index -1.
    ControlArray<Label> lbl(form, QStringLiteral("lbl"));
    const auto underlined = [] {
        QStringList names;
        for (const Control *c : Control::underlined())
            names << QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index());
        names.sort();
        return names.join(',');
    };
    EXPECT_EQ(underlined(), "");
    lbl[0].setFontUnderline(true);
    EXPECT_EQ(underlined(), "lbl(0)");
    // The loaded copy takes element 0's underlined font, so it joins the list without a call of
    // its own.
    lbl.Load(1);
    EXPECT_EQ(underlined(), "lbl(0),lbl(1)") << "the look copied";
    lbl[0].setFontUnderline(false);
    QFont font = lbl[1].font();
    font.setUnderline(false);
    lbl[1].setFont(font);
    EXPECT_EQ(underlined(), "");
    font.setUnderline(true);
    {
        Label single(form, QStringLiteral("lblSingle"));
        single.setFont(font);
        EXPECT_EQ(underlined(), "lblSingle(-1)");
    }
    EXPECT_EQ(underlined(), "") << "gone with the control";
}

// Each pass builds a new array, so the widened and the untouched model do not share state.
TEST_F(FormsTest, LoadOfAnAutoSizedLabelTakesTheSizeOfItsText)
{
    for (const bool widthSetSince : {false, true}) {
        SCOPED_TRACE(widthSetSince ? "model widened since" : "model as measured");
        ControlArray<Label> lbl(form, QStringLiteral("lbl"));
        Label &model = lbl[0];
        model.setAutoSize(true);
        model.setCaption(QStringLiteral("A caption to measure"));
        const double fitWidth = model.Width(), fitHeight = model.Height();
        ASSERT_GT(fitWidth, 0);
        if (widthSetSince) model.setWidth(fitWidth * 3);

        // The copy takes the measured size even after the model was widened to three times its
        // width. A shorter caption then shrinks it, so it stays autosized.
        Label &copy = lbl.Load(1);
        EXPECT_EQ(copy.Width(), fitWidth);
        EXPECT_EQ(copy.Height(), fitHeight);
        copy.setCaption(QStringLiteral("A"));
        EXPECT_GT(copy.Width(), 0);
        EXPECT_LT(copy.Width(), fitWidth);
    }
}

// Measured once for several changes, a label ends with the size they add up to, still
// autosized.
TEST_F(FormsTest, ALabelMeasuredOnceFitsWhatItsChangesAddUpTo)
{
    // The two labels get the same three changes. Only held gets them inside a MeasureOnce scope,
    // and once that scope closes, held must match direct's size.
    Label direct(form, QStringLiteral("lblDirect")), held(form, QStringLiteral("lblHeld"));
    const auto change = [](Label &l) {
        l.setCaption(QStringLiteral("Some caption"));
        l.setFontSize(14);
        l.setFontBold(true);
    };
    direct.setAutoSize(true);
    held.setAutoSize(true);
    change(direct);
    {
        const MeasureOnce once(held);
        change(held);
    }
    EXPECT_TRUE(held.AutoSize());
    EXPECT_EQ(held.Width(), direct.Width());
    EXPECT_EQ(held.Height(), direct.Height());
    // A later caption still resizes held, showing the guard left AutoSize working.
    held.setCaption(QStringLiteral("Some"));
    EXPECT_LT(held.Width(), direct.Width());
}

// Besides the common look, Load copies each kind's own settings: the shape's border and fill, the
// text box's MultiLine, Locked and MaxLength, and the picture box's border and AutoRedraw.
TEST_F(FormsTest, LoadCopiesTheOwnPropertiesOfEachKindOfControl)
{
    ControlArray<Shape> shapes(form, QStringLiteral("shp"));
    shapes[0].setBorderColor(RGB(9, 9, 9));
    shapes[0].setFillStyle(vbCross);
    shapes[0].setBorderWidth(3);
    EXPECT_EQ(shapes.Load(1).BorderColor(), RGB(9, 9, 9));
    EXPECT_EQ(shapes[1].FillStyle(), vbCross);
    EXPECT_EQ(shapes[1].BorderWidth(), 3);

    ControlArray<TextBox> texts(form, QStringLiteral("txt"));
    texts[0].setMultiLine(true);
    texts[0].setLocked(true);
    texts[0].setMaxLength(12);
    EXPECT_TRUE(texts.Load(1).MultiLine());
    EXPECT_TRUE(texts[1].Locked());
    EXPECT_EQ(texts[1].MaxLength(), 12);

    ControlArray<PictureBox> pics(form, QStringLiteral("pic"));
    pics[0].setBorderStyle(vbBSNone);
    pics[0].setAutoRedraw(true);
    EXPECT_EQ(pics.Load(1).BorderStyle(), vbBSNone);
    EXPECT_TRUE(pics[1].AutoRedraw());
    EXPECT_FALSE(pics[1].Visible());
}

// Controls() reaches the labels and text box held inside picOuter as well as picOuter itself.
// Index is -1 for controls outside arrays, which is where the "-1" in the names comes from.
TEST_F(FormsTest, AFormListsEveryControlOnItAtAnyDepth)
{
    PictureBox outer(form, QStringLiteral("picOuter"));
    ControlArray<Label> labels(outer, QStringLiteral("lbl"));
    labels.Load(1);
    TextBox box(outer, QStringLiteral("txt"));
    QStringList names;
    for (Control *c : form.Controls())
        names << c->Name() + QString::number(c->Index());
    names.sort();
    EXPECT_EQ(names, QStringList({"lbl0", "lbl1", "picOuter-1", "txt-1"}));
}

// The band lies over the controls below it without taking their mouse input.
TEST_F(FormsTest, ARubberBandLetsThePointerThroughToWhatLiesBelow)
{
    // ZOrder(0) brings the band to the front, covering picBelow fully at 0,0 to 200,200 px.
    PictureBox below(form, QStringLiteral("picBelow"));
    below.Move(0, 0, 3000, 3000);
    RubberBand band(form, QStringLiteral("SelectRect"));
    band.Move(0, 0, 3000, 3000);
    band.ZOrder(0);
    band.setBorderColor(RGB(255, 0, 0));
    EXPECT_EQ(band.BorderColor(), RGB(255, 0, 0));
    // The box is drawn by the form: the mouse reaches it through the widget that lies there.
    QWidget *there = form.widget()->childAt(QPoint(50, 50));
    ASSERT_NE(there, nullptr);
    // Whatever widget lies at 50,50 px, controlAt resolves that point to picBelow, not to the
    // band.
    EXPECT_EQ(controlAt(there, there->mapFrom(form.widget(), QPoint(50, 50))), &below);
}

} // namespace
