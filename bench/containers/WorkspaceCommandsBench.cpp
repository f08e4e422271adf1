// Commands that change every container at once, on a workspace of 200 containers holding 25
// shortcuts each (every tenth nested in the one before it) and 1,000 shortcuts on the workspace
// itself: Fold/Unfold All (Ctrl+F2), Shrink/Expand All (Ctrl+F1), Attach All (Ctrl+F3), new
// container colours, a tag filter and Show all, and Clear workspace. Each is timed as whole
// frames, the command and its repaint, next to a plain-Qt window doing the same widget work
// on the same layout. Saves go nowhere. Runs on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise.
#include "../../tests/support/TestAccess.h"
#include "StressWorkspace.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "support/Frames.h"
#include "support/NullStore.h"
#include "support/Sides.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// With 25 shortcuts in each of 200 containers and 1,000 on the workspace, a full load holds 200 *
// 25 + 1000 = 6000 shortcuts, the "6000 sc" of every row's name.
constexpr int ContainerCount = 200;
constexpr int PerContainer = 25;
constexpr int OnWorkspace = 1000;
// What a person notices as a wait for the next key.
constexpr double LimitMs = 50;
// The tag BM_TagFilter filters by.
const QString FilterTag = QStringLiteral("project3");

// The data folder, written once: every container holds shortcuts (none is a feed container).
QString dataFolder()
{
    // Both statics are made on the first call only. Every benchmark of the process loads the same
    // folder, and it is written once.
    static QTemporaryDir dir;
    static const bool written = [] {
        stress::Workspace w =
            stress::makeStressWorkspace(ContainerCount, PerContainer, 256, OnWorkspace, 0);
        // Each feed container is turned into an ordinary one: it is given a name, its path is
        // cleared and it takes a copy of the shortcuts of the container before it.
        for (int i = 0; i < w.containers.size(); ++i) {
            storage::ContainerFileData &c = w.containers[i];
            if (!c.IsRSS) continue;
            c.IsRSS = false;
            c.name = QStringLiteral("Container %1").arg(i);
            c.CopyPath.clear();
            c.links = w.containers[i - 1].links;
        }
        // The folder path is returned only when this save reported success.
        return storage::DataFolder(dir.path())
            .saveDesktop(storage::SaveMode::Final, w.settings, w.containers)
            .ok();
    }();
    return written ? dir.path() : QString();
}

// The workspace of the data folder loaded as at the start and shown; saves go nowhere.
struct Workspace {
    // DataPath and the store are set before Load, so the workspace loads from the shared folder
    // and its saves go to the NullStore. Load, LoadSettings and Show then follow in that order.
    Workspace()
    {
        state.DataPath = dataFolder();
        ws.setStore(store);
        main->Load();
        main->LoadSettings();
        main->Show();
    }
    ~Workspace()
    {
        // NoSave is set before Unload, so unloading writes nothing.
        main->NoSave = true;
        main->Unload();
    }
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;
    containers::Containers &c() { return ws.containers(); }
    // ws must stay declared first: state, records and main are initialised from it, and members
    // are initialised in declaration order.
    app::Workspace ws;
    bench_support::NullStore store;
    workspace::AppState &state = ws.state();
    const workspace::WorkspaceRecords &records = ws.records();
    app::frmMain *main = &ws.main();
};

std::unique_ptr<Workspace> loaded()
{
    // Frames::settle runs after the load, outside any timed frame.
    auto w = std::make_unique<Workspace>();
    bench_support::Frames::settle();
    return w;
}

