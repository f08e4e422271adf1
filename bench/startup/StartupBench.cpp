// Start-up of the whole program against two plain-Qt twins, each run in a process of its own.
//
// How to run (a Release build without sanitizers gives the figures that count; scripts/bench
// runs it with the other benchmarks):
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target startup_bench
//   build/release/bench/bin/startup_bench [--shortcuts 5000,20000] [--containers 2000]
//                                         [--memory 5000,20000,50000] [--runs 5]
//                                         [--benchmark_out=results.json]
// Qt's offscreen platform is used unless QT_QPA_PLATFORM says otherwise; on an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb <the command above>
//
// For each count of shortcuts it writes the stress workspace into a temporary data folder
// (containers of 25 shortcuts with notes, 50 shortcuts, 50 pictures and 20 reminders on the
// workspace, 20 feed containers of 200 headlines served from a local HTTP server), and for
// each count of containers the same with 2 shortcuts a container; then it starts this same
// binary once per run and side, the sides taking turns at going first: "--child program DATA"
// runs the program's start path (app::Workspace loading the folder, as main does), "--child
// twin DATA" a plain-Qt program that reads the same files and creates one widget per item,
// "--child mvtwin DATA" one that shows each container's shortcuts in a list view over a model,
// as a file manager shows a folder. For memory at scale, workspaces of shortcuts only (no
// feeds, pictures or reminders) in 200 containers are started by the program and the
// model/view twins alone, the one above and one over a QStandardItemModel per container
// ("--child itemtwin DATA"). Each child measures from its main to the first paint of
// its window, and on to idle (every feed in, the event loop with nothing left to do), and its
// peak resident memory (VmHWM) there. The table gives the medians and worst runs of each side,
// and the ratios program / twin of the medians and of the worst runs.
//
// With STARTUP_SOAK_ROUNDS=N in the environment, the program's runs go on after their start for N
// rounds of refreshing every feed (F11) and saving (F8), each to its end, and print the resident
// memory before the first round, after the last and its growth over the last fifth of them:
//   STARTUP_SOAK_ROUNDS=200 startup_bench --shortcuts 5000 --containers 0 --no-idle --runs 1
#include "FeedServer.h"
#include "ModelViewTwin.h"
#include "PlainTwin.h"
#include "ProgramStart.h"
#include "StartupFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct Run {
    double firstPaintMs = 0, idleMs = 0, peakMiB = 0;
    int widgets = 0, headlines = 0, served = 0;
    double wakeupsShown = -1, wakeupsHidden = -1; // a second, when idling was asked for
    int idlePaints = 0;                           // paint events meanwhile, shown
};

struct Sides {
    QList<Run> program, twin, mvtwin, itemtwin;
    QList<Run> &of(const QString &side)
    {
        return side == QLatin1String("program")    ? program
               : side == QLatin1String("twin")     ? twin
               : side == QLatin1String("itemtwin") ? itemtwin
                                                   : mvtwin;
    }
};

// One workload: shortcuts in containers of perContainer; with idleMs, each side idles that long
// shown and hidden after its start, and its wake-ups are counted.
struct Workload {
    int shortcuts;
    int perContainer;
    QStringList sides;
    int idleMs = 0;
    bool shortcutsOnly = false; // no feeds, pictures or reminders
    QString name() const
    {
        if (shortcutsOnly)
            return QStringLiteral("%1 shortcuts only in %2 containers")
                .arg(shortcuts)
                .arg(shortcuts / perContainer);
        if (idleMs > 0) return QStringLiteral("idle after %1 shortcuts").arg(shortcuts);
        return perContainer == 25 ? QStringLiteral("%1 shortcuts").arg(shortcuts)
                                  : QStringLiteral("%1 containers").arg(shortcuts / perContainer);
    }
};

constexpr int ChildTimeoutMs = 400000;

