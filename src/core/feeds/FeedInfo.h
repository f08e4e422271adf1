#pragma once

namespace feeds {

// One record per feed slot, indexed like the slot's reader and headline list: the container
// whose inner area shows the slot's headlines. The feed's address is that container's CopyPath.
struct FeedInfo {
    int GroupIndex = -1; // -1 until the slot's container is made

    bool operator==(const FeedInfo &) const = default;
};

} // namespace feeds
