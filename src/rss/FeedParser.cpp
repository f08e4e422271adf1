#include "rss/FeedParser.h"

#include "rss/FeedSaxReader.h"
#include "rss/MarkupScanner.h"
#include "rss/XmlDecoder.h"
#include "rss/XmlLibrary.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <libxml/parser.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace rss {
namespace {

// A file is read this much at a time; a document in memory is given in blocks of the same size.
constexpr qsizetype BlockSize = 16 * 1024;

} // namespace

class FeedStreamParser::Impl final : public Utf8Sink {
public:
    Impl(const FeedParseLimits &limits, Input input)
        : m_limits(limits), m_reader(limits),
          // A tag with one attribute more than allowed is longer than a piece.
          m_piece(5 * qsizetype(std::max(1, limits.maxAttributesPerElement))),
          m_text(input == Input::Utf8Text)
    {
        prepareXmlLibrary();
        xmlSAXHandler sax;
        m_reader.install(sax);
        m_context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
        if (!m_context) {
            m_failed = true;
            return;
        }
        m_reader.attach(m_context);
        // Entities are substituted so that element text holds their replacement; the refusing
        // loader keeps external ones unread. No DTD is loaded, no limit is lifted. The parser
        // is given UTF-8 only, so the declaration's encoding is not its business.
        xmlCtxtUseOptions(m_context, XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR |
                                         XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC);
    }

    ~Impl()
    {
        if (!m_context) return;
        if (m_context->myDoc) xmlFreeDoc(m_context->myDoc);
        xmlFreeParserCtxt(m_context);
    }

    bool addBytes(QByteArrayView bytes)
    {
        if (m_failed) return false;
        if (m_text) return takeUtf8(bytes.data(), bytes.size());
        if (!m_decoder.decode(bytes, *this)) fail();
        return !m_failed;
    }

    ParsedFeed finish()
    {
        if (!m_failed && !m_text && !m_decoder.finish(*this)) fail();
        if (!m_failed && !m_held.isEmpty()) release(true);
        if (!m_failed) xmlParseChunk(m_context, nullptr, 0, 1);
        // The whole document must be well-formed, as a document load demands, even past the
        // parts that were read.
        const bool loaded = !m_failed && m_context->wellFormed && !m_reader.refused();
        m_failed = true;
        if (!loaded) return {};
        ParsedFeed feed = m_reader.takeResult();
        feed.loaded = true;
        return feed;
    }

    // libxml2 parses a start tag once the whole of it is at hand. Given at most m_piece bytes
    // at a time, it finds no tag with too many attributes within one piece: a tag begun in
    // an earlier piece is counted before the next goes in. While libxml2 waits for the end
    // of a long construct it searches all it holds again at each piece, so bytes are held
    // back until they at least match what it holds, and counted whole before they go in:
    // both keep the time linear.
    bool takeUtf8(const char *data, qsizetype size) override
    {
        while (size > 0 && !m_failed) {
            const qsizetype waiting = m_context->input->end - m_context->input->cur;
            if (!m_held.isEmpty() || waiting > m_piece) {
                m_held.append(data, size);
                return m_held.size() < std::max(waiting, m_holdUntil) || release(false);
            }
            const qsizetype piece = std::min(size, m_piece);
            MarkupScanner markup = followHeld();
            // Before the root element the whole piece is followed, for a document type
            // declaration that it leaves open.
            const bool prolog = inProlog();
            if (!(prolog ? markup.scan(data, piece) : markup.scanOpenMarkup(data, piece))) {
                fail();
            } else if (prolog && markup.inDeclarationHead()) {
                m_held.append(data, size);
                return true;
            } else if (!push(data, piece)) {
                fail();
            }
            data += piece;
            size -= piece;
        }
        return !m_failed;
    }

private:
    // libxml2's push parser reads a document type declaration at the first '>' it holds
    // after its start, even one inside a literal: the head of the declaration goes in whole.
    bool inProlog() const
    {
        return m_context->instate == XML_PARSER_START || m_context->instate == XML_PARSER_MISC ||
               m_context->instate == XML_PARSER_PROLOG;
    }

