/*
 * Tracks, one byte state at a time, where UTF-8 XML bytes stand in the markup, and refuses once a
 * start tag holds more quoted attribute values than allowed. The state persists across calls, so
 * scan can be fed the document in chunks that split anywhere, even between "<" and "!" or inside a
 * closing "-->". run drives the state machine; startTag counts values, and untilClosed finds the
 * ends of comments, CDATA sections and instructions. It carries the closing marks seen at a
 * chunk's end in m_marks. Once m_refused is set, every later call returns false without reading.
 */
#include "rss/MarkupScanner.h"

#include <algorithm>
#include <cstring>

namespace rss {
namespace {

const char *find(const char *p, const char *end, char c)
{
    // Gives nullptr when c is absent; with p == end it searches zero bytes.
    return static_cast<const char *>(std::memchr(p, c, size_t(end - p)));
}

// How many `mark` characters end [from, end), at most `cap`.
int trailingMarks(const char *from, const char *end, char mark, int cap)
{
    int run = 0;
    // The bound on from comes first so that no byte before the range is read. The cap keeps a long
    // run such as "-----" counted as 2 for a comment.
    while (end - run > from && end[-run - 1] == mark && run < cap)
        ++run;
    return run;
}

} // namespace

// The starting state lets scanning begin inside a CDATA section or a document type declaration
// rather than in content.
MarkupScanner::MarkupScanner(int maxAttributes, Within within)
    : m_maxAttributes(maxAttributes), m_state(within == Within::CData          ? State::CData
                                              : within == Within::DocumentType ? State::Declaration
                                                                               : State::Text)
{
}

bool MarkupScanner::scan(const char *data, qsizetype size)
{
    return run(data, size, false);
}

bool MarkupScanner::scanOpenMarkup(const char *data, qsizetype size)
{
    return run(data, size, true);
}

// Each branch reads from p onward and returns true as soon as the bytes needed to leave its state
// are not in this chunk, keeping m_state for the next call.
bool MarkupScanner::run(const char *p, qsizetype size, bool untilText)
{
    const char *const end = p + size;
    while (p < end && !m_refused) {
        switch (m_state) {
        case State::Text: {
            // scanOpenMarkup stops here, so the bytes after the open markup are left unread.
            if (untilText) return true;
            const char *lt = find(p, end, '<');
            if (!lt) return true;
            p = lt + 1;
            m_state = State::Open;
            break;
        }
        case State::Open: {
            // If "<" was the last byte of the previous chunk, the state is still Open and this
            // reads the first byte of the new one.
            const char c = *p++;
            if (c == '/') {
                m_state = State::EndTag;
            } else if (c == '?') {
                m_state = State::Instruction;
                m_marks = 0;
            } else if (c == '!') {
                m_state = State::Bang;
            } else {
                m_state = State::StartTag;
                m_attributes = 0;
            }
            break;
        }
        case State::StartTag:
            p = startTag(p, end);
            break;
        case State::Value: {
            const char *q = find(p, end, m_quote);
            if (!q) return true;
            p = q + 1;
            m_state = State::StartTag;
            break;
        }
        case State::EndTag: {
            const char *gt = find(p, end, '>');
            // An end tag counts nothing; a quote inside it is skipped like any other byte.
            if (!gt) return true;
            p = gt + 1;
            m_state = State::Text;
            break;
        }
        case State::Bang: {
            const char c = *p++;
            m_marks = 0;
            m_state = c == '-' ? State::BangDash : c == '[' ? State::CData : State::Declaration;
            break;
        }
        case State::BangDash:
            m_state = *p++ == '-' ? State::Comment : State::Declaration;
            break;
        case State::Comment:
        case State::CData:
        case State::Instruction: {
            const bool cdata = m_state == State::CData;
            const char mark = m_state == State::Comment ? '-' : cdata ? ']' : '?';
            // Comments and CDATA sections close with two marks before ">", processing instructions
            // with one.
            const char *next = untilClosed(p, end, mark, mark == '?' ? 1 : 2);
            if (!next) return true;
            p = next;
            // A CDATA section only occurs in content, while a comment or instruction met inside
            // the internal subset hands back to the subset.
            m_state = cdata ? State::Text : outside();
            break;
        }
        case State::Declaration: {
            const char c = *p++;
            if (c == '"' || c == '\'') {
                m_quote = c;
                m_state = State::Literal;
            } else if (c == '[') {
                m_inSubset = true;
                m_state = State::Subset;
            } else if (c == '>') {
                m_state = State::Text;
            }
            break;
        }
        case State::Literal: {
            const char *q = find(p, end, m_quote);
            if (!q) return true;
            p = q + 1;
            m_state = m_inSubset ? State::Subset : State::Declaration;
            break;
        }
        case State::Subset: {
            const char c = *p++;
            if (c == '"' || c == '\'') {
                m_quote = c;
                m_state = State::Literal;
            } else if (c == '<') {
                m_state = State::SubsetOpen;
            } else if (c == ']') {
                m_inSubset = false;
                m_state = State::Declaration;
            }
            break;
        }
        // A declaration inside the subset is read on as subset text: its literals are
        // skipped there and its '>' means nothing.
        case State::SubsetOpen:
            m_state = State::Subset;
            // Only "!" and "?" are consumed here; any other byte, including "<", stays unread and
            // is read again in the Subset state.
            if (*p == '!') {
                ++p;
                m_state = State::SubsetBang;
            } else if (*p == '?') {
                ++p;
                m_marks = 0;
                m_state = State::Instruction;
            }
            break;
        case State::SubsetBang:
            m_state = State::Subset;
            if (*p == '-') {
                ++p;
                m_state = State::SubsetBangDash;
            }
            break;
        case State::SubsetBangDash:
            m_state = State::Subset;
            if (*p == '-') {
                ++p;
                m_marks = 0;
                m_state = State::Comment;
            }
            break;
        }
    }
    return !m_refused;
}

// Each opening quote counts as one attribute, so the count is of quoted values, not names.
// Returning end on refusal makes run's loop stop at once.
const char *MarkupScanner::startTag(const char *p, const char *end)
{
    while (p < end) {
        const char c = *p++;
        if (c == '>') {
            m_state = State::Text;
            return p;
        }
        if (c == '"' || c == '\'') {
            if (++m_attributes > m_maxAttributes) {
                m_refused = true;
                return end;
            }
            m_quote = c;
            m_state = State::Value;
            return p;
        }
    }
    // The chunk ran out inside the tag; the state stays StartTag and counting goes on in the next
    // call.
    return p;
}

// The end of a comment, CDATA section or processing instruction: '>' after `marks` closing
// marks, those that ended the earlier bytes included. Gives where the bytes go on after it,
// or nullptr when they ran out first.
const char *MarkupScanner::untilClosed(const char *p, const char *end, char mark, int marks)
{
    const char *const from = p;
    while (const char *gt = find(p, end, '>')) {
        int run = trailingMarks(from, gt, mark, marks);
        // Marks carried from the previous chunk count only when every byte read so far in this
        // call is a mark. For a comment, if one chunk ended with "--" (m_marks = 2) and the next
        // starts with ">", run is 0 and becomes min(2, 0 + 2) = 2, which closes it.
        if (gt - from == run) run = std::min(marks, run + m_marks);
        if (run >= marks) {
            m_marks = 0;
            return gt + 1;
        }
        p = gt + 1;
    }
    int run = trailingMarks(from, end, mark, marks);
    if (end - from == run) run = std::min(marks, run + m_marks);
    // Saved so that a ">" at the start of the next chunk can close the construct.
    m_marks = run;
    return nullptr;
}

} // namespace rss
