#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "core/containers/NoteFile.h"
#include "shortcuts/Shortcuts.h"
#include "support/ControlInput.h"
#include "support/PeakMemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class Notes : public ContainerTest {
protected:
    forms::TextBox &note(int i) { return c().txtNote[i]; }
    bool open(int i) { return note(i).Visible() && c().pinButtons()[i].Visible(); }
    void showActive()
    {
        main->Show();
        main->widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    }
    QString writeText(const QString &name, const QByteArray &bytes)
    {
        writeDataFile(name, bytes);
        return QDir(dataPath()).filePath(name);
    }
};

// Ctrl+N on the workspace: a container titled "Note" whose note is open and has the keys.
// Typing goes into the note and no workspace key acts; Ctrl+A takes the note's whole text;
// leaving the note writes the recovery file, and the workspace keys work again.
TEST_F(Notes, CtrlNMakesANoteThatTakesTheKeysUntilItIsLeft)
{
    showActive();
    main->picBack.SetFocus();
    countingStore.log->clear();
    QTest::keyClick(main->picBack.widget(), Qt::Key_N, Qt::ControlModifier);
    const int n = records.ContainerCount - 1;
    ASSERT_EQ(n, 0);
    EXPECT_EQ(c().lblName[n].Caption(), "Note");
    EXPECT_TRUE(open(n));
    EXPECT_FALSE(c().notePinButtons()[n].Visible());
    QWidget *typing = QApplication::focusWidget();
    ASSERT_TRUE(typing == note(n).widget() || note(n).widget()->isAncestorOf(typing));
    EXPECT_TRUE(main->NoteHasFocus);
    EXPECT_EQ(state.CurrentContainer, n);
    EXPECT_FALSE(c().renameBoxes()[n].Visible()) << "the rename ended when the note took the keys";

    QTest::keyClicks(typing, "hello");
    QTest::keyClick(typing, Qt::Key_Return);
    QTest::keyClicks(typing, "abc");
    EXPECT_EQ(note(n).Text(), "hello\r\nabc");
    EXPECT_FALSE(ws.shortcuts().PicJumpToLink.Visible()) << "letters did not open the search";
    QTest::keyClick(typing, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(records.ContainerCount, 1) << "Ctrl+N in a note makes no second note";
    note(n).setSelStart(2);
    note(n).setSelLength(0);
    QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(note(n).SelText(), "hello\r\nabc");

    // A click on the bare workspace takes the keys back.
    countingStore.log->clear();
    ws.options().set(workspace::Option::AddNewToolbar, false);
    // Through the window system, as a real click comes: only such a click moves the focus.
    QTest::mouseClick(main->picBack.clientWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(600, 300));
    EXPECT_FALSE(main->NoteHasFocus);
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(records.ContainerCount, 2);
}

TEST_F(Notes, TheNoteButtonsOpenAndCloseTheNoteOfAFoldedContainerToo)
{
    const int n = add(1000, 1000);
    c().chkFold_MouseDown(n, 1, 0, 1, 1);
    ASSERT_TRUE(TestAccess::isFolded(c(), n));
    controlinput::click(c().notePinButtons()[n], 50, 50);
    EXPECT_FALSE(TestAccess::isFolded(c(), n)) << "the container unfolds first";
    EXPECT_EQ(c().Group[n].Height(), 3000);
    EXPECT_TRUE(open(n));
    EXPECT_FALSE(c().notePinButtons()[n].Visible());

    controlinput::click(c().pinButtons()[n], 50, 50, Qt::RightButton);
    EXPECT_TRUE(open(n)) << "the right button does not close it";
    controlinput::click(c().pinButtons()[n], 50, 50);
    EXPECT_FALSE(note(n).Visible());
    EXPECT_FALSE(c().pinButtons()[n].Visible());
    EXPECT_TRUE(c().notePinButtons()[n].Visible());

    // A shrunk container cannot open: its note stays closed.
    c().picShrink_MouseDown(n, 1, 0, 1, 1);
    TestAccess::picPinNote_MouseDown(c(), n, 1, 0, 1, 1);
    EXPECT_FALSE(note(n).Visible());
}

// A container's closed note and its rename box make no editor of their own: thousands of
// containers would carry thousands of them. The note's text is kept until a press on the note
// button opens it, which shows that text and gives it the keys as ever.
TEST_F(Notes, AClosedNoteMakesNoEditorUntilItOpens)
{
    showActive();
    add(5000, 200); // slot 0, the design's own
    // Made as a load makes it: no rename starts.
    c().NewGroup(-1);
    const int n = records.ContainerCount - 1;
    TestAccess::SetObjectRelativeSize(c(), n);
    note(n).setText(QStringLiteral("kept\r\nfor later"));
    EXPECT_EQ(note(n).ownWidget(), nullptr);
    EXPECT_EQ(c().renameBoxes()[n].ownWidget(), nullptr);
    EXPECT_EQ(note(n).Text(), "kept\r\nfor later");

    controlinput::click(c().notePinButtons()[n], 50, 50);
    ASSERT_TRUE(open(n));
    ASSERT_NE(note(n).ownWidget(), nullptr);
    note(n).finishLoading();
    EXPECT_EQ(qobject_cast<QPlainTextEdit *>(note(n).ownWidget())->toPlainText(),
              "kept\nfor later");
    EXPECT_TRUE(note(n).ownWidget()->hasFocus());
    EXPECT_EQ(c().renameBoxes()[n].ownWidget(), nullptr);
}

// With the note buttons hidden, closing a note asks; Yes leaves no button to open it again,
// until the option is switched off.
TEST_F(Notes, HiddenNoteButtonsAskBeforeANoteCloses)
{
    const int a = add(600, 600), b = add(5000, 600), shown = add(9000, 600);
    TestAccess::picPinNote_MouseDown(c(), a, 1, 0, 1, 1);
    TestAccess::picPinNote_MouseDown(c(), shown, 1, 0, 1, 1);
    countingStore.log->clear();
    main->mnuHideNote.Click();
    EXPECT_TRUE(main->mnuHideNote.Checked);
    EXPECT_FALSE(c().notePinButtons()[b].Visible());
    EXPECT_TRUE(c().pinButtons()[shown].Visible());
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));

    fakes.msgBox.answer(sys::vbNo);
    TestAccess::picPin_MouseDown(c(), a, 1, 0, 1, 1);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.calls()[0].text,
              "You have selected to hide note buttons. Are you sure you want to hide the selected "
              "container note?");
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_TRUE(open(a)) << "No keeps it open";
    EXPECT_TRUE(main->TimerHide.Enabled());

    fakes.msgBox.answer(sys::vbYes);
    TestAccess::picPin_MouseDown(c(), a, 1, 0, 1, 1);
    EXPECT_FALSE(note(a).Visible());
    EXPECT_FALSE(c().notePinButtons()[a].Visible());

    main->mnuHideNote.Click();
    EXPECT_TRUE(c().notePinButtons()[a].Visible());
    EXPECT_TRUE(c().notePinButtons()[b].Visible());
    EXPECT_FALSE(c().notePinButtons()[shown].Visible());
    TestAccess::picPin_MouseDown(c(), shown, 1, 0, 1, 1);
    EXPECT_EQ(fakes.msgBox.calls().size(), 2u) << "without the option nothing is asked";
}

