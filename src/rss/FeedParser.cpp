#include "rss/FeedParser.h"

#include "rss/XmlLibrary.h"

#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>
#include <optional>

namespace rss {
namespace {

bool named(const xmlChar *name, const char *expected)
{
    return std::strcmp(reinterpret_cast<const char *>(name), expected) == 0;
}

// Reads the document from libxml2's SAX2 events, without building a tree and without any
// recursion of its own; libxml2 refuses nesting past 256 levels.
class FeedSaxReader {
public:
    FeedSaxReader(const FeedParseLimits &limits, xmlParserCtxtPtr context)
        : m_limits(limits), m_context(context)
    {
    }

    void install(xmlSAXHandler &sax)
    {
        std::memset(&sax, 0, sizeof sax);
        // The stock handlers keep the document's DTD so that internal entities resolve.
        xmlSAXVersion(&sax, 2);
        sax.startElementNs = startElement;
        sax.endElementNs = endElement;
        sax.characters = text;
        sax.cdataBlock = text;
        sax.ignorableWhitespace = text;
        sax.getEntity = getEntity;
        sax.getParameterEntity = getParameterEntity;
        sax.resolveEntity = nullptr;
        sax.externalSubset = nullptr;
        sax.reference = nullptr;
        sax.comment = nullptr;
        sax.processingInstruction = nullptr;
        sax.warning = nullptr;
        sax.error = nullptr;
        sax.fatalError = nullptr;
        sax.serror = ignoreError;
        m_context->_private = this;
    }

    bool refused() const { return m_refused; }
    ParsedFeed takeResult() { return std::move(m_out); }

private:
    // What an open element is to the reader, by depth (root = 1).
    enum class Role : quint8 {
        Ignored,
        RssChannel,
        RssImage,
        RssItem,
        Channel,
        Image,
        Item,
        Entry
    };
    static constexpr int TrackedDepth = 4;

    // Where collected text goes when its element ends.
    enum class Target : quint8 {
        ChannelTitle,
        ChannelDescription,
        ImageUrl,
        RssTitle,
        RssDescription,
        RssLink,
        Title,
        Description,
        Link,
    };

    struct RssItem {
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<QString> link;
    };

    // Entity expansion happens in nested contexts; each carries the reader in _private.
    static FeedSaxReader &of(void *context)
    {
        return *static_cast<FeedSaxReader *>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }

    static void startElement(void *context, const xmlChar *localName, const xmlChar *,
                             const xmlChar *uri, int, const xmlChar **, int attributeCount, int,
                             const xmlChar **attributes)
    {
        of(context).onStart(localName, uri == nullptr, attributeCount, attributes);
    }

    static void endElement(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        of(context).onEnd();
    }

    static void text(void *context, const xmlChar *chars, int length)
    {
        FeedSaxReader &r = of(context);
        if (r.m_collecting && !r.m_refused)
            r.m_text.append(reinterpret_cast<const char *>(chars), length);
    }

    // Every reference to a general entity is resolved here, nested ones included, so the
    // count is of what the parser actually expands. External entities are handed back
    // unloaded: their content is never read (the loader refuses it) and reads as empty.
    static xmlEntityPtr getEntity(void *context, const xmlChar *name)
    {
        auto *c = static_cast<xmlParserCtxtPtr>(context);
        if (c->inSubset == 0) {
            if (xmlEntityPtr predefined = xmlGetPredefinedEntity(name)) return predefined;
        }
        xmlEntityPtr entity = xmlGetDocEntity(c->myDoc, name);
        if (entity && !of(context).charge(entity)) {
            // A null answer would let libxml2 look the entity up again by itself.
            return xmlGetPredefinedEntity(BAD_CAST "amp");
        }
        return entity;
    }

    static xmlEntityPtr getParameterEntity(void *context, const xmlChar *name)
    {
        xmlEntityPtr entity = xmlSAX2GetParameterEntity(context, name);
        if (entity && !of(context).charge(entity)) return nullptr;
        return entity;
    }

    static void ignoreError(void *, xmlErrorPtr) {}

    // False once the document has used up its entity budget; it is refused then, and every
    // further reference expands to almost nothing, so the rest of it parses in linear time.
    bool charge(xmlEntityPtr entity)
    {
        if (m_refused) return false;
        ++m_expansions;
        m_expandedChars += entity->length;
        if (m_expansions > m_limits.maxEntityExpansions ||
            m_expandedChars > m_limits.maxEntityChars)
            m_refused = true;
        return !m_refused;
    }

    Role parentRole() const
    {
        return m_depth <= TrackedDepth + 1 ? m_roles[m_depth - 1] : Role::Ignored;
    }

