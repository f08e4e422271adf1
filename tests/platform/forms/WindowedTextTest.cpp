/*
 * Checks a multi-line locked TextBox that, asked to hold a window of long text, keeps only a slice
 * of it in its QPlainTextEdit while keys, the wheel, mouse and code selections and copying still
 * act on the whole text. The textwindow helpers are tested first: they map between offsets in text
 * with single line breaks and offsets that count each break as two, the way Text() and SelStart()
 * count, and they find the paragraph starts that windows begin at. The fixture shows the form and
 * waits for it to be exposed before it sets the text and finishes loading. expectWindowHeld then
 * compares the editor's document with the matching slice of whole.
 */
#include "platform/forms/Form.h"
#include "platform/forms/LongLines.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextWindow.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace forms;

namespace {

TEST(TextWindow, PlacesCountEachLineBreakAsTwo)
{
    const QString text = QStringLiteral("ab\ncd\n\nef");
    struct Case {
        qsizetype index, counted;
    };
    // Index 3, the 'c', follows one break and counts 4; index 7, the 'e', follows three breaks and
    // counts 7 + 3 = 10; the end, 9, counts 12.
    const Case both[] = {{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}, {7, 10}, {9, 12}};
    for (const Case c : both) {
        EXPECT_EQ(textwindow::counted(text, c.index), c.counted) << c.index;
        // Both directions are checked on the same pairs, so indexOfCounted undoes counted at every
        // character and at the end.
        EXPECT_EQ(textwindow::indexOfCounted(text, c.counted), c.index) << c.counted;
    }
    // Inside a break: the end of its line; past the end: the end.
    for (const Case c : {Case{2, 3}, Case{5, 7}, Case{6, 9}, Case{9, 99}})
        EXPECT_EQ(textwindow::indexOfCounted(text, c.counted), c.index) << c.counted;
}

TEST(TextWindow, WindowsBeginAtParagraphs)
{
    const QString text = QStringLiteral("ab\ncd\n\nef");
    struct Case {
        qsizetype at, from, before;
    };
    // Paragraphs start at 0, 3, 6 (the empty one) and 7. At 8 the next start is the end, 9, and
    // the one before is 7; a start gives itself both ways.
    for (const Case c : {Case{0, 0, 0}, Case{1, 3, 0}, Case{3, 3, 3}, Case{4, 6, 3}, Case{6, 6, 6},
                         Case{7, 7, 7}, Case{8, 9, 7}, Case{9, 9, 7}})
        EXPECT_EQ(std::pair(textwindow::paragraphStartFrom(text, c.at),
                            textwindow::paragraphStartBefore(text, c.at)),
                  std::pair(c.from, c.before))
            << c.at;
}

// With 8000 lines of 60 the text has 8000 * 60 - 1 = 479999 characters.
constexpr int Lines = 8000;
constexpr int LineLength = 60; // with its line break, short of the box's width

// Line k begins at k * LineLength: "Line 00042 " and words to wrap at.
QString longText()
{
    QString text;
    text.reserve(Lines * LineLength);
    for (int k = 0; k < Lines; ++k) {
        QString line = QStringLiteral("Line %1 ").arg(k, 5, 10, QLatin1Char('0'));
        // Words are added and then cut to 59 characters, so each line with its break is exactly
        // LineLength long and line k stays at k * LineLength.
        while (line.size() < LineLength - 1)
            line += QStringLiteral("word ");
        line.truncate(LineLength - 1);
        text += line + QLatin1Char('\n');
    }
    text.chop(1);
    return text;
}

class WindowedText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // At 15 twips per pixel the box's 8000 by 4500 twips come to about 533 by 300 pixels;
        // TearDown passes 0 so the override does not outlast the test.
        overrideTwipsPerPixel(15);
        form.Move(0, 0, 9000, 6000);
        box.setMultiLine(true);
        box.setLocked(true);
        box.setHoldsWindowOfLongText(true);
        box.Move(0, 0, 8000, 4500);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
        // The box gets "\r\n" breaks while whole keeps "\n": the editor's document is compared
        // with whole, and Text() and SelStart() count each break as two.
        box.setText(QString(whole).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        box.finishLoading();
        editor = qobject_cast<QPlainTextEdit *>(box.widget());
        editor->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { overrideTwipsPerPixel(0); }

    // The editor holds exactly its window of the text, and never the whole of it.
    void expectWindowHeld()
    {
        ASSERT_TRUE(box.holdsWindow());
        // Half of the text bounds the window, so a box that took in everything fails here.
        EXPECT_LT(box.windowTo() - box.windowFrom(), whole.size() / 2);
        EXPECT_EQ(longlines::text(*editor->document()),
                  whole.mid(box.windowFrom(), box.windowTo() - box.windowFrom()));
    }
    QString lineAt(QPoint point) const { return editor->cursorForPosition(point).block().text(); }
    // cursorForPosition finds the block under the point, so its first ten characters name the line
    // shown there.
    QString topLine() const { return lineAt({0, 0}).left(10); }
    QString bottomLine() const { return lineAt({0, editor->viewport()->height() - 1}).left(10); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(editor, k, modifiers);
        QApplication::processEvents();
    }
    void wheel(int notches)
    {
        const QPoint at = editor->viewport()->rect().center();
        // One notch is 120 of angle delta; the minus sign makes a positive count scroll down, so
        // wheel(10) moves ten notches toward the end.
        QWheelEvent e(at, editor->viewport()->mapToGlobal(at), {}, {0, -120 * notches},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor->viewport(), &e);
        QApplication::processEvents();
    }
    QString copied()
    {
        // Clearing first makes a Ctrl+C that copies nothing show as an empty text instead of an
        // earlier copy.
        QApplication::clipboard()->clear();
        key(Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }

    const QString whole = longText();
    Form form{QStringLiteral("frmTest")};
    TextBox box{form, QStringLiteral("txtLong")};
    QPlainTextEdit *editor = nullptr;
};

TEST_F(WindowedText, CtrlEndAndCtrlHomeShowTheEndsOfTheText)
{
    expectWindowHeld();
    EXPECT_EQ(topLine(), "Line 00000");
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bottomLine(), "Line 07999");
    // After Ctrl+End the cursor sits at the end of Text(), which counts the "\r\n" breaks.
    EXPECT_EQ(box.SelStart(), box.Text().size());
    expectWindowHeld();
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(topLine(), "Line 00000");
    EXPECT_EQ(box.SelStart(), 0);
    expectWindowHeld();
}

// Each page down and up moves through the whole text, and the window follows throughout.
TEST_F(WindowedText, PagesAndTheWheelMoveThroughTheWholeText)
{
    int pages = 0;
    // The cap of 2000 pages ends the loop if the end is never reached; every 50 pages the window
    // is checked on the way.
    while (bottomLine() != "Line 07999" && pages < 2000) {
        key(Qt::Key_PageDown);
        ++pages;
        if (pages % 50 == 0) expectWindowHeld();
    }
    EXPECT_EQ(bottomLine(), "Line 07999") << pages << " pages";
    expectWindowHeld();
    key(Qt::Key_Down);
    EXPECT_EQ(bottomLine(), "Line 07999") << "nothing past the end";
    for (int i = 0; i < 2000 && topLine() != "Line 00000"; ++i)
        wheel(-10);
    EXPECT_EQ(topLine(), "Line 00000");
    expectWindowHeld();
}

TEST_F(WindowedText, CtrlACopiesTheWholeText)
{
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(copied(), whole);
    EXPECT_EQ(box.SelStart(), 0);
    // The selection spans all of Text() though the editor holds only its window.
    EXPECT_EQ(box.SelLength(), box.Text().size());
    EXPECT_EQ(box.SelText(), box.Text());
    EXPECT_EQ(topLine(), "Line 00000") << "the view stays";
    // Also after scrolling far from the end where the selection ends.
    for (int i = 0; i < 100; ++i)
        wheel(10);
    EXPECT_EQ(copied(), whole);
}

// Clicked at one line, scrolled by the wheel beyond the window, shift-clicked at another: the
// selection runs from the one to the other in the text.
TEST_F(WindowedText, AMouseSelectionAcrossTheWindowsEdgeCopiesItsText)
{
    for (int i = 0; i < 5; ++i)
        wheel(10);
    const QString first = topLine();
    const int from = first.mid(5).toInt() * LineLength;
    // Clicking at x 1 and the middle height of the top line's cursor rectangle puts the cursor at
    // the start of that line; the shift-click below reuses the height, now over a later line.
    const QPoint start = editor->cursorRect(editor->cursorForPosition({0, 0})).center();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, {1, start.y()});
    const qsizetype windowFrom = box.windowFrom();
    for (int i = 0; i < 100; ++i)
        wheel(10);
    ASSERT_GT(box.windowFrom(), from) << "the clicked line left the window";
    ASSERT_GT(box.windowFrom(), windowFrom);
    const int to = topLine().mid(5).toInt() * LineLength;
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ShiftModifier, {1, start.y()});
    EXPECT_EQ(copied(), whole.mid(from, to - from));
    // SelStart counts breaks as two, so the expected values come from textwindow::counted rather
    // than from the offsets in whole.
    EXPECT_EQ(box.SelStart(), textwindow::counted(whole, from));
    EXPECT_EQ(box.SelLength(), textwindow::counted(whole, to) - textwindow::counted(whole, from));

    // Scrolled back, the selection still ends where it did.
    for (int i = 0; i < 100; ++i)
        wheel(-10);
    EXPECT_EQ(copied(), whole.mid(from, to - from));
}

