#include "support/ControlInput.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/OleDrag.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

class InputControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        form.Move(0, 0, 6000, 4500);
    }
    void TearDown() override { overrideTwipsPerPixel(0); }
    void show()
    {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    }
    Form form{QStringLiteral("frmInput")};
};

QRect sliderRect(QScrollBar *bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider,
                                        bar);
}

TEST_F(InputControlsTest, ScrollBarChangesAtOnceForClicksAndOnceAtTheReleaseOfADrag)
{
    HScrollBar bar(form, QStringLiteral("HScroll1"));
    bar.Move(0, 0, 3000, 255); // 200 x 17 pixels
    bar.setMax(10);
    bar.setLargeChange(3);
    show();
    auto *qbar = qobject_cast<QScrollBar *>(bar.widget());
    std::vector<int> changes;
    bar.events.Change = [&] { changes.push_back(bar.Value()); };

    // A press on the right arrow changes at once, before the release.
    const QPoint arrow(qbar->width() - 3, qbar->height() / 2);
    controlinput::sendMouse(qbar, QEvent::MouseButtonPress, arrow, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    EXPECT_EQ(changes, std::vector<int>{1});
    controlinput::sendMouse(qbar, QEvent::MouseButtonRelease, arrow, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);

    // The track beyond the thumb moves by LargeChange.
    const QRect thumb = sliderRect(qbar);
    const QPoint track(thumb.right() + 20, thumb.center().y());
    controlinput::sendMouse(qbar, QEvent::MouseButtonPress, track, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    controlinput::sendMouse(qbar, QEvent::MouseButtonRelease, track, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
    EXPECT_EQ(changes, (std::vector<int>{1, 4}));

    // Dragging the thumb: the value follows, Change waits for the release.
    changes.clear();
    QPoint at = sliderRect(qbar).center();
    controlinput::sendMouse(qbar, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    for (int step = 0; step < 3; ++step) {
        at += QPoint(25, 0);
        controlinput::sendMouse(qbar, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton,
                                Qt::NoModifier);
    }
    EXPECT_GT(bar.Value(), 4);
    EXPECT_TRUE(changes.empty());
    controlinput::sendMouse(qbar, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], bar.Value());
}

TEST_F(InputControlsTest, ScrollBarValueFromCodeRaisesChangeWhenItDiffers)
{
    VScrollBar bar(form, QStringLiteral("VScroll1"));
    int changes = 0;
    bar.events.Change = [&] { ++changes; };
    bar.setMin(0);
    bar.setMax(100);
    bar.setValue(40);
    bar.setValue(40);
    EXPECT_EQ(changes, 1);
    bar.setValue(500); // kept inside the range
    EXPECT_EQ(bar.Value(), 100);
    bar.setMax(50); // the value follows the range
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(changes, 3);
    bar.setLargeChange(0); // refused
    EXPECT_EQ(bar.LargeChange(), 1);
    bar.setMin(80); // reversed range
    bar.setValue(60);
    EXPECT_EQ(bar.Value(), 60);
}

TEST_F(InputControlsTest, CheckBoxValueAndClick)
{
    CheckBox chk(form, QStringLiteral("chkFold"));
    chk.Move(0, 0, 1500, 300);
    chk.setCaption("&Fold");
    show();
    std::vector<int> clicks;
    chk.events.Click = [&] { clicks.push_back(chk.Value()); };
    chk.setValue(vbGrayed);
    chk.setValue(vbGrayed);
    EXPECT_EQ(clicks, std::vector<int>{vbGrayed});
    // The user's clicks: grayed -> checked -> unchecked.
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(5, 10));
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(clicks, (std::vector<int>{vbGrayed, vbChecked, vbUnchecked}));
    chk.setValue(7); // not a value
    EXPECT_EQ(chk.Value(), vbUnchecked);
}

// One choice per holder: a click and a Value set from code both take it from the others, and
// Click follows each change once; a second click on the chosen one raises nothing.
TEST_F(InputControlsTest, OptionButtonsOfOneHolderKeepOneChoice)
{
    OptionButton a(form, QStringLiteral("optA")), b(form, QStringLiteral("optB"));
    a.Move(0, 0, 1500, 300);
    b.Move(0, 450, 1500, 300);
    show();
    QStringList clicks;
    a.events.Click = [&] { clicks << "a"; };
    b.events.Click = [&] { clicks << "b"; };
    a.setValue(true);
    QTest::mouseClick(b.widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(b.Value());
    EXPECT_FALSE(a.Value());
    QTest::mouseClick(b.widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(b.Value()) << "a chosen option stays chosen when clicked again";
    a.setValue(true);
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(clicks, QStringList({"a", "b", "a"}));
    a.setValue(false);
    EXPECT_FALSE(a.Value());
    EXPECT_FALSE(b.Value());
}

TEST_F(InputControlsTest, TextBoxCountsLineBreaksAsTwoAndRaisesChange)
{
    TextBox txt(form, QStringLiteral("txtNote"));
    txt.setMultiLine(true);
    int changes = 0;
    txt.events.Change = [&] { ++changes; };
    txt.setText("ab\r\ncd");
    txt.setText("ab\r\ncd");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(txt.Text(), "ab\r\ncd");
    txt.setSelStart(4);
    txt.setSelLength(2);
    EXPECT_EQ(txt.SelText(), "cd");
    txt.setSelStart(1);
    txt.setSelLength(3);
    EXPECT_EQ(txt.SelText(), "b\r\n");
    EXPECT_EQ(txt.SelStart(), 1);
    EXPECT_EQ(txt.SelLength(), 3);
    txt.setSelText("X");
    EXPECT_EQ(txt.Text(), "aXcd");
    EXPECT_EQ(changes, 2);
}

// Text set by code reads back as it was set, characters the document shows alike included;
// typed-over text keeps them too, but for the paragraph separator, which becomes the line
// break it looks like.
TEST_F(InputControlsTest, TextBoxTextReadsBackAsSet)
{
    TextBox txt(form, QStringLiteral("txtNote"));
    txt.setMultiLine(true);
    txt.Move(0, 0, 3000, 1500);
    show();
    int changes = 0;
    txt.events.Change = [&] { ++changes; };
    const QString text = QString::fromUtf8("a\u00a0b\u2028c\u2029d\r\ne");
    txt.setText(text);
    EXPECT_EQ(txt.Text(), text);
    EXPECT_EQ(changes, 1);
    txt.setText(QString::fromUtf8("one\ntwo\rthree"));
    EXPECT_EQ(txt.Text(), "one\r\ntwo\r\nthree");
    txt.setText(text);
    QTest::keyClicks(txt.widget(), "x");
    EXPECT_EQ(txt.Text(), QString::fromUtf8("xa\u00a0b\u2028c\r\nd\r\ne"));
    EXPECT_EQ(changes, 4);
}

// A text set while the box does not show (its window not shown yet, or the box hidden) reads
// back at once and shows, from its start, once the box shows.
TEST_F(InputControlsTest, TextBoxTextSetWhileHiddenShowsWhenTheBoxShows)
{
    for (const bool windowShownFirst : {false, true}) {
        SCOPED_TRACE(windowShownFirst ? "box hidden on a shown window" : "window not shown yet");
        Form window{QStringLiteral("frmHidden")};
        window.Move(0, 0, 6000, 4500);
        TextBox txt(window, QStringLiteral("txtNote"));
        txt.setMultiLine(true);
        txt.Move(0, 0, 3000, 1500);
        if (windowShownFirst) {
            window.Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.widget()));
            txt.setVisible(false);
        }
        int changes = 0;
        txt.events.Change = [&] { ++changes; };
        txt.setText("first\r\nnote");
        txt.setText("second\r\nnote");
        EXPECT_EQ(txt.Text(), "second\r\nnote");
        EXPECT_EQ(changes, 2);

        txt.setVisible(true);
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.widget()));
        EXPECT_EQ(qobject_cast<QPlainTextEdit *>(txt.widget())->toPlainText(), "second\nnote");
        EXPECT_EQ(txt.SelStart(), 0);
        QTest::keyClicks(txt.widget(), "x");
        EXPECT_EQ(txt.Text(), "xsecond\r\nnote");
        EXPECT_EQ(changes, 3);
    }
}

