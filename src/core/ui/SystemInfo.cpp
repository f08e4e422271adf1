/*
 * Both answers are constants; neither queries the running system.
 */
#include "core/ui/SystemInfo.h"

bool Shell32VersionAtLeast(long Major)
{
    Q_UNUSED(Major);
    return true;
}

QString GetSystemDir()
{
    return QStringLiteral("/usr/bin");
}
