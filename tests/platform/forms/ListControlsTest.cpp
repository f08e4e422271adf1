/*
 * Tests the list controls of the forms layer: file and folder lists read from a temporary folder
 * tree, a list box driven by its item and selection calls and by a real mouse click, and a combo
 * box's items, text and events. The folder tests share a fixture whose SetUp builds files and
 * subfolders with mixed-case and dot-named entries. The other tests build their own Form and
 * controls. itemsOf reads a control back through ListCount and List, so each expectation compares
 * whole item lists in order.
 */
#include "support/ControlInput.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/FileListBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// Reads items 0 to ListCount()-1 through List(i), keeping the control's order; an empty control
// gives an empty list.
QStringList itemsOf(const ListControl &list)
{
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.List(i);
    return items;
}

class FolderListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Mixed-case extensions and a name with no extension exercise pattern matching; the
        // dot-named file appears in no expected list.
        for (const char *name : {"b.TXT", "a.txt", "c.ico", "d.doc", "README", ".hidden.txt"})
            touch(name);
        QDir root(temp.path());
        // "Zeta" sorts before "alpha" by character code, so the expected order alpha, Zeta shows
        // that names sort ignoring case; .git appears in no expected list.
        for (const char *name : {"Zeta", "alpha", ".git"})
            ASSERT_TRUE(root.mkdir(name));
        // The file inside alpha never appears in the root's file lists.
        touch("alpha/inner.txt");
    }
    void touch(const QString &name)
    {
        QFile f(QDir(temp.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir temp;
    Form form{QStringLiteral("frmLists")};
};

TEST_F(FolderListsTest, FileListMatchesPatternsIgnoringCaseAndSortsByName)
{
    FileListBox files(form, QStringLiteral("File1"));
    // Patterns split at ';' with surrounding spaces dropped and match ignoring case; "*.*" still
    // takes README, which has no dot, and "*.con" gives an empty list.
    struct Case {
        QString pattern;
        QStringList expected;
    } cases[] = {
        {"*.txt", {"a.txt", "b.TXT"}},
        {"*.txt;*.ico", {"a.txt", "b.TXT", "c.ico"}},
        {" *.ICO ; *.DOC", {"c.ico", "d.doc"}},
        {"*.*", {"a.txt", "b.TXT", "c.ico", "d.doc", "README"}},
        {"*.con", {}},
    };
    // The path is set once, so each setPattern alone must reread the folder and leave no item
    // selected.
    files.setPath(temp.path());
    for (const auto &c : cases) {
        files.setPattern(c.pattern);
        EXPECT_EQ(itemsOf(files), c.expected) << c.pattern.toStdString();
        EXPECT_EQ(files.ListIndex(), -1);
    }
}

TEST_F(FolderListsTest, RefreshRereadsAndAMissingFolderListsNothing)
{
    FileListBox files(form, QStringLiteral("File1"));
    files.setPattern("*.txt");
    files.setPath(temp.path());
    EXPECT_EQ(files.ListCount(), 2);
    // The new file stays unseen until Refresh rereads the folder.
    touch("e.txt");
    EXPECT_EQ(files.ListCount(), 2);
    files.Refresh();
    EXPECT_EQ(itemsOf(files), (QStringList{"a.txt", "b.TXT", "e.txt"}));

    // A folder that does not exist lists nothing, and List past the end gives an empty string.
    files.setPath(QDir(temp.path()).filePath("missing"));
    EXPECT_EQ(files.ListCount(), 0);
    files.Refresh();
    EXPECT_EQ(files.List(0), QString());

    DirListBox dirs(form, QStringLiteral("Dir1"));
    dirs.setPath(QDir(temp.path()).filePath("missing"));
    EXPECT_EQ(dirs.ListCount(), 0);
}

TEST_F(FolderListsTest, DirListGivesSubFoldersAsFullPathsByName)
{
    DirListBox dirs(form, QStringLiteral("Dir1"));
    // With a trailing slash, List(-1) still gives the folder in cleaned form, and the items are
    // full paths of its subfolders.
    dirs.setPath(temp.path() + "/");
    const QDir root(temp.path());
    EXPECT_EQ(itemsOf(dirs), (QStringList{root.filePath("alpha"), root.filePath("Zeta")}));
    EXPECT_EQ(dirs.List(-1), QDir::cleanPath(temp.path()));
    // "beta" sorts between alpha and Zeta ignoring case, so after Refresh it is at index 1.
    ASSERT_TRUE(root.mkdir("beta"));
    dirs.Refresh();
    EXPECT_EQ(dirs.List(1), root.filePath("beta"));
}

TEST(ListBoxTest, SelectionRaisesClickAndSurvivesEditsOfTheList)
{
    Form form(QStringLiteral("frmList"));
    ListBox list(form, QStringLiteral("lst"));
    int clicks = 0;
    list.events.Click = [&] { ++clicks; };
    for (const char *item : {"one", "three"})
        list.AddItem(item);
    // An index inserts before that position: "two" at 1 lands between "one" and "three".
    list.AddItem("two", 1);
    EXPECT_EQ(itemsOf(list), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 0);

    // Setting ListIndex raises Click once; setting the same index again raises none.
    list.setListIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), "three");
    EXPECT_TRUE(list.Selected(2));
    EXPECT_FALSE(list.Selected(0));
    list.setListIndex(2);
    EXPECT_EQ(clicks, 1);

    list.RemoveItem(0); // before the selection: it moves along
    EXPECT_EQ(list.ListIndex(), 1);
    list.RemoveItem(1); // the selected item: none selected
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), QString());
    EXPECT_EQ(clicks, 1);
    // setSelected(i, true) also moves ListIndex and raises Click.
    list.setSelected(0, true);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(clicks, 2);
    // An index past the end is passed to RemoveItem; the later calls still run.
    list.RemoveItem(7);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.List(0), QString());
}

