/*
 * Turns a data folder into widgets for the plain-Qt twins. The settings file sizes and colours the
 * window. Container files are read in number order and handed to a callback that builds each frame
 * inside its parent's. Pictures and reminders become labels. Values are converted from twips and
 * from 0x00BBGGRR colours, and image files are decoded once into a process-wide cache.
 */
#include "TwinParts.h"

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMimeDatabase>
#include <QXmlStreamReader>
#include <algorithm>

namespace startup {

namespace {
constexpr double TwipsPerPixel = 15;

// Each image file decoded once and shared by every label showing it, as a careful program
// does: QPixmap's own cache is smaller than the fixture's ten images and keeps none of them
// when they are shown in turn, so each label would hold a decoded copy of its own.
QPixmap sharedPixmap(const QString &path)
{
    // Never emptied. A path that fails to load is cached as a null pixmap and not retried.
    static QHash<QString, QPixmap> decoded;
    auto hit = decoded.find(path);
    if (hit == decoded.end()) hit = decoded.insert(path, QPixmap(path));
    return *hit;
}
} // namespace

int px(double twips)
{
    // Truncates toward zero: 1500 twips gives 100 px, and 29 gives 1.
    return int(twips / TwipsPerPixel);
}

QColor windowsColor(const QString &value, QColor fallback)
{
    bool ok = false;
    const qint32 c = value.trimmed().toInt(&ok);
    if (!ok || c < 0) return fallback;
    // The low byte is red: 255 gives pure red, and 16711680 (0xFF0000) pure blue. The top byte is
    // ignored.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void paintBackground(QWidget &w, QColor color, bool base)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, color);
    if (base) p.setColor(QPalette::Base, color);
    w.setPalette(p);
    // Without auto-fill, a child widget's Window colour is not painted.
    w.setAutoFillBackground(true);
}

QString iconKey(const QString &path, int type, QFileInfo &info)
{
    static const QMimeDatabase mimes;
    // An address leaves info untouched, so themeIcon then sees whatever info last held.
    if (type == 1) return QStringLiteral("text-html");
    info.setFile(path);
    if (!info.exists()) return {};
    return info.isDir() ? QStringLiteral("folder") : mimes.mimeTypeForFile(info).iconName();
}

QPixmap themeIcon(const QString &key, const QFileInfo &info)
{
    const QIcon fallback = QFileIconProvider().icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                                                 : QAbstractFileIconProvider::File);
    return QIcon::fromTheme(key, fallback).pixmap(TwinIconSide, TwinIconSide);
}

void addPicture(const TwinRecord &r, QWidget &holder)
{
    auto *label = new QLabel(&holder);
    label->setPixmap(sharedPixmap(r.value(QStringLiteral("[PicPath]")).trimmed()));
    label->setScaledContents(true);
    label->setGeometry(
        px(r.number(QStringLiteral("[PicX]"))), px(r.number(QStringLiteral("[PicY]"))),
        px(r.number(QStringLiteral("[PicW]"))), px(r.number(QStringLiteral("[PicH]"))));
}

void addReminder(const TwinRecord &r, QWidget &holder)
{
    auto *face = new QLabel(&holder);
    face->setPixmap(sharedPixmap(r.value(QStringLiteral("[PicPath]")).trimmed()));
    face->move(px(r.number(QStringLiteral("[PicX]"))), px(r.number(QStringLiteral("[PicY]"))));
    face->adjustSize();
    auto *text = new QLabel(r.value(QStringLiteral("[Date]")) + QLatin1Char(' ') +
                                r.value(QStringLiteral("[Time]")) + QLatin1Char('\n') +
                                r.value(QStringLiteral("[Note]")),
                            face);
    // The text label is the face's child, so it sits over the picture's top-left corner.
    text->adjustSize();
}

TwinFile setUpWindow(const QDir &folder, QWidget &window, bool base)
{
    TwinFile settings = readTwinFile(folder.filePath(QStringLiteral("Quillfern.ini")), false);
    const TwinRecord &s = settings.header;
    window.setGeometry(px(s.number(QStringLiteral("[X]"))), px(s.number(QStringLiteral("[Y]"))),
                       px(s.number(QStringLiteral("[W]"))), px(s.number(QStringLiteral("[H]"))));
    paintBackground(window, windowsColor(s.value(QStringLiteral("[Background]")), Qt::black), base);
    return settings;
}

void addContainers(const QDir &folder, QWidget &window,
                   const std::function<QWidget *(const TwinFile &, QWidget &)> &add)
{
    const QDir containers(folder.filePath(QStringLiteral("Containers")));
    QList<int> numbers;
    for (const QString &name : containers.entryList({QStringLiteral("*.con")}, QDir::Files))
        numbers.append(QFileInfo(name).completeBaseName().toInt());
    // Sorted as numbers, so 9.con comes before 10.con. A parent is found in frames only if its
    // number is lower than its child's; otherwise the child goes into the window.
    std::sort(numbers.begin(), numbers.end());
    QHash<int, QWidget *> frames;
    for (const int n : numbers) {
        const TwinFile c =
            readTwinFile(containers.filePath(QString::number(n) + QStringLiteral(".con")), true);
        frames.insert(n, add(c, *frames.value(c.parent, &window)));
    }
}

QStringList headlineTitles(const QByteArray &feed)
{
    QXmlStreamReader xml(feed);
    QStringList titles;
    // Every title element counts, the channel's and each item's. On malformed XML the reader
    // reaches its end, and the titles read so far are returned.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("title"))
            titles.append(xml.readElementText());
    // The first title is the channel's.
    if (!titles.isEmpty()) titles.removeFirst();
    return titles;
}

} // namespace startup
