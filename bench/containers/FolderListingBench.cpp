// Listing a folder of 5,000 entries into a folder-link container, a batch per timer tick, next
// to plain Qt doing the same work with the same batching in the same run. Each reports the whole
// listing's time and its longest frame: a tick together with the repaint that follows it (the
// longest the window is held), besides the longest tick and the longest repaint alone. Runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/core/ShownBatchPacing.h"
#include "shortcuts/Shortcuts.h"
#include "shortcuts/core/StackLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileIconProvider>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include "support/ShownWorkspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int EntryCount = 5000;
// The time slice of one batch, as the program's listing uses.
constexpr qint64 BatchMs = 8;
constexpr double TwipsPerPixel = 15; // as the window benchmarks set

using Workspace = bench_support::ShownWorkspace;

// 4,900 files of mixed kinds and 100 sub-folders.
void fillFolder(const QString &path)
{
    const QDir dir(path);
    const char *extensions[] = {".txt", ".exe", ".pdf", ".png", ".url"};
    for (int i = 0; i < EntryCount - 100; ++i) {
        QFile f(dir.filePath(QStringLiteral("file %1%2").arg(i).arg(extensions[i % 5])));
        if (!f.open(QIODevice::WriteOnly)) return;
    }
    for (int i = 0; i < 100; ++i)
        dir.mkdir(QStringLiteral("folder %1").arg(i));
}

struct Frames {
    double longestTickMs = 0, longestPaintMs = 0, longestFrameMs = 0;
    qint64 ticks = 0;
};

// Runs ticks until one says the work is done, each followed by what the event loop does after
// it (the repaint it caused).
void driveTicks(const std::function<bool()> &tick, Frames &f)
{
    QElapsedTimer clock;
    bool done = false;
    while (!done) {
        clock.start();
        done = tick();
        const double tickMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        QCoreApplication::processEvents();
        const double paintMs = clock.nsecsElapsed() / 1e6;
        f.longestTickMs = std::max(f.longestTickMs, tickMs);
        f.longestPaintMs = std::max(f.longestPaintMs, paintMs);
        f.longestFrameMs = std::max(f.longestFrameMs, tickMs + paintMs);
        ++f.ticks;
    }
}

void report(benchmark::State &state, const Frames &f)
{
    state.counters["longest_frame_ms"] = f.longestFrameMs;
    state.counters["longest_tick_ms"] = f.longestTickMs;
    state.counters["longest_repaint_ms"] = f.longestPaintMs;
    state.counters["ticks"] =
        benchmark::Counter(double(f.ticks), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * EntryCount);
}

