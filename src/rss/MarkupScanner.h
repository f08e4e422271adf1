#pragma once

#include <QtGlobal>

namespace rss {

// Follows the markup of UTF-8 XML and counts the attributes of each start tag, so that a tag
// with too many is refused before libxml2 parses it: libxml2 checks an element's attributes
// for duplicates pairwise. It knows just enough of XML to tell a start tag from text,
// comments, CDATA sections, processing instructions and the document type with its
// internal subset; where a document breaks those rules, libxml2 stops at the fault first.
class MarkupScanner {
public:
    // Where the first bytes lie.
    enum class Within : quint8 { Content, CData, DocumentType };

    explicit MarkupScanner(int maxAttributes, Within within = Within::Content);

    // Takes the next bytes; false once a start tag has had more attributes than allowed.
    bool scan(const char *data, qsizetype size);
    // Takes bytes only as far as the markup open at their start reaches (none in text).
    bool scanOpenMarkup(const char *data, qsizetype size);
    bool refused() const { return m_refused; }
    // Within a document type declaration, before its internal subset or its end.
    bool inDeclarationHead() const
    {
        return !m_inSubset && (m_state == State::Declaration || m_state == State::Literal);
    }

private:
    enum class State : quint8 {
        Text,
        Open,     // after '<'
        StartTag, // outside attribute values
        Value,    // inside an attribute value
        EndTag,
        Bang,          // after "<!"
        BangDash,      // after "<!-"
        Comment,       // ends at "-->"
        CData,         // ends at "]]>"
        Instruction,   // ends at "?>"
        Declaration,   // "<!DOCTYPE": literals and an internal subset up to '>'
        Literal,       // a quoted literal of a declaration
        Subset,        // the internal subset, up to ']'
        SubsetOpen,    // '<' in the subset
        SubsetBang,    // "<!" in the subset
        SubsetBangDash // "<!-" in the subset
    };

    bool run(const char *p, qsizetype size, bool untilText);
    const char *startTag(const char *p, const char *end);
    const char *untilClosed(const char *p, const char *end, char mark, int marks);
    // Where a comment or processing instruction hands back to.
    State outside() const { return m_inSubset ? State::Subset : State::Text; }

    const int m_maxAttributes;
    State m_state;
    char m_quote = 0;
    bool m_inSubset = false;
    bool m_refused = false;
    int m_attributes = 0;
    // How many of the closing marks ('-', ']' or '?') ended the bytes taken so far.
    int m_marks = 0;
};

} // namespace rss
