#include "platform/forms/Label.h"

#include "platform/forms/Twips.h"

#include <QFontMetrics>
#include <QPainter>

namespace forms {

Label::Label(Holder &holder, const QString &name) : Control(holder, name) {}

void Label::setCaption(const QString &caption)
{
    // The same caption again: nothing to show or size (a wrapped label may have a new width).
    if (caption == m_caption && !m_wordWrap) return;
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
    const QFontMetrics fm(font());
    QSize size;
    if (m_wordWrap) {
        const int w = wrapWidth;
        size = fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, m_caption).size();
        size.setWidth(w);
        size.rheight() += 2 * frame;
    } else {
        size = fm.size(0, m_caption) + QSize(2, 2) * frame;
    }
    setAutoSizedWidth(pixelsToTwipsX(size.width()));
    setAutoSizedHeight(pixelsToTwipsY(size.height()));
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
    painter.drawText(r.adjusted(frame, frame, -frame, -frame), textFlags(), m_caption);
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
        Control::copyLookFrom(other);
        setCaption(o->m_caption);
        return;
    }
    Control::copyLookFrom(other);
}

} // namespace forms
