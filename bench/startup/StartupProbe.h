#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>
#include <vector>

class QWidget;

namespace startup {

// The application object of a measured run. It notes when the watched window has been
// painted for the first time (the end of the event during which its first paint happened),
// then waits until `settled` holds and the event loop has nothing left to do, prints one
// RESULT line and ends the process at once (tearing down is not part of a start). Asked to
// (STARTUP_IDLE_MS in the environment), it first lets the program idle that long with its
// window shown and as long hidden, and counts how often the event loop woke up meanwhile.
// Asked to soak (STARTUP_SOAK_ROUNDS in the environment), it instead runs that many rounds of
// `round` once the start settled, each to its own settling, and prints a SOAK line of the
// resident memory before the first round, after the last and that many rounds before.
class StartupProbe : public QApplication {
public:
    StartupProbe(int &argc, char **argv, QElapsedTimer started);

    void watch(QWidget *window, std::function<bool()> settled, std::function<int()> headlines,
               std::function<void()> round = {});
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void onAboutToBlock();
    void report();
    void idle();
    void soak();

    QElapsedTimer m_started;
    QWidget *m_window = nullptr;
    std::function<bool()> m_settled;
    std::function<int()> m_headlines;
    int m_depth = 0;
    bool m_painted = false;
    qint64 m_firstPaintMs = -1;
    qint64 m_idleMs = -1, m_peakKiB = -1;
    double m_wakeupsShown = -1, m_wakeupsHidden = -1;
    bool m_idling = false;
    bool m_blocked = false;                  // the loop waits for events
    qint64 m_wakeups = 0;                    // times it woke from waiting, while idling
    int m_idlePaints = 0, m_paintsShown = 0; // paint events while idling shown
    std::function<void()> m_round;
    int m_roundsLeft = 0;
    bool m_roundRunning = false;
    std::vector<qint64> m_soakKiB; // resident memory before the first round and after each
};

// The process's peak resident memory in KiB (VmHWM), and its current one (VmRSS).
qint64 peakResidentKiB();
qint64 residentKiB();

} // namespace startup
