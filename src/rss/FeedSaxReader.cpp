#include "rss/FeedSaxReader.h"

#include "rss/MarkupScanner.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/entities.h>
#include <libxml/valid.h>

#include <cstring>

namespace rss {
namespace {

QString unprefixedAttribute(int count, const xmlChar **attributes, const xmlChar *name)
{
    // Five entries per attribute: local name, prefix, URI, value start, value end.
    for (int i = 0; i < count; ++i) {
        const xmlChar **a = attributes + 5 * i;
        if (a[1] == nullptr && a[0] == name)
            return QString::fromUtf8(reinterpret_cast<const char *>(a[3]), a[4] - a[3]);
    }
    return {};
}

} // namespace

FeedSaxReader::FeedSaxReader(const FeedParseLimits &limits) : m_limits(limits)
{
    m_declaredNamespaces.reserve(64);
}

void FeedSaxReader::install(xmlSAXHandler &sax)
{
    std::memset(&sax, 0, sizeof sax);
    // The stock handlers keep the document's entities so that references resolve.
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = startElement;
    sax.endElementNs = endElement;
    sax.characters = text;
    sax.cdataBlock = text;
    sax.ignorableWhitespace = text;
    sax.getEntity = getEntity;
    sax.getParameterEntity = getParameterEntity;
    // Declarations are only counted: nothing of them is kept but the entities.
    sax.attributeDecl = attributeDecl;
    sax.elementDecl = nullptr;
    sax.resolveEntity = nullptr;
    sax.externalSubset = nullptr;
    sax.reference = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.warning = nullptr;
    sax.error = nullptr;
    sax.fatalError = nullptr;
    sax.serror = ignoreError;
}

void FeedSaxReader::attach(xmlParserCtxtPtr context)
{
    context->_private = this;
    const auto intern = [context](const char *name) {
        return xmlDictLookup(context->dict, reinterpret_cast<const xmlChar *>(name), -1);
    };
    m_names = {intern("rss"),   intern("channel"),     intern("item"),    intern("entry"),
               intern("title"), intern("description"), intern("content"), intern("link"),
               intern("image"), intern("url"),         intern("href")};
}

// Entity expansion happens in nested contexts; each carries the reader in _private.
FeedSaxReader &FeedSaxReader::of(void *context)
{
    return *static_cast<FeedSaxReader *>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void FeedSaxReader::startElement(void *context, const xmlChar *localName, const xmlChar *,
                                 const xmlChar *uri, int namespaceCount, const xmlChar **,
                                 int attributeCount, int defaultedCount, const xmlChar **attributes)
{
    FeedSaxReader &r = of(context);
    if (r.admits(context, namespaceCount, defaultedCount))
        r.onStart(localName, uri == nullptr, attributeCount, attributes);
}

void FeedSaxReader::endElement(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
{
    FeedSaxReader &r = of(context);
    if (r.m_refused || r.m_declaredNamespaces.empty()) return;
    r.m_namespacesInScope -= r.m_declaredNamespaces.back();
    r.m_declaredNamespaces.pop_back();
    r.onEnd();
}

void FeedSaxReader::text(void *context, const xmlChar *chars, int length)
{
    FeedSaxReader &r = of(context);
    if (r.m_collecting && !r.m_refused)
        r.m_text.append(reinterpret_cast<const char *>(chars), size_t(length));
}

// Every reference to a general entity is resolved here, nested ones included, so the count
// is of what the parser actually expands. External entities are handed back unloaded: their
// content is never read (the loader refuses it) and reads as empty.
xmlEntityPtr FeedSaxReader::getEntity(void *context, const xmlChar *name)
{
    auto *c = static_cast<xmlParserCtxtPtr>(context);
    if (c->inSubset == 0) {
        if (xmlEntityPtr predefined = xmlGetPredefinedEntity(name)) return predefined;
    }
    xmlEntityPtr entity = xmlGetDocEntity(c->myDoc, name);
    if (entity && !of(context).charge(entity, c->inSubset == 0)) {
        // A null answer would let libxml2 look the entity up again by itself.
        return xmlGetPredefinedEntity(BAD_CAST "amp");
    }
    return entity;
}

xmlEntityPtr FeedSaxReader::getParameterEntity(void *context, const xmlChar *name)
{
    xmlEntityPtr entity = xmlSAX2GetParameterEntity(context, name);
    if (entity && !of(context).charge(entity, false)) return nullptr;
    return entity;
}

// Every attribute declared with a default is added to each element it names, and checked
// against that element's attributes one by one.
void FeedSaxReader::attributeDecl(void *context, const xmlChar *, const xmlChar *, int, int,
                                  const xmlChar *, xmlEnumerationPtr values)
{
    if (values) xmlFreeEnumeration(values);
    FeedSaxReader &r = of(context);
    if (!r.m_refused && ++r.m_attributeDeclarations > r.m_limits.maxAttributeDeclarations)
        r.refuse(context);
}

void FeedSaxReader::refuse(void *context)
{
    m_refused = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

// False once the document has used up its entity budget; it is refused then, and every
// further reference expands to almost nothing, so the rest of it parses in linear time.
// Markup in a replacement text is parsed at each use in the content: its start tags are held
// to the same attribute bound as the document's own.
bool FeedSaxReader::charge(xmlEntityPtr entity, bool inContent)
{
    if (m_refused) return false;
    ++m_expansions;
    m_expandedChars += entity->length;
    if (m_expansions > m_limits.maxEntityExpansions || m_expandedChars > m_limits.maxEntityChars) {
        m_refused = true;
    } else if (inContent && entity->etype == XML_INTERNAL_GENERAL_ENTITY && entity->content &&
               std::memchr(entity->content, '<', size_t(entity->length))) {
        MarkupScanner markup(m_limits.maxAttributesPerElement);
        m_refused = !markup.scan(reinterpret_cast<const char *>(entity->content), entity->length);
    }
    return !m_refused;
}

// libxml2 looks each element's prefix up through every namespace in scope, and adds
// defaulted attributes before it says so: both are held to their budgets, as is the depth
// (the push parser sets it no bound of its own).
bool FeedSaxReader::admits(void *context, int namespaceCount, int defaultedCount)
{
    if (m_refused) return false;
    m_namespacesInScope += namespaceCount;
    m_defaultedAttributes += defaultedCount;
    if (m_depth >= m_limits.maxDepth || m_namespacesInScope > m_limits.maxNamespacesInScope ||
        m_defaultedAttributes > m_limits.maxDefaultedAttributes) {
        refuse(context);
        return false;
    }
    m_declaredNamespaces.push_back(namespaceCount);
    return true;
}

FeedSaxReader::Role FeedSaxReader::parentRole() const
{
    return m_depth <= TrackedDepth + 1 ? m_roles[m_depth - 1] : Role::Ignored;
}

void FeedSaxReader::onStart(const xmlChar *name, bool plain, int attributeCount,
                            const xmlChar **attributes)
{
    ++m_depth;
    if (m_collecting) return;
    if (m_depth == 1) {
        m_rss = name == m_names.rss;
        return;
    }
    const Role role = m_rss ? rssRole(name, plain) : otherRole(name, attributeCount, attributes);
    if (m_depth <= TrackedDepth) m_roles[m_depth] = role;
}

void FeedSaxReader::onEnd()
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

void FeedSaxReader::collect(Target target)
{
    m_collecting = true;
    m_collectDepth = m_depth;
    m_target = target;
    m_text.clear();
}

// RSS 2.0 and older: children are matched by their bare name in no namespace; the first
// "channel" of the root is read, and the first of each child that the rules read.
FeedSaxReader::Role FeedSaxReader::rssRole(const xmlChar *name, bool plain)
{
    if (!plain) return Role::Ignored;
    const Role parent = parentRole();
    if (m_depth == 2) {
        if (m_channelSeen || name != m_names.channel) return Role::Ignored;
        m_channelSeen = true;
        return Role::RssChannel;
    }
    if (parent == Role::RssChannel) {
        if (name == m_names.item) {
            if (!roomForHeadline()) return Role::Ignored;
            m_rssItem = {};
            return Role::RssItem;
        }
        if (name == m_names.title && !m_out.channelTitle)
            collect(Target::ChannelTitle);
        else if (name == m_names.description && !m_out.channelDescription)
            collect(Target::ChannelDescription);
        else if (name == m_names.image && !m_imageSeen) {
            m_imageSeen = true;
            return Role::RssImage;
        }
        return Role::Ignored;
    }
    if (parent == Role::RssImage) {
        if (name == m_names.url && !m_out.imageUrl) collect(Target::ImageUrl);
    } else if (parent == Role::RssItem) {
        if (name == m_names.link && !m_rssItem.link)
            collect(Target::RssLink);
        else if (name == m_names.description && !m_rssItem.description)
            collect(Target::RssDescription);
        else if (name == m_names.title && !m_rssItem.title)
            collect(Target::RssTitle);
    }
    return Role::Ignored;
}

// RDF, Atom and anything else: the root's children by local name, in any namespace.
FeedSaxReader::Role FeedSaxReader::otherRole(const xmlChar *name, int attributeCount,
                                             const xmlChar **attributes)
{
    const Role parent = parentRole();
    if (m_depth == 2) {
        if (name == m_names.title) {
            collect(Target::ChannelTitle);
        } else if (name == m_names.channel) {
            return Role::Channel;
        } else if (name == m_names.image) {
            return Role::Image;
        } else if (name == m_names.item || name == m_names.entry) {
            if (!roomForHeadline()) return Role::Ignored;
            m_item = {};
            return name == m_names.item ? Role::Item : Role::Entry;
        }
        return Role::Ignored;
    }
    switch (parent) {
    case Role::Channel:
        if (name == m_names.title)
            collect(Target::ChannelTitle);
        else if (name == m_names.description)
            collect(Target::ChannelDescription);
        break;
    case Role::Image:
        if (name == m_names.url) collect(Target::ImageUrl);
        break;
    case Role::Item:
        if (name == m_names.title)
            collect(Target::Title);
        else if (name == m_names.description)
            collect(Target::Description);
        else if (name == m_names.link)
            collect(Target::Link);
        break;
    case Role::Entry:
        if (name == m_names.title) {
            collect(Target::Title);
        } else if (name == m_names.content) {
            collect(Target::Description);
        } else if (name == m_names.link && m_item.link.isEmpty()) {
            // The first link that carries an address wins.
            m_item.link = unprefixedAttribute(attributeCount, attributes, m_names.href);
        }
        break;
    default:
        break;
    }
    return Role::Ignored;
}

void FeedSaxReader::finishText()
{
    m_collecting = false;
    QString value = QString::fromUtf8(m_text.data(), qsizetype(m_text.size()));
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
void FeedSaxReader::finishRssItem()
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

} // namespace rss
