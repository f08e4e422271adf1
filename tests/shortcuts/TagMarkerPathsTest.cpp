#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "shortcuts/frmEditLink.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"
#include "support/WhenShown.h"

#include <QTest>

// The tag marker beside a shortcut's icon, as its user meets it: the pointer over the icon shows
// it, a click on it offers the shortcut's tags, the tag chosen filters the workspace, and a
// click on the filter's caption shows everything again.

namespace {

class TagMarkerPaths : public ShortcutTest {
protected:
    TagMarkerPaths()
    {
        const int k = add(2000, 1000);
        c().setBodyGeometry(k, 2000, 1000, 4000, 3000);
        TestAccess::SetObjectRelativeSize(c(), k);
        work = addFile("/etc/passwd", &c().grpBorder[k], 800, 300);
        both = addFile("/etc/hosts", &c().grpBorder[k], 800, 700);
        home = addFile("/etc/group", &c().grpBorder[k], 800, 1100);
        ws.records().links.edit(work)->Tags = "work";
        ws.records().links.edit(both)->Tags = "work,home";
        ws.records().links.edit(home)->Tags = "home";
        main->Show();
    }
    bool shown(int i) { return s().Link[i].Visible(); }
    // The pointer comes to rest over shortcut i's icon.
    void hoverIcon(int i) { controlinput::move(s().PicIcon[rec(i).IconIndex], 60, 60); }

    int work = 0, both = 0, home = 0;
};

} // namespace

TEST_F(TagMarkerPaths, ALeftClickOnTheMarkerFiltersByTheTagChosen)
{
    hoverIcon(both);
    ASSERT_TRUE(TestAccess::tagButton(s()).Visible());
    menuinput::Chooser menus({"home"});
    controlinput::click(TestAccess::tagButton(s()), 60, 60);
    ASSERT_EQ(menus.shown, QStringList{"work|home"});
    EXPECT_TRUE(menus.missed.isEmpty());
    EXPECT_FALSE(shown(work));
    EXPECT_TRUE(shown(both) && shown(home));
    EXPECT_EQ(TestAccess::tagFilterCaption(s()).Caption(), "  Tag: home  ");
    EXPECT_FALSE(TestAccess::tagButton(s()).Visible());

    controlinput::click(TestAccess::tagFilterCaption(s()), 60, 60);
    EXPECT_TRUE(shown(work) && shown(both) && shown(home));
    EXPECT_FALSE(TestAccess::tagFilterFrame(s()).Visible());
}

// A right click on the marker of a tagged shortcut opens the tags editor; the tags typed and
// OK replace its tags.
TEST_F(TagMarkerPaths, ARightClickOnTheMarkerEditsTheTags)
{
    hoverIcon(work);
    ASSERT_TRUE(TestAccess::tagButton(s()).Visible());
    const testing_support::WhenShown<shortcuts::frmEditLink> editor(
        [](shortcuts::frmEditLink &dialog) {
            QWidget *box = dialog.txtTags.widget();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, "office");
            controlinput::click(dialog.cmdEditOK, 100, 100);
        });
    controlinput::click(TestAccess::tagButton(s()), 60, 60, Qt::RightButton);
    EXPECT_TRUE(editor.ran());
    EXPECT_EQ(rec(work).Tags, "office");
}
