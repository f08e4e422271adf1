#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace bench_support {

// Input arriving at a steady pace from outside the window's thread, as a person's keys do, each
// key timed from the moment it was sent until the program delivers it to a widget. Runs from its
// making until stop() or its end.
//
// On an X display (the xcb platform, with the X test extension at hand) the keys are F6 presses
// sent to the X server on a connection of the probe's own, so that they come to the program as
// real keys do: the window that has the focus, a window of the program, takes them. Elsewhere
// a key nobody handles is posted to an object of the window's thread.
class InputProbe : public QObject {
public:
    explicit InputProbe(int everyMs = 10);
    ~InputProbe() override;
    InputProbe(const InputProbe &) = delete;
    InputProbe &operator=(const InputProbe &) = delete;

    void stop();
    // Whether the keys go through the X server.
    bool throughDisplay() const { return m_display != nullptr; }
    // How long each key delivered so far waited, in ms.
    const std::vector<double> &waits() const { return m_waits; }
    // Keys sent through the X server that never came (the focus elsewhere), once stopped.
    int lost() const { return m_lost; }
    double longestWait() const;
    // Of the first `count` keys (all: every one).
    double medianWait(size_t count = size_t(-1)) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send();
    QElapsedTimer m_clock;
    std::atomic<bool> m_stopping{false};
    std::thread m_poster;
    std::vector<double> m_waits;
    // Through the X server: the connection, and when each key not yet delivered was sent.
    void *m_display = nullptr;
    unsigned m_keycode = 0;
    QMutex m_mutex;
    std::deque<qint64> m_sent;
    int m_lost = 0;
};

} // namespace bench_support
