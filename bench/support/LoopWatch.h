#pragma once

#include <QElapsedTimer>
#include <QObject>

class QEvent;

#include <vector>

namespace bench_support {

// Watches the event loop of the main thread while it runs, as the person at the window feels
// it: how long each pass held the loop away from the person's next key or move. A pass begins
// when the loop wakes or finishes the one before, and ends when it waits for events again or
// begins the next; the time it waits is no pass. Nested loops (a modal dialog, DoEvents) end
// the pass that ran them: a key typed meanwhile is taken there.
//
// Every event the loop hands out at the top level (not one sent from inside another) is also
// timed on its own: "steps".
class LoopWatch : public QObject {
public:
    LoopWatch();
    ~LoopWatch() override;
    LoopWatch(const LoopWatch &) = delete;
    LoopWatch &operator=(const LoopWatch &) = delete;

    // What was measured so far, in ms.
    const std::vector<double> &passes() const { return m_passes; }
    const std::vector<double> &steps() const { return m_steps; }
    double longestPass() const;
    double medianPass() const;
    double longestStep() const;
    // Passes longer than the frame of 16 ms.
    int passesOver(double ms) const;
    void clear();

    // Times every event of this type that the loop hands to receiver on its own too, from its
    // start to the end of its pass (what the person waits for once it came).
    void watchEvent(QObject *receiver, int type);
    const std::vector<double> &watchedEvents() const { return m_watched; }

    // Called by the application around each event it hands out on the main thread.
    static void eventBegins(QObject *receiver, QEvent *event);
    static void eventEnds();

private:
    void awake();
    void aboutToBlock();
    void closePass();
    void beginStep(QObject *receiver, QEvent *event);
    void endStep();

    QElapsedTimer m_clock;
    qint64 m_passStart = -1; // ns; none while the loop waits
    int m_depth = 0;
    qint64 m_stepStart = 0;
    std::vector<double> m_passes, m_steps, m_watched;
    QObject *m_watchedReceiver = nullptr;
    int m_watchedType = 0;
    qint64 m_watchedStart = -1; // ns, while a watched event's pass runs
};

} // namespace bench_support
