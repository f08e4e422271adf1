// The quick-search panel at 5,000 shortcuts in 200 containers: one keystroke in its box, as the
// person types (the key goes through the workspace's key preview, the box's text changes and
// narrows its list, and the release searches the shortcuts and selects and draws the one
// found). Every keystroke must take at most 16 ms; "max_ms" is the slowest one measured.
// Then whole frames, the keystroke and its repaint each, next to a plain-Qt window of 5,000
// labels in 200 frames with a search box that selects the first label found. Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "../../tests/support/TestAccess.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Twips.h"
#include "shortcuts/Shortcuts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "support/BenchApplication.h"
#include "support/Frames.h"
#include "support/NullStore.h"
#include "support/Sides.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int ContainerCount = 200;
constexpr int PerContainer = 25;

const char *const Words[] = {"report", "budget", "notes", "invoice", "photo", "backup",
                             "draft",  "letter", "plan",  "summary", "music", "video"};
const char *const Kinds[] = {".txt", ".pdf", ".png", ".html", ".odt"};

// A workspace of 5,000 shortcuts to real files of five kinds, captions like
// "budget 0412 draft.pdf", and the search panel open.
struct SearchWorkspace {
    SearchWorkspace()
    {
        ws.setStore(store);
        ws.main().Load();
        ws.state().Loading = false;
        ws.main().picBack.Move(0, 0, 19200, 14400);
        containers::Containers &c = ws.containers();
        shortcuts::Shortcuts &s = ws.shortcuts();
        for (const char *kind : Kinds) {
            QFile f(QDir(files.path()).filePath(QStringLiteral("target") + kind));
            if (f.open(QIODevice::WriteOnly)) f.write("x");
        }
        int n = 0;
        for (int g = 0; g < ContainerCount; ++g) {
            ws.state().LastClickX = float(300 + 3200 * (g % 6));
            ws.state().LastClickY = float(400 + 3100 * (g / 6));
            c.mnuNew_Click();
            for (int k = 0; k < PerContainer; ++k, ++n) {
                QString target =
                    QDir(files.path()).filePath(QStringLiteral("target") + Kinds[n % 5]);
                s.AddLink(target, c.grpBorder[g]);
                const int i = ws.records().LinkCount - 1;
                s.setLinkCaption(i, QStringLiteral("%1 %2 %3%4")
                                        .arg(QString::fromLatin1(Words[n % 12]))
                                        .arg(n, 4, 10, QLatin1Char('0'))
                                        .arg(QString::fromLatin1(Words[(n / 12) % 12]))
                                        .arg(QString::fromLatin1(Kinds[n % 5])));
                s.placeLink(i, 400, 60 + 110 * k);
            }
        }
        ws.main().Show();
        QCoreApplication::processEvents();
    }
    ~SearchWorkspace()
    {
        ws.main().NoSave = true;
        ws.main().Unload();
    }

    // One keystroke as it reaches the box: press and release.
    void key(int qtKey, const QString &text)
    {
        QWidget *box = ws.shortcuts().cboSearch.widget();
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
    }
    void open(const QString &text)
    {
        shortcuts::Shortcuts &s = ws.shortcuts();
        s.HideJumpToLink();
        TestAccess::ShowJumpToLink(s, text.left(1));
        s.cboSearch.setText(text);
        TestAccess::cboSearch_KeyUp(s, 0, 0);
    }

    QTemporaryDir files;
    app::Workspace ws;
    bench_support::NullStore store;
};

// Made at the first benchmark, gone before the application ends.
std::unique_ptr<SearchWorkspace> g_workspace;

SearchWorkspace &workspace()
{
    if (!g_workspace) {
        g_workspace = std::make_unique<SearchWorkspace>();
        bench_support::BenchApplication::atEnd([] { g_workspace.reset(); });
    }
    return *g_workspace;
}

