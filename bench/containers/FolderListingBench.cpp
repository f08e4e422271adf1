// Listing a folder of 5,000 or 20,000 entries into a folder-link container, as the person at
// the window meets it: the listing starts from a real click on the unfold button, from
// Ctrl+F2 (Fold/Unfold All) or from the container's Refresh command; the pointer moves inside
// the container all along; halfway through, F8 saves the workspace into a real data folder.
// Everything runs on the event loop, as in the program; a LoopWatch times its passes.
//
// Next to it, in the same run, plain Qt doing the same work as a file manager would: the
// folder read and listed a batch at a time into a list view in icon mode over a model, one
// icon per kind of file, the pointer moving over it, and the listing written with an atomic
// write halfway (on F8) and at its end.
//
// Figures: "pass", the event loop's passes during the listing (median, worst; the worst must
// stay within a frame, 16 ms); "listing", the time from the start to the last entry shown;
// "save", from F8 halfway until the save answers that it is written (within 100 ms);
// "save_pass", the pass of the F8 key itself. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
//
// More rows time the listing started by unfolding as keys typed meanwhile meet it: a key every
// 10 ms from another thread (through the X server on the xcb platform), timed until it is
// delivered ("input_wait"; typed on for 300 ms after the listing, while it is saved): over 5,000
// entries, and over 20,000 with F8 pressed halfway or as the last entry shows, until its message
// box is asked for ("box"; the reference's from F8 until its listing is written).
#include "../../tests/support/TestAccess.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"

#include "support/InputProbe.h"
#include "support/LoopRun.h"
#include "support/LoopWatch.h"
#include "support/PostedInput.h"
#include "support/Sides.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr double FrameMs = 16;
constexpr double SaveLimitMs = 100;
// How long keys are still typed once a listing is complete.
constexpr int AfterListingMs = 300;

// The files of mixed kinds and 2% sub-folders.
class Folder {
public:
    explicit Folder(int entries)
    {
        const QDir dir(m_dir.path());
        const char *extensions[] = {".txt", ".exe", ".pdf", ".png", ".url"};
        const int folders = entries / 50;
        for (int i = 0; i < entries - folders; ++i) {
            QFile f(dir.filePath(QStringLiteral("file %1%2").arg(i).arg(extensions[i % 5])));
            if (!f.open(QIODevice::WriteOnly)) return;
        }
        for (int i = 0; i < folders; ++i)
            dir.mkdir(QStringLiteral("folder %1").arg(i));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// One folder per size, made once.
const Folder &folderOf(int entries)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto &f = folders[entries];
    if (!f) f = std::make_unique<Folder>(entries);
    return *f;
}

struct Run {
    double listingMs = 0, medianPassMs = 0, worstPassMs = 0, saveMs = 0, savePassMs = 0;
    double medianInputWaitMs = 0, worstInputWaitMs = 0;
    int keysLost = 0;
    double boxMs = 0; // from F8 posted until the box is asked for (the reference: written)
    int passesOverFrame = 0;
    bool complete = false;
};

// Moves the pointer about inside a widget's area, 60 times a second.
class MovingPointer {
public:
    explicit MovingPointer(std::function<void(QPoint)> move) : m_move(std::move(move))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_step = (m_step + 1) % 200;
            m_move(QPoint(20 + m_step * 3, 20 + (m_step * 7) % 300));
        });
        m_timer.start(16);
    }

private:
    std::function<void(QPoint)> m_move;
    QTimer m_timer;
    int m_step = 0;
};

enum class Start { Unfold, FoldUnfoldAll, Refresh };

// What happens during a listing besides the pointer moving.
enum class F8 { None, Halfway, AtEnd };
struct During {
    // F8 once half the entries are listed, or as the last is shown (the listing's own save is
    // being written then).
    F8 f8 = F8::Halfway;
    bool probe = false; // keys typed meanwhile, timed until delivered
};

// The median of the keys typed while the listing ran, the worst of all, those typed after too.
void takeWaits(Run &r, const std::unique_ptr<bench_support::InputProbe> &probe)
{
    if (!probe) return;
    const size_t duringListing = probe->waits().size();
    // Keys typed just after count too: the listing's own save is written then.
    bench_support::runFor(AfterListingMs);
    probe->stop();
    r.medianInputWaitMs = probe->medianWait(duringListing);
    r.worstInputWaitMs = probe->longestWait();
    r.keysLost = probe->lost();
}

