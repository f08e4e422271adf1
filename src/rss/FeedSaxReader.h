#pragma once

#include "rss/FeedParser.h"

#include <libxml/parser.h>

#include <optional>
#include <string>
#include <vector>

namespace rss {

// Reads a feed from libxml2's SAX2 events, without building a tree and without any
// recursion of its own, and keeps the parser to the limits: the entity budget, the depth,
// the attributes and namespaces that libxml2 handles in quadratic time.
class FeedSaxReader {
public:
    explicit FeedSaxReader(const FeedParseLimits &limits);

    // Fills in the handlers; the context carries the reader from then on.
    void install(xmlSAXHandler &sax);
    void attach(xmlParserCtxtPtr context);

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

    static FeedSaxReader &of(void *context);
    static void startElement(void *context, const xmlChar *localName, const xmlChar *prefix,
                             const xmlChar *uri, int namespaceCount, const xmlChar **namespaces,
                             int attributeCount, int defaultedCount, const xmlChar **attributes);
    static void endElement(void *context, const xmlChar *, const xmlChar *, const xmlChar *);
    static void text(void *context, const xmlChar *chars, int length);
    static xmlEntityPtr getEntity(void *context, const xmlChar *name);
    static xmlEntityPtr getParameterEntity(void *context, const xmlChar *name);
    static void attributeDecl(void *context, const xmlChar *, const xmlChar *, int, int,
                              const xmlChar *, xmlEnumerationPtr values);
    static void ignoreError(void *, xmlErrorPtr) {}

    void refuse(void *context);
    bool charge(xmlEntityPtr entity, bool inContent);
    bool admits(void *context, int namespaceCount, int defaultedCount);
    Role parentRole() const;
    void onStart(const xmlChar *name, bool plain, int attributeCount, const xmlChar **attributes);
    void onEnd();
    void collect(Target target);
    bool roomForHeadline() const { return m_out.headlines.size() < m_limits.maxHeadlines; }
    Role rssRole(const xmlChar *name, bool plain);
    Role otherRole(const xmlChar *name, int attributeCount, const xmlChar **attributes);
    void finishText();
    void finishRssItem();

    // The names the reader looks for, as the parser's dictionary holds them: libxml2 gives
    // element and attribute names from there, so they compare by address.
    struct Names {
        const xmlChar *rss, *channel, *item, *entry, *title, *description, *content, *link, *image,
            *url, *href;
    };

    const FeedParseLimits m_limits;
    Names m_names{};
    ParsedFeed m_out;

    int m_depth = 0;
    Role m_roles[TrackedDepth + 1] = {};
    bool m_rss = false;

    bool m_collecting = false;
    int m_collectDepth = 0;
    Target m_target = Target::ChannelTitle;
    std::string m_text;

    bool m_channelSeen = false;
    bool m_imageSeen = false;
    bool m_firstRssItem = true;
    bool m_hasTitle = false;
    bool m_hasDescription = false;
    RssItem m_rssItem;
    FeedHeadline m_item;

    qint64 m_expansions = 0;
    qint64 m_expandedChars = 0;
    // Namespaces declared by each open element, and by all of them.
    std::vector<int> m_declaredNamespaces;
    int m_namespacesInScope = 0;
    int m_attributeDeclarations = 0;
    qint64 m_defaultedAttributes = 0;
    bool m_refused = false;
};

} // namespace rss