bool complete(benchmark::State &state, const Workspace &w)
{
    // Anything short of 6000 shortcuts counts as a failed load.
    if (w.records.LinkCount >= ContainerCount * PerContainer + OnWorkspace) return true;
    // The message is kept in a static string, so its text outlives this call.
    static std::string why;
    why = QStringLiteral("the workspace did not load: %1 containers, %2 shortcuts")
              .arg(int(w.records.ContainerCount))
              .arg(int(w.records.LinkCount))
              .toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

// Ours: the command of a key (its menu item, which the key clicks) and the window repainted,
// as one frame. (A note the command focused would take the key itself.)
template <class Item>
void menuFrames(benchmark::State &state, Item &&item, const std::string &comparison, double ratio)
{
    // One workspace serves every iteration. Each frame clicks the menu item that item returns, so
    // the same command runs once per frame.
    auto w = loaded();
    if (!complete(state, *w)) return;
    bench_support::Frames frames;
    for (auto _ : state)
        frames.frame(state, [&] { item(*w->main).Click(); });
    frames.report(state);
    bench_support::ours(state, comparison);
    // The frame time is checked against the given ratio and against LimitMs, 50 ms.
    bench_support::target(state, "frame", ratio, LimitMs);
}

void BM_FoldUnfoldAll(benchmark::State &state)
{
    menuFrames(
        state, [](app::frmMain &m) -> forms::MenuItem & { return m.mnuFoldAll; },
        "fold/unfold all, 200 containers, 6000 sc", 0.5);
}

void BM_ShrinkExpandAll(benchmark::State &state)
{
    menuFrames(
        state, [](app::frmMain &m) -> forms::MenuItem & { return m.mnuShrinkAll; },
        "shrink/expand all, 200 containers, 6000 sc", 0.5);
}

// New container colours, two in turn, applied from the display properties with Yes to
// recolouring the existing containers; the other values stay as they are.
void BM_RecolourAll(benchmark::State &state)
{
    auto w = loaded();
    if (!complete(state, *w)) return;
    // Every display property is copied from the loaded workspace, so only ContainerBackground
    // changes between frames.
    appearance::DisplayProperties p;
    p.Background = w->main->picBack.BackColor();
    p.Foreground = w->main->picBack.ForeColor();
    p.ContainerForeground = w->state.ContainerLabel;
    p.NoteBackground = w->state.NoteBackColor;
    p.NoteForeground = w->state.NoteForeColor;
    p.PictureBorder = w->state.PictureBorderColor;
    p.DockBorder = w->state.DockingColor;
    p.IconSize = QString::number(w->state.LargeIconSize);
    p.ButtonSet = w->state.ButtonSet;
    bench_support::Frames frames;
    bool dark = true;
    for (auto _ : state) {
        // The two colours alternate, so every frame is a real change: 0x290700 in the first,
        // 0x954815 in the second, and so on.
        p.ContainerBackground = dark ? 0x290700 : 0x954815;
        frames.frame(state, [&] { w->ws.appearance().ApplyDisplayProperties(p, true); });
        dark = !dark;
    }
    frames.report(state);
    bench_support::ours(state, "recolour all, 200 containers, 6000 sc");
    bench_support::target(state, "frame", 0.75, LimitMs);
}

// The filter and Show all in turn.
void BM_TagFilter(benchmark::State &state)
{
    auto w = loaded();
    if (!complete(state, *w)) return;
    shortcuts::Shortcuts &s = w->ws.shortcuts();
    bench_support::Frames frames;
    // Even iterations filter by the tag and odd ones show all again.
    bool filter = true;
    for (auto _ : state) {
        frames.frame(state, [&] {
            if (filter)
                TestAccess::FilterByTag(s, FilterTag);
            else
                s.mnuUnhideTags_Click();
        });
        filter = !filter;
    }
    frames.report(state);
    bench_support::ours(state, "tag filter / show all, 200 containers, 6000 sc");
    bench_support::target(state, "frame", 0.4, LimitMs);
}

// Every container that may be detached has a window of its own (made untimed); Ctrl+F3 puts
// them all back.
void BM_AttachAll(benchmark::State &state)
{
    auto w = loaded();
    if (!complete(state, *w)) return;
    containers::Containers &c = w->c();
    // A container may be detached only when no container's Group lies in its grpBorder, that is,
    // when nothing is nested in it. With every tenth container nested in the one before, 20 hold
    // one and 180 remain, the "180 windows" of the row's name.
    std::vector<int> detachable;
    for (int i = 0; i < ContainerCount; ++i) {
        bool holds = false;
        for (int j = 0; j < ContainerCount && !holds; ++j)
            holds = c.Group[j].Container() == &c.grpBorder[i];
        if (!holds) detachable.push_back(i);
    }
    bench_support::Frames frames;
    for (auto _ : state) {
        for (int i : detachable)
            c.DetachContainer(i, 600 + 15 * (i % 40), 600 + 15 * (i / 40));
        // Detaching is untimed and settled, so the frame holds only Attach All and its repaint.
        bench_support::Frames::settle();
        frames.frame(state, [&] { w->main->mnuAttachAll.Click(); });
    }
    frames.report(state);
    state.counters["windows"] = double(detachable.size());
    bench_support::ours(state, "attach all, 180 windows, 6000 sc");
    bench_support::target(state, "frame", 0.25, LimitMs);
}

// A fresh workspace each time (loaded untimed).
void BM_ClearWorkspace(benchmark::State &state)
{
    // Clearing empties the workspace, so each iteration loads a fresh one before its frame.
    bench_support::Frames frames;
    for (auto _ : state) {
        auto w = loaded();
        if (!complete(state, *w)) return;
        frames.frame(state, [&] { TestAccess::ClearWorkspace(w->c()); });
    }
    frames.report(state);
    bench_support::ours(state, "clear workspace, 200 containers, 6000 sc");
    bench_support::target(state, "frame", 1.5, LimitMs);
}

// The same window in plain Qt: a frame with an inner surface for each container, its buttons,
// title, face and note, an icon label and a text label for each shortcut; the same places at
// 15 twips a pixel. Many changes at once are made with the surface's updates off, as Qt
// advises, and the surface repainted once.
struct PlainWorkspace {
    // An icon label and a text label at the same place. tagged marks the shortcuts the filter
    // keeps.
    struct Shortcut {
        QLabel *icon = nullptr;
        QLabel *text = nullptr;
        bool tagged = false;
    };
    // full is the unfolded, unshrunk rectangle that fold and shrink size back to. folded and
    // shrunk record the box's current state.
    struct Box {
        QWidget *group = nullptr, *border = nullptr, *face = nullptr, *fold = nullptr,
                *unfold = nullptr, *shrink = nullptr, *pin = nullptr, *pinNote = nullptr;
        QLabel *name = nullptr;
        QPlainTextEdit *note = nullptr;
        QRect full;
        bool folded = false, shrunk = false;
        std::vector<Shortcut> shortcuts;
    };

    PlainWorkspace()
    {
        window.resize(1000, 800);
        surface = new QWidget(&window);
        surface->setGeometry(0, 0, 1000, 800);
        icon = window.style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32);
        // The 1,000 loose shortcuts go straight onto the surface, passed container -1. Since -1 %
        // 10 is -1, none of them is ever tagged.
        for (int k = 0; k < OnWorkspace; ++k)
            loose.push_back(shortcut(surface, k, -1));
        // All 200 boxes exist before makeBox runs, so a nested box can reach boxes[i - 1].border,
        // and no later growth of the vector moves a box.
        boxes.resize(ContainerCount);
        for (int i = 0; i < ContainerCount; ++i)
            makeBox(i);
        window.show();
        bench_support::Frames::settle();
    }

    Shortcut shortcut(QWidget *parent, int k, int container)
    {
        Shortcut s;
        s.icon = new QLabel(parent);
        s.icon->setPixmap(icon);
        // Rows are 17 pixels apart: k = 10 lands at y = 177, near the foot of a 187-high box, and
        // later rows fall outside it and are clipped.
        s.icon->setGeometry(8, 7 + 17 * k, 32, 32);
        s.text = new QLabel(QStringLiteral("Shortcut %1.%2").arg(container).arg(k), parent);
        s.text->setGeometry(8, 7 + 17 * k, 120, 17);
        // Odd shortcuts in containers whose index ends in 3: container 13, k = 5 is tagged, and
        // container 13, k = 4 is not.
        s.tagged = k % 2 && container % 10 == 3;
        return s;
    }

    static void paint(QWidget *w, const QColor &c)
    {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
        // Without auto-fill a plain QWidget does not paint its Window colour.
        w->setAutoFillBackground(true);
    }

    QWidget *button(QWidget *parent, int left, bool shown)
    {
        auto *b = new QWidget(parent);
        b->setGeometry(left, 2, 17, 17);
        b->setCursor(Qt::PointingHandCursor);
        b->setVisible(shown);
        return b;
    }

    void makeBox(int i)
    {
        Box &b = boxes[i];
        // Boxes 9, 19 and so on to 199 sit at (10, 30) inside the border of the box before them.
        // The others take a 6-column grid 213 by 207 apart: box 13 sits at (233, 441).
        const bool nested = i % 10 == 9;
        QWidget *parent = nested ? boxes[i - 1].border : surface;
        b.full = nested ? QRect(10, 30, 200, 187)
                        : QRect(20 + 213 * (i % 6), 27 + 207 * (i / 6), 200, 187);
        b.group = new QWidget(parent);
        b.group->setGeometry(b.full);
        b.border = new QWidget(b.group);
        b.border->setGeometry(2, 2, b.full.width() - 2, b.full.height() - 2);
        b.fold = button(b.border, 174, true);
        b.unfold = button(b.border, 174, false);
        b.shrink = button(b.border, 2, true);
        b.pin = button(b.border, 160, false);
        b.pinNote = button(b.border, 160, true);
        b.face = button(b.border, 5, false);
        b.face->resize(64, 64);
        b.name = new QLabel(QStringLiteral("Container %1").arg(i), b.border);
        b.name->setGeometry(40, 3, 108, 13);
        b.note = new QPlainTextEdit(b.border);
        b.note->setGeometry(5, 23, 187, 160);
        // Every third box shows its note.
        b.note->setVisible(i % 3 == 0);
        for (int k = 0; k < PerContainer; ++k)
            b.shortcuts.push_back(shortcut(b.border, k, i));
        recolour(b, QColor(0x15, 0x48, 0x95));
        b.group->show();
        // Every eighth box, 25 in all, starts folded: fold turns folded from false to true.
        if (i % 8 == 0) fold(b);
    }

    void recolour(Box &b, const QColor &c)
    {
        // The group, 2 pixels wider than the border it holds, shows as a lighter rim.
        paint(b.group, c.lighter(130));
        for (QWidget *w : {b.border, b.fold, b.unfold, b.shrink, b.pin, b.pinNote, b.face})
            paint(w, c);
        QPalette p = b.name->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        b.name->setPalette(p);
    }

    // Toggles the box. A folded group is 23 pixels high and its border 21. An unfolded group is
    // raised above its neighbours.
    void fold(Box &b)
    {
        b.folded = !b.folded;
        b.fold->setVisible(!b.folded);
        b.unfold->setVisible(b.folded);
        b.group->resize(b.full.width(), b.folded ? 23 : b.full.height());
        b.border->resize(b.full.width() - 2, b.group->height() - 2);
        if (!b.folded) b.group->raise();
    }

    void shrink(Box &b)
    {
        // Folded boxes are left alone, so the 25 boxes that start folded never shrink.
        if (b.folded) return;
        b.shrunk = !b.shrunk;
        // A shrunk box is 47 by 63 with its face showing, and its name and Fold button hidden.
        b.group->resize(b.shrunk ? QSize(47, 63) : b.full.size());
        b.border->resize(b.group->width() - 2, b.group->height() - 2);
        b.face->setVisible(b.shrunk);
        b.name->setVisible(!b.shrunk);
        b.fold->setVisible(!b.shrunk);
        b.group->raise();
    }

    template <class Change> void all(Change &&change)
    {
        // Updates stay off while every box changes and go back on once, so the surface repaints
        // once.
        surface->setUpdatesEnabled(false);
        for (Box &b : boxes)
            change(b);
        surface->setUpdatesEnabled(true);
    }

    // With on, every loose shortcut is hidden, only tagged shortcuts show, and a box with none
    // showing is hidden, leaving the 20 boxes whose index ends in 3. With off, everything is shown
    // again.
    void filter(bool on)
    {
        surface->setUpdatesEnabled(false);
        for (const Shortcut &s : loose) {
            s.icon->setVisible(!on);
            s.text->setVisible(!on);
        }
        for (Box &b : boxes) {
            bool any = false;
            for (const Shortcut &s : b.shortcuts) {
                const bool shown = !on || s.tagged;
                s.icon->setVisible(shown);
                s.text->setVisible(shown);
                any = any || shown;
            }
            b.group->setVisible(any);
        }
        surface->setUpdatesEnabled(true);
    }

    QWidget window;
    QWidget *surface = nullptr;
    QPixmap icon;
    std::vector<Shortcut> loose;
    std::vector<Box> boxes;
};