void BM_ListFolder5000(benchmark::State &state)
{
    QTemporaryDir data, folder;
    fillFolder(folder.path());
    Frames frames;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Workspace>(data.path());
        containers::Containers &c = w->ws.containers();
        c.NewGroup(-1);
        const int k = w->state.ContainerCount - 1;
        c.Group[k].Move(200, 200, 12000, 9000);
        c.SetObjectRelativeSize(k);
        c.ContainerList[k].CopyPath = folder.path();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        // The ticks are driven here; the first is the refresh itself.
        bool started = false;
        driveTicks(
            [&] {
                if (!started) {
                    started = true;
                    c.RefreshFolderLink(k);
                    c.TimerFolderListing.setEnabled(false);
                } else {
                    c.TimerFolderListing_Timer();
                }
                return !c.folderListingRunning();
            },
            frames);

        state.PauseTiming();
        if (w->state.LinkCount != EntryCount) state.SkipWithError("not every entry was listed");
        w.reset();
        state.ResumeTiming();
    }
    report(state, frames);
}
BENCHMARK(BM_ListFolder5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same listing with plain Qt: a window of the same size with a framed container, an icon
// label and a text label per entry, the icon looked up once per kind of file. The folder is read,
// the labels made hidden, then put where the program stacks them, selected and shown, each step
// cut into batches
// of the same time slice and the showing paced as the program paces it.
class PlainListing {
public:
    explicit PlainListing(const QString &folder) : m_folder(folder)
    {
        m_window.resize(1000, 800);
        auto *frame = new QFrame(&m_window);
        frame->setFrameStyle(QFrame::Box);
        frame->setGeometry(13, 13, 800, 600);
        m_inner = new QWidget(frame);
        m_inner->setGeometry(2, 2, 796, 596);
        QPalette p = m_inner->palette();
        p.setColor(QPalette::Window, QColor(0x00, 0x07, 0x29));
        m_inner->setPalette(p);
        m_inner->setAutoFillBackground(true);
        m_window.show();
    }

    // One batch; true once the listing is done.
    bool tick()
    {
        QElapsedTimer clock;
        clock.start();
        const auto sliceOver = [&] { return clock.elapsed() >= BatchMs; };
        if (!m_read) {
            if (!m_iterator)
                m_iterator = std::make_unique<QDirIterator>(
                    m_folder,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            while (m_iterator->hasNext()) {
                const QFileInfo info = m_iterator->nextFileInfo();
                (info.isDir() ? m_folders : m_files).append(info.filePath());
                if (m_files.size() % 64 == 0 && sliceOver()) return false;
            }
            m_read = true;
            m_entries = m_files + m_folders;
            return false;
        }
        while (m_made < m_entries.size()) {
            makeEntry(m_entries[m_made++]);
            if (sliceOver()) return false;
        }
        if (m_places.isEmpty() && !m_items.isEmpty()) computePlaces();
        // Shown as many at a time as the pacing says fit a frame with their repaint.
        if (m_sinceLastShow.isValid())
            m_pacing.frameTook(m_lastShowMs + m_sinceLastShow.nsecsElapsed() / 1e6);
        for (int shown = 0; m_shown < m_items.size() && shown < m_pacing.count(); ++shown) {
            showEntry(m_shown++);
            if (sliceOver()) break;
        }
        m_lastShowMs = clock.nsecsElapsed() / 1e6;
        m_sinceLastShow.start();
        return m_shown >= m_items.size();
    }

private:
    struct Item {
        QLabel *icon, *text;
    };

    QPixmap iconFor(const QFileInfo &info)
    {
        const QString key =
            info.isDir() ? QStringLiteral("folder") : m_mimes.mimeTypeForFile(info).iconName();
        const auto hit = m_icons.constFind(key);
        if (hit != m_icons.constEnd()) return *hit;
        const QIcon fallback = QFileIconProvider().icon(
            info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
        const QPixmap pixmap = QIcon::fromTheme(key, fallback).pixmap(16, 16);
        m_icons.insert(key, pixmap);
        return pixmap;
    }

    void makeEntry(const QString &path)
    {
        const QFileInfo info(path);
        Item item;
        item.icon = new QLabel(m_inner);
        item.icon->hide();
        item.icon->setPixmap(iconFor(info));
        item.icon->resize(16, 16);
        item.text = new QLabel(info.isDir() ? info.fileName() : info.completeBaseName(), m_inner);
        item.text->hide();
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(10);
        item.text->setFont(font);
        item.text->adjustSize();
        m_widest = std::max(m_widest, item.text->width());
        m_items.append(item);
    }

    // Where the program stacks them, in twips: the first where it was made, the others in
    // columns below it as wide as the widest label and 500 more.
    void computePlaces()
    {
        const auto twips = [](int pixels) { return double(pixels) * TwipsPerPixel; };
        const auto itemOf = [&](const Item &item) {
            return shortcuts::StackedItem{twips(item.text->height()), twips(16)};
        };
        shortcuts::StackFrame frame;
        frame.anchorLeft = 600;
        frame.anchorTop = 400;
        frame.anchor = itemOf(m_items.front());
        frame.containerWidth = twips(m_inner->width());
        frame.containerHeight = twips(m_inner->height());
        frame.columnStep = twips(m_widest) + 500;
        QList<shortcuts::StackedItem> stacked;
        for (qsizetype n = 1; n < m_items.size(); ++n)
            stacked.append(itemOf(m_items[n]));
        m_places = shortcuts::stackLayout(frame, stacked);
        m_places.prepend(QPointF(frame.anchorLeft, frame.anchorTop));
    }

    // Laid out, selected (drawn in the inverted colours) and shown.
    void showEntry(qsizetype n)
    {
        const Item &item = m_items[n];
        const QPoint at = (m_places[n] / TwipsPerPixel).toPoint();
        item.text->move(at);
        item.icon->move(at.x() - 16 - 4, at.y() + item.text->height() / 2 - 8);
        QPalette p = item.text->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, QColor(0x00, 0x07, 0x29));
        item.text->setPalette(p);
        item.text->setAutoFillBackground(true);
        item.icon->show();
        item.text->show();
    }

    QString m_folder;
    QWidget m_window;
    QWidget *m_inner = nullptr;
    std::unique_ptr<QDirIterator> m_iterator;
    bool m_read = false;
    QStringList m_files, m_folders, m_entries;
    QList<Item> m_items;
    QList<QPointF> m_places;
    qsizetype m_made = 0, m_shown = 0;
    int m_widest = 0;
    containers::ShownBatchPacing m_pacing;
    QElapsedTimer m_sinceLastShow;
    double m_lastShowMs = 0;
    QMimeDatabase m_mimes;
    QHash<QString, QPixmap> m_icons;
};

void BM_PlainQtListFolder5000(benchmark::State &state)
{
    QTemporaryDir folder;
    fillFolder(folder.path());
    Frames frames;
    for (auto _ : state) {
        state.PauseTiming();
        auto plain = std::make_unique<PlainListing>(folder.path());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        driveTicks([&] { return plain->tick(); }, frames);
        state.PauseTiming();
        plain.reset();
        state.ResumeTiming();
    }
    report(state, frames);
}
BENCHMARK(BM_PlainQtListFolder5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
