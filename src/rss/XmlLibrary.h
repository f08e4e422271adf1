#pragma once

namespace rss {

// Sets up libxml2's process-wide state once, from any thread: the parser initialised, an
// external-entity loader that refuses every load (file, network or catalog alike), and no
// messages on stderr. Every use of libxml2 calls this first.
void prepareXmlLibrary();

} // namespace rss
