/*
 * Checks FlushMouseEvents: mouse events already queued are thrown away, key events in the same
 * queue still arrive, and later mouse input is delivered again. CountingWidget counts and accepts
 * mouse and key events and passes every other event to QWidget.
 */
#include "ui/MouseFlush.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class CountingWidget : public QWidget {
public:
    int mouse = 0;
    int keys = 0;

protected:
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            ++mouse;
            return true;
        case QEvent::KeyPress:
            ++keys;
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

void postMouse(QWidget &w, QEvent::Type type)
{
    const QPointF at(5, 5);
    // The events are posted, not sent, so they wait in the queue where a flush can reach them.
    QCoreApplication::postEvent(&w, new QMouseEvent(type, at, w.mapToGlobal(at), Qt::LeftButton,
                                                    Qt::LeftButton, Qt::NoModifier));
}

void turns(int n)
{
    for (int i = 0; i < n; ++i)
        QCoreApplication::processEvents();
}

TEST(FlushMouseEvents, DropsQueuedMouseInputButNotKeys)
{
    CountingWidget w;
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseMove})
        postMouse(w, t);
    // A key posted after the mouse events must survive the flush.
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    FlushMouseEvents();
    // One turn of the event loop delivers the queue, so any mouse event that was not dropped would
    // raise the count.
    turns(1);
    EXPECT_EQ(w.mouse, 0);
    EXPECT_EQ(w.keys, 1);
}

TEST(FlushMouseEvents, MouseInputArrivesAgainAfterwards)
{
    CountingWidget w;
    FlushMouseEvents();
    FlushMouseEvents(); // a second flush while one is running starts no second filter
    // The flushes get three turns of the loop before new mouse input is posted.
    turns(3);
    postMouse(w, QEvent::MouseButtonPress);
    turns(1);
    EXPECT_EQ(w.mouse, 1);
}

} // namespace
