/*
 * Builds the same window with one widget per item: an icon label and a text label per shortcut,
 * placed by its coordinates, and a frame, title and note editor per container. Icons are cached by
 * kind in a process-wide pixmap cache. Feed containers get a QListWidget that fetch fills when the
 * reply finishes. m_pendingFeeds and m_headlines tell the StartupProbe when every feed is in and
 * how many headlines came.
 */
#include "PlainTwin.h"

#include "StartupProbe.h"
#include "TwinParts.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <algorithm>
#include <memory>

namespace startup {

namespace {
// The list shows at most this many titles per feed, while m_headlines counts them all; a 200-title
// feed adds 200 to headlines but shows 31.
constexpr int ShownHeadlines = 31;

// One icon per kind of file, looked up once.
QPixmap iconFor(const QString &path, int type)
{
    // The static cache lasts for the whole process and is shared by all calls.
    static QHash<QString, QPixmap> cache;
    QFileInfo info;
    const QString key = iconKey(path, type, info);
    // Without a key the shortcut gets a null pixmap and shows no image.
    if (key.isEmpty()) return {};
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd()) return *hit;
    const QPixmap pixmap = themeIcon(key, info);
    cache.insert(key, pixmap);
    return pixmap;
}

void addShortcut(const TwinRecord &r, QWidget &holder, QColor foreColor)
{
    // The link's coordinates pass through px and place the icon's top-left corner in the holder.
    const int left = px(r.number(QStringLiteral("[LinkX]")));
    const int top = px(r.number(QStringLiteral("[LinkY]")));
    auto *icon = new QLabel(&holder);
    icon->setPixmap(iconFor(r.value(QStringLiteral("[LinkPath]")),
                            r.value(QStringLiteral("[LinkType]")).toInt()));
    icon->setGeometry(left, top, TwinIconSide, TwinIconSide);
    auto *text = new QLabel(r.value(QStringLiteral("[LinkLabel]")), &holder);
    QFont font = text->font();
    // A size of zero or less, or a missing one, still gives a 1-point font.
    font.setPointSizeF(std::max(1.0, r.number(QStringLiteral("[Size]"))));
    font.setBold(r.value(QStringLiteral("[Bold]")).trimmed() == QLatin1String("1"));
    text->setFont(font);
    QPalette p = text->palette();
    // A record without its own colour uses the foreground passed in by the window or its
    // container.
    p.setColor(QPalette::WindowText, windowsColor(r.value(QStringLiteral("[Color]")), foreColor));
    text->setPalette(p);
    // The text sits 4 pixels right of the icon and 8 down; a left of 100 puts it at 100 +
    // TwinIconSide + 4.
    text->move(left + TwinIconSide + 4, top + 8);
    // No size was set, so the label is sized to fit its text and font.
    text->adjustSize();
}

// The window and its feeds; the feeds come in all at once, as Qt fetches them.
class PlainTwin {
public:
    explicit PlainTwin(const QString &dataFolder) : m_folder(dataFolder) {}

    void build()
    {
        const TwinFile settings = setUpWindow(m_folder, m_window);
        // The settings header's foreground, white by default, colours every shortcut on the window
        // itself.
        const QColor fore =
            windowsColor(settings.header.value(QStringLiteral("[Foreground]")), Qt::white);
        for (const TwinRecord &r : settings.records) {
            if (r.kind == QLatin1String("[Picture]")) addPicture(r, m_window);
            if (r.kind == QLatin1String("[Reminder]")) addReminder(r, m_window);
            if (r.kind == QLatin1String("[Link]")) addShortcut(r, m_window, fore);
        }
        addContainers(m_folder, m_window, [this](const TwinFile &c, QWidget &holder) {
            return addContainer(c, holder);
        });
        m_window.show();
    }

    bool settled() const { return m_pendingFeeds == 0; }
    int headlines() const { return m_headlines; }
    QWidget *window() { return &m_window; }

private:
    QFrame *addContainer(const TwinFile &c, QWidget &holder)
    {
        const TwinRecord &h = c.header;
        auto *frame = new QFrame(&holder);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(px(h.number(QStringLiteral("[X]"))), px(h.number(QStringLiteral("[Y]"))),
                           px(h.number(QStringLiteral("[W]"))),
                           px(h.number(QStringLiteral("[H]"))));
        paintBackground(*frame, windowsColor(h.value(QStringLiteral("[Backcolor]")), Qt::darkBlue));
        // The container's own foreground, white by default, is used for its shortcuts.
        const QColor fore = windowsColor(h.value(QStringLiteral("[Forecolor]")), Qt::white);
        auto *title = new QLabel(h.value(QStringLiteral("[Name]")), frame);
        title->setGeometry(4, 2, frame->width() - 8, 20);
        if (c.rss) {
            auto *list = new QListWidget(frame);
            list->setGeometry(4, 24, frame->width() - 8, frame->height() - 28);
            fetch(c.address, list);
            return frame;
        }
        // The note editor is always created, and is visible only when "[NOTE ON]" is exactly "1"
        // after trimming.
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
        // The handler runs in the list's context. The reply is freed only after control returns to
        // the event loop, so readAll still reads it.
        QObject::connect(reply, &QNetworkReply::finished, list, [this, reply, list] {
            reply->deleteLater();
            --m_pendingFeeds;
            const QStringList titles = headlineTitles(reply->readAll());
            m_headlines += int(titles.size());
            // mid gives the first ShownHeadlines titles, or all of them if the feed has fewer.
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

// The probe is created before the twin, so the application object exists when widgets are built.
// The watch callbacks capture the unique_ptr by reference, which lives until exec returns.
int runPlainTwin(int argc, char **argv, QElapsedTimer started, const QString &dataFolder)
{
    StartupProbe app(argc, argv, started);
    auto twin = std::make_unique<PlainTwin>(dataFolder);
    app.watch(
        twin->window(), [&] { return twin->settled(); }, [&] { return twin->headlines(); });
    twin->build();
    return app.exec();
}

} // namespace startup
