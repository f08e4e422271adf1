#pragma once

// Places in a long text (paragraphs separated by "\n") for a box whose editor holds only a part
// of it, a window of whole paragraphs: where a window may begin or end, and a place as counted
// by the box's callers, each line break as two characters.

#include <QStringView>

namespace forms::textwindow {

// The first paragraph start at or after at (the text's end when none is).
qsizetype paragraphStartFrom(QStringView text, qsizetype at);
// The last paragraph start at or before at.
qsizetype paragraphStartBefore(QStringView text, qsizetype at);

// A place in the text counted with each line break as two characters; and back (a count inside
// a break gives the end of its line).
qsizetype counted(QStringView text, qsizetype index);
qsizetype indexOfCounted(QStringView text, qsizetype count);

} // namespace forms::textwindow
