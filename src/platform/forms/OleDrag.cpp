#include "platform/forms/OleDrag.h"

#include "platform/forms/Control.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace forms {

namespace {
DragRunner &dragRunner()
{
    static DragRunner runner;
    return runner;
}
} // namespace

void setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

int OLEDragFiles(Control &source, const QStringList &paths, int allowedEffects)
{
    QPointer<Control> guard(&source);
    int effect = vbDropEffectNone;
    if (source.surface() && !paths.isEmpty()) {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        auto *mime = new QMimeData;
        mime->setUrls(urls);
        Qt::DropActions actions;
        if (allowedEffects & vbDropEffectCopy) actions |= Qt::CopyAction;
        if (allowedEffects & vbDropEffectMove) actions |= Qt::MoveAction;
        if (!actions) actions = Qt::CopyAction;
        auto *drag = new QDrag(source.surface());
        drag->setMimeData(mime);
        const Qt::DropAction done =
            dragRunner()
                ? dragRunner()(*drag, actions)
                : drag->exec(actions, actions & Qt::CopyAction ? Qt::CopyAction : Qt::MoveAction);
        if (dragRunner()) drag->deleteLater(); // exec deletes it otherwise
        effect = done == Qt::MoveAction   ? vbDropEffectMove
                 : done == Qt::CopyAction ? vbDropEffectCopy
                                          : vbDropEffectNone;
    }
    // The drag runs its own event loop: the control may be gone by now.
    if (guard && guard->events.OLECompleteDrag) guard->events.OLECompleteDrag(effect);
    return effect;
}

} // namespace forms