    // Follows what libxml2 holds unparsed, from where it stands.
    MarkupScanner followHeld() const
    {
        const auto within =
            m_context->instate == XML_PARSER_CDATA_SECTION ? MarkupScanner::Within::CData
            : m_context->instate == XML_PARSER_DTD         ? MarkupScanner::Within::DocumentType
                                                           : MarkupScanner::Within::Content;
        MarkupScanner markup(m_limits.maxAttributesPerElement, within);
        markup.scan(reinterpret_cast<const char *>(m_context->input->cur),
                    m_context->input->end - m_context->input->cur);
        return markup;
    }

    // Gives libxml2 what was held back, all at once, once every tag in it and in what
    // libxml2 holds is counted; while the head of a document type declaration is still open,
    // holds on until the bytes held have doubled.
    bool release(bool last)
    {
        MarkupScanner markup = followHeld();
        if (!markup.scan(m_held.constData(), m_held.size())) {
            fail();
        } else if (!last && inProlog() && markup.inDeclarationHead()) {
            m_holdUntil = 2 * m_held.size();
            return true;
        } else if (!push(m_held.constData(), m_held.size())) {
            fail();
        }
        m_held.resize(0);
        m_holdUntil = 0;
        return !m_failed;
    }

    bool push(const char *data, qsizetype size)
    {
        while (size > 0 && !m_failed) {
            const int piece = int(std::min<qsizetype>(size, INT_MAX / 2));
            xmlParseChunk(m_context, data, piece, 0);
            data += piece;
            size -= piece;
            if (m_reader.refused() || !m_context->wellFormed ||
                m_context->instate == XML_PARSER_EOF)
                fail();
        }
        return !m_failed;
    }

    void fail()
    {
        m_failed = true;
        if (m_context) xmlStopParser(m_context);
    }

    const FeedParseLimits m_limits;
    FeedSaxReader m_reader;
    const qsizetype m_piece;
    XmlDecoder m_decoder;
    const bool m_text;
    xmlParserCtxtPtr m_context = nullptr;
    QByteArray m_held; // not yet given to libxml2
    qsizetype m_holdUntil = 0;
    bool m_failed = false;
};

FeedStreamParser::FeedStreamParser(const FeedParseLimits &limits, Input input)
    : m_impl(std::make_unique<Impl>(limits, input))
{
}

FeedStreamParser::~FeedStreamParser() = default;

bool FeedStreamParser::addBytes(QByteArrayView bytes)
{
    return m_impl->addBytes(bytes);
}

ParsedFeed FeedStreamParser::finish()
{
    return m_impl->finish();
}

ParsedFeed parseFeedDocument(const QByteArray &xml, const FeedParseLimits &limits)
{
    FeedStreamParser parser(limits);
    for (qsizetype at = 0; at < xml.size(); at += BlockSize) {
        const qsizetype size = std::min(BlockSize, xml.size() - at);
        if (!parser.addBytes(QByteArrayView(xml).sliced(at, size))) break;
    }
    return parser.finish();
}

ParsedFeed parseFeedDocument(const QString &xml, const FeedParseLimits &limits)
{
    FeedStreamParser parser(limits, FeedStreamParser::Input::Utf8Text);
    // The encoder keeps a surrogate pair cut between two blocks whole.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (qsizetype at = 0; at < xml.size(); at += BlockSize / 4) {
        const QByteArray utf8 = toUtf8.encode(QStringView(xml).mid(at, BlockSize / 4));
        if (!parser.addBytes(utf8)) break;
    }
    return parser.finish();
}

ParsedFeed parseFeedFile(const QString &path, const FeedParseLimits &limits, qint64 maxBytes)
{
    // Opened without waiting, so that a FIFO in a file's place cannot block; only a regular
    // file is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {};
    }
    FeedStreamParser parser(limits);
    QByteArray block(BlockSize, Qt::Uninitialized);
    qint64 total = 0;
    bool whole = false;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), size_t(block.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        total += got;
        if (total > maxBytes || !parser.addBytes(QByteArrayView(block.constData(), got))) break;
    }
    ::close(fd);
    if (!whole) return {};
    return parser.finish();
}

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

} // namespace rss