// Runs one keystroke and returns how long it took, in ms.
template <class Key> double timed(Key &&key)
{
    QElapsedTimer clock;
    clock.start();
    key();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Each iteration is one keystroke, timed on its own; the slowest goes into "max_ms".
template <class Keystroke>
void timeKeystrokes(benchmark::State &state, Keystroke &&keystroke, int &checked)
{
    double slowest = 0;
    for (auto _ : state)
        slowest = std::max(slowest, keystroke(state));
    state.counters["max_ms"] = slowest;
    if (slowest > 16) state.SkipWithError("a keystroke took longer than 16 ms");
    if (checked < 0) state.SkipWithError("the search did not find what it should");
}

// Typing into an empty list: one letter that the captions begin with, then Backspace.
void BM_KeystrokeFound(benchmark::State &state)
{
    SearchWorkspace &w = workspace();
    w.open(QStringLiteral("summary 4"));
    int found = 0;
    bool back = false;
    timeKeystrokes(
        state,
        [&](benchmark::State &) {
            const double ms = timed([&] {
                if (back)
                    w.key(Qt::Key_Backspace, QString());
                else
                    w.key(Qt::Key_9, QStringLiteral("9"));
            });
            back = !back;
            found = TestAccess::JumpMatch(w.ws.shortcuts());
            return ms;
        },
        found);
    state.counters["shortcuts"] = w.ws.records().LinkCount.value();
}
BENCHMARK(BM_KeystrokeFound)->Unit(benchmark::kMillisecond);

// A text no caption holds: the beginnings, the feed titles and every caption are searched.
void BM_KeystrokeNothingFound(benchmark::State &state)
{
    SearchWorkspace &w = workspace();
    w.open(QStringLiteral("zq"));
    int nothing = 0;
    bool back = false;
    timeKeystrokes(
        state,
        [&](benchmark::State &) {
            const double ms = timed([&] {
                if (back)
                    w.key(Qt::Key_Backspace, QString());
                else
                    w.key(Qt::Key_X, QStringLiteral("x"));
            });
            back = !back;
            nothing = TestAccess::JumpMatch(w.ws.shortcuts()) == -1 ? 0 : -1;
            return ms;
        },
        nothing);
}
BENCHMARK(BM_KeystrokeNothingFound)->Unit(benchmark::kMillisecond);

// The list holds every caption (opened on an empty text); the keystroke narrows it to a few.
void BM_KeystrokeNarrowsAFullList(benchmark::State &state)
{
    SearchWorkspace &w = workspace();
    shortcuts::Shortcuts &s = w.ws.shortcuts();
    int listed = 0;
    timeKeystrokes(
        state,
        [&](benchmark::State &st) {
            st.PauseTiming();
            w.open(QStringLiteral("budget 01"));
            s.cboSearch.setText(QString());
            TestAccess::cboSearch_DropDown(s);
            s.cboSearch.setText(QStringLiteral("budget 01"));
            st.ResumeTiming();
            const double ms = timed([&] { w.key(Qt::Key_2, QStringLiteral("2")); });
            listed = s.cboSearch.ListCount() > 0 && TestAccess::JumpMatch(s) >= 0 ? 0 : -1;
            return ms;
        },
        listed);
}
BENCHMARK(BM_KeystrokeNarrowsAFullList)->Unit(benchmark::kMillisecond);

// Down with an empty text: the list fills with every caption and the next entry is picked.
void BM_DownFillsTheList(benchmark::State &state)
{
    SearchWorkspace &w = workspace();
    shortcuts::Shortcuts &s = w.ws.shortcuts();
    int filled = 0;
    timeKeystrokes(
        state,
        [&](benchmark::State &st) {
            st.PauseTiming();
            w.open(QStringLiteral("r"));
            s.cboSearch.setText(QString());
            st.ResumeTiming();
            const double ms = timed([&] { w.key(Qt::Key_Down, QString()); });
            filled = s.cboSearch.ListCount() == ContainerCount * PerContainer ? 0 : -1;
            return ms;
        },
        filled);
}
BENCHMARK(BM_DownFillsTheList)->Unit(benchmark::kMillisecond);

// Whole frames: a keystroke and its repaint. A digit is typed and taken back in turn, each
// time finding another shortcut ("found"), or a letter no caption holds ("nothing found").
// `w` is the program's search or the plain-Qt one.
template <class Search>
void keystrokeFrames(benchmark::State &state, Search &w, const QString &opened, int qtKey,
                     const QString &text)
{
    w.open(opened);
    bench_support::Frames::settle();
    bench_support::Frames frames;
    bool back = false;
    for (auto _ : state) {
        frames.frame(state, [&] {
            if (back)
                w.key(Qt::Key_Backspace, QString());
            else
                w.key(qtKey, text);
        });
        back = !back;
    }
    frames.report(state);
}

void BM_KeystrokeFoundFrame(benchmark::State &state)
{
    keystrokeFrames(state, workspace(), QStringLiteral("summary 4"), Qt::Key_9,
                    QStringLiteral("9"));
    if (TestAccess::JumpMatch(workspace().ws.shortcuts()) < 0)
        state.SkipWithError("nothing was found");
    bench_support::ours(state, "quick search keystroke, a shortcut found");
    bench_support::target(state, "frame", 1.5);
}
void BM_KeystrokeNothingFoundFrame(benchmark::State &state)
{
    keystrokeFrames(state, workspace(), QStringLiteral("zq"), Qt::Key_X, QStringLiteral("x"));
    if (TestAccess::JumpMatch(workspace().ws.shortcuts()) >= 0)
        state.SkipWithError("something was found");
    bench_support::ours(state, "quick search keystroke, nothing found");
    bench_support::target(state, "frame", 1.5);
}

// The same in plain Qt: 200 frames of 25 icon and text labels each, and a panel with a search
// box, a caption and an icon. A key released in the box selects the first label whose text
// begins with the box's text, else the first that holds it, and shows its text in the caption.
class PlainSearch : public QObject {
public:
    PlainSearch()
    {
        window.resize(1287, 967);
        const QPixmap icon = window.style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
        int n = 0;
        for (int g = 0; g < ContainerCount; ++g) {
            auto *frame = new QFrame(&window);
            frame->setAutoFillBackground(true);
            frame->setGeometry(20 + 213 * (g % 6), 27 + 207 * (g / 6), 200, 200);
            for (int k = 0; k < PerContainer; ++k, ++n) {
                auto *picture = new QLabel(frame);
                picture->setPixmap(icon);
                picture->setGeometry(6, 4 + 7 * k, 16, 16);
                auto *label = new QLabel(QStringLiteral("%1 %2 %3%4")
                                             .arg(QString::fromLatin1(Words[n % 12]))
                                             .arg(n, 4, 10, QLatin1Char('0'))
                                             .arg(QString::fromLatin1(Words[(n / 12) % 12]))
                                             .arg(QString::fromLatin1(Kinds[n % 5])),
                                         frame);
                label->setGeometry(27, 4 + 7 * k, 150, 16);
                labels.push_back(label);
            }
        }
        auto *panel = new QFrame(&window);
        panel->setAutoFillBackground(true);
        panel->setGeometry(542, 443, 203, 80);
        caption = new QLabel(panel);
        caption->setGeometry(48, 13, 145, 17);
        picture = new QLabel(panel);
        picture->setGeometry(8, 8, 32, 32);
        bigIcon = window.style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32);
        box = new QLineEdit(panel);
        box->setGeometry(5, 48, 172, 21);
        box->installEventFilter(this);
        window.show();
        box->setFocus();
        QCoreApplication::processEvents();
    }
    void key(int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
    }
    void open(const QString &text)
    {
        box->setText(text);
        search();
    }
    int found = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) search();
        return false;
    }

