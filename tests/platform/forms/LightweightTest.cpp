#include "support/ControlInput.h"

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/LightLayer.h"
#include "platform/forms/Menu.h"
#include "platform/forms/OleDrag.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

using namespace forms;

namespace {

// A label that counts how often its holder draws it.
class CountingLabel : public Label {
public:
    using Label::Label;
    void paintLightweight(QPainter &painter) const override
    {
        ++paints;
        Label::paintLightweight(painter);
    }
    mutable int paints = 0;
};

// A label that counts how often its text is measured.
class MeasuredLabel : public Label {
public:
    using Label::Label;
    int measures = 0;

protected:
    void measureSize() override
    {
        ++measures;
        Label::measureSize();
    }
};

// A form with an icon (image) under a caption (label), a shape over both, and a windowed
// picture box lying over the caption's right end. Pixels: 15 twips each.
class LightweightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        form.Move(1500, 1500, 6000, 4500);
        icon.Move(300, 300, 600, 600);     // pixels 20..60
        caption.Move(600, 600, 1500, 300); // pixels 40..140 x 40..60
        frame.Move(300, 0, 600, 1200);     // pixels 20..60 x 0..80, above the label
        box.Move(1800, 300, 600, 900);     // pixels 120..160 x 20..80, windowed
        for (Control *c : std::initializer_list<Control *>{&icon, &caption, &frame, &box, &label})
            wire(*c);
        form.events.MouseDown = [this](int, int, double, double) { pressed << "form"; };
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    }
    void TearDown() override { overrideTwipsPerPixel(0); }
    void wire(Control &c)
    {
        c.events.MouseDown = [this, &c](int, int, double x, double y) {
            pressed << c.Name();
            at = {x, y};
        };
    }
    // A press at a pixel of the form, delivered to the widget lying there.
    QString pressAt(QPoint pixels)
    {
        pressed.clear();
        controlinput::sendMouse(form.widget(), QEvent::MouseButtonPress, pixels, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        controlinput::sendMouse(form.widget(), QEvent::MouseButtonRelease, pixels, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
        return pressed.join(',');
    }
    QWidget *surface() { return caption.surface(); }

public: // arranged by the cases of a table
    Form form{QStringLiteral("frmLight")};
    Image icon{form, QStringLiteral("imgIcon")};
    Label caption{form, QStringLiteral("lblCaption")};
    Shape frame{form, QStringLiteral("shpFrame")};
    PictureBox box{form, QStringLiteral("picBox")};
    CountingLabel label{box, QStringLiteral("lblInBox")};
    QStringList pressed;
    QPointF at;
};

TEST_F(LightweightTest, ThePressGoesToTheTopmostShownEnabledControlUnderThePointer)
{
    struct Case {
        const char *name;
        std::function<void(LightweightTest &)> arrange;
        QPoint pixels;
        const char *expected;
    } cases[] = {
        {"label over the icon", {}, {50, 50}, "lblCaption"},
        {"icon beside the label", {}, {30, 30}, "imgIcon"},
        {"label sent back below the icon",
         [](LightweightTest &t) { t.caption.ZOrder(1); },
         {50, 50},
         "imgIcon"},
        {"hidden label",
         [](LightweightTest &t) { t.caption.setVisible(false); },
         {50, 50},
         "imgIcon"},
        {"disabled label",
         [](LightweightTest &t) { t.caption.setEnabled(false); },
         {50, 50},
         "imgIcon"},
        {"hidden label and icon",
         [](LightweightTest &t) {
             t.caption.setVisible(false);
             t.icon.setVisible(false);
         },
         {50, 50},
         "form"},
        {"windowed box over the label", {}, {130, 50}, "picBox"},
        {"windowed box sent back stays over the label",
         [](LightweightTest &t) { t.box.ZOrder(1); },
         {130, 50},
         "picBox"},
        {"nothing there", {}, {300, 200}, "form"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        caption.ZOrder(0);
        caption.setVisible(true);
        caption.setEnabled(true);
        icon.setVisible(true);
        box.ZOrder(0);
        if (c.arrange) c.arrange(*this);
        EXPECT_EQ(pressAt(c.pixels), QString::fromLatin1(c.expected));
    }
}

TEST_F(LightweightTest, ThePressedControlKeepsTheMouseUntilTheRelease)
{
    QStringList seen;
    caption.events.MouseMove = [&](int b, int, double x, double y) {
        seen << QStringLiteral("move %1 %2,%3").arg(b).arg(x).arg(y);
    };
    caption.events.MouseUp = [&](int b, int, double x, double y) {
        seen << QStringLiteral("up %1 %2,%3").arg(b).arg(x).arg(y);
    };
    caption.events.Click = [&] { seen << QStringLiteral("click"); };
    icon.events.MouseMove = [&](int, int, double, double) { seen << QStringLiteral("icon"); };
    controlinput::press(caption, 150, 150);
    EXPECT_EQ(at, QPointF(150, 150));
    // Over the icon and off the label: still the label's, in its own twips.
    controlinput::sendMouse(surface(), QEvent::MouseMove, {30, 30}, Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
    controlinput::sendMouse(surface(), QEvent::MouseButtonRelease, {30, 30}, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(seen, QStringList({"move 1 -150,-150", "up 1 -150,-150"}));
    seen.clear();
    controlinput::click(caption, 150, 150);
    EXPECT_EQ(seen, QStringList({"up 1 150,150", "click"}));
    // A press beside every control belongs to the holder, also over the label.
    seen.clear();
    QStringList formSaw;
    form.events.MouseMove = [&](int b, int, double, double) { formSaw << QString::number(b); };
    form.events.MouseUp = [&](int, int, double, double) { formSaw << QStringLiteral("up"); };
    controlinput::sendMouse(surface(), QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    controlinput::sendMouse(surface(), QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
    controlinput::sendMouse(surface(), QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(seen.isEmpty()) << seen.join(';').toStdString();
    EXPECT_EQ(formSaw, QStringList({"1", "up"}));
}

namespace {
// Popup menus that take the mouse and give nothing back.
class SilentPopups : public PopupMenus {
public:
    void popup(MenuItem &, MenuItem *) override {}
    void popupAt(MenuItem &, const QPoint &) override {}
};
} // namespace

// A press that ends without its release reaching the control pressed leaves nothing behind:
// what is left of it goes nowhere, and the next press goes to the control under the pointer.
TEST_F(LightweightTest, APressEndedByAnotherRoadLeavesNothingBehind)
{
    SilentPopups popups;
    ScopedPopupMenus silent(popups);
    setDragRunner([](QDrag &, Qt::DropActions) { return Qt::CopyAction; });
    MenuItem menu;
    // Pressed here, over the caption.
    Label pressedOne(form, QStringLiteral("lblPressed"));
    pressedOne.Move(600, 600, 1500, 300);
    pressedOne.setVisible(true);
    const struct {
        const char *road;
        std::function<void()> duringPress; // in the pressed control's handler
        std::function<void()> afterPress;
        bool releaseToPressed = false; // the release of that press still ends it there
    } cases[] = {
        {"a popup menu opened by the press", [&] { PopupMenu(menu); }, {}},
        {"a drag to other programs begun by the press",
         [&] { OLEDragFiles(pressedOne, {QStringLiteral("/tmp/dropped.txt")}); },
         {}},
        {"the window losing the focus",
         {},
         [&] {
             QEvent deactivate(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(form.widget(), &deactivate);
         }},
        // As a fold button hidden by its own press: only the release comes to it.
        {"the pressed control hidden", {}, [&] { pressedOne.setVisible(false); }, true},
    };
    // Wired once: a slot takes one handler.
    QStringList seen;
    std::function<void()> duringPress;
    pressedOne.events.MouseDown = [&](int, int, double, double) {
        seen << QStringLiteral("down");
        if (duringPress) duringPress();
    };
    for (Control *c : std::initializer_list<Control *>{&pressedOne, &icon}) {
        const QString name = c->Name();
        c->events.MouseMove = [&seen, name](int b, int, double, double) {
            if (b) seen << name + QStringLiteral(" move");
        };
        c->events.MouseUp = [&seen, name](int, int, double, double) {
            seen << name + QStringLiteral(" up");
        };
    }
    for (const auto &t : cases) {
        SCOPED_TRACE(t.road);
        pressedOne.setVisible(true);
        seen.clear();
        duringPress = t.duringPress;
        controlinput::press(pressedOne, 150, 150);
        if (t.afterPress) t.afterPress();
        // The rest of that press, over the icon.
        controlinput::sendMouse(surface(), QEvent::MouseMove, {30, 30}, Qt::NoButton,
                                Qt::LeftButton, Qt::NoModifier);
        controlinput::sendMouse(surface(), QEvent::MouseButtonRelease, {30, 30}, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
        const QStringList expected =
            t.releaseToPressed ? QStringList{"down", "lblPressed up"} : QStringList{"down"};
        EXPECT_EQ(seen, expected);
        // A press where the popup or the drag left the pointer, with no release seen.
        pressedOne.setVisible(true);
        controlinput::press(pressedOne, 150, 150);
        EXPECT_EQ(pressAt({30, 30}), "imgIcon");
    }
    setDragRunner({});
}

TEST_F(LightweightTest, ThePointerAndTheTipAreThoseOfTheControlUnderIt)
{
    caption.setMousePointer(vbSizeAll);
    caption.setToolTipText(QStringLiteral("<b>Caption</b>"));
    icon.setPointerShape(Qt::PointingHandCursor);
    icon.setToolTipText(QStringLiteral("Icon"));
    struct Case {
        QPoint pixels;
        bool ownCursor;
        Qt::CursorShape shape;
        QString tip;
    } cases[] = {
        {{50, 50}, true, Qt::SizeAllCursor, "<b>Caption</b>"},
        {{30, 30}, true, Qt::PointingHandCursor, "Icon"},
        {{300, 200}, false, Qt::ArrowCursor, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        controlinput::sendMouse(surface(), QEvent::MouseMove, c.pixels, Qt::NoButton, Qt::NoButton,
                                Qt::NoModifier);
        EXPECT_EQ(surface()->testAttribute(Qt::WA_SetCursor), c.ownCursor);
        if (c.ownCursor) {
            EXPECT_EQ(surface()->cursor().shape(), c.shape);
        }
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, c.pixels, surface()->mapToGlobal(c.pixels));
        QApplication::sendEvent(surface(), &help);
        // Taken only where a control has a tip, and shown as plain text.
        EXPECT_EQ(help.isAccepted(), !c.tip.isEmpty());
        if (!c.tip.isEmpty()) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_TRUE(QToolTip::text().contains(c.tip.toHtmlEscaped()));
        }
    }
    QToolTip::hideText();
}

TEST_F(LightweightTest, AHiddenControlIsNotPaintedAndAShownOneIs)
{
    label.Move(0, 0, 300, 300);
    label.setCaption(QStringLiteral("x"));
    label.setVisible(false);
    QApplication::processEvents();
    label.paints = 0;
    box.widget()->grab();
    EXPECT_EQ(label.paints, 0);
    label.setVisible(true);
    QApplication::processEvents(); // its area was marked for painting
    EXPECT_GE(label.paints, 1);
    label.paints = 0;
    box.widget()->grab();
    EXPECT_EQ(label.paints, 1);
    // Drawn where it is: a label outside the area painted is left alone.
    label.paints = 0;
    box.clientWidget()->repaint(QRect(30, 30, 5, 5));
    EXPECT_EQ(label.paints, 0);
}

// A label under others is drawn only where no opaque label or borderless picture box above it
// covers the area repainted: a repaint over hundreds of piled shortcuts draws the top ones.
TEST_F(LightweightTest, ARepaintLeavesOutWhatOpaqueControlsAboveCoverThere)
{
    // Pixels 200..260 x 200..220 of the form; the others by halves of it.
    const QRect under(200, 200, 60, 20);
    const auto place = [](Control &c, const QRect &r) {
        c.Move(r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15);
    };
    struct Over {
        QRect pixels;
        bool opaque;
    };
    const QRect left(200, 200, 30, 20), right(230, 200, 30, 20);
    struct Case {
        const char *name;
        std::vector<Over> over;
        QRect repainted;
        int paints; // of the label under them
    } cases[] = {
        {"an opaque label over all of it", {{under, true}}, under, 0},
        {"a transparent label over all of it", {{under, false}}, under, 1},
        {"an opaque label over half of it", {{left, true}}, under, 1},
        {"two opaque labels over a half each", {{left, true}, {right, true}}, under, 0},
        {"only the covered half repainted", {{left, true}}, left, 0},
        {"a bigger opaque label", {{under.adjusted(-5, -5, 5, 5), true}}, under, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        CountingLabel below{form, QStringLiteral("lblBelow")};
        below.setCaption(QStringLiteral("below"));
        place(below, under);
        std::vector<std::unique_ptr<Label>> above;
        for (const Over &o : k.over) {
            auto &l = *above.emplace_back(std::make_unique<Label>(form, QStringLiteral("lblOver")));
            l.setBackStyle(o.opaque ? vbOpaque : vbTransparent);
            l.setCaption(QStringLiteral("over"));
            place(l, o.pixels);
        }
        QApplication::processEvents();
        below.paints = 0;
        surface()->repaint(k.repainted);
        EXPECT_EQ(below.paints, k.paints);
        // Hidden, or sent below it, the label over it leaves it to be drawn.
        if (k.paints == 0) {
            above.front()->setVisible(false);
            surface()->repaint(k.repainted);
            above.front()->setVisible(true);
            above.front()->ZOrder(1);
            surface()->repaint(k.repainted);
            EXPECT_EQ(below.paints, 2);
        }
    }
    // Hundreds piled on one place: the one on top is drawn, whatever lies below.
    std::vector<std::unique_ptr<CountingLabel>> piled;
    for (int n = 0; n < 300; ++n) {
        auto &l =
            *piled.emplace_back(std::make_unique<CountingLabel>(form, QStringLiteral("lblPiled")));
        l.setBackStyle(n % 2 ? vbOpaque : vbTransparent);
        l.setCaption(QStringLiteral("piled %1").arg(n));
        place(l, under);
    }
    piled.back()->setBackStyle(vbOpaque);
    QApplication::processEvents();
    for (auto &l : piled)
        l->paints = 0;
    surface()->repaint(under);
    int paints = 0;
    for (auto &l : piled)
        paints += l->paints;
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(piled.back()->paints, 1);
}

// Hundreds of labels over one another across many cells, a quarter of them opaque, and a few
// wider than the holder in front, repainted in areas of one to hundreds of rectangles: a label
// is drawn exactly when some of it in the area is left uncovered by the opaque labels in front
// of it, as a walk over all of them finds.
TEST_F(LightweightTest, ARepaintDrawsWhatAWalkOverAllLabelsFindsUncovered)
{
    std::mt19937 random(11);
    const auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    struct Made {
        std::unique_ptr<CountingLabel> label;
        QRect pixels;
        bool opaque;
    };
    std::vector<Made> made; // back to front
    const auto make = [&](const QRect &r, bool opaque) {
        auto label = std::make_unique<CountingLabel>(form, QStringLiteral("lblMany"));
        label->setBackStyle(opaque ? vbOpaque : vbTransparent);
        label->setCaption(QStringLiteral("x"));
        label->Move(r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15);
        made.push_back({std::move(label), r, opaque});
    };
    // Below the windowed box, which would take its part out of the repaints, and above the
    // bottom strip, where only the wide ones lie.
    for (int n = 0; n < 400; ++n)
        make(QRect(pick(0, 360), pick(100, 180), pick(4, 120), pick(4, 40)), pick(0, 3) == 0);
    for (int n = 0; n < 3; ++n)
        make(QRect(-300, 90 + 60 * n, 1000, 700), n == 2);
    QApplication::processEvents();
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        QRegion area(0, 262, 390, 30); // the bottom strip first
        const int rects = round == 0 ? 0 : round % 2 ? pick(40, 200) : pick(1, 3);
        if (rects > 0) area = QRegion();
        for (int n = 0; n < rects; ++n)
            area += QRect(pick(0, 380), pick(90, 290), pick(1, 60), pick(1, 30));
        area &= surface()->rect(); // as the repaint is
        QRegion open = area;
        std::vector<int> expected(made.size());
        for (std::size_t n = made.size(); n-- > 0;) {
            expected[n] = open.intersects(made[n].pixels) ? 1 : 0;
            if (made[n].opaque) open -= made[n].pixels;
        }
        for (Made &m : made)
            m.label->paints = 0;
        surface()->repaint(area);
        for (std::size_t n = 0; n < made.size(); ++n)
            ASSERT_EQ(made[n].label->paints, expected[n]) << n;
    }
}

// A label moved away is drawn where it now is, and not where it was.
TEST_F(LightweightTest, AMovedLabelIsPaintedAtItsNewPlace)
{
    label.Move(0, 0, 300, 150); // pixels 0..20 x 0..10 of the box
    label.setCaption(QStringLiteral("x"));
    QApplication::processEvents();
    label.Move(0, 600); // pixels 40..50
    QApplication::processEvents();
    label.paints = 0;
    box.clientWidget()->repaint(QRect(0, 0, 20, 10));
    EXPECT_EQ(label.paints, 0);
    box.clientWidget()->repaint(QRect(5, 45, 5, 5));
    EXPECT_EQ(label.paints, 1);
}

TEST_F(LightweightTest, ALabelIsMeasuredOncePerChangeOfTextOrFont)
{
    caption.setAutoSize(true);
    caption.setCaption(QStringLiteral("Notes"));
    const double width = caption.Width();
    caption.setWidth(10);
    caption.setCaption(QStringLiteral("Notes")); // the same text: the size stays as set
    caption.setFontBold(caption.FontBold());     // the same font
    EXPECT_EQ(caption.Width(), 10);
    caption.setCaption(QStringLiteral("Notes and more"));
    EXPECT_GT(caption.Width(), width);
}

// Captions set one after another, as loading does, are measured once: when the label is next
// painted or its size is read.
TEST_F(LightweightTest, CaptionsSetInARowAreMeasuredOnceBeforeThePaint)
{
    MeasuredLabel name(form, QStringLiteral("lblName"));
    name.setAutoSize(true);
    name.setCaption(QStringLiteral("Container"));
    name.setFontBold(true);
    name.setCaption(QStringLiteral("A much longer container name"));
    EXPECT_EQ(name.measures, 0);
    QApplication::processEvents(); // the form paints
    EXPECT_EQ(name.measures, 1);
    const double painted = name.Width();
    name.setCaption(QStringLiteral("Short"));
    EXPECT_LT(name.Width(), painted); // read at once: measured at once
    EXPECT_EQ(name.measures, 2);
    // Moved while a new size waits, the label keeps the place it is given.
    name.setCaption(QStringLiteral("Short again"));
    name.Move(300, 600);
    EXPECT_EQ(name.Left(), 300);
    EXPECT_GT(name.Width(), 0);
    EXPECT_EQ(name.pixelRect().topLeft(), QPoint(20, 40));
}

// Drops from other programs reach the label under the pointer when it takes them, and the
// holder elsewhere, each with its enter and leave.
TEST_F(LightweightTest, DropsGoToTheLabelUnderThePointerOrToTheHolder)
{
    QStringList seen;
    caption.setOLEDropMode(true);
    caption.events.OLEDragOver = [&](OleData &, int &, int, int, double x, double y, int state) {
        seen << QStringLiteral("label %1 %2,%3").arg(state).arg(x).arg(y);
    };
    caption.events.OLEDragDrop = [&](OleData &, int &, int, int, double x, double y) {
        seen << QStringLiteral("label drop %1,%2").arg(x).arg(y);
    };
    form.setOLEDropMode(true);
    form.events.OLEDragOver = [&](OleData &, int &, int, int, double, double, int state) {
        seen << QStringLiteral("form %1").arg(state);
    };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    const Qt::DropActions copy = Qt::CopyAction;
    QDragEnterEvent enter(QPoint(300, 200), copy, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface(), &enter);
    QDragMoveEvent onLabel(QPoint(50, 50), copy, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface(), &onLabel);
    EXPECT_TRUE(onLabel.isAccepted());
    QDropEvent drop(QPointF(51, 50), copy, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface(), &drop);
    EXPECT_EQ(seen, QStringList({"form 0", "form 1", "label 0 150,150", "label drop 165,150"}));
}

} // namespace

namespace {
// Whether the window on the screen shows what it draws afresh: no change was left unpainted.
bool screenShowsItsDrawing(QWidget *window)
{
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    return shown == window->grab().toImage().convertToFormat(shown.format());
}
} // namespace

// Lines drawn across the form while its repaints are held: shown on the screen once the hold
// ends, and the picture box lying over them (a plain one covers all its area, a masked one only
// its mask) is not repainted for them.
TEST_F(LightweightTest, HeldRepaintsReachTheScreenAndSpareTheOpaqueBoxAbove)
{
    Shape across{form, QStringLiteral("shpAcross")};
    Shape down{form, QStringLiteral("shpDown")};
    across.setVisible(false);
    down.setVisible(false);
    across.Move(0, 750, 6000, 15); // y 50: through the box's lower half
    down.Move(2100, 0, 15, 4500);  // x 140: through the middle of the box
    label.Move(0, 0, 600, 900);    // the whole inside of the box
    label.setCaption(QStringLiteral("x"));
    struct Case {
        const char *name;
        QRegion boxMask;
    } cases[] = {
        {"a plain box", QRegion()},
        {"a box masked to its upper half", QRegion(0, 0, 40, 30)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        box.widget()->setMask(k.boxMask);
        QApplication::processEvents();
        for (bool shown : {true, false}) {
            label.paints = 0;
            {
                LightLayer::Hold held(form);
                across.setVisible(shown);
                down.setVisible(shown);
                caption.Move(caption.Left() + 15, caption.Top());
            }
            QApplication::processEvents();
            if (k.boxMask.isEmpty()) {
                EXPECT_EQ(label.paints, 0) << "lines shown: " << shown;
            }
            EXPECT_TRUE(screenShowsItsDrawing(form.widget())) << "lines shown: " << shown;
        }
    }
}

// Controls changed while a batch lasts, nested in another: nothing of them is repainted until
// the outer batch ends, then the screen shows every change.
TEST_F(LightweightTest, ChangesInABatchAreRepaintedWhenItEnds)
{
    label.setCaption(QStringLiteral("moved"));
    label.Move(0, 0, 300, 300);
    QApplication::processEvents();
    label.paints = 0;
    {
        LightLayer::Batch outer;
        {
            LightLayer::Batch inner;
            for (int step = 1; step <= 20; ++step) {
                label.Move(15 * step, 15 * step);
                label.setForeColor(step % 2 ? 0x0000FF : 0x00FF00);
            }
            caption.setCaption(QStringLiteral("new caption"));
            icon.setVisible(false);
        }
        QApplication::processEvents();
        EXPECT_EQ(label.paints, 0);
        EXPECT_FALSE(screenShowsItsDrawing(form.widget()));
    }
    QApplication::processEvents();
    EXPECT_GT(label.paints, 0);
    EXPECT_TRUE(screenShowsItsDrawing(form.widget()));
}

namespace {
// A label drawn as its holder draws it, on white.
QImage drawnLabel(const Label &label)
{
    QImage image(label.pixelRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(image.rect());
    label.paintLightweight(painter);
    return image;
}

// The same caption laid out afresh by the painter.
QImage freshlyLaidOut(const Label &label, int flags)
{
    QImage image(label.pixelRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setFont(label.font());
    painter.drawText(image.rect(), flags, label.Caption());
    return image;
}
} // namespace

// A caption is laid out once and drawn from that layout while caption and font stay; it looks
// exactly as if laid out at each paint, also after a change of caption or font.
TEST_F(LightweightTest, ALabelLooksTheSameDrawnFromItsKeptLayout)
{
    caption.setBackStyle(vbTransparent);
    caption.setForeColor(0);
    caption.Move(600, 600, 2250, 300); // 150 x 20 pixels
    struct Case {
        const char *caption;
        bool bold;
        double size;
    } cases[] = {
        {"report 0412 draft.pdf", false, 8.25},
        {"report 0412 draft.pdf", true, 10}, // only the font changed
        {"Ärger über Öl, naïve café", true, 8.25},
        {"Shortcut 3.14 – résumé", false, 8.25},
        {"“quoted” — ‘single’ … € 5 • ™ → ✓", false, 10},
        {"Ελληνικά και Кириллица", true, 8.25},
        {"שלום עולם and مرحبا", false, 8.25},
        {"mixed \u200Fmark and \U0001F600 face", false, 8.25},
        {"budget & plan", false, 10},
        {"a caption much too long to fit into the one hundred and fifty pixels", false, 8.25},
        {"two\nlines", false, 8.25},
        {"tab\there", true, 12},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.caption);
        caption.setFontBold(k.bold);
        caption.setFontSize(k.size);
        caption.setCaption(QString::fromUtf8(k.caption));
        const QImage first = drawnLabel(caption);
        EXPECT_TRUE(first == freshlyLaidOut(caption, Qt::AlignTop | Qt::AlignLeft));
        EXPECT_TRUE(drawnLabel(caption) == first); // drawn again from the kept layout
    }
}
