#pragma once

#include <QString>
#include <QStringList>

namespace containers {

// The tooltips of a container's title and of its shrunk face: how to use them, then what the
// container holds.

// The help lines of both tooltips.
QString GetContainerHelpText();

// The list of an ordinary container: a line of dashes, then its shortcuts numbered from 1.
// Empty when it holds none.
QString shortcutListTip(const QStringList &captions);

// The list of an RSS container: a heading, then its first headlines until the list passes
// 200 characters. Empty when the feed has none.
QString headlineListTip(const QStringList &headlines);

QString titleTooltip(const QString &itemList);
// The face shows the container's name first.
QString faceTooltip(const QString &caption, const QString &itemList);

} // namespace containers
