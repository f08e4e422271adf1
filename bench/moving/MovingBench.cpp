// Dragging one container by its title among 200, with the alignment grid on: 1,000 drag steps
// per run, timed per step. Once through the title's handler alone, once as real mouse events
// with the window repainted after each step, and once with nesting on, where every step also
// tests the other 199 containers.
// Then whole frames, one step and its repaint each, next to a plain-Qt window doing the same
// work: the first step of a drag (the grid appears) and the later steps, separately. Runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "../../tests/support/TestAccess.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/ControlDrag.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "support/Frames.h"
#include "support/NullStore.h"
#include "support/Sides.h"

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
            const int n = records.ContainerCount - 1;
            // On the workspace surface, as the containers a workspace loads.
            c.moveContainerInto(n, main.picBack);
            c.Group[n].ZOrder(0);
            c.setColors(n, 0x290700, 0xFFFFFF);
            c.SetColors(n, 0x290700);
            TestAccess::SetObjectRelativeSize(c, n);
            c.setName(n, QStringLiteral("Container %1").arg(i));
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
    workspace::AppState &state = ws.state();
    const workspace::WorkspaceRecords &records = ws.records();
    app::frmMain &main = ws.main();
    static constexpr int dragged = ContainerCount - 1;
};

// Real mouse events on a container's title, at points in twips from the title's corner. The
// label is drawn by its holder, which hands it the mouse.
struct TitleMouse {
    explicit TitleMouse(forms::Label &title) : title(title) {}
    void send(QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *widget = title.surface();
        const QPointF local = QPointF(x / forms::twipsPerPixelX(), 90 / forms::twipsPerPixelY()) +
                              title.pixelRect().topLeft();
        QMouseEvent e(type, local, local, widget->mapToGlobal(local), button, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    }
    void press() { send(QEvent::MouseButtonPress, 150, Qt::LeftButton, Qt::LeftButton); }
    void move(double x) { send(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
    void release() { send(QEvent::MouseButtonRelease, 150, Qt::LeftButton, Qt::NoButton); }
    forms::Label &title;
};

// Step k of a drag, as a point on the title: one pixel right for 40 steps, then back, so the
// title stays under the pointer.
double stepX(int k)
{
    return 150 + (k % 80 < 40 ? forms::twipsPerPixelX() : -forms::twipsPerPixelX());
}

void titleDrag(benchmark::State &state, bool capture, bool realEvents)
{
    Workspace w;
    containers::Containers &c = w.ws.containers();
    w.main.mnuCaptureContainers.Checked = capture;
    TitleMouse mouse(c.lblName[Workspace::dragged]);
    for (auto _ : state) {
        if (realEvents)
            mouse.press();
        else
            TestAccess::lblName_MouseDown(c, Workspace::dragged, 1, 0, 150, 90);
        for (int k = 0; k < Moves; ++k) {
            if (realEvents) {
                mouse.move(stepX(k));
                QCoreApplication::processEvents();
            } else {
                TestAccess::lblName_MouseMove(c, Workspace::dragged, 1, 0, stepX(k), 90);
            }
        }
        if (realEvents)
            mouse.release();
        else
            TestAccess::lblName_MouseUp(c, Workspace::dragged, 1, 0, 150, 90);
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

// Whole frames: the first step of each drag, where the grid appears, timed with its repaint.
// The drag is pressed and released around it untimed; the first steps go right and left in
// turn.
void BM_FirstStepFrame(benchmark::State &state)
{
    Workspace w;
    containers::Containers &c = w.ws.containers();
    TitleMouse mouse(c.lblName[Workspace::dragged]);
    bench_support::Frames frames;
    int k = 0;
    for (auto _ : state) {
        mouse.press();
        bench_support::Frames::settle();
        frames.frame(state, [&] { mouse.move(stepX(k)); });
        if (!TestAccess::gridRows(c)[0].Visible()) state.SkipWithError("the grid did not appear");
        mouse.release();
        bench_support::Frames::settle();
        k += 40;
    }
    frames.report(state);
    bench_support::ours(state, "first step of a container drag, the grid appearing");
    bench_support::target(state, "frame", 1.5);
}

// The steps after the first, the grid shown, each timed with its repaint.
void BM_LaterStepFrame(benchmark::State &state)
{
    Workspace w;
    containers::Containers &c = w.ws.containers();
    TitleMouse mouse(c.lblName[Workspace::dragged]);
    bench_support::Frames frames;
    mouse.press();
    mouse.move(stepX(0));
    bench_support::Frames::settle();
    int k = 1;
    for (auto _ : state)
        frames.frame(state, [&] { mouse.move(stepX(k++)); });
    if (!TestAccess::gridRows(c)[0].Visible()) state.SkipWithError("the grid is not shown");
    mouse.release();
    frames.report(state);
    bench_support::ours(state, "later steps of a container drag");
    bench_support::target(state, "frame", 1.5);
}

// The same window in plain Qt: 200 frames with a title each on a surface that, while a frame is
// dragged, draws the grid of dotted lines every 250 twips and two solid lines at the grid
// lines just left of and above the dragged frame.
class PlainSurface : public QWidget {
public:
    using QWidget::QWidget;
    void showGrid(bool on)
    {
        m_grid = on;
        update();
    }
    void markCorner(QPoint corner)
    {
        const QPoint line(lineBefore(corner.x()), lineBefore(corner.y()));
        if (line == m_marked) return;
        update(markRect(m_marked));
        m_marked = line;
        update(markRect(m_marked));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x30, 0x50, 0x70));
        if (!m_grid) return;
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        for (int k = 1; gridPixel(k) < width(); ++k)
            p.drawLine(gridPixel(k), 0, gridPixel(k), height());
        for (int k = 1; gridPixel(k) < height(); ++k)
            p.drawLine(0, gridPixel(k), width(), gridPixel(k));
        p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        p.drawLine(m_marked.x(), 0, m_marked.x(), height());
        p.drawLine(0, m_marked.y(), width(), m_marked.y());
    }

private:
    static int gridPixel(int k) { return int(k * 250 / forms::twipsPerPixelX() + 0.5); }
    static int lineBefore(int pixel)
    {
        int k = 1;
        while (gridPixel(k + 1) <= pixel)
            ++k;
        return gridPixel(k);
    }
    QRegion markRect(QPoint line) const
    {
        return QRegion(line.x(), 0, 1, height()) + QRegion(0, line.y(), width(), 1);
    }
    bool m_grid = false;
    QPoint m_marked;
};

class PlainWindow : public QObject {
public:
    PlainWindow()
    {
        window.resize(1007, 807);
        surface = new PlainSurface(&window);
        surface->setGeometry(0, 0, 1000, 800);
        for (int i = 0; i < ContainerCount; ++i) {
            const bool isDragged = i == ContainerCount - 1;
            auto *frame = new QFrame(surface);
            frame->setAutoFillBackground(true);
            frame->setPalette(QPalette(QColor(0x00, 0x07, 0x29)));
            frame->setGeometry(isDragged ? 200 : (i % 20) * 33, isDragged ? 567 : (i / 20) * 27,
                               200, 200);
            auto *title = new QLabel(QStringLiteral("Container %1").arg(i), frame);
            QPalette white = title->palette();
            white.setColor(QPalette::WindowText, Qt::white);
            title->setPalette(white);
            title->setGeometry(20, 2, 160, 16);
            auto *inner = new QFrame(frame);
            inner->setGeometry(4, 20, 192, 176);
            if (isDragged) {
                dragged = frame;
                title->installEventFilter(this);
                draggedTitle = title;
            }
        }
        window.show();
        QCoreApplication::processEvents();
    }

    void send(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF local(x, 6);
        QMouseEvent e(type, local, local, draggedTitle->mapToGlobal(local), button, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(draggedTitle, &e);
    }

    QWidget window;
    PlainSurface *surface = nullptr;
    QFrame *dragged = nullptr;
    QLabel *draggedTitle = nullptr;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const auto *e = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_anchor = e->position().toPoint();
            dragged->raise();
            return true;
        case QEvent::MouseMove:
            if (!(e->buttons() & Qt::LeftButton)) return false;
            if (!m_dragging) surface->showGrid(true);
            m_dragging = true;
            dragged->move(dragged->pos() + e->position().toPoint() - m_anchor);
            surface->markCorner(dragged->pos());
            return true;
        case QEvent::MouseButtonRelease:
            if (m_dragging) surface->showGrid(false);
            m_dragging = false;
            return true;
        default:
            return false;
        }
    }

private:
    QPoint m_anchor;
    bool m_dragging = false;
};

// Plain Qt: the first step of each drag, the grid appearing, with its repaint.
void BM_PlainFirstStepFrame(benchmark::State &state)
{
    PlainWindow w;
    bench_support::Frames frames;
    int k = 0;
    for (auto _ : state) {
        w.send(QEvent::MouseButtonPress, 10, Qt::LeftButton, Qt::LeftButton);
        bench_support::Frames::settle();
        frames.frame(state, [&] {
            w.send(QEvent::MouseMove, k % 2 ? 9 : 11, Qt::NoButton, Qt::LeftButton);
        });
        w.send(QEvent::MouseButtonRelease, 10, Qt::LeftButton, Qt::NoButton);
        bench_support::Frames::settle();
        ++k;
    }
    frames.report(state);
    bench_support::reference(state, "first step of a container drag, the grid appearing");
}

// Plain Qt: the later steps, the grid shown, each with its repaint.
void BM_PlainLaterStepFrame(benchmark::State &state)
{
    PlainWindow w;
    bench_support::Frames frames;
    w.send(QEvent::MouseButtonPress, 10, Qt::LeftButton, Qt::LeftButton);
    w.send(QEvent::MouseMove, 11, Qt::NoButton, Qt::LeftButton);
    bench_support::Frames::settle();
    int k = 1;
    for (auto _ : state) {
        frames.frame(state, [&] {
            w.send(QEvent::MouseMove, k % 80 < 40 ? 11 : 9, Qt::NoButton, Qt::LeftButton);
        });
        ++k;
    }
    w.send(QEvent::MouseButtonRelease, 10, Qt::LeftButton, Qt::NoButton);
    frames.report(state);
    bench_support::reference(state, "later steps of a container drag");
}

BENCHMARK(BM_FirstStepFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PlainFirstStepFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LaterStepFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_PlainLaterStepFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

} // namespace
