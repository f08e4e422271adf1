#pragma once

#include <QString>

#include <optional>

namespace feeds {

// Whether an address is taken for a feed container: a URL (a scheme of two or more letters,
// a colon and something after it) that does not end like a folder ("/" or "\").
bool isFeedContainerAddress(const QString &address);

// The host of an address of the form scheme://host/path: its third piece when split at "/";
// nothing for an address with fewer than two "/".
std::optional<QString> GetHostFromURL(const QString &url);

// One "/" at the very end removed, as the add-feed dialog does before it uses an address.
QString RemoveTrailingSlash(const QString &address);

} // namespace feeds
