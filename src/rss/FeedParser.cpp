#include "rss/FeedParser.h"

#include "rss/EntityBudget.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace rss {
namespace {

using namespace Qt::StringLiterals;

// Text of an element: the character data of it and all its descendants.
QString elementText(QXmlStreamReader &r)
{
    return r.readElementText(QXmlStreamReader::IncludeChildElements);
}

// An RSS 2.0 child is matched by its bare name in no namespace.
bool isPlain(const QXmlStreamReader &r, QLatin1StringView name)
{
    return r.name() == name && r.namespaceUri().isEmpty();
}

class Parser {
public:
    Parser(QXmlStreamReader &reader, const FeedParseLimits &limits, QStringView document)
        : r(reader), m_limits(limits), m_document(document)
    {
    }

    ParsedFeed run()
    {
        while (!r.atEnd()) {
            const auto token = r.readNext();
            if (token == QXmlStreamReader::DTD && !entitiesWithinBudget()) return {};
            if (token == QXmlStreamReader::StartElement) {
                if (r.name() == "rss"_L1)
                    readRss();
                else
                    readOtherRoot();
                break;
            }
        }
        // The whole document must be well-formed, as a document load demands, even past
        // the parts that were read.
        while (!r.atEnd())
            r.readNext();
        if (r.hasError()) return {};
        m_out.loaded = true;
        return std::move(m_out);
    }

private:
    bool entitiesWithinBudget()
    {
        const QXmlStreamEntityDeclarations declarations = r.entityDeclarations();
        if (declarations.isEmpty()) return true;
        // Start a little early: the offset may count a byte order mark.
        const qsizetype from = std::clamp<qsizetype>(r.characterOffset() - 2, 0, m_document.size());
        const EntityUse use = measureEntityUse(declarations, m_document.sliced(from));
        return !use.recursive && use.expansions <= m_limits.maxEntityExpansions &&
               use.chars <= m_limits.maxEntityChars;
    }

    bool roomForHeadline() const { return m_out.headlines.size() < m_limits.maxHeadlines; }

    // RSS 2.0 and older: the first "channel" of the root.
    void readRss()
    {
        bool channelSeen = false;
        while (r.readNextStartElement()) {
            if (!channelSeen && isPlain(r, "channel"_L1)) {
                channelSeen = true;
                readRssChannel();
            } else {
                r.skipCurrentElement();
            }
        }
    }

    void readRssChannel()
    {
        bool titleSeen = false;
        bool descriptionSeen = false;
        bool imageSeen = false;
        bool firstItem = true;
        bool hasTitle = false;
        bool hasDescription = false;
        // An item without a child that the rules read ends the headlines there; channel
        // fields later in the document still count.
        bool stopped = false;
        while (r.readNextStartElement()) {
            if (isPlain(r, "item"_L1)) {
                if (stopped || !roomForHeadline()) {
                    r.skipCurrentElement();
                    continue;
                }
                const RssItem item = readRssItem();
                if (firstItem) {
                    firstItem = false;
                    hasTitle = item.title.has_value();
                    hasDescription = item.description.has_value();
                }
                if (!item.link || (hasDescription && !item.description) ||
                    (hasTitle && !item.title)) {
                    stopped = true;
                    continue;
                }
                FeedHeadline h;
                h.link = *item.link;
                if (hasDescription) h.description = *item.description;
                if (hasTitle)
                    h.title = *item.title;
                else if (hasDescription)
                    h.title = h.description;
                m_out.headlines.append(std::move(h));
            } else if (!titleSeen && isPlain(r, "title"_L1)) {
                titleSeen = true;
                m_out.channelTitle = elementText(r);
            } else if (!descriptionSeen && isPlain(r, "description"_L1)) {
                descriptionSeen = true;
                m_out.channelDescription = elementText(r);
            } else if (!imageSeen && isPlain(r, "image"_L1)) {
                imageSeen = true;
                readRssImage();
            } else {
                r.skipCurrentElement();
            }
        }
    }

    void readRssImage()
    {
        bool urlSeen = false;
        while (r.readNextStartElement()) {
            if (!urlSeen && isPlain(r, "url"_L1)) {
                urlSeen = true;
                m_out.imageUrl = elementText(r);
            } else {
                r.skipCurrentElement();
            }
        }
    }

    struct RssItem {
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<QString> link;
    };

    RssItem readRssItem()
    {
        RssItem item;
        while (r.readNextStartElement()) {
            if (!item.link && isPlain(r, "link"_L1))
                item.link = elementText(r);
            else if (!item.description && isPlain(r, "description"_L1))
                item.description = elementText(r);
            else if (!item.title && isPlain(r, "title"_L1))
                item.title = elementText(r);
            else
                r.skipCurrentElement();
        }
        return item;
    }