template <class Step>
void plainFrames(benchmark::State &state, const std::string &comparison, Step &&step)
{
    // One window serves every iteration. on alternates, starting true, and each step reads it or
    // ignores it.
    PlainWorkspace w;
    bench_support::Frames frames;
    bool on = true;
    for (auto _ : state) {
        frames.frame(state, [&] { step(w, on); });
        on = !on;
    }
    frames.report(state);
    bench_support::reference(state, comparison);
}

void BM_PlainFoldUnfoldAll(benchmark::State &state)
{
    // fold toggles by itself, so on is not needed: the frames alternate folding and unfolding all.
    plainFrames(state, "fold/unfold all, 200 containers, 6000 sc",
                [](PlainWorkspace &w, bool) { w.all([&](PlainWorkspace::Box &b) { w.fold(b); }); });
}

void BM_PlainShrinkExpandAll(benchmark::State &state)
{
    plainFrames(state, "shrink/expand all, 200 containers, 6000 sc", [](PlainWorkspace &w, bool) {
        w.all([&](PlainWorkspace::Box &b) { w.shrink(b); });
    });
}

void BM_PlainRecolourAll(benchmark::State &state)
{
    plainFrames(state, "recolour all, 200 containers, 6000 sc", [](PlainWorkspace &w, bool dark) {
        // The two colours alternate, so every frame recolours.
        const QColor c = dark ? QColor(0x00, 0x07, 0x29) : QColor(0x15, 0x48, 0x95);
        w.all([&](PlainWorkspace::Box &b) { w.recolour(b, c); });
    });
}

