/*
 * Runs libxml2's SAX2 parser over a feed and collects the reader's fields into an rss::ParsedFeed.
 * Extraction tracks element depth and the names of the first open elements: start chooses which
 * field's text to take, characters appends that text, and end stores it and closes items. Each
 * parse puts its Extraction (or null, for the empty callbacks) in the context's _private field,
 * where of() finds it. Push parsing feeds a file or memory in blocks; pull parsing lets libxml2
 * read the file itself. Every route frees the context and returns wellFormed.
 */
#include "Sax2Reference.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace rssbench {
namespace {

// For example, a 40000-byte document is pushed as 16384, 16384 and then 7232 bytes.
constexpr int PushBlock = 16 * 1024;

// A null name never matches, so unset slots of open[] compare false.
bool is(const char *name, const char *expected)
{
    return name && std::strcmp(name, expected) == 0;
}

// Plain bookkeeping by depth: the local names of the open elements, the field whose text is
// being taken, the item being filled.
struct Extraction {
    enum Field { None, ChannelTitle, ChannelDescription, ImageUrl, Title, Description, Link };

    rss::ParsedFeed out;
    // Indexed by depth, slots 1 to 4, and slot 0 is never set. This is deep enough for items at
    // depth 3 and their children at depth 4.
    const char *open[5] = {};
    int depth = 0;
    // Set from the root element. RSS items sit at rss/channel/item, depth 3; Atom entries sit at
    // feed/entry, depth 2.
    bool rss = false;
    Field field = None;
    // The field is stored only when the element at this depth ends, so the text of any elements
    // nested inside it is included.
    int fieldDepth = 0;
    std::string text;
    rss::FeedHeadline item;
    bool inItem = false;

    void start(const char *name, int attributeCount, const xmlChar **attributes)
    {
        // The depth is raised before the early return, so every end() decrement is matched,
        // including for elements nested inside a field.
        ++depth;
        if (field != None) return;
        if (depth < 5) open[depth] = name;
        if (depth == 1) {
            rss = is(name, "rss");
            return;
        }
        const char *parent = open[depth - 1];
        const int itemDepth = rss ? 3 : 2;
        if (depth == itemDepth && (is(name, "item") || is(name, "entry"))) {
            item = {};
            inItem = true;
        } else if (inItem && depth == itemDepth + 1) {
            // Atom content is taken as the description and its summary is ignored. In an RSS item
            // the link text is taken. In an Atom entry the first link that has an href attribute
            // gives the address.
            if (is(name, "title"))
                take(Title);
            else if (is(name, "description") || is(name, "content"))
                take(Description);
            else if (is(name, "link") && !is(open[itemDepth], "entry"))
                take(Link);
            else if (is(name, "link") && item.link.isEmpty())
                item.link = href(attributeCount, attributes);
        } else if (rss ? depth == 3 && is(parent, "channel")
                       : depth == 2 || (depth == 3 && is(parent, "channel"))) {
            // Two separate checks, so an element named title is taken as the title and one named
            // description as the description.
            if (is(name, "title")) take(ChannelTitle);
            if (is(name, "description")) take(ChannelDescription);
        } else if (is(name, "url") && is(parent, "image")) {
            take(ImageUrl);
        }
    }

    // The field is stored before the item is closed, and the depth drops only after both checks,
    // so each check sees the depth of the element that is ending.
    void end()
    {
        if (field != None && depth == fieldDepth) store();
        if (field == None && inItem && depth == (rss ? 3 : 2)) {
            out.headlines.append(std::move(item));
            inItem = false;
        }
        --depth;
    }

    void take(Field f)
    {
        field = f;
        fieldDepth = depth;
        text.clear();
    }

    void store()
    {
        // libxml2 passes text to SAX callbacks as UTF-8.
        QString value = QString::fromUtf8(text.data(), qsizetype(text.size()));
        switch (field) {
        case ChannelTitle:
            out.channelTitle = std::move(value);
            break;
        case ChannelDescription:
            out.channelDescription = std::move(value);
            break;
        case ImageUrl:
            out.imageUrl = std::move(value);
            break;
        case Title:
            item.title = std::move(value);
            break;
        case Description:
            item.description = std::move(value);
            break;
        case Link:
            item.link = std::move(value);
            break;
        case None:
            break;
        }
        field = None;
    }

