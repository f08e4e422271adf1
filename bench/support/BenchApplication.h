#pragma once

#include <QApplication>

#include <functional>

namespace bench_support {

// The application of the window benchmarks: times the events it hands out for a LoopWatch,
// and ends what the benchmarks leave behind (a workspace made once for several of them) while
// it still runs: widgets outlive no application.
class BenchApplication : public QApplication {
public:
    BenchApplication(int &argc, char **argv);
    ~BenchApplication() override;
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs before the application ends, last added first.
    static void atEnd(std::function<void()> teardown);
};

} // namespace bench_support
