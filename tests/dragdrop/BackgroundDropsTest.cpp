/*
 * Tests drops onto the workspace background, using the OleDropTest fixture to build file or text
 * data and to read the links, containers and saves made. Files become shortcuts stacked from the
 * drop point, with duplicates of background shortcuts left out. Text becomes a web shortcut or a
 * note container. Shift makes a picture, a note or a reminder from the first item, while Shift
 * with Ctrl is a plain drop. Dragging over the background hides the path hint and reports a copy
 * for text and files.
 */
#include "dragdrop/OleDropTest.h"

#include "items/Pictures.h"
#include "items/frmReminder.h"
#include "support/WhenShown.h"

namespace {

using BackgroundDrops = OleDropTest;

TEST_F(BackgroundDrops, FilesBecomeShortcutsAtTheDropPointAndOnlyBackgroundShortcutsAreDuplicates)
{
    // The file a is already in a container and b already on the background; dropping c, a and b
    // adds c and a and reports b as a duplicate.
    const QString a = file("a.txt"), b = file("b.txt"), cc = file("c.txt");
    const int k = container(600, 200);
    addFile(a, &inner(k)); // in a container: no duplicate
    addFile(b, nullptr);
    const int before = records.LinkCount;
    dropOnBack(*files({cc, a, b}), 0, 6000, 4000);
    const QList<int> made = newLinks(before);
    EXPECT_EQ(captions(made), (QStringList{"c.txt", "a.txt"}));
    for (int i : made) {
        EXPECT_EQ(link(i).Container(), &main->picBack);
        EXPECT_TRUE(selected(i));
    }
    // Stacked from the drop point, sorted by caption.
    EXPECT_NEAR(link(made[1]).Left(), 6000, 15);
    EXPECT_NEAR(link(made[1]).Top(), 4000, 15);
    EXPECT_EQ(link(made[0]).Left(), link(made[1]).Left());
    EXPECT_GT(link(made[0]).Top(), 4000);
    EXPECT_EQ(messages(), QStringList{"Duplicate items were not added"});
    EXPECT_TRUE(ws.gesture().LastClickOnBackground);
    EXPECT_GE(tempSaves, 1);
}

TEST_F(BackgroundDrops, TextBecomesAWebShortcutOnlyWhenItIsAnHttpAddress)
{
    // The web shortcut is placed at this last press and not at the drop point.
    state.LastClickX = 2400;
    state.LastClickY = 1200;
    struct Case {
        const char *text;
        bool web;
        const char *title; // of the note container
    };
    // Only text starting with lowercase http or https counts as an address; other text becomes a
    // note whose title is its first 15 characters.
    const Case cases[] = {
        {"http://example.com/a?b=c", true, ""},
        {"https://example.com", true, ""},
        {"HTTP://EXAMPLE.COM", false, "HTTP://EXAMPLE."},
        {"http is how the web talks", false, "http is how the"},
        {"Forty characters of a plain paragraph..", false, "Forty character"},
    };
    for (const Case &cs : cases) {
        const int links = records.LinkCount, containers = records.ContainerCount;
        dropOnBack(*text(cs.text));
        if (cs.web) {
            ASSERT_EQ(records.LinkCount, links + 1) << cs.text;
            // A web shortcut has LinkType 1.
            EXPECT_EQ(rec(links).LinkType, 1);
            EXPECT_EQ(rec(links).LinkPath, cs.text);
            EXPECT_EQ(link(links).Caption(), cs.text);
            EXPECT_EQ(at(link(links)), QPointF(2400, 1200)) << "the last press, not the drop";
            EXPECT_EQ(records.ContainerCount, containers);
        } else {
            ASSERT_EQ(records.ContainerCount, containers + 1) << cs.text;
            EXPECT_EQ(c().lblName[containers].Caption(), cs.title);
            EXPECT_EQ(c().txtNote[containers].Text(), cs.text);
            EXPECT_EQ(records.LinkCount, links);
        }
    }
}

// A drop whose text cannot be read any more (its source went first) makes no empty note.
TEST_F(BackgroundDrops, ADropWithoutTextToReadMakesNothing)
{
    const int links = records.LinkCount, containers = records.ContainerCount;
    // The data still reports text although none can be read; nothing is made and nothing is
    // written.
    const auto gone = text(QString());
    ASSERT_TRUE(gone->hasText());
    dropOnBack(*gone);
    EXPECT_EQ(records.ContainerCount, containers);
    EXPECT_EQ(records.LinkCount, links);
    EXPECT_EQ(tempSaves, 0);
}

TEST_F(BackgroundDrops, ShiftMakesAPictureOrANoteFromTheFirstFileAndShiftCtrlIsAPlainDrop)
{
    const QString note = file("todo.txt", "milk\r\neggs");
    const QString doc = file("letter.doc");
    const int containers = records.ContainerCount, pictures = records.PictureCount;
    const int links = records.LinkCount;

    // Shift is 1: the first file, a text file, becomes a note, and the drop point becomes the last
    // press.
    dropOnBack(*files({note, doc}), 1, 3000, 2000);
    ASSERT_EQ(records.ContainerCount, containers + 1);
    EXPECT_TRUE(c().txtNote[containers].Text().startsWith("milk"));
    EXPECT_TRUE(c().txtNote[containers].Text().contains("eggs"));
    EXPECT_EQ(state.LastClickX, 3000);
    EXPECT_EQ(state.LastClickY, 2000);
    EXPECT_EQ(tempSaves, 1);

    // Only the first file is looked at, and a document is neither a picture nor a note, so this
    // drop makes nothing.
    dropOnBack(*files({doc, note}), 1);                     // not a picture nor a note
    dropOnBack(*files({dataPath() + "/drop/none.jpg"}), 1); // no such picture
    EXPECT_EQ(records.ContainerCount, containers + 1);
    EXPECT_EQ(records.PictureCount, pictures);
    EXPECT_EQ(records.LinkCount, links);
    EXPECT_EQ(tempSaves, 1) << "drops that made nothing wrote nothing";

    // Shift with Ctrl (3) is a plain drop and makes a shortcut.
    dropOnBack(*files({doc}), 3);
    EXPECT_EQ(records.LinkCount, links + 1);
}

TEST_F(BackgroundDrops, ShiftDroppedTextOpensTheReminderEditorAtTheDropPoint)
{
    QString shown;
    // The hook reads the editor's text as it is shown and closes it, so the drop returns without a
    // reminder.
    const testing_support::WhenShown<items::frmReminder> editor([&](items::frmReminder &f) {
        shown = f.txtReminder.Text();
        f.Unload();
    });
    dropOnBack(*text("Pick up the parcel"), 1, 3300, 2200);
    EXPECT_EQ(shown, "Pick up the parcel");
    EXPECT_EQ(state.LastClickX, 3300);
    EXPECT_EQ(state.LastClickY, 2200);
    EXPECT_EQ(tempSaves, 0) << "the editor closed without a reminder: nothing to write";
}

TEST_F(BackgroundDrops, DraggingOverTheBackgroundHidesTheHintAndTakesTextAndFilesAsACopy)
{
    // The hint is shown first, so each drag over has something to hide.
    dd().lblPath.setVisible(true);
    const auto picture = files({file("p.jpg")});
    const auto other = files({file("p.doc")});
    struct Case {
        const QMimeData *mime;
        int shift;
        int effect;
    };
    QMimeData nothing;
    const auto words = text("words");
    // Files are only linked, shown or read here: always a copy.
    for (const Case &cs :
         {Case{words.get(), 0, 1}, Case{picture.get(), 1, 1}, Case{picture.get(), 0, 1},
          Case{other.get(), 1, 1}, Case{&nothing, 0, 0}}) {
        forms::OleData data(cs.mime);
        // The handler must overwrite this start value: 1 for a copy, or 0 for data that is neither
        // text nor files.
        int effect = 3;
        dd().picBack_OLEDragOver(data, effect, 1, cs.shift, 10, 10, forms::vbOver);
        EXPECT_EQ(effect, cs.effect);
        EXPECT_FALSE(dd().lblPath.Visible());
    }
}

} // namespace
