// 5,000 shortcuts in 200 containers: loading the data folder and showing the workspace, against
// the same widgets made with plain Qt calls (a label and an icon per shortcut, the icon looked up
// per file type). The targets are real files of a few kinds, folders, web addresses and command
// lines. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Twips.h"
#include "shortcuts/Shortcuts.h"
#include "storage/DataFolder.h"
#include "ui/ShellIcon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "support/NullStore.h"
#include "support/Sides.h"

#include <memory>

namespace {

constexpr int ContainerCount = 200;
constexpr int PerContainer = 25;

// The target of shortcut k of container i: files of five kinds, a folder, a web address or a
// command line.
storage::LinkRecord shortcut(const QString &files, int i, int k)
{
    static const char *const kinds[] = {".txt", ".pdf", ".png", ".html", ".odt"};
    storage::LinkRecord l;
    l.size = 10;
    l.left = 400;
    l.top = 60 + 110 * k;
    l.color = -1;
    switch (k % 8) {
    case 5:
        l.linkType = 1;
        l.path = QStringLiteral("https://example.org/%1/%2").arg(i).arg(k);
        l.label = l.path;
        break;
    case 6:
        l.linkType = 2;
        l.path = QDir(files).filePath(QStringLiteral("folder %1").arg(i % 10));
        l.label = QStringLiteral("Folder %1").arg(i % 10);
        break;
    case 7:
        l.linkType = 2;
        l.path = files;
        l.command = 1;
        l.param = QStringLiteral("ls -l | wc -l");
        l.label = QStringLiteral("Count");
        break;
    default:
        l.linkType = 2;
        l.path =
            QDir(files).filePath(QStringLiteral("file %1-%2%3").arg(i).arg(k).arg(kinds[k % 5]));
        l.label = QFileInfo(l.path).fileName();
        break;
    }
    return l;
}

// The data folder and the files the shortcuts name.
struct DataFolder {
    DataFolder()
    {
        const QString files = targets.path();
        for (int f = 0; f < 10; ++f)
            QDir(files).mkpath(QStringLiteral("folder %1").arg(f));
        storage::SettingsData settings;
        settings.windowState = 0;
        settings.x = 0;
        settings.y = -100;
        settings.w = 19200;
        settings.h = 14400;
        QList<storage::ContainerFileData> containers;
        for (int i = 0; i < ContainerCount; ++i) {
            storage::ContainerFileData c;
            c.name = QStringLiteral("Container %1").arg(i);
            c.backColor = 0x290700;
            c.foreColor = 0xFFFFFF;
            c.left = 300 + 3200 * (i % 6);
            c.top = 400 + 3100 * (i / 6);
            c.width = 3000;
            c.height = 2900;
            for (int k = 0; k < PerContainer; ++k) {
                const storage::LinkRecord l = shortcut(files, i, k);
                if (l.linkType == 2 && l.command == 0 &&
                    !l.path.contains(QStringLiteral("folder"))) {
                    QFile f(l.path);
                    if (f.open(QIODevice::WriteOnly)) f.write("x");
                }
                c.links.append(l);
            }
            containers.append(c);
        }
        storage::DataFolder(data.path())
            .saveDesktop(storage::SaveMode::Final, settings, containers);
    }
    QTemporaryDir data, targets;
};

DataFolder &dataFolder()
{
    static DataFolder d;
    return d;
}

// Each load sees target files it has not seen before, as a program that starts does.
void BM_LoadAndShow5000(benchmark::State &state)
{
    int shortcuts = 0, widgets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const DataFolder d;
        auto ws = std::make_unique<app::Workspace>();
        bench_support::NullStore store;
        ws->setStore(store);
        ws->state().DataPath = d.data.path();
        state.ResumeTiming();
        ws->main().Load();
        ws->main().LoadSettings();
        QCoreApplication::processEvents(); // the first paint
        state.PauseTiming();
        shortcuts = ws->records().LinkCount;
        widgets = int(QApplication::allWidgets().size());
        ws->main().NoSave = true;
        ws->main().Unload();
        ws.reset();
        state.ResumeTiming();
    }
    if (shortcuts != ContainerCount * PerContainer) state.SkipWithError("shortcuts missing");
    state.counters["shortcuts"] = shortcuts;
    state.counters["iconKinds"] = MainModule::shellIconTypesLookedUp();
    state.counters["widgets"] = widgets;
    state.SetItemsProcessed(state.iterations() * ContainerCount * PerContainer);
    bench_support::ours(state, "loading and showing 5,000 shortcuts");
    bench_support::target(state, "time_ms", 1.5);
}
BENCHMARK(BM_LoadAndShow5000)->Unit(benchmark::kMillisecond);

// The same widgets with plain Qt calls: the container frames as the containers benchmark makes
// them, and per shortcut a label and an icon box whose icon comes from a cache by file type.
QWidget *box(QWidget *parent, const QRect &r, const QColor &back, bool shown)
{
    auto *w = new QWidget(parent);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->setGeometry(r);
    w->setVisible(shown);
    return w;
}

