// Sorting and stacking 500 selected shortcuts in one container: each run lays every shortcut
// out again (the sort alternates A to Z and Z to A; the stack by position starts from scattered
// labels). Timed through the commands alone, and with the window repainted afterwards; the
// repaint of the same container with nothing moved is timed for comparison. Then whole frames,
// the command and its repaint each, next to a plain-Qt window laying out 500 text and icon
// labels the same way. The targets are real files of a few kinds. Saves go nowhere. Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "../../tests/support/TestAccess.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Twips.h"
#include "shortcuts/Shortcuts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QRandomGenerator>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "support/Frames.h"
#include "support/NullStore.h"
#include "support/Sides.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int Count = 500;

struct Workspace {
    Workspace()
    {
        ws.setStore(store);
        main.Load();
        state.Loading = false;
        main.Move(0, 0, 20100, 15100);
        main.picBack.Move(0, 0, 20000, 15000);
        main.Show();
        state.LastClickX = 200;
        state.LastClickY = 200;
        containers::Containers &c = ws.containers();
        c.NewGroup(-1);
        // On the workspace surface, as the containers a workspace loads.
        c.moveContainerInto(0, main.picBack);
        c.setBodyGeometry(0, 200, 200, 19000, 14000);
        TestAccess::SetObjectRelativeSize(c, 0);
        static const char *const kinds[] = {".txt", ".pdf", ".png", ".html", ".odt"};
        shortcuts::Shortcuts &s = ws.shortcuts();
        for (int i = 0; i < Count; ++i) {
            QString path =
                QDir(files.path())
                    .filePath(
                        QStringLiteral("file %1%2").arg((i * 7919) % Count).arg(kinds[i % 5]));
            QFile(path).open(QIODevice::WriteOnly);
            s.AddLink(path, c.grpBorder[0]);
            s.placeLink(i, 600 + (i % 10) * 1500, 100 + (i / 10) * 250);
            s.MoveLinkIcon(c.grpBorder[0], i);
        }
        for (int i = 0; i < Count; ++i)
            s.SetSelection(s.Link[i], true);
        QCoreApplication::processEvents();
    }
    ~Workspace()
    {
        main.NoSave = true;
        main.Unload();
    }
    void scatter()
    {
        shortcuts::Shortcuts &s = ws.shortcuts();
        QRandomGenerator random(17);
        for (int i = 1; i < Count; ++i)
            s.placeLink(i, 600 + random.bounded(15000), 400 + random.bounded(12000));
    }
    QTemporaryDir files;
    app::Workspace ws;
    bench_support::NullStore store;
    workspace::AppState &state = ws.state();
    app::frmMain &main = ws.main();
};

void sort(benchmark::State &state, bool repaint)
{
    Workspace w;
    shortcuts::Shortcuts &s = w.ws.shortcuts();
    bool ascending = true;
    for (auto _ : state) {
        s.SortSelectedShortcuts(ascending);
        if (repaint) QCoreApplication::processEvents();
        ascending = !ascending;
    }
    if (s.SelectedLinks.Count() != Count) state.SkipWithError("the selection changed");
}

void stackByTop(benchmark::State &state, bool repaint)
{
    Workspace w;
    shortcuts::Shortcuts &s = w.ws.shortcuts();
    for (auto _ : state) {
        state.PauseTiming();
        w.scatter();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        s.StackSelectedLinks(s.Link[0], true);
        if (repaint) QCoreApplication::processEvents();
    }
}

// For comparison: repainting the container with its 500 selected shortcuts as the sort left
// them, nothing moved.
void BM_Repaint500Selected(benchmark::State &state)
{
    Workspace w;
    w.ws.shortcuts().SortSelectedShortcuts(true);
    QCoreApplication::processEvents();
    QWidget *inner = w.ws.containers().grpBorder[0].widget();
    for (auto _ : state) {
        inner->update();
        QCoreApplication::processEvents();
    }
}

void BM_Sort500(benchmark::State &state)
{
    sort(state, false);
}
void BM_Sort500_Repainted(benchmark::State &state)
{
    sort(state, true);
}
void BM_StackByTop500(benchmark::State &state)
{
    stackByTop(state, false);
}
void BM_StackByTop500_Repainted(benchmark::State &state)
{
    stackByTop(state, true);
}

