/*
 * Builds the version text from the three build-time numbers, once with a leading v, dots and a
 * trailing b, and once as bare digits.
 */
#include "core/appearance/Version.h"

namespace MainModule {

namespace {
QString number(int n)
{
    return QString::number(n);
}
} // namespace

QString GetVersionString()
{
    return QLatin1Char('v') + number(QUILLFERN_VERSION_MAJOR) + QLatin1Char('.') +
           number(QUILLFERN_VERSION_MINOR) + QLatin1String(".0") +
           number(QUILLFERN_VERSION_REVISION) + QLatin1Char('b');
}

QString versionDigits()
{
    // A 0 also stands before the revision here, so major 2, minor 4 and revision 9 give "2409".
    return number(QUILLFERN_VERSION_MAJOR) + number(QUILLFERN_VERSION_MINOR) + QLatin1Char('0') +
           number(QUILLFERN_VERSION_REVISION);
}

} // namespace MainModule
