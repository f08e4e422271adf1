#include "rss/NetworkState.h"

#include <QNetworkInformation>

namespace rss {

bool systemReportsOnline()
{
    // Loading a backend probes plugins and the system bus; once per process is enough.
    static const bool backendLoaded =
        QNetworkInformation::instance() ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *info = backendLoaded ? QNetworkInformation::instance() : nullptr;
    if (!info) return true;
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace rss
