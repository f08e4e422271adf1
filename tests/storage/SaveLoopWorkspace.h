#pragma once

// The workspaces that the save-loop helper saves one after the other: save n is told apart by
// its number in the settings and in every container, and by its number of containers.

#include "storage/DataFolder.h"
#include "storage/Records.h"

#include <QList>
#include <QString>

namespace saveloop {

inline int containerCount(qint64 n)
{
    return int(n % 5); // 0 to 4: sets shrink and grow
}

inline storage::SaveMode modeOf(qint64 n)
{
    return n % 3 == 0 ? storage::SaveMode::Final : storage::SaveMode::Temporary;
}

inline QString nameOf(qint64 n)
{
    return QStringLiteral("Save %1").arg(n);
}

inline storage::SettingsData settingsOf(qint64 n)
{
    storage::SettingsData s;
    s.windowState = 0;
    s.x = double(n % 1000);
    s.ButtonSet = nameOf(n);
    storage::LinkRecord l;
    l.linkType = 2;
    l.label = nameOf(n);
    l.path = QStringLiteral("/tmp/") + nameOf(n);
    s.links.append(l);
    return s;
}

inline QList<storage::ContainerFileData> containersOf(qint64 n)
{
    QList<storage::ContainerFileData> set;
    for (int k = 0; k < containerCount(n); ++k) {
        storage::ContainerFileData c;
        c.parent = qint16(k - 1);
        c.name = nameOf(n) + u'/' + QString::number(k);
        c.note = QStringLiteral("Note of ") + c.name;
        set.append(c);
    }
    return set;
}

} // namespace saveloop
