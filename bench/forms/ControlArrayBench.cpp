// Cost of the forms layer over plain Qt: 5,000 labels loaded into a control array with
// captions and geometry, and all of them hidden and shown again; the same with bare QLabels.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "support/Sides.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Both sides build this many labels, so the counts and the items-processed figures compare like
// with like.
constexpr int LabelCount = 5000;

QString captionFor(int i)
{
    return QStringLiteral("Shortcut %1").arg(i);
}

void loadLabels(forms::ControlArray<forms::Label> &labels)
{
    // Starts at 1: index 0 is reached through operator[] without Load before this runs, so each
    // call loads LabelCount - 1 labels.
    for (int i = 1; i < LabelCount; ++i) {
        forms::Label &l = labels.Load(i);
        l.setCaption(captionFor(i));
        // Units are 15 times the pixel values the QLabel side uses: i = 41 gives column 1, row 1,
        // so (300, 255) here against (20, 17) there, and 1200 x 240 against 80 x 16.
        l.Move((i % 40) * 300.0, (i / 40) * 255.0, 1200, 240);
    }
}

void BM_ControlArrayLoad(benchmark::State &state)
{
    for (auto _ : state) {
        // Form and array creation are kept out of the timing, so only the loading of labels is
        // measured.
        state.PauseTiming();
        auto form = std::make_unique<forms::Form>(QStringLiteral("frmBench"));
        form->Show();
        auto labels = std::make_unique<forms::ControlArray<forms::Label>>(*form, "Link");
        labels->operator[](0).setCaption(captionFor(0));
        state.ResumeTiming();
        loadLabels(*labels);
        // Destroying the array and form is excluded as well, so every iteration starts from a
        // fresh form with just element 0.
        state.PauseTiming();
        labels.reset();
        form.reset();
        state.ResumeTiming();
    }
    // With LabelCount = 5000, each iteration counts 4,999 items.
    state.SetItemsProcessed(state.iterations() * (LabelCount - 1));
    bench_support::ours(state, "loading labels of a control array");
    bench_support::target(state, "time_ms", 1.5);
}
BENCHMARK(BM_ControlArrayLoad)->Unit(benchmark::kMillisecond);

void BM_QLabelCreate(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto parent = std::make_unique<QWidget>();
        parent->show();
        state.ResumeTiming();
        for (int i = 1; i < LabelCount; ++i) {
            auto *l = new QLabel(parent.get());
            // Plain text skips the rich-text check that Qt's default automatic format makes on
            // each caption.
            l->setTextFormat(Qt::PlainText);
            l->hide();
            l->setText(captionFor(i));
            l->setGeometry((i % 40) * 20, (i / 40) * 17, 80, 16);
        }
        // Teardown of the parent and its 4,999 children is not timed, as on the control-array
        // side.
        state.PauseTiming();
        parent.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (LabelCount - 1));
    bench_support::reference(state, "loading labels of a control array");
}
BENCHMARK(BM_QLabelCreate)->Unit(benchmark::kMillisecond);

void BM_ControlArrayHideShow(benchmark::State &state)
{
    forms::Form form(QStringLiteral("frmBench"));
    form.Show();
    forms::ControlArray<forms::Label> labels(form, "Link");
    loadLabels(labels);
    labels.forEach([](forms::Label &l) { l.setVisible(true); });
    // Pending show events are handled before timing, so the loop measures only the visibility
    // changes.
    QApplication::processEvents();
    for (auto _ : state) {
        labels.forEach([](forms::Label &l) { l.setVisible(false); });
        labels.forEach([](forms::Label &l) { l.setVisible(true); });
        // Reading the last label's state keeps the work observable to the benchmark.
        benchmark::DoNotOptimize(labels[LabelCount - 1].Visible());
    }
    // Each label is hidden once and shown once per iteration, hence two items each.
    state.SetItemsProcessed(state.iterations() * LabelCount * 2);
    bench_support::ours(state, "hiding and showing labels");
    bench_support::target(state, "time_ms", 1.5);
}
BENCHMARK(BM_ControlArrayHideShow)->Unit(benchmark::kMillisecond);

void BM_QLabelHideShow(benchmark::State &state)
{
    QWidget parent;
    parent.show();
    std::vector<QLabel *> labels;
    for (int i = 0; i < LabelCount; ++i) {
        auto *l = new QLabel(captionFor(i), &parent);
        l->setGeometry((i % 40) * 20, (i / 40) * 17, 80, 16);
        labels.push_back(l);
    }
    // As on the other side, pending events are handled before the timed loop.
    QApplication::processEvents();
    for (auto _ : state) {
        for (QLabel *l : labels)
            l->setVisible(false);
        for (QLabel *l : labels)
            l->setVisible(true);
        benchmark::DoNotOptimize(labels.back()->isHidden());
    }
    state.SetItemsProcessed(state.iterations() * LabelCount * 2);
    bench_support::reference(state, "hiding and showing labels");
}
BENCHMARK(BM_QLabelHideShow)->Unit(benchmark::kMillisecond);

} // namespace