void BM_PlainTagFilter(benchmark::State &state)
{
    plainFrames(state, "tag filter / show all, 200 containers, 6000 sc",
                [](PlainWorkspace &w, bool on) { w.filter(on); });
}

// 180 windows of 25 shortcuts each (made untimed) closed, their containers shown again.
void BM_PlainAttachAll(benchmark::State &state)
{
    // Each iteration builds 180 top-level windows of 25 shortcuts, untimed, and hides the groups
    // of the first 180 boxes. The frame deletes the windows and shows every group.
    PlainWorkspace w;
    bench_support::Frames frames;
    const QPixmap icon = w.icon;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QWidget>> windows;
        for (int i = 0; i < 180; ++i) {
            auto window = std::make_unique<QWidget>();
            window->setGeometry(40 + i % 40, 40 + i / 40, 200, 187);
            for (int k = 0; k < PerContainer; ++k) {
                auto *l = new QLabel(window.get());
                l->setPixmap(icon);
                l->setGeometry(8, 7 + 17 * k, 32, 32);
                (new QLabel(QStringLiteral("Shortcut %1").arg(k), window.get()))
                    ->setGeometry(8, 7 + 17 * k, 120, 17);
            }
            window->show();
            w.boxes[i].group->hide();
            windows.push_back(std::move(window));
        }
        bench_support::Frames::settle();
        frames.frame(state, [&] {
            windows.clear();
            w.all([](PlainWorkspace::Box &b) { b.group->show(); });
        });
    }
    frames.report(state);
    bench_support::reference(state, "attach all, 180 windows, 6000 sc");
}