// Keys sent through the X server go to the window that has the focus.
void activate(QWidget *window)
{
    window->activateWindow();
    window->raise();
    bench_support::runUntilIdle([window] { return QApplication::activeWindow() == window; }, 5000);
}

// F8 ends in "Workspace Saved": answered at once; when it shows is when the save answered.
struct AnsweredAtOnce : sys::MessageBox {
    int show(const QString &, int, const QString &) override
    {
        if (asked.isValid()) answeredMs = asked.nsecsElapsed() / 1e6;
        return sys::vbOK;
    }
    QElapsedTimer asked; // from F8
    double answeredMs = -1;
};

Run listOurs(int entries, Start start, During during = {})
{
    QTemporaryDir data;
    AnsweredAtOnce box;
    const sys::ScopedServices answered({&box});
    app::Workspace ws;
    ws.state().DataPath = data.path();
    app::frmMain &main = ws.main();
    main.Load();
    ws.state().Loading = false;
    main.picBack.Move(0, 0, 15000, 12000);
    main.Show();
    containers::Containers &c = ws.containers();
    c.NewGroup(-1);
    const int k = ws.records().ContainerCount - 1;
    c.setBodyGeometry(k, 200, 200, 12000, 9000);
    TestAccess::SetObjectRelativeSize(c, k);
    ws.records().containers.edit(k)->CopyPath = folderOf(entries).path();
    TestAccess::picCopy1_MouseDown(c, k, 1, 0, 1, 1);
    ws.records().containers.edit(k)->RefreshOnExpand = start != Start::Refresh;
    if (start != Start::Refresh) c.chkFold_MouseDown(k, 1, 0, 1, 1);
    ws.state().CurrentContainer = k;
    main.SaveDesktop(true, false);
    bench_support::runFor(50);

    bench_support::LoopWatch watch;
    watch.watchEvent(main.widget(), QEvent::KeyPress);
    MovingPointer pointer(
        [&](QPoint at) { bench_support::postMouse(c.grpBorder[k], QEvent::MouseMove, at); });
    const int before = ws.records().LinkCount;
    std::unique_ptr<bench_support::InputProbe> probe;
    if (during.probe) {
        activate(main.widget()->window());
        probe = std::make_unique<bench_support::InputProbe>();
    }
    QElapsedTimer clock;
    clock.start();
    switch (start) {
    case Start::Unfold:
        bench_support::postClick(c.unfoldButtons()[k], QPoint(8, 8));
        break;
    case Start::FoldUnfoldAll:
        bench_support::postKey(main.widget(), Qt::Key_F2, Qt::ControlModifier);
        break;
    case Start::Refresh:
        QTimer::singleShot(0, [&] { main.mnuRefreshFolder.Click(); });
        break;
    }
    bool saved = during.f8 == F8::None;
    QTimer f8;
    QObject::connect(&f8, &QTimer::timeout, [&] {
        const int listed = ws.records().LinkCount - before;
        const bool time = during.f8 == F8::Halfway
                              ? listed >= entries / 2
                              : listed == entries && !TestAccess::folderListingRunning(c);
        if (saved || !time) return;
        saved = true;
        box.asked.start();
        bench_support::postKey(main.widget(), Qt::Key_F8);
    });
    f8.start(during.f8 == F8::AtEnd ? 1 : 20);
    Run r;
    r.complete = bench_support::runUntilIdle(
        [&] {
            return saved && (during.f8 == F8::None || box.answeredMs >= 0) &&
                   !TestAccess::folderListingRunning(c) && ws.records().LinkCount > before;
        },
        300000);
    r.listingMs = double(clock.elapsed());
    takeWaits(r, probe);
    r.medianPassMs = watch.medianPass();
    r.worstPassMs = watch.longestPass();
    r.passesOverFrame = watch.passesOver(FrameMs);
    r.saveMs = box.answeredMs;
    r.boxMs = box.answeredMs;
    r.savePassMs = watch.watchedEvents().empty() ? 0 : watch.watchedEvents().back();
    r.complete = r.complete && ws.records().LinkCount - before == entries;
    main.NoSave = true;
    main.Unload();
    return r;
}