private:
    void search()
    {
        const QString term = box->text();
        int hit = -1;
        for (int i = 0; i < int(labels.size()) && hit < 0; ++i)
            if (labels[i]->text().startsWith(term, Qt::CaseInsensitive)) hit = i;
        for (int i = 0; i < int(labels.size()) && hit < 0; ++i)
            if (labels[i]->text().contains(term, Qt::CaseInsensitive)) hit = i;
        if (hit < 0) return;
        if (found >= 0) select(labels[found], false);
        found = hit;
        select(labels[found], true);
        caption->setText(labels[found]->text().left(19));
        picture->setPixmap(bigIcon);
    }
    static void select(QLabel *label, bool on)
    {
        label->setAutoFillBackground(on);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, on ? Qt::darkBlue : Qt::white);
        palette.setColor(QPalette::WindowText, on ? Qt::white : Qt::black);
        label->setPalette(palette);
    }

public:
    QWidget window;
    std::vector<QLabel *> labels;
    QLabel *caption = nullptr;
    QLabel *picture = nullptr;
    QPixmap bigIcon;
    QLineEdit *box = nullptr;
};

void BM_PlainKeystrokeFoundFrame(benchmark::State &state)
{
    PlainSearch w;
    keystrokeFrames(state, w, QStringLiteral("summary 4"), Qt::Key_9, QStringLiteral("9"));
    bench_support::reference(state, "quick search keystroke, a shortcut found");
}
void BM_PlainKeystrokeNothingFoundFrame(benchmark::State &state)
{
    PlainSearch w;
    keystrokeFrames(state, w, QStringLiteral("zq"), Qt::Key_X, QStringLiteral("x"));
    bench_support::reference(state, "quick search keystroke, nothing found");
}

BENCHMARK(BM_KeystrokeFoundFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_PlainKeystrokeFoundFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(BM_KeystrokeNothingFoundFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(BM_PlainKeystrokeNothingFoundFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

} // namespace
