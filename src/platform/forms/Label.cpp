#include "platform/forms/Label.h"

#include "platform/forms/TextSizeLookAhead.h"
#include "platform/forms/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace forms {

Label::Label(Holder &holder, const QString &name) : Control(holder, name) {}

void Label::setCaption(const QString &caption)
{
    // The same caption again: nothing to show or size (a wrapped label may have a new width).
    // The text given is kept all the same, so that one copy serves both this and its giver.
    if (caption == m_caption && !m_wordWrap) {
        m_caption = caption;
        return;
    }
    m_caption = caption;
    if (m_autoSize) sizePending();
    updateLook();
}

void Label::setAlignment(int alignment)
{
    m_alignment = alignment;
    updateLook();
}

void Label::setBackStyle(int style)
{
    m_backStyle = style;
    updateLook();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on) sizePending();
}

void Label::setWordWrap(bool on)
{
    m_wordWrap = on;
    if (m_autoSize) sizePending();
    updateLook();
}

void Label::setBorderStyle(int style)
{
    m_borderStyle = style;
    if (m_autoSize) sizePending();
    updateLook();
}

int Label::textFlags() const
{
    // Captions come from files and users: an "&" is shown as it is, never an access key.
    int flags = Qt::AlignTop;
    flags |= m_alignment == vbRightJustify ? Qt::AlignRight
             : m_alignment == vbCenter     ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
    if (m_wordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

// The text is measured here only: once per change of caption, font, wrapping or border.
void Label::fitToText()
{
    const int frame = frameWidth();
    const int wrapWidth = m_wordWrap ? std::max(1, twipsToPixelsX(Width())) : -1;
    Measured now{m_caption, font(), wrapWidth, frame};
    if (m_hasMeasured && now == m_measured) return;
    m_measured = std::move(now);
    m_hasMeasured = true;
    QSize size;
    if (m_wordWrap) {
        const int w = wrapWidth;
        size = QFontMetrics(font())
                   .boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, m_caption)
                   .size();
        size.setWidth(w);
        size.rheight() += 2 * frame;
    } else {
        size = oneLineTextSize(font(), m_caption) + QSize(2, 2) * frame;
    }
    m_measuredWidth = pixelsToTwipsX(size.width());
    m_measuredHeight = pixelsToTwipsY(size.height());
    setAutoSizedWidth(m_measuredWidth);
    setAutoSizedHeight(m_measuredHeight);
    applyGeometry();
}

void Label::paintLightweight(QPainter &painter) const
{
    const QRect r(QPoint(0, 0), pixelRect().size());
    if (m_backStyle == vbOpaque) painter.fillRect(r, toQColor(BackColor()));
    const QColor fore = toQColor(ForeColor());
    const int frame = frameWidth();
    if (frame > 0) {
        painter.setPen(fore);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (m_caption.isEmpty()) return;
    painter.setPen(fore);
    painter.setFont(font());
    if (frame == 0 && !m_wordWrap && m_alignment == vbLeftJustify && drawLaidOut(painter, r))
        return;
    painter.drawText(r.adjusted(frame, frame, -frame, -frame), textFlags(), m_caption);
}

namespace {
// Past the first blocks: punctuation, symbols and the Latin, Greek and Cyrillic letters of the
// later blocks (dashes, quotation marks, accented letters) run left to right as the first ones
// do; right-to-left and complex scripts, marks of direction and format, and characters past the
// basic plane do not.
bool simpleLaterCharacter(QChar ch)
{
    if (ch.isSurrogate()) return false;
    switch (ch.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    switch (ch.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        break;
    default:
        return false;
    }
    switch (ch.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return true;
    default:
        return false;
    }
}

// One line of text in a font without lines through or under it, with no character that a
// fresh layout would treat apart (tabs, line breaks, "&") and no right-to-left or complex
// script.
bool plainLine(const QString &caption, const QFont &font)
{
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    return std::none_of(caption.begin(), caption.end(), [](QChar ch) {
        return ch == u'\n' || ch == u'\r' || ch == u'\t' || ch == u'&' ||
               (ch.unicode() >= 0x0590 && !simpleLaterCharacter(ch));
    });
}
} // namespace

// Left-aligned at the top like drawText. The holder clips every control to its rectangle, as
// drawText clips a caption larger than the label.
bool Label::drawLaidOut(QPainter &painter, const QRect &bounds) const
{
    const QFont f = font();
    if (!m_laidOut || m_laidOut->caption != m_caption || m_laidOut->font != f) {
        m_laidOut = std::make_unique<LaidOut>();
        m_laidOut->caption = m_caption;
        m_laidOut->font = f;
        m_laidOut->plain = plainLine(m_caption, f);
        if (m_laidOut->plain) {
            m_laidOut->text.setText(m_caption);
            m_laidOut->text.setTextFormat(Qt::PlainText);
        }
    }
    if (!m_laidOut->plain) return false;
    painter.drawStaticText(bounds.topLeft(), m_laidOut->text);
    return true;
}

void Label::applyFont()
{
    Control::applyFont();
    // The size follows the font.
    if (m_autoSize) sizePending();
}

void Label::copyLookFrom(const Control &other)
{
    if (auto *o = qobject_cast<const Label *>(&other)) {
        m_alignment = o->m_alignment;
        m_backStyle = o->m_backStyle;
        m_autoSize = o->m_autoSize;
        m_wordWrap = o->m_wordWrap;
        m_borderStyle = o->m_borderStyle;
        // While the model keeps the size it measured, that measurement holds for the copy: the
        // same text in the same font is not measured again.
        if (o->m_hasMeasured && o->Width() == o->m_measuredWidth &&
            o->Height() == o->m_measuredHeight) {
            m_caption = o->m_caption;
            m_measured = o->m_measured;
            m_hasMeasured = true;
            m_measuredWidth = o->m_measuredWidth;
            m_measuredHeight = o->m_measuredHeight;
        }
        Control::copyLookFrom(other);
        setCaption(o->m_caption);
        return;
    }
    Control::copyLookFrom(other);
}

} // namespace forms
