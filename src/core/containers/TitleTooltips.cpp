/*
 * Builds the plain-text tooltips of a container from fixed help lines joined by CR LF, with an
 * item list from shortcutListTip or headlineListTip that titleTooltip or faceTooltip appends
 * unchanged.
 */
#include "core/containers/TitleTooltips.h"

namespace containers {

namespace {
const QString CrLf = QStringLiteral("\r\n");
constexpr int HeadlineListLength = 200;
} // namespace

QString GetContainerHelpText()
{
    return QStringLiteral("Right Click: Show Menu") + CrLf +
           QStringLiteral("Double Click: Select Icon | Fold/Unfold") + CrLf +
           QStringLiteral("Drag: Change Location (Ctrl+Z: Undo)");
}

QString shortcutListTip(const QStringList &captions)
{
    if (captions.isEmpty()) return {};
    // The list starts with its own CR LF, so the tooltips can append it straight after the help
    // text.
    QString list = CrLf + QString(37, QLatin1Char('-'));
    int n = 0;
    for (const QString &caption : captions)
        list += CrLf + QString::number(++n) + QStringLiteral(". ") + caption;
    return list;
}

QString headlineListTip(const QStringList &headlines)
{
    if (headlines.isEmpty()) return {};
    QString list = CrLf + CrLf + QStringLiteral("First few headlines:") + CrLf;
    for (const QString &headline : headlines) {
        list += CrLf + QStringLiteral("- ") + headline;
        // The length is checked after a headline is added, so the list can pass 200 by one line.
        // With 100-character headlines, the 26-character heading plus one headline makes 130 and a
        // second makes 234, so the loop stops with two.
        if (list.size() > HeadlineListLength) break;
    }
    return list;
}

QString titleTooltip(const QString &itemList)
{
    return QStringLiteral("Ctrl Click: Toggle Selection") + CrLf + GetContainerHelpText() +
           itemList;
}

QString faceTooltip(const QString &caption, const QString &itemList)
{
    return caption + CrLf + GetContainerHelpText() + itemList;
}

} // namespace containers
