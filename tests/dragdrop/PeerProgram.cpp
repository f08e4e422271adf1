// Another program on the same display, for the tests of drags and the clipboard between
// programs. It says what happens on its standard output, one line each, and runs until it is
// ended.
//
//   dragdrop_peer target X Y [MOVE-TO-FOLDER DELAY-MS]
//       A window at X, Y that takes drops: "dropped <action> <url> ..." or "dropped <action>
//       text <text>". With a folder it takes files as a file manager moving them does: the
//       drop is a move, and the files go into the folder DELAY-MS later ("moved").
//   dragdrop_peer source X Y files PATH... | source X Y text TEXT
//       A window at X, Y; a press in it drags the files (as URLs and as text, the way file
//       managers offer them) or the text, copy or move: "ended <action>".
//   dragdrop_peer clipboard files PATH... | copied-files PATH... | web ADDRESS | text TEXT
//       Holds the clipboard: files as file managers copy them (URLs, their own list and the
//       paths as text), the file managers' own list alone, a web address as a URL and as
//       text, or plain text.
//
// Every mode says "ready X Y W H" (its window on the screen; 0 0 0 0 for the clipboard) once
// the other program can meet it.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString actionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return QStringLiteral("copy");
    case Qt::MoveAction:
        return QStringLiteral("move");
    case Qt::LinkAction:
        return QStringLiteral("link");
    default:
        return QStringLiteral("none");
    }
}

QMimeData *filesData(const QStringList &paths)
{
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    QByteArray copied = "copy";
    for (const QString &path : paths) {
        urls << QUrl::fromLocalFile(path);
        copied += '\n' + QUrl::fromLocalFile(path).toEncoded();
    }
    mime->setUrls(urls);
    mime->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    mime->setText(paths.join(QLatin1Char('\n')));
    return mime;
}

class Window : public QWidget {
public:
    Window(int x, int y)
    {
        setWindowTitle(QStringLiteral("peer"));
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::darkGreen));
        setGeometry(x, y, 200, 200);
    }
    void sayReady()
    {
        const QRect r(mapToGlobal(QPoint(0, 0)), size());
        say(QStringLiteral("ready %1 %2 %3 %4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height()));
    }
};

class Target : public Window {
public:
    Target(int x, int y, const QString &moveTo, int delayMs)
        : Window(x, y), m_moveTo(moveTo), m_delayMs(delayMs)
    {
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { take(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { take(event); }
    void dropEvent(QDropEvent *event) override
    {
        take(event);
        const QMimeData *mime = event->mimeData();
        QString line = QStringLiteral("dropped ") + actionName(event->dropAction());
        QStringList files;
        if (mime->hasUrls()) {
            for (const QUrl &url : mime->urls()) {
                line += QLatin1Char(' ') + url.toString();
                if (url.isLocalFile()) files << url.toLocalFile();
            }
        } else {
            line += QStringLiteral(" text ") + mime->text();
        }
        say(line);
        if (m_moveTo.isEmpty() || files.isEmpty()) return;
        QTimer::singleShot(m_delayMs, this, [this, files] {
            for (const QString &file : files)
                QFile::rename(file, QDir(m_moveTo).filePath(QFileInfo(file).fileName()));
            say(QStringLiteral("moved"));
        });
    }

private:
    // A mover takes files as a move; anything else as the source proposes.
    void take(QDropEvent *event)
    {
        if (!m_moveTo.isEmpty() && (event->possibleActions() & Qt::MoveAction))
            event->setDropAction(Qt::MoveAction);
        else
            event->setDropAction(event->proposedAction());
        event->accept();
    }
    QString m_moveTo;
    int m_delayMs;
};

class Source : public Window {
public:
    Source(int x, int y, const QStringList &paths, const QString &text)
        : Window(x, y), m_paths(paths), m_text(text)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        QMimeData *mime = m_paths.isEmpty() ? new QMimeData : filesData(m_paths);
        if (m_paths.isEmpty()) mime->setText(m_text);
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        say(QStringLiteral("ended ") + actionName(done));
    }

private:
    QStringList m_paths;
    QString m_text;
};

int holdClipboard(const QString &kind, const QStringList &items)
{
    QMimeData *mime = nullptr;
    if (kind == u"files") {
        mime = filesData(items);
    } else if (kind == u"copied-files") {
        mime = new QMimeData;
        QByteArray copied = "copy";
        for (const QString &path : items)
            copied += '\n' + QUrl::fromLocalFile(path).toEncoded();
        mime->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    } else if (kind == u"web") {
        mime = new QMimeData;
        mime->setUrls({QUrl(items.value(0))});
        mime->setText(items.value(0));
    } else if (kind == u"text") {
        mime = new QMimeData;
        mime->setText(items.join(QLatin1Char(' ')));
    } else {
        return 2;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(mime);
    // Said once the display knows the clipboard is ours.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [clipboard, poll] {
        if (!clipboard->ownsClipboard()) return;
        poll->stop();
        say(QStringLiteral("ready 0 0 0 0"));
    });
    poll->start(20);
    return qApp->exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == u"clipboard") return holdClipboard(args.value(1), args.mid(2));
    const int x = args.value(1).toInt(), y = args.value(2).toInt();
    std::unique_ptr<Window> window;
    if (mode == u"target") {
        window = std::make_unique<Target>(x, y, args.value(3), args.value(4).toInt());
    } else if (mode == u"source" && args.value(3) == u"files") {
        window = std::make_unique<Source>(x, y, args.mid(4), QString());
    } else if (mode == u"source" && args.value(3) == u"text") {
        window = std::make_unique<Source>(x, y, QStringList(), args.value(4));
    } else {
        return 2;
    }
    window->show();
    // Said once the window is on the screen, where the window manager put it.
    auto *poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, [&window, poll] {
        if (!window->windowHandle() || !window->windowHandle()->isExposed()) return;
        poll->stop();
        QTimer::singleShot(100, window.get(), [&window] { window->sayReady(); });
    });
    poll->start(20);
    return app.exec();
}