    // RDF, Atom and anything else: the root's children by local name, any namespace.
    void readOtherRoot()
    {
        while (r.readNextStartElement()) {
            const QStringView name = r.name();
            if (name == "title"_L1) {
                m_out.channelTitle = elementText(r);
            } else if (name == "channel"_L1) {
                readOtherChannel();
            } else if (name == "image"_L1) {
                while (r.readNextStartElement()) {
                    if (r.name() == "url"_L1)
                        m_out.imageUrl = elementText(r);
                    else
                        r.skipCurrentElement();
                }
            } else if (name == "item"_L1 && roomForHeadline()) {
                readRdfItem();
            } else if (name == "entry"_L1 && roomForHeadline()) {
                readAtomEntry();
            } else {
                r.skipCurrentElement();
            }
        }
    }

    void readOtherChannel()
    {
        while (r.readNextStartElement()) {
            if (r.name() == "title"_L1)
                m_out.channelTitle = elementText(r);
            else if (r.name() == "description"_L1)
                m_out.channelDescription = elementText(r);
            else
                r.skipCurrentElement();
        }
    }

    void readRdfItem()
    {
        FeedHeadline h;
        while (r.readNextStartElement()) {
            if (r.name() == "title"_L1)
                h.title = elementText(r);
            else if (r.name() == "description"_L1)
                h.description = elementText(r);
            else if (r.name() == "link"_L1)
                h.link = elementText(r);
            else
                r.skipCurrentElement();
        }
        m_out.headlines.append(std::move(h));
    }

    void readAtomEntry()
    {
        FeedHeadline h;
        while (r.readNextStartElement()) {
            if (r.name() == "title"_L1) {
                h.title = elementText(r);
            } else if (r.name() == "content"_L1) {
                h.description = elementText(r);
            } else if (r.name() == "link"_L1) {
                // The first link that carries an address wins.
                if (h.link.isEmpty()) h.link = r.attributes().value("href"_L1).toString();
                r.skipCurrentElement();
            } else {
                r.skipCurrentElement();
            }
        }
        m_out.headlines.append(std::move(h));
    }

    QXmlStreamReader &r;
    const FeedParseLimits &m_limits;
    QStringView m_document;
    ParsedFeed m_out;
};

} // namespace

namespace {

// The encoding named by an XML declaration at the start of ASCII-compatible bytes.
QByteArray declaredEncoding(const QByteArray &xml)
{
    if (!xml.startsWith("<?xml")) return {};
    const qsizetype end = xml.indexOf("?>");
    if (end < 0 || end > 1024) return {};
    const QByteArray decl = xml.left(end);
    const qsizetype key = decl.indexOf("encoding");
    if (key < 0) return {};
    qsizetype pos = key + 8;
    while (pos < decl.size() && (decl[pos] == ' ' || decl[pos] == '=' || decl[pos] == '\t' ||
                                 decl[pos] == '\r' || decl[pos] == '\n'))
        ++pos;
    if (pos >= decl.size() || (decl[pos] != '"' && decl[pos] != '\'')) return {};
    const qsizetype close = decl.indexOf(decl[pos], pos + 1);
    return close < 0 ? QByteArray() : decl.mid(pos + 1, close - pos - 1);
}

// Decodes as an XML parser would: byte order mark, then the declaration, else UTF-8.
// Nothing for an unknown encoding or bytes that are invalid in theirs.
std::optional<QString> decodeXmlBytes(const QByteArray &xml)
{
    QStringDecoder decoder;
    if (const auto bom = QStringConverter::encodingForData(xml, u'<')) {
        decoder = QStringDecoder(*bom);
    } else if (const QByteArray name = declaredEncoding(xml); !name.isEmpty()) {
        decoder = QStringDecoder(name.constData());
    } else {
        decoder = QStringDecoder(QStringConverter::Utf8);
    }
    if (!decoder.isValid()) return std::nullopt;
    QString text = decoder.decode(xml);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

} // namespace

QString decodeXmlText(const QByteArray &xml)
{
    if (std::optional<QString> text = decodeXmlBytes(xml)) return *text;
    return QString::fromUtf8(xml);
}

ParsedFeed parseFeedDocument(const QByteArray &xml, const FeedParseLimits &limits)
{
    // Decoding up front and parsing the text is about twice as fast as letting the stream
    // reader decode the bytes itself, and follows the same rules.
    const std::optional<QString> text = decodeXmlBytes(xml);
    if (!text) return {};
    return parseFeedDocument(*text, limits);
}

ParsedFeed parseFeedDocument(const QString &xml, const FeedParseLimits &limits)
{
    QXmlStreamReader r(xml);
    return Parser(r, limits, xml).run();
}

} // namespace rss
