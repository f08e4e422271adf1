// 200 containers: created with NewGroup and laid out, against the same widgets made with plain
// Qt calls; Fold/Unfold All; writing and reading their files. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
#include "../../tests/support/TestAccess.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Twips.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>

#include "support/ShownWorkspace.h"
#include "support/Sides.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ContainerCount = 200;

using Workspace = bench_support::ShownWorkspace;

// Lays the containers on a 20-column grid, 500 units apart, by setting the last click position
// before each NewGroup call: for i = 47, LastClickX = (47 % 20) * 500 = 3500 and LastClickY = (47
// / 20) * 500 = 1000. Rows 0 to 9 hold all 200.
void createContainers(Workspace &w)
{
    containers::Containers &c = w.c();
    for (int i = 0; i < ContainerCount; ++i) {
        w.state.LastClickX = float((i % 20) * 500);
        w.state.LastClickY = float((i / 20) * 500);
        c.NewGroup(-1);
        // The container to colour, size and name is taken as the last record after the call.
        const int n = w.records.ContainerCount - 1;
        c.setColors(n, 0x290700, 0xFFFFFF);
        c.SetColors(n, 0x290700);
        TestAccess::SetObjectRelativeSize(c, n);
        c.setName(n, QStringLiteral("Container %1").arg(i));
    }
}

// Only createContainers is timed. Building each workspace and destroying it happen with the timer
// paused, and each iteration starts from an empty workspace rather than adding to the last one's
// 200.
void BM_NewGroup200(benchmark::State &state)
{
    // One data folder serves every iteration and is removed when the function returns.
    QTemporaryDir data;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Workspace>(data.path());
        state.ResumeTiming();
        createContainers(*w);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    // Counting 200 items per iteration makes the reported rate per container.
    state.SetItemsProcessed(state.iterations() * ContainerCount);
    bench_support::ours(state, "creating 200 containers");
    bench_support::target(state, "time_ms", 1.0);
}
BENCHMARK(BM_NewGroup200)->Unit(benchmark::kMillisecond);

// The same widgets as NewGroup and the layout make, with plain Qt calls: a picture box is a
// frame with an inner surface, a text box a plain-text editor.
QWidget *pictureBox(QWidget *parent, const QRect &r, const QColor &back, bool shown)
{
    auto *frame = new QWidget(parent);
    auto *surface = new QWidget(frame);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, back);
    frame->setPalette(p);
    frame->setGeometry(r);
    surface->setGeometry(0, 0, r.width(), r.height());
    frame->setVisible(shown);
    return frame;
}

// Builds one container on the same 20-column grid as createContainers, 33 pixels apart: for i =
// 47, the container sits at (231, 66). The group starts hidden and is shown only once all its
// children exist.
void plainContainer(QWidget *surface, int i, const QCursor &pointer)
{
    const QColor inner(0x00, 0x07, 0x29), rim(0x28, 0x2F, 0x51), white(Qt::white);
    QWidget *group = pictureBox(surface, QRect((i % 20) * 33, (i / 20) * 33, 200, 200), rim, false);
    QWidget *border = pictureBox(group, QRect(2, 2, 198, 198), inner, true);
    auto *note = new QPlainTextEdit(border);
    note->setGeometry(5, 23, 187, 169);
    note->hide();
    QWidget *face = pictureBox(border, QRect(5, 22, 64, 64), inner, false);
    face->setCursor(pointer);
    // These three arrays run in parallel, index b giving one button. Each pair shares a left edge
    // with only one of the two shown: Fold and Unfold at 174, Hide and Show Note at 160, the two
    // folder-link buttons at 16. The loop below relies on all three holding 7 entries.
    const int lefts[] = {174, 174, 2, 160, 160, 16, 16};
    const char *tips[] = {"Fold",
                          "Unfold",
                          "Shrink/Expand",
                          "Hide Note",
                          "Show Note",
                          "Turn OFF Folder Link",
                          "Turn ON Folder Link"};
    const bool shown[] = {true, false, true, false, true, false, true};
    for (int b = 0; b < 7; ++b) {
        QWidget *button = pictureBox(border, QRect(lefts[b], 2, 17, 17), inner, shown[b]);
        button->setToolTip(QString::fromLatin1(tips[b]));
        button->setCursor(pointer);
    }
    // Plain text, so the name is never read as rich text.
    auto *name = new QLabel(border);
    name->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    name->setFont(font);
    QPalette p = name->palette();
    p.setColor(QPalette::WindowText, white);
    name->setPalette(p);
    name->setText(QStringLiteral("Container %1").arg(i));
    name->setToolTip(QStringLiteral("Drag: Change Location (Ctrl+Z: Undo)"));
    name->setCursor(pointer);
    name->setGeometry(40, 3, 108, 13);
    auto *rename = new QPlainTextEdit(border);
    rename->setFont(font);
    rename->setPlainText(QStringLiteral("Container"));
    rename->setGeometry(40, 8, 89, 17);
    rename->hide();
    group->show();
}

