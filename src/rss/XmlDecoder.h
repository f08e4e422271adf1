#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace rss {

// The encoding named by an XML declaration at the start of ASCII-compatible bytes; empty
// without one, or when it does not end within the first kilobyte.
QByteArray declaredEncoding(QByteArrayView xml);

// Takes the UTF-8 that a decoder makes, in order.
class Utf8Sink {
public:
    // False stops the decoding.
    virtual bool takeUtf8(const char *data, qsizetype size) = 0;

protected:
    ~Utf8Sink() = default;
};

// Turns a document's bytes into UTF-8 as they arrive, by the encoding that its start shows:
// a byte order mark (or "<?" in a wide encoding), else the encoding its XML declaration
// names, else UTF-8. The first bytes are held until that is decided; UTF-8 passes through
// uncopied. The conversions are libxml2's own.
class XmlDecoder {
public:
    XmlDecoder();
    ~XmlDecoder();
    XmlDecoder(const XmlDecoder &) = delete;
    XmlDecoder &operator=(const XmlDecoder &) = delete;

    // False once the bytes cannot be read in their encoding (or the sink stopped).
    bool decode(QByteArrayView bytes, Utf8Sink &sink);
    // The end of the document: false when it ends inside a character.
    bool finish(Utf8Sink &sink);

private:
    bool decide(QByteArrayView head, bool whole);
    bool pass(QByteArrayView bytes, Utf8Sink &sink);

    struct Converter;
    std::unique_ptr<Converter> m_converter; // none for UTF-8
    QByteArray m_head;
    bool m_decided = false;
    bool m_failed = false;
};

} // namespace rss
