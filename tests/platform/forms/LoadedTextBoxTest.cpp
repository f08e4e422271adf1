#include "support/ControlInput.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// A form with a holder of text boxes: element 0 as designed, the others loaded hidden.
class LoadedTextBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        form.Move(1500, 1500, 9000, 6000);
        holder.Move(0, 0, 8000, 5000);
        boxes[0].Move(150, 150, 3000, 1500);
        boxes[0].setMultiLine(true);
        boxes[0].setVisible(false);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    }
    void TearDown() override { overrideTwipsPerPixel(0); }

    // The windowed controls of the holder, bottom to top.
    QList<QWidget *> stack() const
    {
        QList<QWidget *> widgets;
        for (QObject *o : holder.holderWidget()->children())
            if (auto *w = qobject_cast<QWidget *>(o);
                w && controlOf(w) && controlOf(w)->ownWidget() == w)
                widgets << w;
        return widgets;
    }

    Form form{QStringLiteral("frmTest")};
    PictureBox holder{form, QStringLiteral("holder")};
    ControlArray<TextBox> boxes{holder, QStringLiteral("box")};
};

// Until it shows, a loaded box is its properties: no editor is made for a box nobody opens.
TEST_F(LoadedTextBox, MakesItsEditorWhenItFirstShowsWithEverythingSetBefore)
{
    TextBox &box = boxes.Load(1);
    int changes = 0;
    boxes.Change = [&](int) { ++changes; };
    box.setText(QStringLiteral("first line\r\nsecond line"));
    box.Move(300, 450, 4500, 900);
    box.setBackColor(0x00FFFF);
    box.setLocked(true);
    EXPECT_EQ(box.ownWidget(), nullptr);
    EXPECT_EQ(box.Text(), "first line\r\nsecond line");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(box.Visible());

    box.setVisible(true);
    auto *editor = qobject_cast<QPlainTextEdit *>(box.ownWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), QRect(20, 30, 300, 60));
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth) << "multi-line, as element 0";
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
    box.finishLoading();
    EXPECT_EQ(editor->toPlainText(), "first line\nsecond line");
    EXPECT_EQ(box.Text(), "first line\r\nsecond line");
    EXPECT_EQ(changes, 1);
    // Typed text reaches it as in any box.
    box.setLocked(false);
    QTest::keyClicks(editor, "!");
    EXPECT_EQ(changes, 2);
}

// Shown late, a box lies where it would have lain had its editor been made at its load: above
// the windowed controls made before it, below those made after it, and brought to the front by
// ZOrder like any other.
TEST_F(LoadedTextBox, ShowsInTheStackingPlaceOfItsLoad)
{
    PictureBox before(holder, QStringLiteral("before"));
    before.makeWindowed();
    TextBox &box = boxes.Load(1);
    PictureBox after(holder, QStringLiteral("after"));
    after.makeWindowed();
    box.setVisible(true);
    EXPECT_EQ(stack(), QList<QWidget *>({boxes[0].ownWidget(), before.ownWidget(), box.ownWidget(),
                                         after.ownWidget()}));
    box.ZOrder(0);
    EXPECT_EQ(stack().last(), box.ownWidget());
}

// Tab goes from box to box in the order they were loaded, whichever showed first.
TEST_F(LoadedTextBox, TakesItsPlaceInTheTabOrderOfItsLoad)
{
    for (int i = 1; i <= 3; ++i)
        boxes.Load(i);
    for (int i : {3, 1, 2})
        boxes[i].setVisible(true);
    const auto nextBox = [&](QWidget *from) {
        for (QWidget *w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
            for (int i = 0; i <= 3; ++i)
                if (boxes[i].ownWidget() == w && w->isVisible()) return i;
        return -1;
    };
    EXPECT_EQ(nextBox(boxes[1].ownWidget()), 2);
    EXPECT_EQ(nextBox(boxes[2].ownWidget()), 3);
    EXPECT_EQ(nextBox(boxes[3].ownWidget()), 1);
}

} // namespace

// A press on a loaded box stays with it, as on element 0: a right press that the box leaves to
// its own menu does not reach the holder as well, whichever element it is.
TEST_F(LoadedTextBox, APressOnAnyElementDoesNotReachTheHolder)
{
    QStringList holderPresses;
    holder.events.MouseDown = [&](int button, int, double, double) {
        holderPresses << QString::number(button);
    };
    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        TextBox &box = i == 0 ? boxes[0] : boxes.Load(i);
        box.Move(150 + i * 1800, 2000, 1500, 900);
        box.setVisible(true);
        ASSERT_NE(box.ownWidget(), nullptr);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
            controlinput::press(box, 300, 300, button);
        EXPECT_TRUE(holderPresses.isEmpty()) << holderPresses.join(' ').toStdString();
        holderPresses.clear();
    }
    // The holder's own area is the holder's.
    controlinput::press(holder, 7500, 4500, Qt::RightButton);
    EXPECT_EQ(holderPresses, QStringList({"2"}));
}