// Whole frames: the sort, A to Z and Z to A in turn, each with its repaint.
void BM_Sort500Frame(benchmark::State &state)
{
    Workspace w;
    shortcuts::Shortcuts &s = w.ws.shortcuts();
    bench_support::Frames frames;
    bool ascending = true;
    for (auto _ : state) {
        frames.frame(state, [&] { s.SortSelectedShortcuts(ascending); });
        ascending = !ascending;
    }
    if (s.SelectedLinks.Count() != Count) state.SkipWithError("the selection changed");
    frames.report(state);
    bench_support::ours(state, "sorting 500 selected shortcuts");
    bench_support::target(state, "frame", 1.5);
}

// Whole frames: the stack by position from scattered labels (scattered untimed), with its
// repaint.
void BM_StackByTop500Frame(benchmark::State &state)
{
    Workspace w;
    shortcuts::Shortcuts &s = w.ws.shortcuts();
    bench_support::Frames frames;
    for (auto _ : state) {
        w.scatter();
        bench_support::Frames::settle();
        frames.frame(state, [&] { s.StackSelectedLinks(s.Link[0], true); });
    }
    frames.report(state);
    bench_support::ours(state, "stacking 500 shortcuts by their tops");
    bench_support::target(state, "frame", 1.5);
}

// The same in plain Qt: one frame on a window holding 500 pairs of an icon label and a text
// label. A sort orders the captions and moves every pair to its place in columns; a stack
// orders the pairs by their tops the same way.
struct PlainContainer {
    PlainContainer()
    {
        window.resize(1340, 1007);
        frame = new QFrame(&window);
        frame->setAutoFillBackground(true);
        frame->setGeometry(13, 13, 1267, 933);
        const QPixmap icon = window.style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
        static const char *const kinds[] = {".txt", ".pdf", ".png", ".html", ".odt"};
        for (int i = 0; i < Count; ++i) {
            Item item;
            item.icon = new QLabel(frame);
            item.icon->setPixmap(icon);
            item.text = new QLabel(
                QStringLiteral("file %1%2").arg((i * 7919) % Count).arg(kinds[i % 5]), frame);
            items.push_back(item);
            place(item, 40 + (i % 10) * 100, 7 + (i / 10) * 17);
        }
        window.show();
        QCoreApplication::processEvents();
    }
    struct Item {
        QLabel *icon = nullptr;
        QLabel *text = nullptr;
    };
    static void place(const Item &item, int x, int y)
    {
        item.icon->setGeometry(x - 20, y, 16, 16);
        item.text->setGeometry(x, y, 90, 17);
    }
    // Pairs in this order, in columns from the top left; the frame is repainted once, after
    // the moves, as Qt advises for many changes at once.
    void layOut(const std::vector<Item> &order)
    {
        frame->setUpdatesEnabled(false);
        const int rows = (frame->height() - 14) / 20;
        for (size_t k = 0; k < order.size(); ++k)
            place(order[k], 40 + int(k) / rows * 120, 7 + int(k) % rows * 20);
        frame->setUpdatesEnabled(true);
    }
    void sort(bool ascending)
    {
        std::vector<Item> order = items;
        std::sort(order.begin(), order.end(), [ascending](const Item &a, const Item &b) {
            const int c = QString::compare(a.text->text(), b.text->text(), Qt::CaseInsensitive);
            return ascending ? c < 0 : c > 0;
        });
        layOut(order);
    }
    void stackByTop()
    {
        std::vector<Item> order = items;
        std::stable_sort(order.begin(), order.end(),
                         [](const Item &a, const Item &b) { return a.text->y() < b.text->y(); });
        layOut(order);
    }
    void scatter()
    {
        QRandomGenerator random(17);
        for (const Item &item : items)
            place(item, 40 + random.bounded(1000), 27 + random.bounded(800));
    }
    QWidget window;
    QFrame *frame = nullptr;
    std::vector<Item> items;
};

void BM_PlainSort500Frame(benchmark::State &state)
{
    PlainContainer w;
    bench_support::Frames frames;
    bool ascending = true;
    for (auto _ : state) {
        frames.frame(state, [&] { w.sort(ascending); });
        ascending = !ascending;
    }
    frames.report(state);
    bench_support::reference(state, "sorting 500 selected shortcuts");
}

void BM_PlainStackByTop500Frame(benchmark::State &state)
{
    PlainContainer w;
    bench_support::Frames frames;
    for (auto _ : state) {
        w.scatter();
        bench_support::Frames::settle();
        frames.frame(state, [&] { w.stackByTop(); });
    }
    frames.report(state);
    bench_support::reference(state, "stacking 500 shortcuts by their tops");
}

BENCHMARK(BM_Sort500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort500_Repainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackByTop500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackByTop500_Repainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint500Selected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort500Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_PlainSort500Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_StackByTop500Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_PlainStackByTop500Frame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

} // namespace