void BM_PlainQt200(benchmark::State &state)
{
    // One cursor is made once and shared by all 1,400 buttons and the faces of each iteration.
    const QCursor pointer(Qt::PointingHandCursor);
    for (auto _ : state) {
        state.PauseTiming();
        // The window is built and shown untimed, so the timed part only adds children to a visible
        // surface. Resetting it deletes every child widget, also untimed.
        auto window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        auto *surface = new QWidget(window.get());
        surface->resize(1000, 800);
        window->show();
        state.ResumeTiming();
        for (int i = 0; i < ContainerCount; ++i)
            plainContainer(surface, i, pointer);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ContainerCount);
    bench_support::reference(state, "creating 200 containers");
}
BENCHMARK(BM_PlainQt200)->Unit(benchmark::kMillisecond);

// Each iteration clicks Fold/Unfold All twice, so it times a fold and an unfold over the same 200
// containers and counts 400 items.
void BM_FoldUnfoldAll200(benchmark::State &state)
{
    QTemporaryDir data;
    Workspace w(data.path());
    createContainers(w);
    for (auto _ : state) {
        w.c().mnuFoldAll_Click();
        w.c().mnuFoldAll_Click();
    }
    state.SetItemsProcessed(state.iterations() * ContainerCount * 2);
}
BENCHMARK(BM_FoldUnfoldAll200)->Unit(benchmark::kMillisecond);

// Each iteration clicks Shrink/Expand All twice over the same workspace and counts 400 items.
void BM_ShrinkExpandAll200(benchmark::State &state)
{
    QTemporaryDir data;
    Workspace w(data.path());
    createContainers(w);
    for (auto _ : state) {
        w.c().mnuShrinkAll_Click();
        w.c().mnuShrinkAll_Click();
    }
    state.SetItemsProcessed(state.iterations() * ContainerCount * 2);
}
BENCHMARK(BM_ShrinkExpandAll200)->Unit(benchmark::kMillisecond);

// The notes are set once, before timing. Each iteration times collecting the containers, saving
// them with empty settings and loading them back. A failed save is reported as an error of the
// benchmark.
void BM_WriteReadFiles200(benchmark::State &state)
{
    QTemporaryDir data;
    Workspace w(data.path());
    createContainers(w);
    for (int i = 0; i < ContainerCount; ++i)
        w.c().txtNote[i].setText(QStringLiteral("A note of container %1\r\nwith two lines").arg(i));
    storage::DataFolder folder(data.path());
    for (auto _ : state) {
        const auto files = w.c().collectContainers();
        if (!folder.saveDesktop(storage::SaveMode::Final, {}, files).ok())
            state.SkipWithError("save failed");
        const storage::ContainerSet set = folder.loadContainers();
        // Keeps the loaded set from being optimised away.
        benchmark::DoNotOptimize(set.containers.size());
    }
    state.SetItemsProcessed(state.iterations() * ContainerCount);
}
BENCHMARK(BM_WriteReadFiles200)->Unit(benchmark::kMillisecond);

// The files are written once, in a scope whose workspace is gone before timing starts, and read
// into one set. Each iteration then times only loadContainers into a fresh workspace.
void BM_LoadFromFiles200(benchmark::State &state)
{
    QTemporaryDir data;
    {
        Workspace w(data.path());
        createContainers(w);
        storage::DataFolder(data.path())
            .saveDesktop(storage::SaveMode::Final, {}, w.c().collectContainers());
    }
    const storage::ContainerSet set = storage::DataFolder(data.path()).loadContainers();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Workspace>(data.path());
        w->state.Loading = true;
        state.ResumeTiming();
        w->c().loadContainers(set);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ContainerCount);
}
BENCHMARK(BM_LoadFromFiles200)->Unit(benchmark::kMillisecond);

} // namespace
