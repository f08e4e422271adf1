#pragma once

// Long paragraphs in the document of a text box. Qt lays a paragraph out whole, and an
// unbroken run (nothing to wrap at) takes time that grows with the square of its length: a
// note of one 1 MB line would take minutes to show, and every key typed into it as long. So a
// paragraph longer than PieceLength is held as several blocks, its pieces; the breaks between
// the pieces are marked, show as line ends and are no part of the text.

#include <QString>
#include <QTextBlock>

#include <functional>

class QTextCursor;
class QTextDocument;

namespace forms::longlines {

inline constexpr int PieceLength = 2048;

// Whether block begins a piece of a paragraph, not a paragraph.
bool isPiece(const QTextBlock &block);

// The end of the piece that begins at from in a paragraph: the paragraph's end when it is
// near, else a place to wrap at in the piece's second half, else a character's end.
qsizetype pieceEnd(QStringView paragraph, qsizetype from);

// Inserts text (paragraphs separated by "\n") from position from on at the cursor, as one
// edit; each long paragraph in pieces unless whole paragraphs are wanted (a box of one line
// shows no breaks). After each piece or paragraph more() is asked whether to go on (no
// function: to the end). Returns where in text it stopped.
qsizetype insert(QTextCursor &cursor, QStringView text, qsizetype from = 0,
                 const std::function<bool()> &more = {}, bool inPieces = true);

// The text between two document positions without the breaks between pieces: "\n" between
// paragraphs, every other character as held.
QString text(const QTextDocument &doc, int from = 0, int to = -1);
// The same, appended to out.
void appendText(const QTextDocument &doc, QString &out, int from = 0, int to = -1);

// A document position counted in the text, each paragraph break as breakWidth characters;
// and back (a count inside a break gives the end of its line).
int countedPosition(const QTextDocument &doc, int position, int breakWidth);
int documentPosition(const QTextDocument &doc, int counted, int breakWidth);

// After an edit between two document positions: a piece break next to an empty block (it
// would show as an empty line that is in no text) goes, and text that took a break's mark
// (typed into an emptied piece) loses it. Joins the previous edit, so that one undo takes
// both back.
void tidy(QTextDocument &doc, int from, int to);

} // namespace forms::longlines
