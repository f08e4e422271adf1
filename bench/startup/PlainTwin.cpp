#include "PlainTwin.h"

#include "StartupProbe.h"
#include "TwinFiles.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>

namespace startup {

namespace {
constexpr double TwipsPerPixel = 15;
constexpr int IconSide = 32;
constexpr int ShownHeadlines = 31;

int px(double twips)
{
    return int(twips / TwipsPerPixel);
}

QColor windowsColor(const QString &value, QColor fallback)
{
    bool ok = false;
    const qint32 c = value.trimmed().toInt(&ok);
    if (!ok || c < 0) return fallback;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void paintBackground(QWidget &w, QColor color)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, color);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

// One icon per kind of file, looked up once: the MIME type's icon from the theme, else the
// style's file or folder icon.
QPixmap iconFor(const QString &path, int type)
{
    static QHash<QString, QPixmap> cache;
    static const QMimeDatabase mimes;
    QString key;
    QFileInfo info;
    if (type == 1) {
        key = QStringLiteral("text-html");
    } else {
        info.setFile(path);
        if (!info.exists()) return {};
        key = info.isDir() ? QStringLiteral("folder") : mimes.mimeTypeForFile(info).iconName();
    }
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd()) return *hit;
    const QIcon fallback = QFileIconProvider().icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                                                 : QAbstractFileIconProvider::File);
    const QPixmap pixmap = QIcon::fromTheme(key, fallback).pixmap(IconSide, IconSide);
    cache.insert(key, pixmap);
    return pixmap;
}

void addShortcut(const TwinRecord &r, QWidget &holder, QColor foreColor)
{
    const int left = px(r.number(QStringLiteral("[LinkX]")));
    const int top = px(r.number(QStringLiteral("[LinkY]")));
    auto *icon = new QLabel(&holder);
    icon->setPixmap(iconFor(r.value(QStringLiteral("[LinkPath]")),
                            r.value(QStringLiteral("[LinkType]")).toInt()));
    icon->setGeometry(left, top, IconSide, IconSide);
    auto *text = new QLabel(r.value(QStringLiteral("[LinkLabel]")), &holder);
    QFont font = text->font();
    font.setPointSizeF(std::max(1.0, r.number(QStringLiteral("[Size]"))));
    font.setBold(r.value(QStringLiteral("[Bold]")).trimmed() == QLatin1String("1"));
    text->setFont(font);
    QPalette p = text->palette();
    p.setColor(QPalette::WindowText, windowsColor(r.value(QStringLiteral("[Color]")), foreColor));
    text->setPalette(p);
    text->move(left + IconSide + 4, top + 8);
    text->adjustSize();
}

void addPicture(const TwinRecord &r, QWidget &holder)
{
    auto *label = new QLabel(&holder);
    label->setPixmap(QPixmap(r.value(QStringLiteral("[PicPath]")).trimmed()));
    label->setScaledContents(true);
    label->setGeometry(
        px(r.number(QStringLiteral("[PicX]"))), px(r.number(QStringLiteral("[PicY]"))),
        px(r.number(QStringLiteral("[PicW]"))), px(r.number(QStringLiteral("[PicH]"))));
}

void addReminder(const TwinRecord &r, QWidget &holder)
{
    auto *face = new QLabel(&holder);
    face->setPixmap(QPixmap(r.value(QStringLiteral("[PicPath]")).trimmed()));
    face->move(px(r.number(QStringLiteral("[PicX]"))), px(r.number(QStringLiteral("[PicY]"))));
    face->adjustSize();
    auto *text = new QLabel(r.value(QStringLiteral("[Date]")) + QLatin1Char(' ') +
                                r.value(QStringLiteral("[Time]")) + QLatin1Char('\n') +
                                r.value(QStringLiteral("[Note]")),
                            face);
    text->adjustSize();
}

// The window and its feeds; the feeds come in all at once, as Qt fetches them.
class Twin {
public:
    explicit Twin(const QString &dataFolder) : m_folder(dataFolder) {}