TEST_F(Notes, TextBecomesANoteContainerAtTheLastPress)
{
    state.LastClickX = 4000;
    state.LastClickY = 2500;
    countingStore.log->clear();
    c().PasteTextFromClipboard("line one\r\nline two", "line one");
    const int n = records.ContainerCount - 1;
    EXPECT_EQ(c().Group[n].Left(), 4000);
    EXPECT_EQ(c().Group[n].Top(), 2500);
    EXPECT_EQ(c().lblName[n].Caption(), "line one");
    EXPECT_EQ(note(n).Text(), "line one\r\nline two");
    EXPECT_TRUE(open(n));
    EXPECT_TRUE(countingStore.log->isEmpty()) << "the caller saves";
}

// A dropped text file becomes a container of its lines, titled with the file's name, its note
// open but without the keys; it is not saved here.
TEST_F(Notes, ATextFileBecomesANoteOfItsLines)
{
    const struct {
        const char *file;
        QByteArray bytes;
        QString note;
    } cases[] = {
        {"three.txt", "one\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\nthree\r\n"},
        {"unix.txt", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"empty.txt", "", ""},
    };
    for (const auto &c_ : cases) {
        c().NewNoteFromFile(writeText(c_.file, c_.bytes));
        const int n = records.ContainerCount - 1;
        EXPECT_EQ(note(n).Text(), c_.note) << c_.file;
        EXPECT_EQ(c().lblName[n].Caption(), c_.file);
        EXPECT_TRUE(open(n));
        EXPECT_FALSE(c().shrunkFaces()[n].Visible());
        EXPECT_FALSE(main->NoteHasFocus);
    }
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    EXPECT_TRUE(countingStore.log->isEmpty());

    // A file that cannot be read makes nothing and says so.
    const int before = records.ContainerCount;
    c().NewNoteFromFile(QDir(dataPath()).filePath("gone.txt"));
    EXPECT_EQ(records.ContainerCount, before);
    EXPECT_TRUE(fakes.msgBox.lastText().startsWith("Can't read: "));
}

