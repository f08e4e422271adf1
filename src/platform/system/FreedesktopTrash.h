#pragma once

#include "platform/system/Services.h"

#include <QDateTime>
#include <QString>

namespace sys {

// The freedesktop.org trash, the one desktop file managers show and restore
// from. A file goes into the trash's files/ under a name free there, and info/<name>.trashinfo
// records where it came from and when. The home trash is $XDG_DATA_HOME/Trash; a file on
// another mount goes to the trash at the top of that mount ($topdir/.Trash/$uid, else
// $topdir/.Trash-$uid), since a rename cannot cross mounts and a copy is not what was asked.
// Nothing is ever deleted: when no trash can take the file it stays where it is.
class FreedesktopTrash {
public:
    // dataHome is $XDG_DATA_HOME; it is created when missing. now stamps the deletion.
    FreedesktopTrash(QString dataHome, QDateTime now);
    TrashResult trash(const QString &path);

    // $XDG_DATA_HOME, or ~/.local/share when it is unset or not an absolute path.
    static QString userDataHome();

private:
    struct Place {
        QString root;       // the trash folder holding files/ and info/
        QString pathInInfo; // the original path as the info file records it
    };
    bool placeFor(const QString &path, Place &place, int &error);
    bool topdirTrash(const QString &path, Place &place);

    QString m_dataHome;
    QDateTime m_now;
};

// The text of an info file: the original path percent-encoded as in a URI, the local time.
QByteArray trashInfoText(const QString &pathInInfo, const QDateTime &deletedAt);
// The n-th name tried for a file called name in files/: the name itself first, then the name
// with ".2", ".3", ... before its extension.
QString trashedName(const QString &name, int n);

} // namespace sys
