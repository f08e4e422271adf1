/*
 * Builds a window whose shortcuts appear in icon-mode list views over models, not as widgets of
 * their own. build sets up the window, adds its pictures, reminders and shortcuts, then lays out
 * each container: a feed container gets a list view over a string list that a network reply fills
 * later, and any other gets a shortcut model, pictures and an optional note editor. A single Icons
 * cache is shared by every shortcut model, and rows hold only an index into it. m_pendingFeeds and
 * m_headlines tell the StartupProbe when all feeds are in and how many headlines came.
 */
#include "ModelViewTwin.h"

#include "StartupProbe.h"
#include "TwinParts.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QStringListModel>
#include <algorithm>
#include <memory>

namespace startup {

namespace {
// One icon per kind of file, looked up once, as the widget twin does.
class Icons {
public:
    // An empty key means no icon and gives -1. The first path that yields a given key loads its
    // icon and appends it. Later paths with the same key get the same index, so two shortcuts of
    // one kind share a single QIcon.
    int indexFor(const QString &path, int type)
    {
        QFileInfo info;
        const QString key = iconKey(path, type, info);
        if (key.isEmpty()) return -1;
        const auto hit = m_index.constFind(key);
        if (hit != m_index.constEnd()) return *hit;
        m_icons.append(QIcon(themeIcon(key, info)));
        m_index.insert(key, int(m_icons.size() - 1));
        return int(m_icons.size() - 1);
    }
    // Index -1 gives a null icon, so a row without an icon shows none.
    QIcon icon(int index) const { return index >= 0 ? m_icons[index] : QIcon(); }

private:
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
    // The model keeps a reference to the Icons, so that cache must outlive it.
    ShortcutModel(const Icons &icons, QObject *parent) : QAbstractListModel(parent), m_icons(icons)
    {
    }
    // Adding a row sends no insertion signal, so every row is added before the model is given to a
    // view, as build and addContainer do.
    void add(Item item) { m_items.append(std::move(item)); }
    int rowCount(const QModelIndex &parent) const override
    {
        // A flat list: only the invisible root has rows.
        return parent.isValid() ? 0 : int(m_items.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_items.size()) return {};
        const Item &item = m_items[index.row()];
        if (role == Qt::DisplayRole) return item.caption;
        // The icon is looked up by index on each request, so a row stores an int, not a QIcon.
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
    // Uniform sizes let the view size every item from the first one instead of measuring each.
    view->setUniformItemSizes(true);
    view->setIconSize(QSize(TwinIconSide, TwinIconSide));
    view->setFrameShape(QFrame::NoFrame);
    view->setModel(model);
    return view;
}

class ModelViewTwin {
public:
    ModelViewTwin(const QString &dataFolder, bool standardItems)
        : m_folder(dataFolder), m_standardItems(standardItems)
    {
    }

    void build()
    {
        const TwinFile settings = setUpWindow(m_folder, m_window, true);
        QAbstractItemModel *shortcuts = shortcutModel(&m_window);
        for (const TwinRecord &r : settings.records) {
            if (r.kind == QLatin1String("[Picture]")) addPicture(r, m_window);
            if (r.kind == QLatin1String("[Reminder]")) addReminder(r, m_window);
            if (r.kind == QLatin1String("[Link]")) addShortcut(r, *shortcuts);
        }
        QListView *own = iconView(&m_window, shortcuts);
        // The window's own shortcuts fill its left quarter at full height; for example, a
        // 1280×1024 window gives a 320×1024 view at the origin.
        own->setGeometry(0, 0, m_window.width() / 4, m_window.height());
        addContainers(m_folder, m_window, [this](const TwinFile &c, QWidget &holder) {
            return addContainer(c, holder);
        });
        m_window.show();
    }

    // The count rises in fetch and falls as each reply finishes, so this is true once every
    // requested feed has answered.
    bool settled() const { return m_pendingFeeds == 0; }
    int headlines() const { return m_headlines; }
    QWidget *window() { return &m_window; }

private:
    QAbstractItemModel *shortcutModel(QObject *parent)
    {
        if (m_standardItems) return new QStandardItemModel(parent);
        return new ShortcutModel(m_icons, parent);
    }

    void addShortcut(const TwinRecord &r, QAbstractItemModel &model)
    {
        const QString caption = r.value(QStringLiteral("[LinkLabel]"));
        const int icon = m_icons.indexFor(r.value(QStringLiteral("[LinkPath]")),
                                          r.value(QStringLiteral("[LinkType]")).toInt());
        // The static casts hold because both the model and this branch follow the same
        // m_standardItems flag.
        if (m_standardItems)
            static_cast<QStandardItemModel &>(model).appendRow(
                new QStandardItem(m_icons.icon(icon), caption));
        else
            static_cast<ShortcutModel &>(model).add({caption, icon});
    }

    QFrame *addContainer(const TwinFile &c, QWidget &holder)
    {
        const TwinRecord &h = c.header;
        auto *frame = new QFrame(&holder);
        frame->setFrameShape(QFrame::Box);
        // The header's X, Y, W and H, passed through px, place and size the frame inside its
        // holder.
        frame->setGeometry(px(h.number(QStringLiteral("[X]"))), px(h.number(QStringLiteral("[Y]"))),
                           px(h.number(QStringLiteral("[W]"))),
                           px(h.number(QStringLiteral("[H]"))));
        paintBackground(*frame, windowsColor(h.value(QStringLiteral("[Backcolor]")), Qt::darkBlue),
                        true);
        auto *title = new QLabel(h.value(QStringLiteral("[Name]")), frame);
        title->setGeometry(4, 2, frame->width() - 8, 20);
        // The area under the 20-pixel title, with 4-pixel margins; a 200×150 frame gives the rect
        // (4, 24, 192, 122).
        const QRect body(4, 24, frame->width() - 8, frame->height() - 28);
        // A feed container shows only its headlines and returns early, with no shortcuts, pictures
        // or note.
        if (c.rss) {
            auto *headlines = new QStringListModel(frame);
            iconView(frame, headlines)->setGeometry(body);
            fetch(c.address, headlines);
            return frame;
        }
        QAbstractItemModel *shortcuts = shortcutModel(frame);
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
        // The handler runs in the list's context. deleteLater postpones freeing the reply until
        // control returns to the event loop, so readAll below still reads it.
        QObject::connect(reply, &QNetworkReply::finished, list, [this, reply, list] {
            reply->deleteLater();
            --m_pendingFeeds;
            const QStringList titles = headlineTitles(reply->readAll());
            // Every parsed title is counted, and the list view shows them all.
            m_headlines += int(titles.size());
            list->setStringList(titles);
        });
    }

    QDir m_folder;
    bool m_standardItems;
    QWidget m_window;
    Icons m_icons;
    QNetworkAccessManager m_network;
    int m_pendingFeeds = 0;
    int m_headlines = 0;
};
} // namespace

// The probe is created first, so the application object exists before any widget. The watch is
// registered before build, and the callbacks capture the unique_ptr by reference, which is valid
// because it lives until exec returns.
int runModelViewTwin(int argc, char **argv, QElapsedTimer started, const QString &dataFolder,
                     bool standardItems)
{
    StartupProbe app(argc, argv, started);
    auto twin = std::make_unique<ModelViewTwin>(dataFolder, standardItems);
    app.watch(
        twin->window(), [&] { return twin->settled(); }, [&] { return twin->headlines(); });
    twin->build();
    return app.exec();
}

} // namespace startup