    void onStart(const xmlChar *name, bool plain, int attributeCount, const xmlChar **attributes)
    {
        ++m_depth;
        if (m_collecting || m_refused) return;
        if (m_depth == 1) {
            m_rss = named(name, "rss");
            return;
        }
        const Role role =
            m_rss ? rssRole(name, plain) : otherRole(name, attributeCount, attributes);
        if (m_depth <= TrackedDepth) m_roles[m_depth] = role;
    }

    void onEnd()
    {
        if (m_collecting && m_depth == m_collectDepth) finishText();
        if (!m_collecting && m_depth <= TrackedDepth) {
            switch (m_roles[m_depth]) {
            case Role::RssItem:
                finishRssItem();
                break;
            case Role::Item:
            case Role::Entry:
                m_out.headlines.append(std::move(m_item));
                break;
            default:
                break;
            }
            m_roles[m_depth] = Role::Ignored;
        }
        --m_depth;
    }

    void collect(Target target)
    {
        m_collecting = true;
        m_collectDepth = m_depth;
        m_target = target;
        m_text.clear();
    }

    bool roomForHeadline() const { return m_out.headlines.size() < m_limits.maxHeadlines; }

    // RSS 2.0 and older: children are matched by their bare name in no namespace; the first
    // "channel" of the root is read, and the first of each child that the rules read.
    Role rssRole(const xmlChar *name, bool plain)
    {
        if (!plain) return Role::Ignored;
        const Role parent = parentRole();
        if (m_depth == 2) {
            if (m_channelSeen || !named(name, "channel")) return Role::Ignored;
            m_channelSeen = true;
            return Role::RssChannel;
        }
        if (parent == Role::RssChannel) {
            if (named(name, "item")) {
                if (!roomForHeadline()) return Role::Ignored;
                m_rssItem = {};
                return Role::RssItem;
            }
            if (named(name, "title") && !m_out.channelTitle)
                collect(Target::ChannelTitle);
            else if (named(name, "description") && !m_out.channelDescription)
                collect(Target::ChannelDescription);
            else if (named(name, "image") && !m_imageSeen) {
                m_imageSeen = true;
                return Role::RssImage;
            }
            return Role::Ignored;
        }
        if (parent == Role::RssImage) {
            if (named(name, "url") && !m_out.imageUrl) collect(Target::ImageUrl);
        } else if (parent == Role::RssItem) {
            if (named(name, "link") && !m_rssItem.link)
                collect(Target::RssLink);
            else if (named(name, "description") && !m_rssItem.description)
                collect(Target::RssDescription);
            else if (named(name, "title") && !m_rssItem.title)
                collect(Target::RssTitle);
        }
        return Role::Ignored;
    }

    // RDF, Atom and anything else: the root's children by local name, in any namespace.
    Role otherRole(const xmlChar *name, int attributeCount, const xmlChar **attributes)
    {
        const Role parent = parentRole();
        if (m_depth == 2) {
            if (named(name, "title")) {
                collect(Target::ChannelTitle);
            } else if (named(name, "channel")) {
                return Role::Channel;
            } else if (named(name, "image")) {
                return Role::Image;
            } else if (named(name, "item") || named(name, "entry")) {
                if (!roomForHeadline()) return Role::Ignored;
                m_item = {};
                return named(name, "item") ? Role::Item : Role::Entry;
            }
            return Role::Ignored;
        }
        switch (parent) {
        case Role::Channel:
            if (named(name, "title"))
                collect(Target::ChannelTitle);
            else if (named(name, "description"))
                collect(Target::ChannelDescription);
            break;
        case Role::Image:
            if (named(name, "url")) collect(Target::ImageUrl);
            break;
        case Role::Item:
            if (named(name, "title"))
                collect(Target::Title);
            else if (named(name, "description"))
                collect(Target::Description);
            else if (named(name, "link"))
                collect(Target::Link);
            break;
        case Role::Entry:
            if (named(name, "title")) {
                collect(Target::Title);
            } else if (named(name, "content")) {
                collect(Target::Description);
            } else if (named(name, "link") && m_item.link.isEmpty()) {
                // The first link that carries an address wins.
                m_item.link = unprefixedAttribute(attributeCount, attributes, "href");
            }
            break;
        default:
            break;
        }
        return Role::Ignored;
    }

    static QString unprefixedAttribute(int count, const xmlChar **attributes, const char *name)
    {
        // Five entries per attribute: local name, prefix, URI, value start, value end.
        for (int i = 0; i < count; ++i) {
            const xmlChar **a = attributes + 5 * i;
            if (a[1] == nullptr && named(a[0], name))
                return QString::fromUtf8(reinterpret_cast<const char *>(a[3]), a[4] - a[3]);
        }
        return {};
    }

