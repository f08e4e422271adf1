// Start-up of a workspace holding 10,000 reminders, every one of them due, next to the same
// start-up with 10,000 pictures in their place, in the same run. An iteration loads the data
// folder into a fresh workspace as the program's start does (LoadSettings), paints the window
// and runs the first tick of the due check. Reported for each: the median and the worst
// iteration; for the reminders also their median and worst over the pictures' (the aim: at
// most 2). Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "items/Reminders.h"
#include "storage/SettingsFile.h"

#include "support/NullStore.h"
#include "support/Sides.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int Items = qEnvironmentVariableIntValue("BENCH_ITEMS") > 0
                      ? qEnvironmentVariableIntValue("BENCH_ITEMS")
                      : 10000;
constexpr int Iterations = 5;

// The settings file of a workspace holding Items reminders or pictures of one small image,
// spread over the surface.
QByteArray settingsFile(bool reminders, const QString &image)
{
    storage::SettingsData s;
    s.windowState = 0;
    s.x = 0;
    s.y = 0;
    s.w = 15000;
    s.h = 12000;
    for (int i = 0; i < Items; ++i) {
        const double left = (i % 100) * 140, top = 400 + (i / 100) * 110;
        if (reminders) {
            storage::ReminderRecord r;
            r.left = left;
            r.top = top;
            r.date = QStringLiteral("Jan-5-2010");
            r.time = QStringLiteral("09:30 AM");
            r.text = QStringLiteral("Reminder %1").arg(i);
            r.imagePath = image;
            s.reminders.append(r);
        } else {
            storage::PictureRecord p;
            p.left = left;
            p.top = top;
            p.width = 1440;
            p.height = 1320;
            p.path = image;
            s.pictures.append(p);
        }
    }
    return storage::writeSettingsFile(s);
}

struct Times {
    double median = 0, worst = 0;
};
Times g_pictures;

void startUp(benchmark::State &state, bool reminders)
{
    QTemporaryDir folder;
    QImage alarm(80, 72, QImage::Format_ARGB32);
    alarm.fill(Qt::yellow);
    const QString image = folder.filePath(QStringLiteral("alarmclock.png"));
    alarm.save(image, "PNG");
    const QString data = folder.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    QFile settings(QDir(data).filePath(QStringLiteral("Quillfern.ini")));
    if (!settings.open(QIODevice::WriteOnly)) state.SkipWithError("no data folder");
    settings.write(settingsFile(reminders, image));
    settings.close();

    std::vector<double> ms;
    for (auto _ : state) {
        bench_support::NullStore store;
        app::Workspace ws;
        ws.setStore(store);
        ws.state().DataPath = data;
        app::frmMain &main = ws.main();
        main.Load();
        QElapsedTimer t;
        t.start();
        main.LoadSettings();
        QCoreApplication::processEvents();
        ws.reminders().CheckReminders();
        QCoreApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (ws.records().PictureCount != Items) state.SkipWithError("not every item loaded");
        main.NoSave = true;
        main.Unload();
    }
    std::sort(ms.begin(), ms.end());
    const Times times{ms[ms.size() / 2], ms.back()};
    state.counters["median_ms"] = times.median;
    state.counters["worst_ms"] = times.worst;
    // One row of scripts/bench's table: the pictures are the reminders' reference.
    const std::string comparison = "start-up, 10,000 reminders against pictures";
    if (reminders) {
        bench_support::ours(state, comparison);
        bench_support::target(state, "time_ms", 2);
    } else {
        bench_support::reference(state, comparison);
    }
    bench_support::figure(state, "time_ms", times.median, times.worst);
    if (!reminders) {
        g_pictures = times;
    } else if (g_pictures.median > 0) {
        state.counters["median_over_pictures"] = times.median / g_pictures.median;
        state.counters["worst_over_pictures"] = times.worst / g_pictures.worst;
    }
}

void BM_StartWith10000Pictures(benchmark::State &state)
{
    startUp(state, false);
}
BENCHMARK(BM_StartWith10000Pictures)->Unit(benchmark::kMillisecond)->Iterations(Iterations);

void BM_StartWith10000DueReminders(benchmark::State &state)
{
    startUp(state, true);
}
BENCHMARK(BM_StartWith10000DueReminders)->Unit(benchmark::kMillisecond)->Iterations(Iterations);

} // namespace
