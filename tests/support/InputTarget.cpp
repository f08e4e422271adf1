#include "support/InputTarget.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QWidget>

QWidget *inputTarget(const QWidget *widget)
{
    if (!widget) return nullptr;
    // From the widget's window down along its ancestors, each found among its parent's
    // children as the application holds them.
    QList<const QWidget *> path;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        path.prepend(w);
    QWidget *found = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top == path.first()) found = top;
    for (qsizetype i = 1; found && i < path.size(); ++i) {
        QWidget *parent = std::exchange(found, nullptr);
        for (QObject *child : parent->children())
            if (child == path[i]) found = static_cast<QWidget *>(child);
    }
    return found;
}

QWidget *inputTarget(const forms::Control &control)
{
    return inputTarget(control.surface());
}

QWidget *inputTarget(const forms::Form &form)
{
    return inputTarget(form.widget());
}
