#include "ModelViewTwin.h"

#include "StartupProbe.h"
#include "TwinFiles.h"

#include <QAbstractListModel>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>

namespace startup {

namespace {
constexpr double TwipsPerPixel = 15;
constexpr int IconSide = 32;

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
    p.setColor(QPalette::Base, color);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

// One icon per kind of file, looked up once, as the widget twin does.
class Icons {
public:
    int indexFor(const QString &path, int type)
    {
        QString key;
        QFileInfo info;
        if (type == 1) {
            key = QStringLiteral("text-html");
        } else {
            info.setFile(path);
            if (!info.exists()) return -1;
            key =
                info.isDir() ? QStringLiteral("folder") : m_mimes.mimeTypeForFile(info).iconName();
        }
        const auto hit = m_index.constFind(key);
        if (hit != m_index.constEnd()) return *hit;
        const QIcon fallback = QFileIconProvider().icon(
            info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
        m_icons.append(QIcon(QIcon::fromTheme(key, fallback).pixmap(IconSide, IconSide)));
        m_index.insert(key, int(m_icons.size() - 1));
        return int(m_icons.size() - 1);
    }
    QIcon icon(int index) const { return index >= 0 ? m_icons[index] : QIcon(); }

private:
    QMimeDatabase m_mimes;
    QHash<QString, int> m_index;
    QList<QIcon> m_icons;
};

// A container's shortcuts: a caption and the index of a shared icon each.
class ShortcutModel : public QAbstractListModel {
public:
    struct Item {
        QString caption;
        int icon;
    };
    ShortcutModel(const Icons &icons, QObject *parent) : QAbstractListModel(parent), m_icons(icons)
    {
    }
    void add(Item item) { m_items.append(std::move(item)); }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_items.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_items.size()) return {};
        const Item &item = m_items[index.row()];
        if (role == Qt::DisplayRole) return item.caption;
        if (role == Qt::DecorationRole) return m_icons.icon(item.icon);
        return {};
    }

private:
    const Icons &m_icons;
    QList<Item> m_items;
};

QListView *iconView(QWidget *parent, QAbstractItemModel *model)
{
    auto *view = new QListView(parent);
    view->setViewMode(QListView::IconMode);
    view->setMovement(QListView::Static);
    view->setUniformItemSizes(true);
    view->setIconSize(QSize(IconSide, IconSide));
    view->setFrameShape(QFrame::NoFrame);
    view->setModel(model);
    return view;
}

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
        auto *shortcuts = new ShortcutModel(m_icons, &m_window);
        for (const TwinRecord &r : settings.records) {
            if (r.kind == QLatin1String("[Picture]")) addPicture(r, m_window);
            if (r.kind == QLatin1String("[Reminder]")) addReminder(r, m_window);
            if (r.kind == QLatin1String("[Link]")) addShortcut(r, *shortcuts);
        }
        QListView *own = iconView(&m_window, shortcuts);
        own->setGeometry(0, 0, m_window.width() / 4, m_window.height());
        addContainers();
        m_window.show();
    }

    bool settled() const { return m_pendingFeeds == 0; }
    int headlines() const { return m_headlines; }
    QWidget *window() { return &m_window; }

private:
    void addShortcut(const TwinRecord &r, ShortcutModel &model)
    {
        model.add({r.value(QStringLiteral("[LinkLabel]")),
                   m_icons.indexFor(r.value(QStringLiteral("[LinkPath]")),
                                    r.value(QStringLiteral("[LinkType]")).toInt())});
    }

    static void addPicture(const TwinRecord &r, QWidget &holder)
    {
        auto *label = new QLabel(&holder);
        label->setPixmap(QPixmap(r.value(QStringLiteral("[PicPath]")).trimmed()));
        label->setScaledContents(true);
        label->setGeometry(
            px(r.number(QStringLiteral("[PicX]"))), px(r.number(QStringLiteral("[PicY]"))),
            px(r.number(QStringLiteral("[PicW]"))), px(r.number(QStringLiteral("[PicH]"))));
    }

    static void addReminder(const TwinRecord &r, QWidget &holder)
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
        auto *title = new QLabel(h.value(QStringLiteral("[Name]")), frame);
        title->setGeometry(4, 2, frame->width() - 8, 20);
        const QRect body(4, 24, frame->width() - 8, frame->height() - 28);
        if (c.rss) {
            auto *headlines = new QStringListModel(frame);
            iconView(frame, headlines)->setGeometry(body);
            fetch(c.address, headlines);
            return frame;
        }
        auto *shortcuts = new ShortcutModel(m_icons, frame);
        for (const TwinRecord &r : c.records) {
            if (r.kind == QLatin1String("[Link]")) addShortcut(r, *shortcuts);
            if (r.kind == QLatin1String("[Picture]")) addPicture(r, *frame);
        }
        iconView(frame, shortcuts)->setGeometry(body);
        // A note editor only where a note shows: a hidden one is made when it is opened.
        if (h.value(QStringLiteral("[NOTE ON]")).trimmed() == QLatin1String("1"))
            (new QPlainTextEdit(h.value(QStringLiteral("[Note]")), frame))->setGeometry(body);
        return frame;
    }

    void fetch(const QString &address, QStringListModel *list)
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
            list->setStringList(titles);
        });
    }

    QDir m_folder;
    QWidget m_window;
    Icons m_icons;
    QNetworkAccessManager m_network;
    int m_pendingFeeds = 0;
    int m_headlines = 0;
};
} // namespace

int runModelViewTwin(int argc, char **argv, QElapsedTimer started, const QString &dataFolder)
{
    StartupProbe app(argc, argv, started);
    auto twin = std::make_unique<Twin>(dataFolder);
    app.watch(
        twin->window(), [&] { return twin->settled(); }, [&] { return twin->headlines(); });
    twin->build();
    return app.exec();
}

} // namespace startup
