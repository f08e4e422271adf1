#pragma once

#include <QByteArray>

namespace rssbench {

// Feeds of this many items, as a busy site serves them: RSS 2.0 and Atom with the usual
// elements beside the ones the reader takes, and escaped HTML in the descriptions.
constexpr int ItemCount = 2000;

QByteArray generatedRss();
QByteArray generatedAtom();

} // namespace rssbench
