// A note holding one unbroken line of 1 MB in the note box (a multi-line text box the size of a
// new container's note): setting the text, every step of showing it, and paging through it,
// each step timed with the repaint it causes, and letters typed in its middle. The reference is a
// plain QPlainTextEdit of the same size showing the same megabyte as ordinary lines of 64
// characters, the form Qt's text layout handles at its best. Reported: the worst step, the median
// page and the total time to show the text. Runs on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise.
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "support/Sides.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int TextBytes = 1024 * 1024;
// The note box of a 3000 x 3000 twips container: 2810 x 2530 twips.
constexpr double NoteWidth = 2810, NoteHeight = 2530;
constexpr int Pages = 200;
constexpr int Keys = 20;

QString unbrokenLine()
{
    QString text;
    text.reserve(TextBytes);
    for (int i = 0; text.size() < TextBytes; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

QString ordinaryLines()
{
    QString text = unbrokenLine();
    for (qsizetype at = 63; at < text.size(); at += 64)
        text[at] = QLatin1Char('\n');
    return text;
}

struct Steps {
    std::vector<double> load, pages, keys;
    double worst() const
    {
        double w = 0;
        for (const auto *list : {&load, &pages, &keys})
            for (double ms : *list)
                w = std::max(w, ms);
        return w;
    }
};

double elapsedMs(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Pages from the top to the bottom of the text, Pages steps in all, each with its repaint.
void pageThrough(QPlainTextEdit *editor, Steps &steps)
{
    QScrollBar *bar = editor->verticalScrollBar();
    QElapsedTimer t;
    for (int n = 1; n <= Pages; ++n) {
        t.start();
        bar->setValue(int(qint64(bar->maximum()) * n / Pages));
        QCoreApplication::processEvents();
        steps.pages.push_back(elapsedMs(t));
    }
}

// Types Keys letters in the middle of the text, each with its repaint.
void typeInTheMiddle(QPlainTextEdit *editor, Steps &steps)
{
    QTextCursor middle(editor->document());
    middle.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(middle);
    QCoreApplication::processEvents();
    QElapsedTimer t;
    for (int n = 0; n < Keys; ++n) {
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::sendEvent(editor, &release);
        QCoreApplication::processEvents();
        steps.keys.push_back(elapsedMs(t));
    }
}

void report(benchmark::State &state, const Steps &steps, double loadMs)
{
    std::vector<double> pages = steps.pages;
    std::sort(pages.begin(), pages.end());
    state.counters["worst_step_ms"] = steps.worst();
    state.counters["worst_load_step_ms"] =
        steps.load.empty() ? 0 : *std::max_element(steps.load.begin(), steps.load.end());
    state.counters["worst_page_ms"] = pages.empty() ? 0 : pages.back();
    std::vector<double> keys = steps.keys;
    std::sort(keys.begin(), keys.end());
    state.counters["median_key_ms"] = keys.empty() ? 0 : keys[keys.size() / 2];
    state.counters["worst_key_ms"] =
        steps.keys.empty() ? 0 : *std::max_element(steps.keys.begin(), steps.keys.end());
    state.counters["load_total_ms"] = loadMs;
    state.counters["load_steps"] = double(steps.load.size());
    state.counters["median_page_ms"] = pages.empty() ? 0 : pages[pages.size() / 2];
}

void BM_NoteBoxOneLine1MB(benchmark::State &state)
{
    const QString text = unbrokenLine();
    for (auto _ : state) {
        forms::Form form(QStringLiteral("frmBench"));
        form.Move(0, 0, 4000, 4000);
        forms::TextBox note(form, QStringLiteral("txtNote"));
        note.setMultiLine(true);
        note.Move(80, 340, NoteWidth, NoteHeight);
        form.Show();
        // The first text drawn loads the font's glyphs: not the cost of a long note.
        note.setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCoreApplication::processEvents();

        Steps steps;
        QElapsedTimer all, t;
        all.start();
        t.start();
        note.setText(text);
        QCoreApplication::processEvents();
        steps.load.push_back(elapsedMs(t));
        while (note.loading()) {
            t.start();
            QCoreApplication::processEvents();
            steps.load.push_back(elapsedMs(t));
        }
        const double loadMs = elapsedMs(all);
        pageThrough(static_cast<QPlainTextEdit *>(note.widget()), steps);
        if (note.Text().size() != TextBytes) state.SkipWithError("the text changed");
        typeInTheMiddle(static_cast<QPlainTextEdit *>(note.widget()), steps);
        report(state, steps, loadMs);
    }
    bench_support::ours(state, "a note of 1 MB");
    bench_support::target(state, "time_ms", 1.5);
}
BENCHMARK(BM_NoteBoxOneLine1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainQtOrdinaryLines1MB(benchmark::State &state)
{
    const QString text = ordinaryLines();
    for (auto _ : state) {
        QWidget window;
        window.resize(267, 267);
        QPlainTextEdit editor(&window);
        editor.setGeometry(5, 23, int(NoteWidth / 15), int(NoteHeight / 15));
        editor.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        editor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window.show();
        editor.setPlainText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCoreApplication::processEvents();

        Steps steps;
        QElapsedTimer t;
        t.start();
        editor.setPlainText(text);
        QCoreApplication::processEvents();
        steps.load.push_back(elapsedMs(t));
        const double loadMs = steps.load.back();
        pageThrough(&editor, steps);
        typeInTheMiddle(&editor, steps);
        report(state, steps, loadMs);
    }
    bench_support::reference(state, "a note of 1 MB");
}
BENCHMARK(BM_PlainQtOrdinaryLines1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
