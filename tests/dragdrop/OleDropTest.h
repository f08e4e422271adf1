#pragma once

#include "dragdrop/LinkDragTest.h"

#include "platform/forms/Events.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

// Drops from other programs: real mime data as a file manager or a browser offers it.
class OleDropTest : public LinkDragTest {
protected:
    // A file below the temp data folder's "drop" folder.
    QString file(const QString &name, const QByteArray &bytes = "x")
    {
        const QString path = QDir(dataPath()).filePath("drop/" + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString folder(const QString &name)
    {
        const QString path = QDir(dataPath()).filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // The files as a file manager offers them: URLs, and the paths as text as well.
    static std::unique_ptr<QMimeData> files(const QStringList &paths)
    {
        auto mime = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        mime->setUrls(urls);
        mime->setText(paths.join('\n'));
        return mime;
    }
    static std::unique_ptr<QMimeData> text(const QString &t)
    {
        auto mime = std::make_unique<QMimeData>();
        mime->setText(t);
        return mime;
    }
    void dropOn(int k, const QMimeData &mime, int shift = 0, double x = 500, double y = 400)
    {
        forms::OleData data(&mime);
        int effect = forms::vbDropEffectCopy;
        TestAccess::grpBorder_OLEDragDrop(c(), k, data, effect, 1, shift, x, y);
    }
    int overContainer(int k, const QMimeData *mime, int shift = 0, int effect = 3)
    {
        forms::OleData data(mime);
        dd().grpBorder_OLEDragOver(k, data, effect, 1, shift, 700, 800, forms::vbOver);
        return effect;
    }
    void dropOnBack(const QMimeData &mime, int shift = 0, double x = 6000, double y = 4000)
    {
        forms::OleData data(&mime);
        int effect = forms::vbDropEffectCopy;
        const QPointF at = windowPoint(x, y);
        TestAccess::fire(main->events.OLEDragDrop, data, effect, 1, shift, at.x(), at.y());
    }
    // A point of the surface (twips) in the window's coordinates, where the window system
    // reports a drop.
    QPointF windowPoint(double x, double y) const
    {
        const double tx = forms::twipsPerPixelX(), ty = forms::twipsPerPixelY();
        const QPointF pixels =
            main->picBack.clientWidget()->mapTo(main->widget(), QPointF(x / tx, y / ty));
        return {pixels.x() * tx, pixels.y() * ty};
    }
    // The shortcuts made since `before`, in index order.
    QList<int> newLinks(int before) const
    {
        QList<int> made;
        for (int i = before; i < records.LinkCount; ++i)
            made << i;
        return made;
    }
    QStringList captions(const QList<int> &links)
    {
        QStringList out;
        for (int i : links)
            out << link(i).Caption();
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &call : fakes.msgBox.calls())
            out << call.text;
        return out;
    }

    // Twips (x, y) of control `over` in pixels of the window.
    QPoint windowPoint(const forms::Control &over, double x, double y)
    {
        QWidget *top = main->widget()->window();
        return over.clientWidget()->mapTo(
            top, QPoint(forms::twipsToPixelsX(x), forms::twipsToPixelsY(y)));
    }
    // Drag events as the window system hands them to the window: enters, moves and drops at
    // p with the keys held; whether the move was accepted. Qt finds the widget under the
    // pointer that takes drops, and the forms layer turns them into the drop handlers' calls.
    bool dragAndDrop(const QMimeData &mime, const QPoint &p,
                     Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QWindow *window = main->widget()->window()->windowHandle();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(p, actions, &mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(p, actions, &mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(window, &move);
        const bool accepted = move.isAccepted();
        QDropEvent drop(p, actions, &mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(window, &drop);
        return accepted;
    }
};
