#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace rss {

struct FeedHeadline {
    QString title;
    QString description;
    QString link;
};

// What one document gives a reader. Channel fields the document lacks stay unset, so a
// refresh without them keeps the reader's old values.
struct ParsedFeed {
    bool loaded = false; // well-formed XML within the limits; nothing else is set otherwise
    std::optional<QString> channelTitle;
    std::optional<QString> channelDescription;
    std::optional<QString> imageUrl;
    QList<FeedHeadline> headlines;
};

struct FeedParseLimits {
    qsizetype maxHeadlines = 10000;
    // Internal entities of a DTD, counted at every reference the parser resolves (nested ones
    // included): the expansions and the characters of their replacement texts. A document
    // past either is refused, against billion laughs and the quadratic blow-up.
    qint64 maxEntityExpansions = 100000;
    qint64 maxEntityChars = qint64(1) << 20;
};

// Reads an RSS, RDF or Atom document with libxml2: no network, no DTD or external entity
// read, element depth limited. Bytes are decoded as the XML says (byte order mark, then the
// encoding declaration, else UTF-8); a string is taken as already decoded.
ParsedFeed parseFeedDocument(const QByteArray &xml, const FeedParseLimits &limits = {});
ParsedFeed parseFeedDocument(const QString &xml, const FeedParseLimits &limits = {});

// The document bytes as text, decoded by the same rule as the parser uses.
QString decodeXmlText(const QByteArray &xml);

} // namespace rss
