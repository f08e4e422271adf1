#include "platform/forms/Label.h"

#include "platform/forms/Menu.h"
#include "platform/forms/Twips.h"

#include <QFontMetrics>
#include <QLabel>

namespace forms {

Label::Label(Holder &holder, const QString &name) : Control(holder, new QLabel, name)
{
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackColor(vbButtonFace);
    setForeColor(vbButtonText);
}

QLabel *Label::label() const { return static_cast<QLabel *>(widget()); }

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    if (!label()) return;
    label()->setText(captionText(caption));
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

void Label::fitToText()
{
    if (!label()) return;
    const QFontMetrics fm(font());
    QSize size;
    if (m_wordWrap) {
        const int w = std::max(1, twipsToPixelsX(Width()));
        size = fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, label()->text()).size();
        size.setWidth(w);
    } else {
        size = fm.size(0, label()->text());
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
    Control::applyFont();
    if (m_autoSize) fitToText();
}

void Label::copyLookFrom(const Control &other)
{
    if (auto *o = qobject_cast<const Label *>(&other)) {
        m_alignment = o->m_alignment;
        m_backStyle = o->m_backStyle;
        m_autoSize = o->m_autoSize;
        m_wordWrap = o->m_wordWrap;
        Control::copyLookFrom(other);
        setAlignment(m_alignment);
        if (label()) label()->setWordWrap(m_wordWrap);
        setCaption(o->m_caption);
        return;
    }
    Control::copyLookFrom(other);
}

} // namespace forms
