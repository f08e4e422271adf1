#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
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

// The most of a feed that is downloaded or read from a file.
constexpr qint64 MaxFeedBytes = qint64(8) << 20;

struct FeedParseLimits {
    qsizetype maxHeadlines = 10000;
    // Internal entities of a DTD, counted at every reference the parser resolves (nested ones
    // included): the expansions and the characters of their replacement texts. A document
    // past either is refused, against billion laughs and the quadratic blow-up.
    qint64 maxEntityExpansions = 100000;
    qint64 maxEntityChars = qint64(1) << 20;
    // Elements nested deeper are refused.
    int maxDepth = 256;
    // libxml2 compares an element's attributes pairwise, looks every prefix up through all
    // the namespaces in scope, and checks each attribute default of a DTD against the
    // attributes of every element it applies to. These bounds keep the time of a parse
    // linear in the document's size; a document past one is refused.
    int maxAttributesPerElement = 256;
    int maxNamespacesInScope = 128;
    int maxAttributeDeclarations = 1000;
    qint64 maxDefaultedAttributes = 10000;
};

// Reads an RSS, RDF or Atom document with libxml2's push parser, piece by piece as its bytes
// arrive: no network, no DTD or external entity read, the limits above. Bytes are decoded as
// the document's start says (byte order mark, then the encoding declaration, else UTF-8).
class FeedStreamParser {
public:
    enum class Input {
        Encoded,  // the document's bytes
        Utf8Text, // text already decoded, as UTF-8, whatever its declaration says
    };

    explicit FeedStreamParser(const FeedParseLimits &limits = {}, Input input = Input::Encoded);
    ~FeedStreamParser();
    FeedStreamParser(const FeedStreamParser &) = delete;
    FeedStreamParser &operator=(const FeedStreamParser &) = delete;

    // Parses the next bytes as far as they go. False once the document is refused: the rest
    // of it need not be given.
    bool addBytes(QByteArrayView bytes);
    // Ends the document; loaded only when the whole of it was well-formed within the limits.
    ParsedFeed finish();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

ParsedFeed parseFeedDocument(const QByteArray &xml, const FeedParseLimits &limits = {});
// A string is taken as already decoded.
ParsedFeed parseFeedDocument(const QString &xml, const FeedParseLimits &limits = {});
// Reads a regular file in blocks, refusing one past maxBytes.
ParsedFeed parseFeedFile(const QString &path, const FeedParseLimits &limits = {},
                         qint64 maxBytes = MaxFeedBytes);

// The document bytes as text, decoded by the same rule as the parser uses.
QString decodeXmlText(const QByteArray &xml);

} // namespace rss