QPixmap iconFor(const QString &path, QHash<QString, QPixmap> &cache)
{
    static QMimeDatabase mimes;
    const QFileInfo info(path);
    const QString kind = info.exists() ? mimes.mimeTypeForFile(info).name() : QString();
    auto it = cache.constFind(kind);
    if (it != cache.constEnd()) return *it;
    QIcon icon = QIcon::fromTheme(mimes.mimeTypeForName(kind).iconName());
    if (icon.isNull()) icon = QFileIconProvider().icon(info);
    return *cache.insert(kind, icon.pixmap(16, 16));
}

void plainWorkspace(QWidget *surface, const QString &files, QHash<QString, QPixmap> &cache)
{
    const QColor inner(0x00, 0x07, 0x29), rim(0x28, 0x2F, 0x51), white(Qt::white);
    const QCursor pointer(Qt::PointingHandCursor);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(10);
    QFont title(QStringLiteral("Verdana"));
    title.setPointSizeF(8.25);
    for (int i = 0; i < ContainerCount; ++i) {
        QWidget *group =
            box(surface, QRect(20 + 213 * (i % 6), 27 + 207 * (i / 6), 200, 193), rim, true);
        QWidget *border = box(group, QRect(2, 2, 198, 191), inner, true);
        auto *note = new QPlainTextEdit(border);
        note->setGeometry(5, 23, 187, 160);
        note->hide();
        for (int b = 0; b < 7; ++b)
            box(border, QRect(2 + 24 * b, 2, 17, 17), inner, b % 2 == 0)->setCursor(pointer);
        auto *name = new QLabel(QStringLiteral("Container %1").arg(i), border);
        name->setTextFormat(Qt::PlainText);
        name->setFont(title);
        name->setGeometry(40, 3, 108, 13);
        for (int k = 0; k < PerContainer; ++k) {
            const storage::LinkRecord l = shortcut(files, i, k);
            auto *label = new QLabel(l.label, border);
            label->setTextFormat(Qt::PlainText);
            label->setFont(font);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, white);
            label->setPalette(p);
            label->setCursor(pointer);
            label->move(27, 4 + 7 * k);
            label->adjustSize();
            auto *icon = new QLabel(border);
            icon->setGeometry(8, 4 + 7 * k, 16, 16);
            icon->setAutoFillBackground(true);
            icon->setPalette(border->palette());
            const QString target = l.linkType == 1 ? QStringLiteral("page.html")
                                   : l.command     ? QStringLiteral("/usr/bin/sh")
                                                   : l.path;
            icon->setPixmap(iconFor(target, cache));
            icon->lower();
            label->show();
            icon->show();
        }
    }
}

void BM_PlainQt5000(benchmark::State &state)
{
    DataFolder &d = dataFolder();
    QHash<QString, QPixmap> cache;
    int widgets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<QWidget>();
        window->resize(1280, 960);
        auto *surface = new QWidget(window.get());
        surface->resize(1280, 960);
        state.ResumeTiming();
        plainWorkspace(surface, d.targets.path(), cache);
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        widgets = int(QApplication::allWidgets().size());
        window.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets;
    state.SetItemsProcessed(state.iterations() * ContainerCount * PerContainer);
    bench_support::reference(state, "loading and showing 5,000 shortcuts");
}
BENCHMARK(BM_PlainQt5000)->Unit(benchmark::kMillisecond);

// The recovery save of a loaded workspace of 5,000 shortcuts after one container was folded, and
// with nothing changed since the last save; written to its data folder, or handed to a store that
// drops it, which leaves what the save gathers from the subsystems. No reference: this is the
// program against its earlier self.
struct LoadedWorkspace {
    explicit LoadedWorkspace(bool toDisk)
    {
        if (!toDisk) ws.setStore(store);
        ws.state().DataPath = d.data.path();
        ws.main().Load();
        ws.main().LoadSettings();
        QCoreApplication::processEvents();
        ws.main().SaveDesktop(true, false);
    }
    ~LoadedWorkspace()
    {
        ws.main().NoSave = true;
        ws.main().Unload();
    }
    const DataFolder d;
    bench_support::NullStore store;
    app::Workspace ws;
};

template <bool ToDisk> void BM_SaveAfterAFold5000(benchmark::State &state)
{
    LoadedWorkspace w(ToDisk);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.ws.containers().chkFold_MouseDown(i++ % ContainerCount, 1, 0, 0, 0);
        state.ResumeTiming();
        w.ws.main().SaveDesktop(true, false);
    }
}
BENCHMARK(BM_SaveAfterAFold5000<true>)
    ->Name("BM_SaveAfterAFold5000/disk")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);
BENCHMARK(BM_SaveAfterAFold5000<false>)
    ->Name("BM_SaveAfterAFold5000/gathered")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);

template <bool ToDisk> void BM_SaveNothingChanged5000(benchmark::State &state)
{
    LoadedWorkspace w(ToDisk);
    for (auto _ : state)
        w.ws.main().SaveDesktop(true, false);
}
BENCHMARK(BM_SaveNothingChanged5000<true>)
    ->Name("BM_SaveNothingChanged5000/disk")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);
BENCHMARK(BM_SaveNothingChanged5000<false>)
    ->Name("BM_SaveNothingChanged5000/gathered")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);

} // namespace