// The plain-Qt file manager's listing.
class PlainListing : public QObject {
public:
    PlainListing(const QString &folder, const QString &saveTo) : m_folder(folder), m_saveTo(saveTo)
    {
        m_window.resize(1000, 800);
        m_view = new QListView(&m_window);
        m_view->setViewMode(QListView::IconMode);
        m_view->setMovement(QListView::Static);
        m_view->setUniformItemSizes(true);
        m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_view->setGeometry(13, 13, 800, 600);
        m_view->setModel(&m_model);
        m_window.installEventFilter(this);
        m_window.show();
        connect(&m_tick, &QTimer::timeout, this, &PlainListing::tick);
    }
    void start() { m_tick.start(0); }
    bool done() const { return m_done; }
    // From F8 until the listing it saves is written; below 0 before.
    QElapsedTimer asked;
    double answeredMs = -1;
    int listed() const { return int(m_model.rows.size()); }
    QWidget *window() { return &m_window; }
    QWidget *view() { return m_view->viewport(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8) {
            save();
            if (asked.isValid()) answeredMs = asked.nsecsElapsed() / 1e6;
        }
        return false;
    }

private:
    struct Model : QAbstractListModel {
        struct Row {
            QString path, caption;
            int icon;
        };
        std::vector<Row> rows;
        const QList<QIcon> *icons = nullptr;
        int rowCount(const QModelIndex &parent) const override
        {
            return parent.isValid() ? 0 : int(rows.size());
        }
        QVariant data(const QModelIndex &index, int role) const override
        {
            const Row &row = rows[size_t(index.row())];
            if (role == Qt::DisplayRole) return row.caption;
            if (role == Qt::DecorationRole) return (*icons)[row.icon];
            return {};
        }
        void append(std::vector<Row> &batch)
        {
            if (batch.empty()) return;
            beginInsertRows({}, int(rows.size()), int(rows.size() + batch.size()) - 1);
            std::move(batch.begin(), batch.end(), std::back_inserter(rows));
            endInsertRows();
            batch.clear();
        }
    };

