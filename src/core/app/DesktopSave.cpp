/*
 * Splits the snapshot's records by holder into the settings and, pairing by index, each container
 * file.
 */
#include "core/app/DesktopSave.h"

namespace app {

void DesktopSave::completeLinks()
{
    auto byHolder = links.byHolder(surface);
    settings.links = byHolder.take(surface);
    for (qsizetype i = 0; i < containers.size() && i < containerHolders.size(); ++i)
        containers[i].links = byHolder.take(containerHolders[i]);
    links = {};
}

} // namespace app
