/*
 * Sorts text and files that are dropped or pasted onto the workspace, using plain string checks on
 * their names and contents; each function stands alone.
 */
#include "core/dragdrop/DropRules.h"

#include <QUrl>

namespace dragdrop {

QString droppedCaption(const QString &caption)
{
    const QString tail = caption.right(3).toLower();
    if (tail == u"lnk" || tail == u"exe" || tail == u"url")
        return caption.chopped(qMin<qsizetype>(4, caption.size()));
    return caption;
}

bool isDroppedWebAddress(const QString &text)
{
    const QString s = text.trimmed();
    if (!s.startsWith(QLatin1String("http"))) return false;
    for (const QChar ch : s)
        if (ch.isSpace()) return false;
    const QUrl url(s, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

ShiftDropKind shiftDropKind(const QString &path, const QStringList &imageSuffixes)
{
    const QString tail = path.trimmed().right(3).toLower();
    if (tail == u"txt") return ShiftDropKind::Note;
    if (tail == u"gif" || tail == u"jpg" || tail == u"bmp") return ShiftDropKind::Picture;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // The suffix counts only when the dot lies in the last path segment, after that segment's
    // first character. So "/a.b/c" and "/dir/.png" give no suffix, while "photo.jpeg" gives
    // "jpeg".
    if (dot > slash + 1 && imageSuffixes.contains(path.mid(dot + 1).trimmed().toLower()))
        return ShiftDropKind::Picture;
    return ShiftDropKind::Nothing;
}

QString TrimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text.trimmed() : text.left(nul);
}

} // namespace dragdrop
