/*
 * Records each desktop save through recorded(), which does not write due saves first, and then
 * throws, forwards to the wrapped store, or reports failWith with no containers.
 */
#include "support/RecordingStore.h"

#include <stdexcept>

namespace testing_support {

storage::SaveResult RecordingStore::saveDesktop(storage::SaveMode mode,
                                                const storage::SettingsData &settings,
                                                const QList<storage::ContainerFileData> &containers)
{
    const bool temp = mode == storage::SaveMode::Temporary;
    ++(temp ? tempSaves : finalSaves).recorded();
    log.recorded() << (temp ? QStringLiteral("temp") : QStringLiteral("final"));
    lastSettings.recorded() = settings;
    lastContainers.recorded() = containers;
    // The call is counted and logged before the throw, so a test still sees a save that failed.
    if (throwOnSave) throw std::runtime_error("save failed");
    if (m_forward) return m_forward->saveDesktop(mode, settings, containers);
    return {failWith, {}};
}

} // namespace testing_support
