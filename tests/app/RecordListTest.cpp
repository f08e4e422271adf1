/*
 * Checks that RecordList and SlotCount tell their listeners only of real changes, once each, and
 * only after the change is made. Two independent listeners turn every signal into a word with its
 * argument, so a repeated or missing delivery to either one shows up as a difference.
 */
#include "core/workspace/RecordList.h"
#include "core/containers/ContainerInfo.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QString>

#include <functional>
#include <vector>

using Info = containers::ContainerInfo;

namespace {

// What two listeners heard: each signal as a short word with its argument.
struct Heard {
    // Each listener has its own list, so a signal that reached only one of them is caught.
    std::vector<QString> first, second;
};

// The lambdas capture into by reference, so the vector must outlive the list's connections; here
// both last to the end of the test.
void listen(workspace::RecordList<Info> &list, std::vector<QString> &into)
{
    QObject::connect(&list, &workspace::RecordListSignals::changed,
                     [&into](int i) { into.push_back(QStringLiteral("changed %1").arg(i)); });
    QObject::connect(&list, &workspace::RecordListSignals::resized,
                     [&into](int n) { into.push_back(QStringLiteral("resized %1").arg(n)); });
    QObject::connect(&list, &workspace::RecordListSignals::removed,
                     [&into](int i) { into.push_back(QStringLiteral("removed %1").arg(i)); });
}

} // namespace

// Every listener hears each real change once, after it is made; a change to the values a record
// already has is not told.
TEST(RecordList, EachListenerHearsEachRealChangeOnce)
{
    workspace::RecordList<Info> list;
    Heard heard;
    listen(list, heard.first);
    listen(list, heard.second);
    Info folder;
    folder.CopyPath = QStringLiteral("/home/me");

    // The steps share one list and run in order, so each expectation depends on the earlier steps:
    // three slots plus one appended give "resized 4", and after the removal, assign({folder})
    // gives "resized 1".
    const struct {
        const char *what;
        std::function<void()> act;
        std::vector<QString> expected;
    } steps[] = {
        {"three empty slots", [&] { list.resize(3); }, {"resized 3"}},
        {"the same size", [&] { list.resize(3); }, {}},
        {"a field written", [&] { list.edit(1)->OldLeft = 240; }, {"changed 1"}},
        {"the value it has", [&] { list.edit(1)->OldLeft = 240; }, {}},
        {"a record opened, not changed", [&] { (void)list.edit(2); }, {}},
        {"a whole record set", [&] { list.set(0, folder); }, {"changed 0"}},
        {"set to what it is", [&] { list.set(0, folder); }, {}},
        {"one appended", [&] { list.append(folder); }, {"resized 4"}},
        {"one taken out", [&] { list.removeAt(1); }, {"removed 1"}},
        {"all replaced", [&] { list.assign({folder}); }, {"resized 1"}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing both lists before each step means each step is judged only by what it caused.
        heard = {};
        step.act();
        EXPECT_EQ(heard.first, step.expected);
        EXPECT_EQ(heard.second, step.expected);
    }
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list[0].CopyPath, QStringLiteral("/home/me"));
}

// A listener told of a change reads the record as changed.
TEST(RecordList, AListenerReadsTheChangedRecord)
{
    workspace::RecordList<Info> list;
    list.resize(2);
    qint32 seen = 0;
    QObject::connect(&list, &workspace::RecordListSignals::changed,
                     [&](int i) { seen = list[i].OldTop; });
    // If the signal fired before the write took effect, seen would hold the old value instead of
    // 1440.
    list.edit(1)->OldTop = 1440;
    EXPECT_EQ(seen, 1440);
}

TEST(SlotCount, TellsEachListenerOfARealChangeOnly)
{
    workspace::SlotCount used;
    QSignalSpy first(&used, &workspace::SlotCount::changed);
    QSignalSpy second(&used, &workspace::SlotCount::changed);
    // The repeated 1 and 0 change nothing, so only 1, 3 and 0 are told, giving each spy three
    // signals.
    for (const int value : {1, 1, 3, 0, 0})
        used.set(value);
    for (const QSignalSpy *spy : {&first, &second}) {
        ASSERT_EQ(spy->count(), 3);
        EXPECT_EQ(spy->at(0).at(0).toInt(), 1);
        EXPECT_EQ(spy->at(1).at(0).toInt(), 3);
        EXPECT_EQ(spy->at(2).at(0).toInt(), 0);
    }
    EXPECT_EQ(used, 0);
}
