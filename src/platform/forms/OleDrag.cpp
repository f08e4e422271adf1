#include "platform/forms/OleDrag.h"

#include "platform/forms/Control.h"
#include "platform/forms/LightLayer.h"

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
    // A lightweight control drags from the widget its holder draws it on.
    QWidget *owner = source.surface();
    if (owner && !paths.isEmpty()) {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        auto *mime = new QMimeData;
        mime->setUrls(urls);
        // File managers read these to tell a copy from a cut; a drag offers a copy.
        QByteArray gnome = "copy";
        for (const QUrl &url : urls)
            gnome += '\n' + url.toEncoded();
        mime->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
        mime->setData(QStringLiteral("application/x-kde-cutselection"), "0");
        Qt::DropActions actions;
        if (allowedEffects & vbDropEffectCopy) actions |= Qt::CopyAction;
        if (allowedEffects & vbDropEffectMove) actions |= Qt::MoveAction;
        if (allowedEffects & vbDropEffectLink) actions |= Qt::LinkAction;
        if (!actions) actions = Qt::CopyAction;
        auto *drag = new QDrag(owner);
        // The drag takes the mouse: the press that started it ends here, its release with
        // the drop in the other program.
        LightLayer::pressTakenAway();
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