TEST(ListBoxTest, AClickOnAnItemSelectsItAndRaisesClickWithMouseArguments)
{
    // At 15 twips per pixel the 3000-twip box is 200 pixels square, and the click at (150, 60)
    // twips is pixel (10, 4), in the first item's row.
    overrideTwipsPerPixel(15);
    Form form(QStringLiteral("frmList"));
    ListBox list(form, QStringLiteral("lst"));
    list.Move(0, 0, 3000, 3000);
    for (const char *item : {"one", "two"})
        list.AddItem(item);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    int clicks = 0, button = 0;
    list.events.Click = [&] { ++clicks; };
    // The left button arrives as 1.
    list.events.MouseDown = [&](int b, int, double, double) { button = b; };
    controlinput::click(list, 150, 60);
    EXPECT_EQ(button, 1);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(clicks, 1);
    // Passing 0 undoes the 15 set above, as every test here does on its way out.
    overrideTwipsPerPixel(0);
}

TEST(ComboBoxTest, ListIndexTextAndTheirEvents)
{
    Form form(QStringLiteral("frmCombo"));
    ComboBox combo(form, QStringLiteral("cboSearch"));
    int clicks = 0, changes = 0;
    combo.events.Click = [&] { ++clicks; };
    combo.events.Change = [&] { ++changes; };
    // Setting the text raises Change and never Click.
    combo.setText("fo");
    EXPECT_EQ(changes, 1);
    combo.AddItem("first");
    combo.AddItem("second");
    combo.AddItem("zero", 0);
    EXPECT_EQ(combo.ListIndex(), -1); // adding selects nothing
    EXPECT_EQ(combo.Text(), "fo");
    EXPECT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(combo.List(0), "zero");
    EXPECT_EQ(combo.List(3), QString());
    EXPECT_EQ(clicks, 0);

    // ListIndex is -1, so +1 selects item 0, "zero": Click fires, Text becomes the item and Change
    // stays at 1.
    combo.setListIndex(combo.ListIndex() + 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.Text(), "zero");
    EXPECT_EQ(changes, 1);

    // Text that is set directly deselects the item and raises only Change.
    combo.setText("typed");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 1);
    combo.setSelStart(2);
    EXPECT_EQ(combo.SelStart(), 2);

    // Removing item 0 shifts the selected item from index 2 down to 1.
    combo.setListIndex(2);
    combo.RemoveItem(0);
    EXPECT_EQ(combo.ListIndex(), 1);
    // Clear empties both the items and the text.
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.Text(), QString());
}

// The list is filled by DropDown before it opens, so it shows what the handler put in.
TEST(ComboBoxTest, DropDownRunsBeforeTheListOpens)
{
    Form form(QStringLiteral("frmCombo"));
    ComboBox combo(form, QStringLiteral("cboSearch"));
    int countWhenOpened = -1;
    combo.events.DropDown = [&] {
        combo.AddItem("filled");
        countWhenOpened = combo.ListCount();
    };
    form.Show();
    auto *box = qobject_cast<QComboBox *>(combo.widget());
    ASSERT_NE(box, nullptr);
    // showPopup must run the DropDown handler first, so the count it records already includes
    // "filled".
    box->showPopup();
    EXPECT_EQ(countWhenOpened, 1);
    box->hidePopup();
}

// Many items at once: added after the others, or removed by a test, with the typed text, the
// caret and the selected item kept, and no Click raised.
TEST(ComboBoxTest, ItemsAddAndGoInBulkKeepingTextAndSelection)
{
    Form form(QStringLiteral("frmCombo"));
    ComboBox combo(form, QStringLiteral("cboSearch"));
    int clicks = 0;
    combo.events.Click = [&] { ++clicks; };
    combo.AddItem("alpha");
    // AddItems appends after "alpha", giving alpha, beta, gamma, delta.
    combo.AddItems({"beta", "gamma", "delta"});
    combo.setListIndex(2);
    ASSERT_EQ(combo.Text(), "gamma");
    combo.setSelStart(3);
    clicks = 0;
    // Drops alpha and delta, which contain 'l'; gamma stays selected at its new index 1, with text
    // and caret kept.
    combo.RemoveItemsWhere([](const QString &item) { return item.contains('l'); });
    EXPECT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.List(0), "beta");
    EXPECT_EQ(combo.List(1), "gamma");
    EXPECT_EQ(combo.Text(), "gamma");
    EXPECT_EQ(combo.SelStart(), 3);
    // Removing the selected item leaves ListIndex at -1 but keeps the typed text, and still raises
    // no Click.
    combo.RemoveItemsWhere([](const QString &item) { return item == "gamma"; });
    EXPECT_EQ(combo.ListIndex(), -1) << "the selected item went";
    EXPECT_EQ(combo.Text(), "gamma");
    EXPECT_EQ(clicks, 0);
}

} // namespace