TEST_F(InputControlsTest, TextBoxTypingHonoursMaxLengthLockedAndSingleLine)
{
    TextBox txt(form, QStringLiteral("txtName"));
    txt.Move(0, 0, 3000, 300);
    show();
    int changes = 0;
    txt.events.Change = [&] { ++changes; };
    txt.setMaxLength(4);
    QTest::keyClicks(txt.widget(), "abcdef");
    EXPECT_EQ(txt.Text(), "abcd");
    EXPECT_EQ(changes, 4);
    QTest::keyClick(txt.widget(), Qt::Key_Return);
    EXPECT_EQ(txt.Text(), "abcd");
    txt.setText("a much longer text from code"); // the limit is for the user only
    EXPECT_EQ(txt.Text(), "a much longer text from code");

    txt.setLocked(true);
    txt.setMaxLength(0);
    QTest::keyClicks(txt.widget(), "xyz");
    EXPECT_EQ(txt.Text(), "a much longer text from code");
}

// Nothing else on the form takes the focus: hiding the box must still take it away.
TEST_F(InputControlsTest, HidingTheFocusedTextBoxRaisesLostFocus)
{
    TextBox box(form, QStringLiteral("txtName"));
    box.Move(0, 0, 2000, 300);
    int got = 0, lost = 0;
    box.events.GotFocus = [&] { ++got; };
    box.events.LostFocus = [&] { ++lost; };
    show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    box.SetFocus();
    EXPECT_EQ(got, 1);
    box.setVisible(false);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(box.widget()->hasFocus());
}

