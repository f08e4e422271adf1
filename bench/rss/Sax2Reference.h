#pragma once

#include "rss/FeedParser.h"

#include <QByteArray>

namespace rssbench {

// The floor the feed reader is measured against: a plain libxml2 SAX2 parse with callbacks
// that take the same fields as the reader (channel title, description and image, each
// item's title, link and description, an Atom entry's link address) into the same strings,
// without the reader's rules and limits. A file, or a document in memory, is given in blocks
// to the push parser, as the reader is given it; the pull variants let libxml2 read the file
// itself, as xmllint does.
rss::ParsedFeed sax2ReadFile(const char *path);
rss::ParsedFeed sax2PullFile(const char *path);
rss::ParsedFeed sax2ReadMemory(const QByteArray &xml);

// The same parses with callbacks that do nothing; true when the document was well-formed.
bool sax2EmptyFile(const char *path);
bool sax2PullEmptyFile(const char *path);
bool sax2EmptyMemory(const QByteArray &xml);

} // namespace rssbench