std::optional<Run> parseResult(const QByteArray &out)
{
    static const QRegularExpression line(
        QStringLiteral("RESULT first_paint_ms=(\\d+) idle_ms=(\\d+) peak_kib=(\\d+) widgets=(\\d+) "
                       "headlines=(-?\\d+) wakeups_shown=(-?[\\d.]+) wakeups_hidden=(-?[\\d.]+) "
                       "idle_paints=(\\d+)"));
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(out));
    if (!m.hasMatch()) return std::nullopt;
    Run r;
    r.firstPaintMs = m.captured(1).toDouble();
    r.idleMs = m.captured(2).toDouble();
    r.peakMiB = m.captured(3).toDouble() / 1024;
    r.widgets = m.captured(4).toInt();
    r.headlines = m.captured(5).toInt();
    r.wakeupsShown = m.captured(6).toDouble();
    r.wakeupsHidden = m.captured(7).toDouble();
    r.idlePaints = m.captured(8).toInt();
    return r;
}

// One child run; the event loop keeps serving the feeds meanwhile.
std::optional<Run> runChild(const QString &side, const QString &data, const QString &root,
                            startup::FeedServer &server, int idleMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *proxy :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        env.remove(QString::fromLatin1(proxy));
    // The child's own runtime, settings and cache folders: nothing of the user's is touched.
    for (const char *name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = QDir(root).filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner);
        env.insert(QString::fromLatin1(name), folder);
    }
    if (idleMs > 0) env.insert(QStringLiteral("STARTUP_IDLE_MS"), QString::number(idleMs));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(ChildTimeoutMs, &loop, &QEventLoop::quit);
    server.takeServed();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), side, data});
    loop.exec();
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    const QByteArray out = child.readAllStandardOutput();
    std::optional<Run> r = parseResult(out);
    if (!r) {
        std::fprintf(stderr, "%s run gave no result: %s\n", qPrintable(side), out.constData());
        return std::nullopt;
    }
    r->served = server.takeServed();
    // A soaked run's memory (STARTUP_SOAK_ROUNDS) is passed on as it came.
    for (const QByteArray &l : out.split('\n'))
        if (l.startsWith("SOAK ")) std::printf("%s %s\n", qPrintable(side), l.constData());
    return r;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double worst(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

QList<double> field(const QList<Run> &runs, double Run::*member)
{
    QList<double> v;
    for (const Run &r : runs)
        v.append(r.*member);
    return v;
}

void printSummary(const Workload &w, Sides &s)
{
    std::printf("\n%s (+50 shortcuts on the workspace), %lld runs each side\n",
                qPrintable(w.name()), static_cast<long long>(s.program.size()));
    for (const QString &other : w.sides.mid(1)) {
        std::printf("program against %-7s %12s %12s %12s %12s %9s %9s\n", qPrintable(other),
                    "program med", "program max", "twin med", "twin max", "ratio med", "ratio max");
        std::vector<std::pair<const char *, double Run::*>> rows = {
            {"first paint (ms)", &Run::firstPaintMs},
            {"idle (ms)", &Run::idleMs},
            {"peak memory (MiB)", &Run::peakMiB}};
        if (w.idleMs > 0) {
            rows.push_back({"wake-ups/s shown", &Run::wakeupsShown});
            rows.push_back({"wake-ups/s hidden", &Run::wakeupsHidden});
        }
        for (const auto &[name, member] : rows) {
            const QList<double> p = field(s.program, member), t = field(s.of(other), member);
            std::printf("  %-22s %12.1f %12.1f %12.1f %12.1f %8.2fx %8.2fx\n", name, median(p),
                        worst(p), median(t), worst(t), median(p) / median(t), worst(p) / worst(t));
        }
    }
    std::fflush(stdout);
}

// The comparisons as scripts/bench's table reads them (Google Benchmark's JSON form).
QJsonObject side(const QString &label, const QList<Run> &runs)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), label);
    o.insert(QStringLiteral("label"), label);
    o.insert(QStringLiteral("first_paint_median"), median(field(runs, &Run::firstPaintMs)));
    o.insert(QStringLiteral("first_paint_worst"), worst(field(runs, &Run::firstPaintMs)));
    o.insert(QStringLiteral("peak_mib_median"), median(field(runs, &Run::peakMiB)));
    o.insert(QStringLiteral("peak_mib_worst"), worst(field(runs, &Run::peakMiB)));
    return o;
}