TEST_F(WindowedText, SelectionsSetByCodeCountInTheWholeText)
{
    const QString text = box.Text();
    // 5000 characters before the end lies far from the window the box holds after SetUp, at the
    // start.
    const int start = text.size() - 5000;
    box.setSelStart(start);
    box.setSelLength(2000);
    EXPECT_EQ(box.SelStart(), start);
    EXPECT_EQ(box.SelLength(), 2000);
    EXPECT_EQ(box.SelText(), text.mid(start, 2000));
    box.setSelStart(10);
    // A length past the end of the text selects up to its end.
    box.setSelLength(text.size());
    EXPECT_EQ(box.SelText(), text.mid(10));
    EXPECT_EQ(box.Text(), text);
}

// Beside a box holding the whole text, at its start, its end and on the way back, pixel for pixel.
TEST_F(WindowedText, ShowsWhatTheWholeTextShows)
{
    // This box is not asked for a window, so it holds the whole text and gives the picture to
    // match.
    TextBox held{form, QStringLiteral("txtWhole")};
    held.setMultiLine(true);
    held.setLocked(true);
    held.Move(0, 0, 8000, 4500);
    held.setText(box.Text());
    held.finishLoading();
    auto *other = qobject_cast<QPlainTextEdit *>(held.widget());
    ASSERT_FALSE(held.holdsWindow());
    editor->clearFocus(); // no cursor drawn in either
    const auto same = [&](const char *where) {
        QApplication::processEvents();
        EXPECT_EQ(editor->viewport()->grab().toImage(), other->viewport()->grab().toImage())
            << where;
    };
    same("start");
    for (QPlainTextEdit *e : {editor, other})
        QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    same("end");
    // Far enough for the window to take in more before it.
    const qsizetype from = box.windowFrom();
    // Each box gets the same 120 keys, with events handled after each, so both views move alike.
    for (int i = 0; i < 120; ++i)
        for (QPlainTextEdit *e : {editor, other}) {
            QTest::keyClick(e, Qt::Key_PageUp);
            QApplication::processEvents();
        }
    EXPECT_LT(box.windowFrom(), from);
    same("pages up from the end");
}

// Short texts, and long ones in boxes that do not ask for a window, are held whole.
TEST(WindowedTextBox, HoldsWindowsOnlyOfLongTextWhereAskedFor)
{
    Form form{QStringLiteral("frmTest")};
    TextBox box{form, QStringLiteral("txtLong")};
    box.setMultiLine(true);
    box.setLocked(true);
    form.Show();
    const QString text = longText();
    box.setText(text);
    EXPECT_FALSE(box.holdsWindow()) << "not asked for";
    box.setHoldsWindowOfLongText(true);
    // The first 100000 characters are held whole, while the full 479999 below are windowed.
    box.setText(text.left(100000));
    EXPECT_FALSE(box.holdsWindow()) << "short";
    box.setText(text);
    EXPECT_TRUE(box.holdsWindow());
    // Unlocked for editing, the box holds the whole text again.
    box.setLocked(false);
    EXPECT_FALSE(box.holdsWindow());
    box.finishLoading();
    EXPECT_EQ(longlines::text(*qobject_cast<QPlainTextEdit *>(box.widget())->document()), text);
    // Text() gives "\r\n" breaks though the text was set with "\n".
    EXPECT_EQ(box.Text(), QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

} // namespace
