#pragma once

#include <QString>

namespace rss {

// Whether a link taken from a feed may be handed to the browser: only absolute http and
// https addresses with a host. Feed links are kept as given; this is the gate at opening.
bool isOpenableFeedLink(const QString &link);

// The address a feed's link opens: the link itself, or a relative link resolved against the
// feed's address; empty when the result may not be opened.
QString feedLinkToOpen(const QString &link, const QString &feedAddress);

} // namespace rss
