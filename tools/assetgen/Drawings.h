#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

// One image of the "Plain White on Blue" button set by file name (white marks on a
// transparent ground, so that they sit on the workspace's and the containers' own colour);
// a null image for a name that is not part of the set.
QImage buttonImage(const QString &file);

// The face a new container shows when shrunk: a faint empty frame.
QImage emptyIcon(int size);

// The feed symbol (a dot and two arcs, white on an orange rounded square): the face of a feed
// container without a site icon, and at 16 pixels the badge over every feed face.
QImage rssIcon(int size);
// The alarm images of reminders by file name ("alarmclock.gif", "alarmclockbl.gif",
// "alarmclockgr.gif", "alarmclockrd.gif"): an alarm clock in the colour of its name under a
// pale band that carries the reminder's time and date; a null image for any other name.
QImage alarmClock(const QString &file);

} // namespace assetgen