    void finishText()
    {
        m_collecting = false;
        QString value = QString::fromUtf8(m_text);
        switch (m_target) {
        case Target::ChannelTitle:
            m_out.channelTitle = std::move(value);
            break;
        case Target::ChannelDescription:
            m_out.channelDescription = std::move(value);
            break;
        case Target::ImageUrl:
            m_out.imageUrl = std::move(value);
            break;
        case Target::RssTitle:
            m_rssItem.title = std::move(value);
            break;
        case Target::RssDescription:
            m_rssItem.description = std::move(value);
            break;
        case Target::RssLink:
            m_rssItem.link = std::move(value);
            break;
        case Target::Title:
            m_item.title = std::move(value);
            break;
        case Target::Description:
            m_item.description = std::move(value);
            break;
        case Target::Link:
            m_item.link = std::move(value);
            break;
        }
    }

    // The first item decides whether titles and descriptions are read at all. A child that a
    // later item lacks (or a link that any item lacks) reads as empty.
    void finishRssItem()
    {
        if (m_firstRssItem) {
            m_firstRssItem = false;
            m_hasTitle = m_rssItem.title.has_value();
            m_hasDescription = m_rssItem.description.has_value();
        }
        FeedHeadline h;
        h.link = m_rssItem.link.value_or(QString());
        if (m_hasDescription) h.description = m_rssItem.description.value_or(QString());
        if (m_hasTitle)
            h.title = m_rssItem.title.value_or(QString());
        else if (m_hasDescription)
            h.title = h.description;
        m_out.headlines.append(std::move(h));
    }

    const FeedParseLimits &m_limits;
    xmlParserCtxtPtr m_context;
    ParsedFeed m_out;

    int m_depth = 0;
    Role m_roles[TrackedDepth + 1] = {};
    bool m_rss = false;

    bool m_collecting = false;
    int m_collectDepth = 0;
    Target m_target = Target::ChannelTitle;
    QByteArray m_text;

    bool m_channelSeen = false;
    bool m_imageSeen = false;
    bool m_firstRssItem = true;
    bool m_hasTitle = false;
    bool m_hasDescription = false;
    RssItem m_rssItem;
    FeedHeadline m_item;

    qint64 m_expansions = 0;
    qint64 m_expandedChars = 0;
    bool m_refused = false;
};

// decoded: the bytes are UTF-8 made from a string, whatever the declaration says.
ParsedFeed parseXml(const char *data, qsizetype size, bool decoded, const FeedParseLimits &limits)
{
    if (size <= 0 || size > INT_MAX) return {};
    prepareXmlLibrary();
    xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(data, int(size));
    if (!context) return {};
    FeedSaxReader reader(limits, context);
    reader.install(*context->sax);
    // Entities are substituted so that element text holds their replacement; the refusing
    // loader keeps external ones unread. No DTD is loaded, no limit is lifted.
    int options = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (decoded) options |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(context, options);
    xmlParseDocument(context);
    // The whole document must be well-formed, as a document load demands, even past the
    // parts that were read.
    const bool loaded = context->wellFormed && !reader.refused();
    if (context->myDoc) {
        xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
    }
    xmlFreeParserCtxt(context);
    if (!loaded) return {};
    ParsedFeed feed = reader.takeResult();
    feed.loaded = true;
    return feed;
}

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

} // namespace

QString decodeXmlText(const QByteArray &xml)
{
    // Byte order mark, then the declaration, else UTF-8, as the parser decides.
    QStringDecoder decoder;
    if (const auto bom = QStringConverter::encodingForData(xml, u'<')) {
        decoder = QStringDecoder(*bom);
    } else if (const QByteArray name = declaredEncoding(xml); !name.isEmpty()) {
        decoder = QStringDecoder(name.constData());
    } else {
        decoder = QStringDecoder(QStringConverter::Utf8);
    }
    if (decoder.isValid()) {
        QString text = decoder.decode(xml);
        if (!decoder.hasError()) return text;
    }
    return QString::fromUtf8(xml);
}

ParsedFeed parseFeedDocument(const QByteArray &xml, const FeedParseLimits &limits)
{
    return parseXml(xml.constData(), xml.size(), false, limits);
}

ParsedFeed parseFeedDocument(const QString &xml, const FeedParseLimits &limits)
{
    const QByteArray utf8 = xml.toUtf8();
    return parseXml(utf8.constData(), utf8.size(), true, limits);
}

} // namespace rss