// The bytes this process has read through read calls so far (/proc/self/io); -1 when unknown.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Ten megabytes of text give a note of the first megabyte, cut after a whole line, and only
// that megabyte is read; it is shown and typed into.
TEST_F(Notes, ANoteFromATenMegabyteFileIsCappedAndOnlyItsBeginningIsRead)
{
    QByteArray line(99, 'x');
    line.append('\n');
    const QString path = writeText("big.txt", line.repeated(100000));
    ASSERT_EQ(QFileInfo(path).size(), 10000000);
    showActive();

    const qint64 readBefore = bytesReadSoFar();
    c().NewNoteFromFile(path);
    const qint64 readAfter = bytesReadSoFar();
    const int n = records.ContainerCount - 1;
    QApplication::processEvents();
    note(n).SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "end");
    QApplication::processEvents();

    const QString text = note(n).Text();
    EXPECT_EQ(text.size(), (1024 * 1024 / 100) * 101 + 3);
    EXPECT_TRUE(text.endsWith(QString(99, 'x') + "\r\nend"));
    EXPECT_EQ(fakes.msgBox.lastText(),
              "The file is larger than 1 MB: the note holds its beginning.");
    if (readBefore >= 0 && readAfter >= 0) {
        EXPECT_LT(readAfter - readBefore, 2 * 1024 * 1024) << "the whole file was read";
    }
}

// A file of one unbroken 10 MB line: the note keeps its first megabyte, and making the note,
// showing it whole and saving it to the data folder take a few times that megabyte, never a
// copy of the file. (Under the address sanitizer freed memory is not used again, so the rise
// is about all the memory the steps take together.)
TEST_F(Notes, ANoteOfAOneLineFileTakesAFewTimesItsKeptText)
{
    QFile file(QDir(dataPath()).filePath("one line.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray block = QByteArray("lorem ipsum dolor sit amet ").repeated(4000);
    for (qint64 written = 0; written < 10 * 1000 * 1000; written += block.size())
        ASSERT_EQ(file.write(block), block.size());
    file.close();
    ws.setStore(ws.dataFolderStore());
    main->Show();
    testing_support::PeakMemory peak;
    if (!peak.start()) GTEST_SKIP() << "the peak cannot be reset here";

    c().NewNoteFromFile(file.fileName());
    const int n = records.ContainerCount - 1;
    while (note(n).loading())
        QApplication::processEvents();
    main->SaveDesktop(true, false);
    const double risen = peak.risenMiB();

    EXPECT_EQ(note(n).Text().size(), containers::NoteFileCap + 2);
    EXPECT_TRUE(QFile::exists(QDir(dataPath()).filePath("Quillfern.REC")));
    EXPECT_LT(risen, 45);
}

TEST_F(Notes, APressIntoANoteBringsItsContainerToTheFront)
{
    const int under = add(1000, 1000), over = add(2000, 2000);
    TestAccess::picPinNote_MouseDown(c(), under, 1, 0, 1, 1);
    auto inFront = [&](int a, int b) {
        const QObjectList &z = main->picBack.clientWidget()->children();
        return z.indexOf(c().Group[a].widget()) > z.indexOf(c().Group[b].widget());
    };
    ASSERT_TRUE(inFront(over, under));
    controlinput::press(note(under), 300, 300);
    controlinput::release(note(under), 300, 300);
    EXPECT_TRUE(inFront(under, over));
}

// The pointer over a note outside the container that hovering opened shrinks that one back;
// over a note inside it, nothing changes.
TEST_F(Notes, ThePointerOverAnotherNoteShrinksBackAHoverOpenedContainer)
{
    const int host = add(0, 0);
    c().setBodyGeometry(host, 0, 0, 8000, 8000);
    TestAccess::SetObjectRelativeSize(c(), host);
    const int inner = add(500, 500);
    c().moveContainerInto(inner, c().innerArea(host));
    const int other = add(9000, 0);
    TestAccess::picPinNote_MouseDown(c(), inner, 1, 0, 1, 1);
    TestAccess::picPinNote_MouseDown(c(), other, 1, 0, 1, 1);
    c().picShrink_MouseDown(host, 1, 0, 1, 1);
    c().ShrinkBackContainer();
    TestAccess::picShrink_MouseMove(c(), host, 0, 0, 1, 1);
    ASSERT_EQ(state.ExpandedContainer, host);

    controlinput::move(note(inner), 200, 200);
    EXPECT_EQ(state.ExpandedContainer, host);
    controlinput::move(note(other), 200, 200);
    EXPECT_EQ(state.ExpandedContainer, -1);
    EXPECT_TRUE(TestAccess::isShrunk(c(), host));
}

} // namespace