    int iconFor(const QFileInfo &info)
    {
        const QString key =
            info.isDir() ? QStringLiteral("folder") : m_mimes.mimeTypeForFile(info).iconName();
        const auto hit = m_iconIndex.constFind(key);
        if (hit != m_iconIndex.constEnd()) return *hit;
        const QIcon fallback = QFileIconProvider().icon(
            info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
        m_icons.append(QIcon(QIcon::fromTheme(key, fallback).pixmap(16, 16)));
        m_iconIndex.insert(key, int(m_icons.size() - 1));
        return int(m_icons.size() - 1);
    }

    // One batch of 8 ms: the folder read, then sorted as the program sorts it, then listed.
    void tick()
    {
        QElapsedTimer clock;
        clock.start();
        const auto sliceOver = [&] { return clock.elapsed() >= 8; };
        if (!m_read) {
            if (!m_iterator)
                m_iterator = std::make_unique<QDirIterator>(
                    m_folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            while (m_iterator->hasNext()) {
                const QFileInfo info = m_iterator->nextFileInfo();
                (info.isDir() ? m_folders : m_files).append(info);
                if ((m_files.size() + m_folders.size()) % 64 == 0 && sliceOver()) return;
            }
            const auto byName = [](const QFileInfo &a, const QFileInfo &b) {
                return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
            };
            std::sort(m_files.begin(), m_files.end(), byName);
            std::sort(m_folders.begin(), m_folders.end(), byName);
            m_entries = m_files + m_folders;
            m_model.icons = &m_icons;
            m_read = true;
            return;
        }
        std::vector<Model::Row> batch;
        while (m_next < m_entries.size()) {
            const QFileInfo &info = m_entries[m_next++];
            batch.push_back({info.filePath(),
                             info.isDir() ? info.fileName() : info.completeBaseName(),
                             iconFor(info)});
            if (batch.size() % 32 == 0 && sliceOver()) break;
        }
        m_model.append(batch);
        if (m_next < m_entries.size()) return;
        m_tick.stop();
        m_view->selectAll();
        save();
        m_done = true;
    }

    void save()
    {
        QByteArray bytes;
        for (const Model::Row &row : m_model.rows)
            bytes += "[Link]\r\n" + row.path.toUtf8() + "\r\n" + row.caption.toUtf8() + "\r\n";
        QSaveFile f(m_saveTo);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
            f.commit();
        }
    }

    QString m_folder, m_saveTo;
    QWidget m_window;
    QListView *m_view;
    Model m_model;
    QTimer m_tick;
    std::unique_ptr<QDirIterator> m_iterator;
    QList<QFileInfo> m_files, m_folders, m_entries;
    qsizetype m_next = 0;
    bool m_read = false, m_done = false;
    QMimeDatabase m_mimes;
    QList<QIcon> m_icons;
    QHash<QString, int> m_iconIndex;
};

Run listPlain(int entries, During during = {})
{
    QTemporaryDir data;
    PlainListing plain(folderOf(entries).path(), data.filePath(QStringLiteral("listing.con")));
    bench_support::runFor(50);
    bench_support::LoopWatch watch;
    watch.watchEvent(plain.window(), QEvent::KeyPress);
    MovingPointer pointer([&](QPoint at) {
        QCoreApplication::postEvent(plain.view(),
                                    new QMouseEvent(QEvent::MouseMove, QPointF(at), QPointF(at),
                                                    QPointF(plain.view()->mapToGlobal(at)),
                                                    Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    });
    std::unique_ptr<bench_support::InputProbe> probe;
    if (during.probe) {
        activate(plain.window());
        probe = std::make_unique<bench_support::InputProbe>();
    }
    QElapsedTimer clock;
    clock.start();
    plain.start();
    bool saved = during.f8 == F8::None;
    QTimer f8;
    QObject::connect(&f8, &QTimer::timeout, [&] {
        const bool time = during.f8 == F8::Halfway ? plain.listed() >= entries / 2 : plain.done();
        if (saved || !time) return;
        saved = true;
        plain.asked.start();
        bench_support::postKey(plain.window(), Qt::Key_F8);
    });
    f8.start(during.f8 == F8::AtEnd ? 1 : 20);
    Run r;
    r.complete = bench_support::runUntilIdle([&] { return saved && plain.done(); }, 300000);
    r.listingMs = double(clock.elapsed());
    takeWaits(r, probe);
    r.medianPassMs = watch.medianPass();
    r.worstPassMs = watch.longestPass();
    r.passesOverFrame = watch.passesOver(FrameMs);
    // Written in the key's own pass: answered as it ends.
    r.saveMs = watch.watchedEvents().empty() ? 0 : watch.watchedEvents().back();
    r.savePassMs = r.saveMs;
    r.boxMs = plain.answeredMs;
    r.complete = r.complete && plain.listed() == entries;
    return r;
}

const char *startName(Start start)
{
    switch (start) {
    case Start::Unfold:
        return "unfold";
    case Start::FoldUnfoldAll:
        return "Ctrl+F2";
    case Start::Refresh:
        return "refresh";
    }
    return "";
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Each iteration is one whole listing; the figures are over the iterations.
void report(benchmark::State &state, const std::vector<Run> &runs, bool oursSide)
{
    std::vector<double> listing, medianPass, worstPass, save, savePass;
    int over = 0;
    for (const Run &r : runs) {
        listing.push_back(r.listingMs);
        medianPass.push_back(r.medianPassMs);
        worstPass.push_back(r.worstPassMs);
        save.push_back(r.saveMs);
        savePass.push_back(r.savePassMs);
        over += r.passesOverFrame;
        if (!r.complete) state.SkipWithError("the listing did not complete");
    }
    bench_support::figure(state, "listing", median(listing), worst(listing));
    bench_support::figure(state, "pass", median(medianPass), worst(worstPass));
    bench_support::figure(state, "save", median(save), worst(save));
    bench_support::figure(state, "save_pass", median(savePass), worst(savePass));
    state.counters["passes_over_frame"] = over;
    if (oursSide) {
        bench_support::target(state, "listing", 1.5);
        // Against a frame, not the reference: its passes take next to nothing, so a ratio
        // of them says nothing.
        bench_support::target(state, "pass", 0, FrameMs);
        bench_support::target(state, "save", 5.0, SaveLimitMs);
    }
}

std::string comparison(int entries, Start start)
{
    return "folder listing, " + std::to_string(entries) + " entries, started by " +
           startName(start);
}

// The two sides take turns, ours first; the reference's runs are reported by BM_PlainListing.
std::map<std::pair<int, int>, std::vector<Run>> &plainRuns()
{
    static std::map<std::pair<int, int>, std::vector<Run>> runs;
    return runs;
}

void BM_Listing(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const auto start = static_cast<Start>(state.range(1));
    folderOf(entries);
    std::vector<Run> runs;
    std::vector<Run> &plain = plainRuns()[{entries, int(start)}];
    for (auto _ : state) {
        runs.push_back(listOurs(entries, start));
        plain.push_back(listPlain(entries));
    }
    bench_support::ours(state, comparison(entries, start));
    report(state, runs, true);
}

void BM_PlainListing(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const auto start = static_cast<Start>(state.range(1));
    for (auto _ : state) {
    }
    bench_support::reference(state, comparison(entries, start));
    report(state, plainRuns()[{entries, int(start)}], false);
}

void listingArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"entries", "start"});
    for (int entries : {5000, 20000})
        for (int start : {0, 1, 2})
            b->Args({entries, start});
    // Three listings a row also in the short run: the first of a process is slower (its memory
    // and icons are new), and the median then lies past it.
    b->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Listing)->Apply(listingArgs);
BENCHMARK(BM_PlainListing)->Apply(listingArgs)->Iterations(1);

// Keys typed during a listing: how long each waited (the median of the runs' medians, the worst
// of all), and with F8, how long until its box.
void reportKeys(benchmark::State &state, const std::vector<Run> &runs, F8 f8, bool oursSide)
{
    std::vector<double> listing, medianWait, worstWait, box;
    int lost = 0;
    for (const Run &r : runs) {
        lost += r.keysLost;
        listing.push_back(r.listingMs);
        medianWait.push_back(r.medianInputWaitMs);
        worstWait.push_back(r.worstInputWaitMs);
        box.push_back(r.boxMs);
        if (!r.complete) state.SkipWithError("the listing did not complete");
    }
    bench_support::figure(state, "listing", median(listing), worst(listing));
    bench_support::figure(state, "input_wait", median(medianWait), worst(worstWait));
    if (f8 != F8::None) bench_support::figure(state, "box", median(box), worst(box));
    // Through the X server, keys that went to no window of the run: its waits are not to be
    // trusted then.
    state.counters["keys_lost"] = lost;
    if (!oursSide) return;
    // A key waits at most twice as long as the reference lets it (its "max rt" in the table).
    bench_support::target(state, "input_wait", 2.0);
    if (f8 != F8::None) bench_support::target(state, "box", 0, SaveLimitMs);
}

std::string keysComparison(int entries, F8 f8)
{
    const char *key = f8 == F8::Halfway ? ", F8 halfway" : f8 == F8::AtEnd ? ", F8 at end" : "";
    return "keys over a listing of " + std::to_string(entries) + key;
}

std::map<std::pair<int, int>, std::vector<Run>> &plainKeysRuns()
{
    static std::map<std::pair<int, int>, std::vector<Run>> runs;
    return runs;
}

void BM_KeysDuringListing(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const During during{.f8 = static_cast<F8>(state.range(1)), .probe = true};
    folderOf(entries);
    std::vector<Run> runs;
    std::vector<Run> &plain = plainKeysRuns()[{entries, int(state.range(1))}];
    for (auto _ : state) {
        runs.push_back(listOurs(entries, Start::Unfold, during));
        plain.push_back(listPlain(entries, during));
    }
    bench_support::ours(state, keysComparison(entries, during.f8));
    reportKeys(state, runs, during.f8, true);
}

void BM_PlainKeysDuringListing(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const auto f8 = static_cast<F8>(state.range(1));
    for (auto _ : state) {
    }
    bench_support::reference(state, keysComparison(entries, f8));
    reportKeys(state, plainKeysRuns()[{entries, int(state.range(1))}], f8, false);
}

// 5,000 entries typed over; 20,000 with F8 halfway, and as the listing ends.
void keysArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"entries", "f8"});
    b->Args({5000, int(F8::None)});
    b->Args({20000, int(F8::Halfway)});
    b->Args({20000, int(F8::AtEnd)});
    b->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_KeysDuringListing)->Apply(keysArgs);
BENCHMARK(BM_PlainKeysDuringListing)->Apply(keysArgs)->Iterations(1);

} // namespace
