#pragma once

namespace rss {

// Whether the system reports a connection. Only a definite "disconnected" counts as
// offline: without a reachability backend, or while it does not know, feeds are tried.
bool systemReportsOnline();

} // namespace rss