// Everything hidden but the surface.
void BM_PlainClearWorkspace(benchmark::State &state)
{
    // A fresh window per iteration, built before the frame. The frame hides each direct child of
    // the surface, the loose labels and the unnested groups, and nested groups go hidden with
    // their parents.
    bench_support::Frames frames;
    for (auto _ : state) {
        PlainWorkspace w;
        frames.frame(state, [&] {
            w.surface->setUpdatesEnabled(false);
            for (QObject *child : w.surface->children())
                if (auto *widget = qobject_cast<QWidget *>(child)) widget->hide();
            w.surface->setUpdatesEnabled(true);
        });
    }
    frames.report(state);
    bench_support::reference(state, "clear workspace, 200 containers, 6000 sc");
}

// The short run of CI takes a few frames of each.
int framesOf(int full)
{
    // The quick run caps the count at 6: 20 becomes 6, while 5 and 3 stay as they are.
    return bench_support::quickRun() ? std::min(full, 6) : full;
}

// Each row takes its time from manual iteration times rather than the loop's clock, over a fixed
// count of frames.
#define FRAMES(name, n)                                                                            \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(framesOf(n))
// Each row of ours is followed by its plain-Qt row with the same count of frames.
FRAMES(BM_FoldUnfoldAll, 20);
FRAMES(BM_PlainFoldUnfoldAll, 20);
FRAMES(BM_ShrinkExpandAll, 20);
FRAMES(BM_PlainShrinkExpandAll, 20);
FRAMES(BM_RecolourAll, 20);
FRAMES(BM_PlainRecolourAll, 20);
FRAMES(BM_TagFilter, 20);
FRAMES(BM_PlainTagFilter, 20);
FRAMES(BM_AttachAll, 5);
FRAMES(BM_PlainAttachAll, 5);
FRAMES(BM_ClearWorkspace, 3);
FRAMES(BM_PlainClearWorkspace, 3);

} // namespace
