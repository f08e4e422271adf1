/*
 * Holds long paragraphs of a QTextDocument as pieces, which are separate blocks whose leading
 * separator carries a custom format property. It translates between document positions and the
 * text as the program sees it. insert writes text in pieces, text and appendText read it back with
 * pieces joined, the position functions count each real paragraph break as breakWidth characters,
 * and tidy removes what edits leave behind.
 */
#include "platform/forms/LongLines.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace forms::longlines {

namespace {

// Marks the block separator that ends a piece; undo and redo keep it with the separator.
constexpr int PieceBreak = QTextFormat::UserProperty + 0x51F;

QTextCharFormat plainFormat(const QTextCursor &cursor)
{
    QTextCharFormat f = cursor.charFormat();
    f.clearProperty(PieceBreak);
    return f;
}

} // namespace

bool isPiece(const QTextBlock &block)
{
    // Block 0 has no break before it, so it always counts as a paragraph, even if its format
    // carries the mark.
    return block.isValid() && block.blockNumber() > 0 && block.charFormat().hasProperty(PieceBreak);
}

qsizetype pieceEnd(QStringView paragraph, qsizetype from)
{
    if (paragraph.size() - from <= PieceLength) return paragraph.size();
    // The piece and the character after it, so that the finders see what follows the end.
    const QString window = paragraph.mid(from, PieceLength + 1).toString();
    QTextBoundaryFinder wraps(QTextBoundaryFinder::Line, window);
    wraps.setPosition(PieceLength);
    // A wrap point in the first half is rejected, so a piece is never cut short by much. For
    // example, with 2048 a line break found at 900 is dropped in favour of a grapheme end near
    // 2048.
    const qsizetype wrap = wraps.isAtBoundary() ? PieceLength : wraps.toPreviousBoundary();
    if (wrap >= PieceLength / 2) return from + wrap;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, window);
    characters.setPosition(PieceLength);
    qsizetype end = characters.isAtBoundary() ? PieceLength : characters.toPreviousBoundary();
    if (end <= 0) { // thousands of marks on one letter: at least keep surrogate pairs whole
        end = PieceLength;
        if (window.at(end - 1).isHighSurrogate()) --end;
    }
    return from + end;
}

qsizetype insert(QTextCursor &cursor, QStringView text, qsizetype from,
                 const std::function<bool()> &more, bool inPieces)
{
    const QTextCharFormat plain = plainFormat(cursor);
    QTextCharFormat pieceBreak = plain;
    pieceBreak.setProperty(PieceBreak, true);
    cursor.beginEditBlock();
    qsizetype at = from;
    qsizetype paragraphEnd = -1;
    while (at < text.size()) {
        if (paragraphEnd < at) {
            // paragraphEnd is looked up only when at moves past it, so a long paragraph is scanned
            // for its newline once, not once per piece.
            paragraphEnd = text.indexOf(QLatin1Char('\n'), at);
            if (paragraphEnd < 0) paragraphEnd = text.size();
        }
        const qsizetype end =
            inPieces ? at + pieceEnd(text.mid(at, paragraphEnd - at), 0) : paragraphEnd;
        // Text is inserted in the plain format, never in one taken from a neighbour, so that no
        // mark spreads to it.
        if (end > at) cursor.insertText(text.mid(at, end - at).toString(), plain);
        // A cut inside the paragraph starts the next piece with a marked break. A real newline
        // gets an unmarked break, and its '\n' is skipped. At the end of the text no block is
        // added, so text without a trailing newline adds no empty paragraph.
        if (end < paragraphEnd) {
            cursor.insertBlock(cursor.blockFormat(), pieceBreak);
            at = end;
        } else if (paragraphEnd < text.size()) {
            cursor.insertBlock(cursor.blockFormat(), plain);
            at = paragraphEnd + 1;
        } else {
            at = text.size();
        }
        if (more && !more()) break;
    }
    cursor.endEditBlock();
    return at;
}

QString text(const QTextDocument &doc, int from, int to)
{
    QString out;
    appendText(doc, out, from, to);
    return out;
}

void appendText(const QTextDocument &doc, QString &out, int from, int to)
{
    const int last = doc.characterCount() - 1; // the final paragraph's end
    from = std::clamp(from, 0, last);
    to = to < 0 ? last : std::clamp(to, from, last);
    out.reserve(out.size() + to - from);
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        const int start = b.position();
        const int textEnd = start + b.length() - 1; // where its separator lies
        const int a = std::max(from, start), z = std::min(to, textEnd);
        if (z > a) out += QStringView(b.text()).mid(a - start, z - a);
        // A "\n" is written only when the next block is a paragraph rather than a piece and the
        // range reaches past this block's separator.
        if (textEnd < to && !isPiece(b.next())) out += QLatin1Char('\n');
    }
}

int countedPosition(const QTextDocument &doc, int position, int breakWidth)
{
    position = std::clamp(position, 0, doc.characterCount() - 1);
    int counted = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int start = b.position();
        const int textEnd = start + b.length() - 1;
        if (position <= textEnd) return counted + position - start;
        counted += textEnd - start;
        // Example with breakWidth 2 and paragraphs "ab" and "cd": document position 3, the start
        // of "cd", counts as 2+2 = 4. If "cd" were a piece it would count as 2.
        if (!isPiece(b.next())) counted += breakWidth;
    }
    return counted;
}

int documentPosition(const QTextDocument &doc, int counted, int breakWidth)
{
    int at = 0; // the count where block b's text begins
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int length = b.length() - 1;
        if (counted <= at + length) return b.position() + std::max(0, counted - at);
        at += length;
        const QTextBlock next = b.next();
        if (!next.isValid()) break;
        const int width = isPiece(next) ? 0 : breakWidth;
        // A count inside a break maps to the end of the line. In the same example, count 3 gives
        // position 2, the end of "ab".
        if (counted < at + width) return b.position() + length;
        at += width;
    }
    return doc.characterCount() - 1;
}

void tidy(QTextDocument &doc, int from, int to)
{
    QTextCursor cursor(&doc);
    bool editing = false;
    auto edit = [&] {
        if (!editing) cursor.joinPreviousEditBlock();
        editing = true;
    };
    QTextBlock b = doc.findBlock(std::max(0, from));
    // Starting one block back catches a break between the edited block and the one before it.
    if (b.previous().isValid()) b = b.previous();
    const int last = std::min(std::max(from, to) + 1, doc.characterCount() - 1);
    while (b.isValid() && b.position() <= last) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().hasProperty(PieceBreak)) continue;
            edit();
            QTextCharFormat plain = f.charFormat();
            plain.clearProperty(PieceBreak);
            cursor.setPosition(f.position());
            cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(plain);
        }
        const QTextBlock next = b.next();
        if (isPiece(next) && (b.length() == 1 || next.length() == 1)) {
            edit();
            cursor.setPosition(next.position() - 1);
            cursor.deleteChar(); // the break alone: the text stays as it is
            // Deleting the separator merges next into b without advancing, so a chain of empty
            // pieces is removed one at a time.
            continue;            // b now holds what followed; look at it again
        }
        b = next;
    }
    if (editing) cursor.endEditBlock();
}

} // namespace forms::longlines
