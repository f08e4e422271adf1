// Sorting and stacking 500 selected shortcuts in one container: each run lays every shortcut
// out again (the sort alternates A to Z and Z to A; the stack by position starts from scattered
// labels). Timed through the commands alone, and with the window repainted afterwards; the
// repaint of the same container with nothing moved is timed for comparison. The targets are real
// files of a few kinds. Saves go nowhere. Runs on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise.
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Twips.h"
#include "shortcuts/Shortcuts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "support/NullStore.h"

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
        c.Group[0].Move(200, 200, 19000, 14000);
        c.SetObjectRelativeSize(0);
        static const char *const kinds[] = {".txt", ".pdf", ".png", ".html", ".odt"};
        shortcuts::Shortcuts &s = ws.shortcuts();
        for (int i = 0; i < Count; ++i) {
            QString path =
                QDir(files.path())
                    .filePath(
                        QStringLiteral("file %1%2").arg((i * 7919) % Count).arg(kinds[i % 5]));
            QFile(path).open(QIODevice::WriteOnly);
            s.AddLink(path, c.grpBorder[0]);
            s.Link[i].Move(600 + (i % 10) * 1500, 100 + (i / 10) * 250);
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
            s.Link[i].Move(600 + random.bounded(15000), 400 + random.bounded(12000));
    }
    QTemporaryDir files;
    app::Workspace ws;
    bench_support::NullStore store;
    app::AppState &state = ws.state();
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

BENCHMARK(BM_Sort500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort500_Repainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackByTop500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackByTop500_Repainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint500Selected)->Unit(benchmark::kMillisecond);

} // namespace