// A text box that is no tab stop (a note) has the keys only where a press or SetFocus puts
// them: not when its window shows, not by Tab, not when the control with the focus hides
// (which leaves the keys with the window).
TEST_F(InputControlsTest, ABoxThatIsNoTabStopTakesTheFocusOnlyByAPressOrSetFocus)
{
    PictureBox panel(form, QStringLiteral("picPanel"));
    panel.Move(0, 0, 4000, 900);
    ComboBox search(panel, QStringLiteral("cboSearch"));
    search.Move(100, 100, 3000, 315);
    TextBox note(form, QStringLiteral("txtNote"));
    note.setMultiLine(true);
    note.Move(0, 1200, 3000, 1500);
    note.setTabStop(false);
    int noteFocus = 0;
    note.events.GotFocus = [&] { ++noteFocus; };
    panel.setVisible(false);
    show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    EXPECT_EQ(noteFocus, 0) << "the window gave it the focus as it showed";

    panel.setVisible(true);
    search.SetFocus();
    ASSERT_TRUE(search.isInside(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(noteFocus, 0) << "Tab reached it";
    search.SetFocus();
    panel.setVisible(false);
    EXPECT_EQ(noteFocus, 0) << "the hidden panel handed it the focus";
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    QTest::mouseClick(static_cast<QPlainTextEdit *>(note.widget())->viewport(), Qt::LeftButton, {},
                      QPoint(20, 20));
    EXPECT_EQ(noteFocus, 1);
    form.widget()->setFocus();
    note.SetFocus();
    EXPECT_EQ(noteFocus, 2);
}

// A press on a control stays with it, as a press on a window does: a right press that the text
// box leaves to its own menu does not reach the holder around it as well.
TEST_F(InputControlsTest, APressOnATextBoxDoesNotReachItsHolder)
{
    PictureBox holder(form, QStringLiteral("picHolder"));
    holder.Move(0, 0, 5000, 3000);
    TextBox note(holder, QStringLiteral("txtNote"));
    note.setMultiLine(true);
    note.Move(300, 300, 3000, 1500);
    QStringList holderPresses;
    holder.events.MouseDown = [&](int button, int, double, double) {
        holderPresses << QString::number(button);
    };
    show();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        controlinput::press(note, 300, 300, button);
    EXPECT_TRUE(holderPresses.isEmpty()) << holderPresses.join(' ').toStdString();
    controlinput::press(holder, 4500, 2500, Qt::RightButton);
    EXPECT_EQ(holderPresses, QStringList({"2"}));
}

// The form's Paint is for its own area: a control repainting itself (a check box taking the
// focus on a press) raises none, so a Paint handler that moves the focus cannot cancel the
// click.
TEST_F(InputControlsTest, AFormsPaintIsForItsOwnAreaOnly)
{
    TextBox address(form, QStringLiteral("txtAddress"));
    CheckBox keep(form, QStringLiteral("chkKeepOpen"));
    address.Move(120, 120, 4000, 315);
    keep.Move(120, 600, 2400, 255);
    int paints = 0;
    form.events.Paint = [&] {
        ++paints;
        address.SetFocus();
    };
    show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }));
    paints = 0;
    keep.SetFocus();
    keep.widget()->repaint();
    EXPECT_EQ(paints, 0);
    QTest::mouseClick(keep.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(keep.Value(), vbChecked);
    form.Refresh();
    EXPECT_GT(paints, 0);
}