    // SAX2 gives five pointers per attribute: local name, prefix, URI, value start and value end.
    // The value is not NUL-terminated, so its length is end minus start. A null prefix selects an
    // unprefixed href.
    static QString href(int count, const xmlChar **attributes)
    {
        for (int i = 0; i < count; ++i) {
            const xmlChar **a = attributes + 5 * i;
            if (!a[1] && is(reinterpret_cast<const char *>(a[0]), "href"))
                return QString::fromUtf8(reinterpret_cast<const char *>(a[3]), a[4] - a[3]);
        }
        return {};
    }
};

Extraction &of(void *context)
{
    return *static_cast<Extraction *>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// Adapts the SAX2 signature and passes on only the local name and the attributes.
void startElement(void *context, const xmlChar *localName, const xmlChar *, const xmlChar *, int,
                  const xmlChar **, int attributeCount, int, const xmlChar **attributes)
{
    of(context).start(reinterpret_cast<const char *>(localName), attributeCount, attributes);
}

void endElement(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
{
    of(context).end();
}

// Also used for CDATA and ignorable whitespace, so whitespace inside a field is kept. Text outside
// a field is dropped.
void characters(void *context, const xmlChar *chars, int length)
{
    Extraction &x = of(context);
    if (x.field != Extraction::None)
        x.text.append(reinterpret_cast<const char *>(chars), size_t(length));
}

void emptyStart(void *, const xmlChar *, const xmlChar *, const xmlChar *, int, const xmlChar **,
                int, int, const xmlChar **)
{
}

void emptyEnd(void *, const xmlChar *, const xmlChar *, const xmlChar *) {}

void emptyCharacters(void *, const xmlChar *, int) {}

// A structured error handler that discards every error.
void quiet(void *, xmlErrorPtr) {}

xmlSAXHandler extractingHandler()
{
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // Fills in libxml2's default SAX2 callbacks, which can build a document in myDoc; run and
    // endPush free it. The element and text callbacks are then replaced.
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = startElement;
    sax.endElementNs = endElement;
    sax.characters = characters;
    sax.cdataBlock = characters;
    sax.ignorableWhitespace = characters;
    sax.warning = nullptr;
    sax.error = nullptr;
    sax.fatalError = nullptr;
    sax.serror = quiet;
    return sax;
}

xmlSAXHandler emptyHandler()
{
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // Only the SAX2 marker is set, so libxml2 calls the namespace-aware element callbacks. No
    // other callback is set.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = emptyStart;
    sax.endElementNs = emptyEnd;
    sax.characters = emptyCharacters;
    sax.cdataBlock = emptyCharacters;
    sax.ignorableWhitespace = emptyCharacters;
    sax.serror = quiet;
    return sax;
}

// Runs one parse of a context made for a file or for memory; true when well-formed.
bool run(xmlParserCtxtPtr context, const xmlSAXHandler &sax, void *reader)
{
    if (!context) return false;
    // Replaces the handler the context was created with.
    std::memcpy(context->sax, &sax, sizeof sax);
    context->_private = reader;
    // NONET blocks network fetches, and NOERROR and NOWARNING silence reports. wellFormed is read
    // before the context is freed.
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseDocument(context);
    const bool wellFormed = context->wellFormed;
    if (context->myDoc) xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
    return wellFormed;
}

// The file read as xmllint --sax reads it, through libxml2's input callbacks.
xmlParserCtxtPtr fileContext(const char *path)
{
    xmlParserInputBufferPtr buffer =
        xmlParserInputBufferCreateFilename(path, XML_CHAR_ENCODING_NONE);
    if (!buffer) return nullptr;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    xmlParserInputPtr input =
        context ? xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE) : nullptr;
    if (!input) {
        // The buffer is freed here because no input stream has taken it.
        xmlFreeParserInputBuffer(buffer);
        xmlFreeParserCtxt(context);
        return nullptr;
    }
    // Makes the file the context's current input, ready for xmlParseDocument.
    inputPush(context, input);
    return context;
}

rss::ParsedFeed read(xmlParserCtxtPtr context)
{
    Extraction x;
    x.out.loaded = run(context, extractingHandler(), &x);
    return x.out;
}

xmlParserCtxtPtr startPush(const xmlSAXHandler &sax, void *reader)
{
    xmlSAXHandler handler = sax;
    // The handler is copied into the context at creation. No initial chunk or file name is given.
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    context->_private = reader;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    return context;
}

bool endPush(xmlParserCtxtPtr context)
{
    // Terminating with an empty chunk flushes the remaining input and settles wellFormed.
    xmlParseChunk(context, nullptr, 0, 1);
    const bool wellFormed = context->wellFormed;
    if (context->myDoc) xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
    return wellFormed;
}

// The file read in blocks into libxml2's push parser, as the feed reader reads it.
bool pushFile(const char *path, const xmlSAXHandler &sax, void *reader)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    xmlParserCtxtPtr context = startPush(sax, reader);
    // One static buffer is reused by every call.
    static char block[PushBlock];
    // The loop stops at end of file or on a read error. In either case endPush then ends the
    // document with what was pushed.
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        xmlParseChunk(context, block, int(got), 0);
    ::close(fd);
    return endPush(context);
}

bool pushMemory(const QByteArray &xml, const xmlSAXHandler &sax, void *reader)
{
    xmlParserCtxtPtr context = startPush(sax, reader);
    // The last block is cut to what remains, using std::min.
    for (qsizetype at = 0; at < xml.size(); at += PushBlock)
        xmlParseChunk(context, xml.constData() + at,
                      int(std::min<qsizetype>(PushBlock, xml.size() - at)), 0);
    return endPush(context);
}

} // namespace

rss::ParsedFeed sax2ReadFile(const char *path)
{
    Extraction x;
    // loaded is false when the file cannot be opened or is not well-formed.
    x.out.loaded = pushFile(path, extractingHandler(), &x);
    return x.out;
}

rss::ParsedFeed sax2PullFile(const char *path)
{
    return read(fileContext(path));
}

rss::ParsedFeed sax2ReadMemory(const QByteArray &xml)
{
    Extraction x;
    x.out.loaded = pushMemory(xml, extractingHandler(), &x);
    return x.out;
}

bool sax2EmptyFile(const char *path)
{
    // A null reader is fine here because the empty callbacks never call of().
    return pushFile(path, emptyHandler(), nullptr);
}

bool sax2PullEmptyFile(const char *path)
{
    return run(fileContext(path), emptyHandler(), nullptr);
}

bool sax2EmptyMemory(const QByteArray &xml)
{
    return pushMemory(xml, emptyHandler(), nullptr);
}

} // namespace rssbench
