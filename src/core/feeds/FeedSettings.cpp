/*
 * set compares the whole record and signals only when it differs.
 */
#include "core/feeds/FeedSettings.h"

namespace feeds {

void FeedSettingsModel::set(const FeedSettings &values)
{
    if (values == m_values) return;
    m_values = values;
    emit settingsChanged();
}

} // namespace feeds