TEST_F(InputControlsTest, CommandButtonClickFromMouseAndFromEnterWhenDefault)
{
    CommandButton ok(form, QStringLiteral("cmdOK"));
    CommandButton cancel(form, QStringLiteral("cmdCancel"));
    ok.Move(0, 0, 1200, 375);
    cancel.Move(1500, 0, 1200, 375);
    ok.setCaption("&OK");
    int okClicks = 0, cancelClicks = 0;
    ok.events.Click = [&] { ++okClicks; };
    cancel.events.Click = [&] { ++cancelClicks; };
    show();
    QTest::mouseClick(ok.widget(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(okClicks, 1);

    cancel.setDefault(true);
    ok.setDefault(true); // one Default per window
    EXPECT_FALSE(cancel.Default());
    cancel.setCancel(true);
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    QTest::keyClick(form.widget(), Qt::Key_Return);
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(cancelClicks, 0);
    QTest::keyClick(form.widget(), Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);
}

// Return presses the button that has the focus; with the focus on any other control it presses
// the window's Default button, and without a Default button nothing.
TEST_F(InputControlsTest, ReturnPressesTheFocusedButtonElseTheDefault)
{
    CommandButton ok(form, QStringLiteral("cmdOK"));
    CommandButton snooze(form, QStringLiteral("cmdSnooze"));
    TextBox line(form, QStringLiteral("txtLine"));
    CheckBox keep(form, QStringLiteral("chkKeep"));
    ok.Move(0, 0, 1200, 375);
    snooze.Move(1500, 0, 1200, 375);
    line.Move(0, 600, 2000, 300);
    keep.Move(0, 1200, 2000, 300);
    QStringList pressed;
    ok.events.Click = [&] { pressed << "ok"; };
    snooze.events.Click = [&] { pressed << "snooze"; };
    show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    const struct {
        const char *what;
        Control *focus;
        bool okIsDefault;
        const char *expected;
    } cases[] = {
        {"a button other than the Default", &snooze, true, "snooze"},
        {"the Default button", &ok, true, "ok"},
        {"a text box", &line, true, "ok"},
        {"a check box", &keep, true, "ok"},
        {"a button, no Default", &snooze, false, "snooze"},
        {"a text box, no Default", &line, false, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        ok.setDefault(k.okIsDefault);
        k.focus->SetFocus();
        pressed.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(pressed.join(' '), QString::fromLatin1(k.expected));
    }
    EXPECT_EQ(keep.Value(), vbUnchecked);
}

// Enter in a one-line text box is the window's: it presses the Default button, from the main
// keyboard and from the keypad. A multi-line box keeps it as a line break.
TEST_F(InputControlsTest, EnterInAOneLineTextBoxPressesTheDefaultButton)
{
    TextBox line(form, QStringLiteral("txtLine"));
    TextBox lines(form, QStringLiteral("txtLines"));
    CommandButton ok(form, QStringLiteral("cmdOK"));
    line.Move(0, 0, 2000, 300);
    lines.Move(0, 600, 2000, 900);
    lines.setMultiLine(true);
    ok.Move(3000, 0, 1200, 375);
    ok.setDefault(true);
    int clicks = 0;
    ok.events.Click = [&] { ++clicks; };
    show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));

    line.SetFocus();
    QTest::keyClick(line.widget(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(line.widget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2);

    lines.SetFocus();
    QTest::keyClicks(lines.widget(), "a");
    QTest::keyClick(lines.widget(), Qt::Key_Return);
    QTest::keyClicks(lines.widget(), "b");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(lines.Text(), "a\r\nb");
}

// A key reaches the handlers once: a handler that hides the control with the focus (and so
// takes the focus away) does not make the key count again for the holder around it.
TEST_F(InputControlsTest, AKeyIsHandledOnceEvenWhenItsHandlerTakesTheFocusAway)
{
    form.setKeyPreview(true);
    PictureBox panel(form, QStringLiteral("picPanel"));
    panel.Move(0, 0, 4000, 1500);
    ComboBox box(panel, QStringLiteral("cboText"));
    box.Move(100, 100, 3000, 315);
    QStringList keys;
    form.events.KeyDown = [&](int &code, int) {
        keys << QString::number(code);
        if (code == 113) panel.setVisible(false); // F2 closes the panel
    };
    show();
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    box.SetFocus();
    QWidget *typing = QApplication::focusWidget();
    ASSERT_TRUE(typing && box.isInside(typing));

    QTest::keyClick(typing, Qt::Key_F2);
    EXPECT_EQ(keys, QStringList({"113"}));
    // With nothing focused the next key is the form's own, once.
    QTest::keyClick(form.widget(), Qt::Key_F3);
    EXPECT_EQ(keys, QStringList({"113", "114"}));
}

TEST_F(InputControlsTest, FilesDraggedOutArriveAsUrlsAndCompleteWithTheEffect)
{
    PictureBox from(form, QStringLiteral("PicIcon"));
    PictureBox to(form, QStringLiteral("grpBorder"));
    from.Move(0, 0, 1500, 1500);
    to.Move(3000, 0, 1500, 1500);
    to.setOLEDropMode(true);
    QStringList dropped;
    to.events.OLEDragOver = [](OleData &, int &effect, int, int, double, double, int) {
        effect = vbDropEffectMove;
    };
    to.events.OLEDragDrop = [&](OleData &data, int &, int, int, double, double) {
        dropped = data.Files();
    };
    int completed = -1;
    from.events.OLECompleteDrag = [&](int &effect) { completed = effect; };
    show();

    // The drop as the window system delivers it onto "to".
    QString format;
    setDragRunner([&](QDrag &drag, Qt::DropActions actions) {
        format = drag.mimeData()->formats().value(0);
        QWidget *target = to.clientWidget();
        const QPointF at(20, 20);
        QDragEnterEvent enter(at.toPoint(), actions, drag.mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return Qt::IgnoreAction;
        QDropEvent drop(at, actions, drag.mimeData(), Qt::LeftButton, {});
        drop.setDropAction(enter.dropAction());
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    const int effect = OLEDragFiles(from, {"/tmp/a b.txt", "/tmp/c.ico"});
    EXPECT_EQ(dropped, (QStringList{"/tmp/a b.txt", "/tmp/c.ico"}));
    EXPECT_EQ(effect, vbDropEffectMove);
    EXPECT_EQ(completed, vbDropEffectMove);
    EXPECT_EQ(format, "text/uri-list");

    // A refused drop completes with no effect.
    to.setOLEDropMode(false);
    EXPECT_EQ(OLEDragFiles(from, {"/tmp/a b.txt"}), vbDropEffectNone);
    EXPECT_EQ(completed, vbDropEffectNone);
    setDragRunner({});
}

} // namespace

// A caption wider than its button is shown whole: broken at its blanks when the words fit on
// lines of their own, in a smaller font only when a word alone is still too wide. The caption
// itself stays as set, and a button made wide again shows it on one line in its own font.
TEST_F(InputControlsTest, CommandButtonCaptionFitsItsButton)
{
    CommandButton button(form, QStringLiteral("cmdSettings"));
    button.Move(0, 0, 4500, 735);
    show();
    auto *b = static_cast<QPushButton *>(button.widget());
    auto contents = [&] {
        QStyleOptionButton option;
        option.initFrom(b);
        return b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    };
    const int margin = b->width() - contents().width();
    const QFont own = button.font();
    const QFontMetrics fm(own);
    auto wide = [&](const QString &t) { return fm.size(Qt::TextShowMnemonic, t).width(); };
    auto fits = [&] {
        const QSize need = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text());
        return need.width() <= contents().width() && need.height() <= contents().height();
    };

    struct Case {
        QString caption;
        int room; // pixels of the button's contents
        QString shown;
        bool smaller;
    };
    const Case cases[] = {
        {"&Global Settings", wide("&Global Settings") + 2, "&Global Settings", false},
        {"&Global Settings", std::max(wide("&Global"), wide("Settings")) + 2, "&Global\nSettings",
         false},
        {"Containers", wide("Containers") * 2 / 3, "Containers", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " in " + std::to_string(c.room));
        button.setWidth((c.room + margin) * 15.0);
        button.setCaption(c.caption);
        EXPECT_EQ(button.Caption(), c.caption);
        EXPECT_EQ(b->text(), c.shown);
        EXPECT_EQ(b->font().pointSizeF() < own.pointSizeF(), c.smaller);
        EXPECT_TRUE(fits());
    }
    button.setWidth(4500);
    EXPECT_EQ(b->text(), "Containers");
    EXPECT_EQ(b->font().pointSizeF(), own.pointSizeF());
}
