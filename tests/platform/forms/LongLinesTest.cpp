#include "platform/forms/LongLines.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace forms;
using longlines::PieceLength;

namespace {

// A long unbroken run: letters without a place to wrap.
QString run(int length, char16_t first = u'a')
{
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i)
        s += QChar(char16_t(first + i % 26));
    return s;
}

class LongLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        form.Move(0, 0, 6000, 4500);
        note.setMultiLine(true);
        note.Move(0, 0, 2810, 2530);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    }
    void TearDown() override { overrideTwipsPerPixel(0); }

    QPlainTextEdit *editor() { return static_cast<QPlainTextEdit *>(note.widget()); }
    QTextDocument &doc() { return *editor()->document(); }
    // The length of each block of the note's document.
    QList<int> blockLengths()
    {
        QList<int> lengths;
        for (QTextBlock b = doc().begin(); b.isValid(); b = b.next())
            lengths << b.length() - 1;
        return lengths;
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(editor(), Qt::Key(k), modifiers);
    }
    Form form{QStringLiteral("frmMain")};
    TextBox note{form, QStringLiteral("txtNote")};
};

// One unbroken line of a megabyte: held in pieces that Qt lays out quickly, shown a step at a
// time, and read back exactly, with its neighbours and line breaks.
TEST_F(LongLinesTest, AMegabyteOnOneLineIsHeldInPiecesAndReadBackExactly)
{
    const QString line = run(1024 * 1024);
    const QString text = "first\r\n" + line + "\r\n\r\nlast";
    int changes = 0;
    note.events.Change = [&] { ++changes; };
    note.setText(text);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(note.loading()) << "the rest is shown on the event loop";
    EXPECT_EQ(note.Text(), text) << "while it is shown";
    while (note.loading())
        QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(note.Text(), text);
    const QList<int> lengths = blockLengths();
    EXPECT_EQ(lengths.first(), 5);
    EXPECT_EQ(lengths.last(), 4);
    for (int length : lengths)
        EXPECT_LE(length, PieceLength);
    EXPECT_GT(lengths.size(), 1024 * 1024 / PieceLength);

    // Positions count the text, not the pieces.
    note.setSelStart(7 + PieceLength - 1);
    note.setSelLength(3);
    EXPECT_EQ(note.SelText(), line.mid(PieceLength - 1, 3));
    EXPECT_EQ(note.SelStart(), 7 + PieceLength - 1);
    EXPECT_EQ(note.SelLength(), 3);
    note.setSelStart(7 + line.size() - 1);
    note.setSelLength(3);
    EXPECT_EQ(note.SelText(), line.right(1) + "\r\n");
    note.setSelText("XY");
    EXPECT_EQ(note.Text(), "first\r\n" + line.chopped(1) + "XY\r\nlast");
    EXPECT_EQ(changes, 2);
}

// Long paragraphs of words break between words; one line of a text box stays one line.
// A step of showing does only what its budget allows: after each piece it asks whether to go
// on, and the next step carries on where it stopped. (How long a step takes is the note text
// benchmark's to measure.)
TEST_F(LongLinesTest, AStepOfShowingStopsAtThePieceItsBudgetAllows)
{
    const QString line = run(10 * PieceLength);
    QTextDocument document;
    QTextCursor end(&document);
    int asked = 0;
    const qsizetype stopped = longlines::insert(end, line, 0, [&] { return ++asked < 3; });
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(stopped, 3 * PieceLength);
    EXPECT_EQ(longlines::text(document), line.first(stopped));
    EXPECT_EQ(longlines::insert(end, line, stopped), line.size());
    EXPECT_EQ(longlines::text(document), line);
}

TEST_F(LongLinesTest, PiecesEndBetweenWordsOrCharacters)
{
    QString words;
    while (words.size() < 3 * PieceLength)
        words += "lorem ipsum ";
    const QString surrogates =
        QString(PieceLength - 1, 'x') + QString::fromUtf16(u"\U0001F600") + run(PieceLength);
    const struct {
        const char *what;
        QString paragraph;
        qsizetype firstEnd;
    } cases[] = {
        {"unbroken", run(3 * PieceLength), PieceLength},
        {"words", words, words.lastIndexOf(' ', PieceLength - 1) + 1},
        {"a pair of surrogates on the end", surrogates, PieceLength - 1},
        {"short", run(PieceLength), PieceLength},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(longlines::pieceEnd(c.paragraph, 0), c.firstEnd);
    }

    TextBox single(form, QStringLiteral("txtName"));
    single.setText(run(3 * PieceLength));
    single.finishLoading();
    EXPECT_EQ(static_cast<QPlainTextEdit *>(single.widget())->document()->blockCount(), 1);
}

