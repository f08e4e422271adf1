#include "rss/XmlDecoder.h"

#include "rss/XmlLibrary.h"

#include <libxml/encoding.h>
#include <libxml/tree.h>

#include <utility>

namespace rss {
namespace {

// Past this, a document's start names no encoding.
constexpr qsizetype DeclarationSpan = 1024;

bool isWide(xmlCharEncoding encoding)
{
    switch (encoding) {
    case XML_CHAR_ENCODING_UTF16LE:
    case XML_CHAR_ENCODING_UTF16BE:
    case XML_CHAR_ENCODING_UCS4LE:
    case XML_CHAR_ENCODING_UCS4BE:
    case XML_CHAR_ENCODING_UCS4_2143:
    case XML_CHAR_ENCODING_UCS4_3412:
    case XML_CHAR_ENCODING_UCS2:
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray declaredEncoding(QByteArrayView xml)
{
    if (!xml.startsWith("<?xml")) return {};
    const qsizetype end = xml.indexOf("?>");
    if (end < 0 || end > DeclarationSpan) return {};
    const QByteArrayView decl = xml.first(end);
    const qsizetype key = decl.indexOf("encoding");
    if (key < 0) return {};
    qsizetype pos = key + 8;
    while (pos < decl.size() && (decl[pos] == ' ' || decl[pos] == '=' || decl[pos] == '\t' ||
                                 decl[pos] == '\r' || decl[pos] == '\n'))
        ++pos;
    if (pos >= decl.size() || (decl[pos] != '"' && decl[pos] != '\'')) return {};
    const qsizetype close = decl.indexOf(decl[pos], pos + 1);
    return close < 0 ? QByteArray() : decl.sliced(pos + 1, close - pos - 1).toByteArray();
}

// One of libxml2's conversions to UTF-8, with the bytes of a character cut at the end of a
// piece kept for the next.
struct XmlDecoder::Converter {
    explicit Converter(xmlCharEncodingHandler *h) : handler(h) {}
    ~Converter()
    {
        xmlBufferFree(in);
        xmlBufferFree(out);
        xmlCharEncCloseFunc(handler);
    }

    bool convert(QByteArrayView bytes)
    {
        xmlBufferEmpty(out);
        if (xmlBufferAdd(in, reinterpret_cast<const xmlChar *>(bytes.data()), int(bytes.size())))
            return false;
        // The output grows as it fills; each round converts what fits.
        for (int left = xmlBufferLength(in); left > 0; left = xmlBufferLength(in)) {
            const int result = xmlCharEncInFunc(handler, out, in);
            if (result == -2 || result == -1) return false;
            if (xmlBufferLength(in) == left) break;
        }
        return true;
    }

    QByteArrayView converted() const
    {
        return {reinterpret_cast<const char *>(xmlBufferContent(out)), xmlBufferLength(out)};
    }

    xmlCharEncodingHandler *handler;
    xmlBufferPtr in = xmlBufferCreate();
    xmlBufferPtr out = xmlBufferCreate();
};

XmlDecoder::XmlDecoder() = default;
XmlDecoder::~XmlDecoder() = default;

bool XmlDecoder::decode(QByteArrayView bytes, Utf8Sink &sink)
{
    if (m_failed) return false;
    if (m_decided) return pass(bytes, sink);
    if (m_head.isEmpty()) {
        // Most often the first piece decides, and goes on uncopied.
        if (decide(bytes, false)) return pass(bytes, sink);
        if (!m_failed) m_head = bytes.toByteArray();
        return !m_failed;
    }
    m_head.append(bytes);
    if (!decide(m_head, false)) return !m_failed;
    return pass(std::exchange(m_head, {}), sink);
}

bool XmlDecoder::finish(Utf8Sink &sink)
{
    if (m_failed) return false;
    if (!m_decided && (!decide(m_head, true) || !pass(std::exchange(m_head, {}), sink)))
        return false;
    // Bytes left unconverted are the start of a character the document never finishes.
    if (m_converter && xmlBufferLength(m_converter->in) > 0) m_failed = true;
    return !m_failed;
}

bool XmlDecoder::pass(QByteArrayView bytes, Utf8Sink &sink)
{
    if (bytes.isEmpty()) return true;
    if (!m_converter) {
        m_failed = !sink.takeUtf8(bytes.data(), bytes.size());
    } else {
        m_failed = !m_converter->convert(bytes) ||
                   !sink.takeUtf8(m_converter->converted().data(), m_converter->converted().size());
    }
    return !m_failed;
}

// True once the encoding is known; m_failed when it is one that cannot be read.
bool XmlDecoder::decide(QByteArrayView head, bool whole)
{
    // Four bytes tell a byte order mark or a wide encoding.
    if (head.size() < 4 && !whole) return false;

    prepareXmlLibrary();
    const xmlCharEncoding detected = xmlDetectCharEncoding(
        reinterpret_cast<const unsigned char *>(head.data()), int(head.size()));
    xmlCharEncodingHandler *handler = nullptr;
    if (detected != XML_CHAR_ENCODING_NONE && detected != XML_CHAR_ENCODING_UTF8) {
        handler = xmlGetCharEncodingHandler(detected);
        m_failed = handler == nullptr;
    } else if (!head.startsWith("\xEF\xBB\xBF")) {
        // ASCII-compatible bytes: wait for the end of the declaration they start with.
        const bool inDeclaration =
            head.startsWith("<?xml") || QByteArrayView("<?xml").startsWith(head);
        if (!whole && inDeclaration && head.size() <= DeclarationSpan + 2 && !head.contains("?>"))
            return false;
        const QByteArray name = declaredEncoding(head);
        const xmlCharEncoding named =
            name.isEmpty() ? XML_CHAR_ENCODING_UTF8 : xmlParseCharEncoding(name.constData());
        if (isWide(named)) {
            // Narrow bytes that call themselves UTF-16 or UCS-4.
            m_failed = true;
        } else if (named != XML_CHAR_ENCODING_UTF8) {
            handler = xmlFindCharEncodingHandler(name.constData());
            m_failed = handler == nullptr;
        }
    }
    m_decided = true;
    if (handler) m_converter = std::make_unique<Converter>(handler);
    return !m_failed;
}

} // namespace rss
