#include "core/workspace/WorkspaceChanges.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <optional>

namespace {

// What the saver was asked for: "now" or "background", in order.
struct Saver {
    explicit Saver(workspace::WorkspaceChanges &changes)
    {
        QObject::connect(&changes, &workspace::WorkspaceChanges::saveDue,
                         [this, &changes](bool bg) {
                             asked << (bg ? "background" : "now");
                             changes.markSaved();
                         });
    }
    QStringList asked;
};

// The end of the event loop's pass: what was posted during it runs.
void endOfPass()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

// The save points of one pass make one save at its end, and only after a change.
TEST(WorkspaceChanges, ThePassSavesOnceAndOnlyWhatChanged)
{
    using Step = std::function<void(workspace::WorkspaceChanges &)>;
    const Step change = [](workspace::WorkspaceChanges &c) { c.markDirty(); };
    const Step savePoint = [](workspace::WorkspaceChanges &c) { c.changed(); };
    const Step inBackground = [](workspace::WorkspaceChanges &c) { c.changedInBackground(); };
    const struct {
        const char *what;
        std::vector<Step> pass;
        QStringList asked;
        // And by the save point of the next pass, with no change in it.
        QStringList askedNext;
    } cases[] = {
        {"a save point with nothing changed", {savePoint}, {}, {}},
        {"a change without a save point waits for one", {change}, {}, {"now"}},
        {"a change and its save point", {change, savePoint}, {"now"}, {}},
        {"a change told after the save point, in the same pass", {savePoint, change}, {"now"}, {}},
        {"many save points in one pass",
         {change, savePoint, savePoint, change, savePoint},
         {"now"},
         {}},
        {"a listing's save in the background", {change, inBackground}, {"background"}, {}},
        {"a save at once outranks one in the background",
         {change, inBackground, savePoint, inBackground},
         {"now"},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        workspace::WorkspaceChanges changes;
        Saver saver(changes);
        for (const Step &step : c.pass)
            step(changes);
        EXPECT_TRUE(saver.asked.isEmpty()) << "saved before the pass ended";
        endOfPass();
        EXPECT_EQ(saver.asked, c.asked);
        saver.asked.clear();
        changes.changed();
        endOfPass();
        EXPECT_EQ(saver.asked, c.askedNext);
    }
}

// A command that changes every container holds the save to its end, across passes it runs
// (a dialog's own event loop), and then saves once.
TEST(WorkspaceChanges, AHeldCommandSavesOnceWhenItEnds)
{
    workspace::WorkspaceChanges changes;
    Saver saver(changes);
    {
        const workspace::WorkspaceChanges::Hold outer(changes);
        changes.markDirty();
        changes.changed();
        {
            const workspace::WorkspaceChanges::Hold inner(changes);
            changes.changed();
        }
        endOfPass(); // a nested event loop inside the command
        changes.changed();
        endOfPass();
        EXPECT_TRUE(saver.asked.isEmpty());
    }
    endOfPass();
    EXPECT_EQ(saver.asked, QStringList{"now"});
}

// A save made directly (F8, the exit) takes the change along: the save point of its pass has
// nothing left to write. A save that failed is written again at the next save point.
TEST(WorkspaceChanges, ADirectSaveTakesThePassSaveAlongAndAFailedOneIsRetried)
{
    workspace::WorkspaceChanges changes;
    Saver saver(changes);
    changes.markDirty();
    changes.changed();
    changes.markSaved(); // what a direct save does as it gathers
    endOfPass();
    EXPECT_TRUE(saver.asked.isEmpty());

    changes.markDirty(); // what a failed save reports
    changes.changed();
    endOfPass();
    EXPECT_EQ(saver.asked, QStringList{"now"});
}

// Before the workspace goes away, a save still due is written by flush, once.
TEST(WorkspaceChanges, FlushWritesWhatIsDueOnce)
{
    workspace::WorkspaceChanges changes;
    Saver saver(changes);
    changes.markDirty();
    changes.changed();
    changes.flush();
    EXPECT_EQ(saver.asked, QStringList{"now"});
    endOfPass();
    changes.flush();
    EXPECT_EQ(saver.asked, QStringList{"now"});
}
