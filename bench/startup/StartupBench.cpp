// Start-up of the whole program against a plain-Qt twin, each run in a process of its own.
//
// How to run (a Release build without sanitizers gives the figures that count):
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target startup_bench
//   build/release/bench/bin/startup_bench [--shortcuts 5000,20000] [--runs 5]
// Qt's offscreen platform is used unless QT_QPA_PLATFORM says otherwise; on an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb <the command above>
//
// For each count of shortcuts it writes the stress workspace into a temporary data folder
// (containers of 25 shortcuts with notes, 50 shortcuts, 50 pictures and 20 reminders on the
// workspace, 20 feed containers of 200 headlines served from a local HTTP server), then starts
// this same binary once per run and side: "--child program DATA" runs the program's start path
// (app::Workspace loading the folder, as main does), "--child twin DATA" a plain-Qt program
// that reads the same files and creates one widget per item. Each child measures from its
// main to the first paint of its window, and on to idle (every feed in, the event loop with
// nothing left to do), and its peak resident memory (VmHWM) there. The table gives the medians
// and worst runs of both sides, and the ratios program / twin of the medians and of the worst
// runs.
#include "FeedServer.h"
#include "PlainTwin.h"
#include "ProgramStart.h"
#include "StartupFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

struct Run {
    double firstPaintMs = 0, idleMs = 0, peakMiB = 0;
    int widgets = 0, headlines = 0, served = 0;
};

struct Sides {
    QList<Run> program, twin;
};

constexpr int ChildTimeoutMs = 400000;

std::optional<Run> parseResult(const QByteArray &out)
{
    static const QRegularExpression line(
        QStringLiteral("RESULT first_paint_ms=(\\d+) idle_ms=(\\d+) peak_kib=(\\d+) widgets=(\\d+) "
                       "headlines=(-?\\d+)"));
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(out));
    if (!m.hasMatch()) return std::nullopt;
    Run r;
    r.firstPaintMs = m.captured(1).toDouble();
    r.idleMs = m.captured(2).toDouble();
    r.peakMiB = m.captured(3).toDouble() / 1024;
    r.widgets = m.captured(4).toInt();
    r.headlines = m.captured(5).toInt();
    return r;
}

// One child run; the event loop keeps serving the feeds meanwhile.
std::optional<Run> runChild(const QString &side, const QString &data, const QString &root,
                            startup::FeedServer &server)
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

void printSummary(int shortcuts, const Sides &s)
{
    std::printf("\n%d shortcuts in containers (+50 on the workspace), %lld runs each side\n",
                shortcuts, static_cast<long long>(s.program.size()));
    std::printf("%-18s %12s %12s %12s %12s %9s %9s\n", "", "program med", "program max", "twin med",
                "twin max", "ratio med", "ratio max");
    const std::pair<const char *, double Run::*> rows[] = {{"first paint (ms)", &Run::firstPaintMs},
                                                           {"idle (ms)", &Run::idleMs},
                                                           {"peak memory (MiB)", &Run::peakMiB}};
    for (const auto &[name, member] : rows) {
        const QList<double> p = field(s.program, member), t = field(s.twin, member);
        std::printf("%-18s %12.1f %12.1f %12.1f %12.1f %8.2fx %8.2fx\n", name, median(p), worst(p),
                    median(t), worst(t), median(p) / median(t), worst(p) / worst(t));
    }
    std::fflush(stdout);
}

int bench(const QList<int> &counts, int runs)
{
    startup::FeedServer server;
    if (!server.listening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    for (const int shortcuts : counts) {
        QTemporaryDir root;
        QString error;
        const QString data = startup::writeStartupFixture(root.path(), shortcuts, server, error);
        if (data.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        Sides sides;
        int copies = 0;
        for (int run = 0; run < runs; ++run) {
            // The sides take turns at going first.
            const QStringList order =
                run % 2 ? QStringList{QStringLiteral("twin"), QStringLiteral("program")}
                        : QStringList{QStringLiteral("program"), QStringLiteral("twin")};
            for (const QString &side : order) {
                const QString copy =
                    QDir(root.path()).filePath(QStringLiteral("run-%1").arg(copies++));
                if (!startup::copyDataFolder(data, copy)) {
                    std::fprintf(stderr, "cannot copy the data folder to %s\n", qPrintable(copy));
                    return 1;
                }
                const std::optional<Run> r = runChild(side, copy, root.path(), server);
                if (!r) return 1;
                std::printf("%d shortcuts, run %d, %-7s first paint %6.0f ms, idle %6.0f ms, peak "
                            "%6.1f MiB, %6d widgets, %5d headlines, %2d feeds served\n",
                            shortcuts, run + 1, qPrintable(side), r->firstPaintMs, r->idleMs,
                            r->peakMiB, r->widgets, r->headlines, r->served);
                std::fflush(stdout);
                (side == QLatin1String("program") ? sides.program : sides.twin).append(*r);
                QDir(copy).removeRecursively();
            }
        }
        printSummary(shortcuts, sides);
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
        return 2;
    }
    QCoreApplication app(argc, argv);
    QList<int> counts{5000, 20000};
    int runs = 5;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs")) {
            runs = std::max(1, args[i + 1].toInt());
        } else if (args[i] == QLatin1String("--shortcuts")) {
            counts.clear();
            for (const QString &n : args[i + 1].split(QLatin1Char(',')))
                if (n.toInt() > 0) counts.append(n.toInt());
        } else {
            std::fprintf(stderr, "usage: startup_bench [--shortcuts N,M] [--runs R]\n");
            return 2;
        }
    }
    return bench(counts, runs);
}
