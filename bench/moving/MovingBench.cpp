// Dragging one container by its title among 200, with the alignment grid on: 1,000 drag steps
// per run, timed per step. Once through the title's handler alone, once as real mouse events
// with the window repainted after each step, and once with nesting on, where every step also
// tests the other 199 containers. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/ControlDrag.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "support/NullStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ContainerCount = 200;
constexpr int Moves = 1000;

// 199 containers in rows across the top of a 15000 x 12000 surface; the dragged one below them,
// where its corner meets no other container.
struct Workspace {
    Workspace()
    {
        ws.setStore(store);
        main.Load();
        state.Loading = false;
        main.Move(0, 0, 15100, 12100);
        main.picBack.Move(0, 0, 15000, 12000);
        main.Show();
        containers::Containers &c = ws.containers();
        for (int i = 0; i < ContainerCount; ++i) {
            const bool dragged = i == ContainerCount - 1;
            state.LastClickX = dragged ? 3000.f : float((i % 20) * 500);
            state.LastClickY = dragged ? 8500.f : float((i / 20) * 400);
            c.NewGroup(-1);
            const int n = state.ContainerCount - 1;
            c.grpBorder[n].setBackColor(0x290700);
            c.grpBorder[n].setForeColor(0xFFFFFF);
            c.lblName[n].setForeColor(0xFFFFFF);
            c.SetColors(n, 0x290700);
            c.SetObjectRelativeSize(n);
            c.lblName[n].setCaption(QStringLiteral("Container %1").arg(i));
        }
        main.mnuAlign.Checked = true;
        QCoreApplication::processEvents();
    }
    ~Workspace()
    {
        forms::ControlDrag::instance().cancel();
        main.NoSave = true;
        main.Unload();
    }
    app::Workspace ws;
    bench_support::NullStore store;
    app::AppState &state = ws.state();
    app::frmMain &main = ws.main();
    static constexpr int dragged = ContainerCount - 1;
};

void titleDrag(benchmark::State &state, bool capture, bool realEvents)
{
    Workspace w;
    containers::Containers &c = w.ws.containers();
    w.main.mnuCaptureContainers.Checked = capture;
    forms::Label &title = c.lblName[Workspace::dragged];
    // The label is drawn by its holder, which hands it the mouse.
    QWidget *widget = title.surface();
    const double tx = forms::twipsPerPixelX(), ty = forms::twipsPerPixelY();
    auto send = [&](QEvent::Type type, QPointF twips, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
        const QPointF local = QPointF(twips.x() / tx, twips.y() / ty) + title.pixelRect().topLeft();
        QMouseEvent e(type, local, local, widget->mapToGlobal(local), button, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    };
    for (auto _ : state) {
        if (realEvents)
            send(QEvent::MouseButtonPress, {150, 90}, Qt::LeftButton, Qt::LeftButton);
        else
            c.lblName_MouseDown(Workspace::dragged, 1, 0, 150, 90);
        for (int k = 0; k < Moves; ++k) {
            // One pixel right for 40 steps, then back: the title stays under the pointer.
            const double x = 150 + (k % 80 < 40 ? tx : -tx);
            if (realEvents) {
                send(QEvent::MouseMove, {x, 90}, Qt::NoButton, Qt::LeftButton);
                QCoreApplication::processEvents();
            } else {
                c.lblName_MouseMove(Workspace::dragged, 1, 0, x, 90);
            }
        }
        if (realEvents)
            send(QEvent::MouseButtonRelease, {150, 90}, Qt::LeftButton, Qt::NoButton);
        else
            c.lblName_MouseUp(Workspace::dragged, 1, 0, 150, 90);
        if (forms::ControlDrag::instance().active()) state.SkipWithError("a nesting drag began");
    }
    state.SetItemsProcessed(state.iterations() * Moves);
    state.counters["per_move"] = benchmark::Counter(
        double(state.iterations()) * Moves,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_TitleDrag200(benchmark::State &state)
{
    titleDrag(state, false, false);
}
void BM_TitleDrag200_Nesting(benchmark::State &state)
{
    titleDrag(state, true, false);
}
void BM_TitleDrag200_RealEventsRepainted(benchmark::State &state)
{
    titleDrag(state, false, true);
}
void BM_TitleDrag200_RealEventsRepaintedNesting(benchmark::State &state)
{
    titleDrag(state, true, true);
}

BENCHMARK(BM_TitleDrag200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleDrag200_Nesting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleDrag200_RealEventsRepainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleDrag200_RealEventsRepaintedNesting)->Unit(benchmark::kMillisecond);

} // namespace
