#pragma once

#include <QEvent>
#include <QObject>

namespace testing_support {

// Counts the paint events of what it is installed on as an event filter (a widget, or the
// application for every widget).
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace testing_support
