// Peak memory of a note made from a large one-line text file the way the user makes it: the file
// Shift-dropped on the workspace background (drag events sent to the window, as the window
// system delivers them), the note shown whole and painted, the drop's save written to a data
// folder. The reference is a plain QPlainTextEdit of the note box's size showing the same kept
// text, read from the same file. Files of 10 MB and 300 MB, one line of words.
//
// Each figure is taken in a process of its own (this binary started with "--child"), so that
// what one side freed cannot hide what the other takes: the rise of the peak resident memory
// (VmHWM) over what the process held just before the drop. Reported, medians over the
// iterations: ours_MiB, reference_MiB, their ratio, kept_text_MiB (the kept text as Qt holds it,
// two bytes a character) and ours over it. Runs on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise; a Release build gives the figures that count.
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "core/containers/NoteFile.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "support/PeakMemory.h"

#include <QApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int ChildTimeoutMs = 300000;

// Gives back what start-up freed, then starts the peak anew from what the process holds.
bool startPeak(testing_support::PeakMemory &peak)
{
    malloc_trim(0);
    return peak.start();
}

void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// The drop's message (the file is larger than the note takes) answered at once.
struct Answering : sys::MessageBox {
    int show(const QString &, int, const QString &) override { return sys::vbOK; }
};

// One line of words, `megabytes` MB of it, written a block at a time.
bool writeOneLine(const QString &path, int megabytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray block =
        QByteArray("lorem ipsum dolor sit amet consectetur adipiscing elit ").repeated(1000);
    const qint64 size = qint64(megabytes) * 1000 * 1000;
    for (qint64 written = 0; written < size; written += block.size())
        if (f.write(block.left(int(std::min<qint64>(block.size(), size - written)))) < 0)
            return false;
    return f.flush();
}

void sendDrop(QWidget *window, const QPoint &at, const QMimeData &mime)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &move);
    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
}

// The program's side: prints "RESULT risen_MiB chars width height".
int childNote(const QString &file)
{
    QTemporaryDir folder;
    Answering answering;
    sys::Services quiet;
    quiet.msgBox = &answering;
    sys::ScopedServices services(quiet);
    app::Workspace ws;
    ws.state().DataPath = folder.path();
    app::frmMain &main = ws.main();
    main.Load();
    main.LoadSettings();
    main.picBack.Move(0, 0, 15000, 12000);
    main.Show();
    settle();

    testing_support::PeakMemory peak;
    if (!startPeak(peak)) return 1;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    QWidget *window = main.widget()->window();
    const QPoint at = main.picBack.clientWidget()->mapTo(
        window, QPoint(forms::twipsToPixelsX(3000), forms::twipsToPixelsY(3000)));
    const int count = ws.records().ContainerCount;
    sendDrop(window, at, mime);
    if (ws.records().ContainerCount != count + 1) {
        std::fprintf(stderr, "the drop made no note\n");
        return 1;
    }
    const forms::TextBox &note = ws.containers().notes()[count];
    QElapsedTimer waited;
    waited.start();
    while (note.loading() && waited.elapsed() < ChildTimeoutMs)
        QCoreApplication::processEvents();
    settle();
    const double risen = peak.risenMiB();
    if (note.loading() || !note.Visible()) {
        std::fprintf(stderr, "the note did not show\n");
        return 1;
    }
    std::printf("RESULT %.3f %lld %d %d\n", risen, qint64(note.Text().size()),
                note.widget()->width(), note.widget()->height());
    return 0;
}

// The reference: the same bytes of the file in a plain text box of the same size.
int childPlain(const QString &file, qsizetype chars, const QSize &size)
{
    QWidget window;
    window.resize(size + QSize(40, 40));
    QPlainTextEdit editor(&window);
    editor.setGeometry(QRect(QPoint(20, 20), size));
    editor.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    window.show();
    settle();

    testing_support::PeakMemory peak;
    if (!startPeak(peak)) return 1;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 1;
    editor.setPlainText(QString::fromUtf8(f.read(containers::NoteFileCap)).left(chars));
    settle();
    std::printf("RESULT %.3f %lld %d %d\n", peak.risenMiB(),
                qint64(editor.document()->characterCount() - 1), size.width(), size.height());
    return 0;
}

struct Figure {
    double risenMiB = 0;
    qsizetype chars = 0;
    QSize size;
};

std::optional<Figure> runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + arguments);
    if (!child.waitForFinished(ChildTimeoutMs) || child.exitCode() != 0) return std::nullopt;
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 5 || words[0] != "RESULT") return std::nullopt;
    return Figure{words[1].toDouble(), qsizetype(words[2].toLongLong()),
                  QSize(words[3].toInt(), words[4].toInt())};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_NoteFromOneLineFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("one line.txt"));
    if (!writeOneLine(file, int(state.range(0)))) {
        state.SkipWithError("cannot write the file");
        return;
    }
    std::vector<double> ours, reference;
    qsizetype chars = 0;
    for (auto _ : state) {
        const std::optional<Figure> note = runChild({QStringLiteral("note"), file});
        if (!note) {
            state.SkipWithError("the program's side failed");
            return;
        }
        const std::optional<Figure> plain =
            runChild({QStringLiteral("plain"), file, QString::number(note->chars),
                      QString::number(note->size.width()), QString::number(note->size.height())});
        if (!plain) {
            state.SkipWithError("the reference failed");
            return;
        }
        ours.push_back(note->risenMiB);
        reference.push_back(plain->risenMiB);
        chars = note->chars;
    }
    const double keptMiB = double(chars) * 2 / (1024 * 1024);
    state.counters["ours_MiB"] = median(ours);
    state.counters["reference_MiB"] = median(reference);
    state.counters["ours_over_reference"] = median(ours) / median(reference);
    state.counters["ours_worst_MiB"] = *std::max_element(ours.begin(), ours.end());
    state.counters["kept_text_MiB"] = keptMiB;
    state.counters["ours_over_kept_text"] = median(ours) / keptMiB;
}
BENCHMARK(BM_NoteFromOneLineFile)
    ->Arg(10)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::overrideTwipsPerPixel(15);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == u"--child") {
        if (args[2] == u"note") return childNote(args[3]);
        if (args[2] == u"plain" && args.size() == 7)
            return childPlain(args[3], args[4].toLongLong(),
                              QSize(args[5].toInt(), args[6].toInt()));
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