// The keys act across a break between pieces as they would inside a line: one press, one
// character; Enter makes one line break; Undo takes it back.
TEST_F(LongLinesTest, KeysAtABreakBetweenPiecesActOnTheText)
{
    const QString line = run(PieceLength + 100);
    const int atBreak = PieceLength; // the text position where the second piece begins
    const struct {
        const char *what;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        QString text;
        int caret;
    } cases[] = {
        {"Backspace",
         {{Qt::Key_Backspace, {}}},
         line.left(atBreak - 1) + line.mid(atBreak),
         atBreak - 1},
        {"Delete", {{Qt::Key_Delete, {}}}, line.left(atBreak) + line.mid(atBreak + 1), atBreak},
        {"Enter",
         {{Qt::Key_Return, {}}},
         line.left(atBreak) + "\r\n" + line.mid(atBreak),
         atBreak + 2},
        {"Left, typing",
         {{Qt::Key_Left, {}}, {Qt::Key_Z, {}}},
         line.left(atBreak - 1) + "z" + line.mid(atBreak - 1),
         atBreak},
        {"Right, typing",
         {{Qt::Key_Right, {}}, {Qt::Key_Z, {}}},
         line.left(atBreak + 1) + "z" + line.mid(atBreak + 1),
         atBreak + 2},
        {"Shift+Left, Shift+Right twice, typing",
         {{Qt::Key_Left, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Z, {}}},
         line.left(atBreak) + "z" + line.mid(atBreak + 1),
         atBreak + 1},
    };
    // The caret at the break stands at the end of the first piece's last line or at the start
    // of the second piece's first: one place in the text either way.
    for (const int side : {0, 1})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (side ? " after" : " before"));
            note.setText(line);
            ASSERT_TRUE(longlines::isPiece(doc().findBlockByNumber(1)));
            QTextCursor caret(&doc());
            caret.setPosition(atBreak + side);
            editor()->setTextCursor(caret);
            ASSERT_EQ(note.SelStart(), atBreak);
            for (const auto &[k, modifiers] : c.keys)
                key(k, modifiers);
            EXPECT_EQ(note.Text(), c.text);
            EXPECT_EQ(note.SelStart(), c.caret);
            for (QTextBlock b = doc().begin(); b.isValid(); b = b.next())
                EXPECT_GT(b.length(), 1) << "no empty line that is in no text";
            editor()->undo();
            EXPECT_EQ(note.Text(), line) << "one undo";
        }
}

// Replacing all of a piece by typing, then Enter: the new line break is a line break, not a
// break between pieces; copying gives the text without the breaks between pieces.
TEST_F(LongLinesTest, TextTypedOverAWholePieceAndCopiedStaysText)
{
    const QString line = run(2 * PieceLength + 100);
    note.setText(line);
    const QTextBlock second = doc().findBlockByNumber(1);
    ASSERT_TRUE(longlines::isPiece(second));
    QTextCursor c(&doc());
    c.setPosition(second.position());
    c.setPosition(second.position() + second.length() - 1, QTextCursor::KeepAnchor);
    editor()->setTextCursor(c);
    const int start = note.SelStart();
    const int length = note.SelLength();
    key(Qt::Key_Q);
    key(Qt::Key_Return);
    key(Qt::Key_R);
    const QString expected = line.left(start) + "q\r\nr" + line.mid(start + length);
    EXPECT_EQ(note.Text(), expected);

    note.setSelStart(0);
    note.setSelLength(int(expected.size()));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(expected).replace("\r\n", "\n"));
    note.setSelStart(int(expected.size()));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(note.Text(), expected + expected);
}

// A key pressed while a long text is still being shown goes where the user sees it, after the
// rest is shown.
TEST_F(LongLinesTest, AKeyWhileLoadingFinishesTheLoadFirst)
{
    const QString line = run(1024 * 1024);
    note.setText(line);
    ASSERT_TRUE(note.loading());
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_FALSE(note.loading());
    key(Qt::Key_Z);
    EXPECT_EQ(note.Text(), line + "z");
    editor()->undo();
    EXPECT_EQ(note.Text(), line);
    EXPECT_FALSE(editor()->document()->isUndoAvailable()) << "setting the text is no step";
}

} // namespace
