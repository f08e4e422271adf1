/*
 * Checks that a picture box holding no controls stays lightweight: the holder's layer widget draws
 * it and routes its mouse, tooltip, pointer and drop events, and it gets a widget of its own only
 * when something needs one. The fixture shows a form with a red icon box and a label partly under
 * it. It drives input through the layer widget, which is the label's surface, and records each
 * MouseDown in seen. Pixel colors are read from a grab of that same widget.
 */
#include "support/ControlInput.h"

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/OleDrag.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace forms;

namespace {

// Colors are Windows-style values with red in the low byte, so 0x0000FF is red and 0x00FF00 green.
constexpr WinColor Red = 0x0000FF;
constexpr WinColor Green = 0x00FF00;

// A form with an empty picture box (an icon, 1-pixel border) and a label lying over its lower
// right part. Pixels: 15 twips each; the icon covers 20..60, its inner area starts at 21.
class LightPictureBoxTest : public ::testing::Test {
protected:
    // At 15 twips a pixel, the icon's 300 and 600 twips become pixel 20 and a size of 40, so it
    // spans 20..60. The form is shown and exposed before any test grabs or presses.
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        form.Move(1500, 1500, 6000, 4500);
        icon.Move(300, 300, 600, 600);
        icon.setBackColor(Red);
        caption.Move(600, 600, 1500, 300); // pixels 40..140 x 40..60
        for (Control *c : std::initializer_list<Control *>{&icon, &caption}) {
            // x and y arrive in twips from the control's inner area. A press at pixel 30 lies
            // 30-21=9 pixels in, which is 135 twips; a press at 50 on the label lies 50-40=10
            // pixels in, which is 150 twips.
            c->events.MouseDown = [this, c](int, int, double x, double y) {
                seen << QStringLiteral("%1 down %2,%3").arg(c->Name()).arg(x).arg(y);
            };
        }
        // Recorded only when no control at the point takes the press.
        form.events.MouseDown = [this](int, int, double, double) { seen << "form down"; };
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    }
    void TearDown() override
    {
        // Clears any fake drag loop set by a test, so it cannot reach the next one.
        setDragRunner({});
        overrideTwipsPerPixel(0);
    }
    QWidget *layer() { return caption.surface(); }
    // The release carries no buttons held, matching the state after the press ends.
    void pressAt(QPoint pixels)
    {
        controlinput::sendMouse(layer(), QEvent::MouseButtonPress, pixels, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        controlinput::sendMouse(layer(), QEvent::MouseButtonRelease, pixels, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
    }
    // Point is in layer pixels, the same ones pressAt uses.
    QColor shownAt(QPoint pixels) { return layer()->grab().toImage().pixelColor(pixels); }

public: // arranged by the cases of a table
    Form form{QStringLiteral("frmIcons")};
    PictureBox icon{form, QStringLiteral("picIcon")};
    Label caption{form, QStringLiteral("lblCaption")};
    QStringList seen;
};

TEST_F(LightPictureBoxTest, AnEmptyBoxIsDrawnByItsHolderAndTakesTheMouseInItsZOrder)
{
    // An empty box starts without a widget of its own.
    EXPECT_TRUE(icon.isLightweight());
    EXPECT_EQ(icon.ownWidget(), nullptr);
    EXPECT_EQ(shownAt({30, 30}), toQColor(Red));
    struct Case {
        const char *name;
        std::function<void(LightPictureBoxTest &)> arrange;
        QPoint pixels;
        const char *expected;
    } cases[] = {
        // Measured from the inner area, inside the border.
        {"the icon beside the label", {}, {30, 30}, "picIcon down 135,135"},
        // As a picture box's window would, the icon lies over every lightweight control.
        {"the icon over the label", {}, {50, 50}, "picIcon down 435,435"},
        {"the label brought to the front",
         [](LightPictureBoxTest &t) { t.caption.ZOrder(0); },
         {50, 50},
         "picIcon down 435,435"},
        {"the icon sent to the back",
         [](LightPictureBoxTest &t) { t.icon.ZOrder(1); },
         {50, 50},
         "picIcon down 435,435"},
        {"a hidden icon",
         [](LightPictureBoxTest &t) { t.icon.setVisible(false); },
         {50, 50},
         "lblCaption down 150,150"},
        {"a disabled icon",
         [](LightPictureBoxTest &t) { t.icon.setEnabled(false); },
         {50, 50},
         "lblCaption down 150,150"},
        {"a hidden icon beside the label",
         [](LightPictureBoxTest &t) { t.icon.setVisible(false); },
         {30, 30},
         "form down"},
    };
    // Each case restores visibility and enabled state, but z-order changes carry into later cases.
    // Even with the label brought to the front and the icon sent back, the icon still wins at
    // 50,50.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        icon.setVisible(true);
        icon.setEnabled(true);
        if (c.arrange) c.arrange(*this);
        seen.clear();
        pressAt(c.pixels);
        EXPECT_EQ(seen.join(';'), QString::fromLatin1(c.expected));
    }
    // Still drawn by the holder, and no longer once hidden.
    icon.setVisible(true);
    // The presses above did not give it a widget.
    EXPECT_TRUE(icon.isLightweight());
    EXPECT_EQ(shownAt({30, 30}), toQColor(Red));
    icon.setVisible(false);
    EXPECT_NE(shownAt({30, 30}), toQColor(Red));
}

TEST_F(LightPictureBoxTest, ClicksPointerAndTipAreTheIcons)
{
    icon.events.Click = [this] { seen << "click"; };
    icon.events.DblClick = [this] { seen << "dblclick"; };
    icon.events.MouseUp = [this](int b, int, double x, double y) {
        seen << QStringLiteral("up %1 %2,%3").arg(b).arg(x).arg(y);
    };
    // The second press arrives as DblClick rather than a second MouseDown; button 1 is the left
    // one.
    controlinput::doubleClick(icon, 30, 45);
    EXPECT_EQ(seen, QStringList({"picIcon down 30,45", "up 1 30,45", "click", "dblclick",
                                 "up 1 30,45", "click"}));

    // Pointer and tip set on the lightweight box must show on the layer widget while the mouse is
    // over the box.
    icon.setPointerShape(Qt::PointingHandCursor);
    icon.setToolTipText(QStringLiteral("<i>file</i>"));
    controlinput::move(icon, 30, 30);
    EXPECT_EQ(layer()->cursor().shape(), Qt::PointingHandCursor);
    QHelpEvent help(QEvent::ToolTip, {30, 30}, layer()->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(layer(), &help);
    EXPECT_TRUE(help.isAccepted());
    // The tip's markup reaches the tooltip escaped, so it shows as text.
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;i&gt;file")));
    QToolTip::hideText();
    EXPECT_TRUE(icon.isLightweight());
}

// However it comes to need a widget, the box keeps what it was and where it lay.
TEST_F(LightPictureBoxTest, GainingAControlOrBeingAskedForItsWidgetMakesItWindowedAsItWas)
{
    struct Case {
        const char *name;
        // Returns what it put in the box.
        std::function<std::unique_ptr<Control>(PictureBox &)> trigger;
        // onTop compares against the windowed box made after it in the form widget's child order.
        bool onTop; // else where it was made: between the boxes made before and after it
    } cases[] = {
        {"a label put in it",
         [](PictureBox &box) -> std::unique_ptr<Control> {
             return std::make_unique<Label>(box, QStringLiteral("lblInside"));
         },
         false},
        {"its widget asked for",
         [](PictureBox &box) -> std::unique_ptr<Control> {
             box.widget();
             return nullptr;
         },
         false},
        {"its inner area asked for",
         [](PictureBox &box) -> std::unique_ptr<Control> {
             box.clientWidget();
             return nullptr;
         },
         false},
        // Over the lightweight controls is not enough: it must lie over the windowed ones too.
        {"brought to the front over windowed boxes",
         [](PictureBox &box) -> std::unique_ptr<Control> {
             box.ZOrder(0);
             return nullptr;
         },
         true},
    };
    // Each round makes fresh boxes. below and above are made windowed before box, so box's widget
    // has windowed siblings on both sides.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Windowed boxes made before and after it, lying under it.
        PictureBox below(form, QStringLiteral("picBelow"));
        below.widget();
        auto box = std::make_unique<PictureBox>(form, QStringLiteral("picBox"));
        PictureBox above(form, QStringLiteral("picAbove"));
        above.widget();
        below.Move(1200, 1200, 600, 600);
        above.Move(1200, 1200, 600, 600);
        box->Move(1500, 1500, 600, 450);
        box->setBackColor(Green);
        box->setAutoRedraw(true);
        box->PSet(15, 15, Red);
        box->setToolTipText(QStringLiteral("tip"));
        box->setMousePointer(vbSizeAll);
        box->setOLEDropMode(true);
        // Every setting is made while lightweight, so each check after the trigger proves it
        // passed to the new widget.
        box->setEnabled(false);
        ASSERT_TRUE(box->isLightweight());
        std::unique_ptr<Control> inside = c.trigger(*box);
        ASSERT_FALSE(box->isLightweight());
        QWidget *w = box->ownWidget();
        ASSERT_NE(w, nullptr);
        // 1500 and 600 by 450 twips divided by 15 give pixel 100 and a size of 40 by 30.
        EXPECT_EQ(w->geometry(), QRect(100, 100, 40, 30));
        EXPECT_EQ(box->Height(), 450);
        EXPECT_TRUE(box->Visible());
        EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(w->toolTip().contains(QStringLiteral("tip")));
        EXPECT_EQ(w->cursor().shape(), Qt::SizeAllCursor);
        EXPECT_TRUE(w->acceptDrops());
        // PSet at 15,15 twips is inner pixel 1,1; with the one-pixel border that is widget pixel
        // 2,2.
        EXPECT_EQ(box->Point(15, 15), Red);
        const QImage shown = w->grab().toImage();
        EXPECT_EQ(shown.pixelColor(2, 2), toQColor(Red));
        EXPECT_EQ(shown.pixelColor(10, 10), toQColor(Green));
        // Later children of the form widget lie on top, so index order is stacking order.
        const QObjectList &order = form.widget()->children();
        EXPECT_LT(order.indexOf(below.ownWidget()), order.indexOf(w));
        EXPECT_EQ(order.indexOf(w) < order.indexOf(above.ownWidget()), !c.onTop);
        // The control inside goes first, while its holder still exists.
        inside.reset();
        box.reset();
    }
    // Brought to the front beside a windowed control, it needs no widget.
    PictureBox windowed(form, QStringLiteral("picWindowed"));
    windowed.widget();
    windowed.Move(0, 0, 600, 600);
    PictureBox apart(form, QStringLiteral("picApart"));
    apart.Move(4500, 3000, 300, 300);
    apart.ZOrder(0);
    EXPECT_TRUE(apart.isLightweight());
}

// A box held read only is only read: it keeps drawing on its holder, and what it hands out is
// the widget made so far; its owner's request makes one.
TEST_F(LightPictureBoxTest, ABoxHeldReadOnlyIsGivenNoWidget)
{
    // Reached through const references, the accessors only report; they do not create a widget.
    const PictureBox &read = icon;
    const Holder &asHolder = icon;
    EXPECT_EQ(read.widget(), nullptr);
    EXPECT_EQ(read.clientWidget(), nullptr);
    EXPECT_EQ(asHolder.holderWidget(), nullptr);
    EXPECT_EQ(read.surface(), caption.surface()) << "the holder's layer draws it";
    EXPECT_TRUE(icon.isLightweight());

    // A non-const request makes the widget, and the const accessors then return it.
    QWidget *made = icon.widget();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(icon.isLightweight());
    EXPECT_EQ(read.widget(), made);
    EXPECT_EQ(read.surface(), made);
    EXPECT_EQ(read.clientWidget(), icon.clientWidget());
    EXPECT_EQ(asHolder.holderWidget(), icon.clientWidget());
}

TEST_F(LightPictureBoxTest, APressGivesTheFocusToABoxThatHandlesIt)
{
    // The window must be active for a focus change to reach QApplication::focusWidget().
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    QStringList focus;
    struct Case {
        const char *name;
        bool handles;
    } cases[] = {{"no focus handler", false}, {"a focus handler", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox box(form, QStringLiteral("picFocus"));
        box.Move(3000, 3000, 600, 600);
        if (c.handles) box.events.GotFocus = [&] { focus << "got"; };
        // Taking focus makes the box windowed, so it stays lightweight only when no GotFocus
        // handler is set.
        controlinput::click(box, 60, 60);
        EXPECT_EQ(box.isLightweight(), !c.handles);
        if (c.handles) {
            EXPECT_EQ(QApplication::focusWidget(), box.ownWidget());
            EXPECT_EQ(focus, QStringList({"got"}));
        }
    }
}

// Without AutoRedraw, what was drawn lies on the screen only: a repaint by the holder raises
// Paint, which draws it again.
TEST_F(LightPictureBoxTest, WithoutAutoRedrawTheHoldersRepaintRaisesPaint)
{
    int paints = 0;
    // Filling 0..150 twips covers 10 inner pixels, 21..31, so 22,22 turns green while 40,30 keeps
    // the red back color.
    icon.events.Paint = [&] {
        ++paints;
        icon.Line(0, 0, 150, 150, Green, QStringLiteral("BF"));
    };
    // repaint paints at once, so Paint has run before the checks.
    layer()->repaint();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(shownAt({22, 22}), toQColor(Green));
    EXPECT_EQ(shownAt({40, 30}), toQColor(Red));
}

TEST_F(LightPictureBoxTest, OleDropsReachTheIconAndItsFilesDragOut)
{
    icon.setOLEDropMode(true);
    icon.events.OLEDragDrop = [&](OleData &, int &, int, int, double x, double y) {
        seen << QStringLiteral("drop %1,%2").arg(x).arg(y);
    };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    // The drop at layer pixel 30,30 lands on the icon and reaches it as 135,135 twips, as a press
    // would.
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(layer(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(layer(), &drop);
    EXPECT_EQ(seen, QStringList({"drop 135,135"}));

    QObject *dragSource = nullptr;
    QList<QUrl> dragged;
    // Stands in for the blocking drag loop, records what was dragged, and answers Copy.
    setDragRunner([&](QDrag &drag, Qt::DropActions) {
        dragSource = drag.source();
        dragged = drag.mimeData()->urls();
        return Qt::CopyAction;
    });
    int completed = -1;
    icon.events.OLECompleteDrag = [&](int &effect) { completed = effect; };
    EXPECT_EQ(OLEDragFiles(icon, {QStringLiteral("/tmp/b.txt")}), vbDropEffectCopy);
    // The drag starts from the layer widget, and the icon keeps no widget of its own.
    EXPECT_EQ(dragSource, layer());
    EXPECT_EQ(dragged, QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))}));
    EXPECT_EQ(completed, vbDropEffectCopy);
    EXPECT_TRUE(icon.isLightweight());
}

} // namespace