void addComparisons(QJsonArray &out, const Workload &w, Sides &s)
{
    if (w.idleMs > 0) {
        // Wake-ups a second, shown and hidden: at most one, the auto-hide's tick.
        const QString comparison = QStringLiteral("idle wake-ups a second, widget twin");
        for (const auto &[label, runs] : {std::pair{QStringLiteral("ours "), &s.program},
                                          {QStringLiteral("reference "), &s.twin}}) {
            QJsonObject o;
            o.insert(QStringLiteral("name"), label + comparison);
            o.insert(QStringLiteral("label"), label + comparison);
            for (const auto &[figure, member] :
                 {std::pair{QStringLiteral("shown"), &Run::wakeupsShown},
                  std::pair{QStringLiteral("hidden"), &Run::wakeupsHidden}}) {
                o.insert(figure + QStringLiteral("_median"), median(field(*runs, member)));
                o.insert(figure + QStringLiteral("_worst"), worst(field(*runs, member)));
                if (runs == &s.program) o.insert(figure + QStringLiteral("_limit"), 1.0);
            }
            out.append(o);
        }
        return;
    }
    for (const QString &other : w.sides.mid(1)) {
        const bool modelView = other == QLatin1String("mvtwin");
        const QString twinName = other == QLatin1String("itemtwin")
                                     ? QStringLiteral("standard item twin")
                                 : modelView ? QStringLiteral("model/view twin")
                                             : QStringLiteral("widget twin");
        // Short enough for the table to tell the two twins of a count apart.
        const QString comparison =
            w.shortcutsOnly ? QStringLiteral("%1 shortcuts only, %2").arg(w.shortcuts).arg(twinName)
                            : QStringLiteral("start-up, %1, %2").arg(w.name(), twinName);
        QJsonObject ours = side(QStringLiteral("ours ") + comparison, s.program);
        if (w.shortcutsOnly) {
            // Memory at scale: at most 1.2 times a list view over a standard item model per
            // container; the leaner model of its own is shown beside it. The time's targets are
            // the rows above.
            if (!modelView) ours.insert(QStringLiteral("peak_mib_target"), 1.2);
            out.append(ours);
            out.append(side(QStringLiteral("reference ") + comparison, s.of(other)));
            continue;
        }
        // The targets: at most the widget twin's memory and time with thousands of shortcuts,
        // 1.2 times the model/view twin's memory and its time; 1.2 times the widget twin's
        // with thousands of containers.
        const bool containers = w.perContainer != 25;
        ours.insert(QStringLiteral("first_paint_target"), containers ? 1.2 : 1.0);
        ours.insert(QStringLiteral("peak_mib_target"), containers || modelView ? 1.2 : 1.0);
        out.append(ours);
        out.append(side(QStringLiteral("reference ") + comparison, s.of(other)));
    }
}