    void build()
    {
        const TwinFile settings =
            readTwinFile(m_folder.filePath(QStringLiteral("Quillfern.ini")), false);
        const TwinRecord &s = settings.header;
        m_window.setGeometry(
            px(s.number(QStringLiteral("[X]"))), px(s.number(QStringLiteral("[Y]"))),
            px(s.number(QStringLiteral("[W]"))), px(s.number(QStringLiteral("[H]"))));
        paintBackground(m_window, windowsColor(s.value(QStringLiteral("[Background]")), Qt::black));
        const QColor fore = windowsColor(s.value(QStringLiteral("[Foreground]")), Qt::white);
        for (const TwinRecord &r : settings.records) {
            if (r.kind == QLatin1String("[Picture]")) addPicture(r, m_window);
            if (r.kind == QLatin1String("[Reminder]")) addReminder(r, m_window);
            if (r.kind == QLatin1String("[Link]")) addShortcut(r, m_window, fore);
        }
        addContainers();
        m_window.show();
    }

    bool settled() const { return m_pendingFeeds == 0; }
    int headlines() const { return m_headlines; }
    QWidget *window() { return &m_window; }

private:
    void addContainers()
    {
        QDir folder(m_folder.filePath(QStringLiteral("Containers")));
        QList<int> numbers;
        for (const QString &name : folder.entryList({QStringLiteral("*.con")}, QDir::Files))
            numbers.append(QFileInfo(name).completeBaseName().toInt());
        std::sort(numbers.begin(), numbers.end());
        QHash<int, QWidget *> frames;
        for (const int n : numbers) {
            const TwinFile c =
                readTwinFile(folder.filePath(QString::number(n) + QStringLiteral(".con")), true);
            QWidget *holder = frames.value(c.parent, &m_window);
            frames.insert(n, addContainer(c, *holder));
        }
    }

    QFrame *addContainer(const TwinFile &c, QWidget &holder)
    {
        const TwinRecord &h = c.header;
        auto *frame = new QFrame(&holder);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(px(h.number(QStringLiteral("[X]"))), px(h.number(QStringLiteral("[Y]"))),
                           px(h.number(QStringLiteral("[W]"))),
                           px(h.number(QStringLiteral("[H]"))));
        paintBackground(*frame, windowsColor(h.value(QStringLiteral("[Backcolor]")), Qt::darkBlue));
        const QColor fore = windowsColor(h.value(QStringLiteral("[Forecolor]")), Qt::white);
        auto *title = new QLabel(h.value(QStringLiteral("[Name]")), frame);
        title->setGeometry(4, 2, frame->width() - 8, 20);
        if (c.rss) {
            auto *list = new QListWidget(frame);
            list->setGeometry(4, 24, frame->width() - 8, frame->height() - 28);
            fetch(c.address, list);
            return frame;
        }
        auto *note = new QPlainTextEdit(h.value(QStringLiteral("[Note]")), frame);
        note->setGeometry(4, 24, frame->width() - 8, frame->height() - 28);
        note->setVisible(h.value(QStringLiteral("[NOTE ON]")).trimmed() == QLatin1String("1"));
        for (const TwinRecord &r : c.records) {
            if (r.kind == QLatin1String("[Link]")) addShortcut(r, *frame, fore);
            if (r.kind == QLatin1String("[Picture]")) addPicture(r, *frame);
        }
        return frame;
    }

    void fetch(const QString &address, QListWidget *list)
    {
        ++m_pendingFeeds;
        QNetworkReply *reply = m_network.get(QNetworkRequest(QUrl(address)));
        QObject::connect(reply, &QNetworkReply::finished, list, [this, reply, list] {
            reply->deleteLater();
            --m_pendingFeeds;
            QXmlStreamReader xml(reply->readAll());
            QStringList titles;
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement &&
                    xml.name() == QLatin1String("title"))
                    titles.append(xml.readElementText());
            // The first title is the channel's.
            if (!titles.isEmpty()) titles.removeFirst();
            m_headlines += int(titles.size());
            list->addItems(titles.mid(0, ShownHeadlines));
        });
    }

    QDir m_folder;
    QWidget m_window;
    QNetworkAccessManager m_network;
    int m_pendingFeeds = 0;
    int m_headlines = 0;
};
} // namespace

int runPlainTwin(int argc, char **argv, QElapsedTimer started, const QString &dataFolder)
{
    StartupProbe app(argc, argv, started);
    auto twin = std::make_unique<Twin>(dataFolder);
    app.watch(
        twin->window(), [&] { return twin->settled(); }, [&] { return twin->headlines(); });
    twin->build();
    return app.exec();
}

} // namespace startup
