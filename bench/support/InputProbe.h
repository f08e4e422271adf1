#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <thread>
#include <vector>

namespace bench_support {

// Input arriving at a steady pace from outside the window's thread, as a person's keys do: a
// thread posts a key press every everyMs to an object of the window's thread that does nothing
// with it, and each is timed from its post until the event loop delivers it. Runs from its
// making until stop() or its end.
class InputProbe : public QObject {
public:
    explicit InputProbe(int everyMs = 10);
    ~InputProbe() override;
    InputProbe(const InputProbe &) = delete;
    InputProbe &operator=(const InputProbe &) = delete;

    void stop();
    // How long each key delivered so far waited, in ms.
    const std::vector<double> &waits() const { return m_waits; }
    double longestWait() const;
    // Of the first `count` keys (all: every one).
    double medianWait(size_t count = size_t(-1)) const;

protected:
    bool event(QEvent *event) override;

private:
    QElapsedTimer m_clock;
    std::atomic<bool> m_stopping{false};
    std::thread m_poster;
    std::vector<double> m_waits;
};

} // namespace bench_support
