#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace feeds {

// How a label's text is laid into its rectangle, as the system's Unicode text drawing does it:
// never clipped, line breaks in the text start new lines, and unless the text is plain a
// single "&" is not shown and underlines the next character ("&&" shows one).
struct TextLayout {
    bool wordWrap = false;
    int alignment = 0; // 0 left, 1 right, anything else centred
    bool plain = false;
};

// Draws text into rect in the painter's font and pen; returns the height of what was drawn.
int drawLabelText(QPainter &painter, const QRect &rect, const QString &text,
                  const TextLayout &layout);
// The height the text would take in rect, without drawing.
int labelTextHeight(const QFont &font, const QRect &rect, const QString &text,
                    const TextLayout &layout);

// The run-time's rounding to a whole number: halves to the even one.
int roundHalfEven(double v);

} // namespace feeds
