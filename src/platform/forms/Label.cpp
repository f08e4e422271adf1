#include "platform/forms/Label.h"

#include "platform/forms/Twips.h"

#include <QFontMetrics>
#include <QLabel>

namespace forms {

Label::Label(Holder &holder, const QString &name) : Control(holder, new QLabel, name)
{
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyColors(); // the default colours, vbButtonFace on vbButtonText, in one palette
}

QLabel *Label::label() const
{
    return static_cast<QLabel *>(widget());
}

void Label::setCaption(const QString &caption)
{
    // The same caption again: nothing to show or size (a wrapped label may have a new width).
    if (caption == m_caption && label() && !m_wordWrap) return;
    m_caption = caption;
    if (!label()) return;
    // Captions come from files and users: an "&" is shown as it is, never an access key.
    label()->setText(caption);
    if (m_autoSize) fitToText();
}

void Label::setAlignment(int alignment)
{
    m_alignment = alignment;
    Qt::Alignment a = Qt::AlignTop;
    a |= alignment == vbRightJustify ? Qt::AlignRight
         : alignment == vbCenter     ? Qt::AlignHCenter
                                     : Qt::AlignLeft;
    if (label()) label()->setAlignment(a);
}

void Label::setBackStyle(int style)
{
    m_backStyle = style;
    applyColors();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on) fitToText();
}

void Label::setWordWrap(bool on)
{
    m_wordWrap = on;
    if (label()) label()->setWordWrap(on);
    if (m_autoSize) fitToText();
}

void Label::setBorderStyle(int style)
{
    m_borderStyle = style;
    if (!label()) return;
    label()->setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label()->setLineWidth(1);
    if (m_autoSize) fitToText();
}

void Label::fitToText()
{
    if (!label()) return;
    const QFontMetrics fm(font());
    QSize size;
    if (m_wordWrap) {
        const int w = std::max(1, twipsToPixelsX(Width()));
        size = fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, label()->text()).size();
        size.setWidth(w);
        size.rheight() += 2 * label()->frameWidth();
    } else {
        size = fm.size(0, label()->text()) + QSize(2, 2) * label()->frameWidth();
    }
    setAutoSizedWidth(pixelsToTwipsX(size.width()));
    setAutoSizedHeight(pixelsToTwipsY(size.height()));
    applyGeometry();
}

void Label::applyColors()
{
    if (!label()) return;
    Control::applyColors();
    label()->setAutoFillBackground(m_backStyle == vbOpaque);
}

void Label::applyFont()
{
    const QFont before = label() ? label()->font() : QFont();
    Control::applyFont();
    // The size follows the font; an unchanged font leaves it as it is.
    if (m_autoSize && label() && !(label()->font() == before)) fitToText();
}

void Label::copyLookFrom(const Control &other)
{
    if (auto *o = qobject_cast<const Label *>(&other)) {
        m_alignment = o->m_alignment;
        m_backStyle = o->m_backStyle;
        m_autoSize = o->m_autoSize;
        m_wordWrap = o->m_wordWrap;
        Control::copyLookFrom(other);
        setBorderStyle(o->m_borderStyle);
        setAlignment(m_alignment);
        if (label()) label()->setWordWrap(m_wordWrap);
        setCaption(o->m_caption);
        return;
    }
    Control::copyLookFrom(other);
}

} // namespace forms