int bench(const QList<Workload> &workloads, int runs, const QString &out)
{
    startup::FeedServer server;
    if (!server.listening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    QJsonArray comparisons;
    for (const Workload &w : workloads) {
        QTemporaryDir root;
        QString error;
        const QString data = startup::writeStartupFixture(root.path(), w.shortcuts, w.perContainer,
                                                          server, error, w.shortcutsOnly);
        if (data.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        Sides sides;
        int copies = 0;
        for (int run = 0; run < runs; ++run) {
            // The sides take turns at going first.
            QStringList order = w.sides;
            std::rotate(order.begin(), order.begin() + run % order.size(), order.end());
            for (const QString &side : order) {
                const QString copy =
                    QDir(root.path()).filePath(QStringLiteral("run-%1").arg(copies++));
                if (!startup::copyDataFolder(data, copy)) {
                    std::fprintf(stderr, "cannot copy the data folder to %s\n", qPrintable(copy));
                    return 1;
                }
                const std::optional<Run> r = runChild(side, copy, root.path(), server, w.idleMs);
                if (!r) return 1;
                std::printf("%s, run %d, %-7s first paint %6.0f ms, idle %6.0f ms, peak "
                            "%6.1f MiB, %6d widgets, %5d headlines, %2d feeds served",
                            qPrintable(w.name()), run + 1, qPrintable(side), r->firstPaintMs,
                            r->idleMs, r->peakMiB, r->widgets, r->headlines, r->served);
                if (w.idleMs > 0)
                    std::printf(", idle: %.2f wake-ups/s shown, %.2f hidden, %d paints",
                                r->wakeupsShown, r->wakeupsHidden, r->idlePaints);
                std::printf("\n");
                std::fflush(stdout);
                sides.of(side).append(*r);
                QDir(copy).removeRecursively();
            }
        }
        printSummary(w, sides);
        addComparisons(comparisons, w, sides);
    }
    if (!out.isEmpty()) {
        QFile f(out);
        QJsonObject doc;
        doc.insert(QStringLiteral("benchmarks"), comparisons);
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(doc).toJson()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer started;
    started.start();
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        const QString data = QString::fromLocal8Bit(argv[3]);
        if (std::strcmp(argv[2], "program") == 0)
            return startup::runProgram(argc, argv, started, data);
        if (std::strcmp(argv[2], "twin") == 0)
            return startup::runPlainTwin(argc, argv, started, data);
        if (std::strcmp(argv[2], "mvtwin") == 0)
            return startup::runModelViewTwin(argc, argv, started, data);
        if (std::strcmp(argv[2], "itemtwin") == 0)
            return startup::runModelViewTwin(argc, argv, started, data, true);
        return 2;
    }
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--write-fixture") == 0) {
        // For profiling one side by hand: "--write-fixture DIR SHORTCUTS PER_CONTAINER [only]"
        // writes the data folder (its feeds unserved; with "only", shortcuts only) and prints
        // its path.
        QCoreApplication app(argc, argv);
        startup::FeedServer server;
        QString error;
        const QString data = startup::writeStartupFixture(
            QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), server, error,
            argc == 6 && std::strcmp(argv[5], "only") == 0);
        std::printf("%s\n", qPrintable(data.isEmpty() ? error : data));
        return data.isEmpty() ? 1 : 0;
    }
    QCoreApplication app(argc, argv);
    QList<int> counts{5000, 20000}, containerCounts{2000}, memoryCounts{5000, 20000, 50000};
    int runs = 5;
    QString out;
    bool idle = true;
    const QStringList args = app.arguments();
    const auto numbers = [](const QString &list) {
        QList<int> n;
        for (const QString &x : list.split(QLatin1Char(',')))
            if (x.toInt() > 0) n.append(x.toInt());
        return n;
    };
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a.startsWith(QLatin1String("--benchmark_out="))) {
            out = a.mid(16);
        } else if (a.startsWith(QLatin1String("--benchmark_"))) {
            // Google Benchmark's other options, as scripts/bench gives every benchmark: unused.
        } else if (a == QLatin1String("--runs") && hasValue) {
            runs = std::max(1, args[++i].toInt());
        } else if (a == QLatin1String("--shortcuts") && hasValue) {
            counts = numbers(args[++i]);
        } else if (a == QLatin1String("--containers") && hasValue) {
            containerCounts = numbers(args[++i]);
        } else if (a == QLatin1String("--memory") && hasValue) {
            memoryCounts = numbers(args[++i]);
        } else if (a == QLatin1String("--no-idle")) {
            idle = false;
        } else {
            std::fprintf(stderr, "usage: startup_bench [--shortcuts N,M] [--containers N] "
                                 "[--memory N,M] [--no-idle] [--runs R] "
                                 "[--benchmark_out=FILE]\n");
            return 2;
        }
    }
    QList<Workload> workloads;
    for (int n : counts)
        workloads.append({n, 25, {"program", "twin", "mvtwin"}});
    for (int n : containerCounts)
        workloads.append({2 * n, 2, {"program", "twin"}});
    for (int n : memoryCounts)
        workloads.append({n, std::max(1, n / 200), {"program", "itemtwin", "mvtwin"}, 0, true});
    if (idle) workloads.append({5000, 25, {"program", "twin"}, 4000});
    return bench(workloads, runs, out);
}
