#pragma once

#include "feeds/LabelText.h"
#include "platform/forms/Control.h"

#include <QImage>
#include <QVariantMap>
#include <functional>

namespace feeds {

// What a label keeps between runs: each property under its name, defaults left out.
using PropertyBag = QVariantMap;

// A general label that draws its text itself: Unicode text, optionally typed in the VNI
// convention for Vietnamese (converted for drawing and measuring), a solid frame, outlined
// text, three 3D frames, a see-through background, automatic size and word wrap, and its own
// mouse-leave event. Sizes of its drawing (BorderSize, EdgeSpace, ShadowDepth) are pixels;
// its mouse events report pixels inside the label.
class LabelZel : public forms::Control {
    Q_OBJECT
public:
    LabelZel(forms::Holder &holder, const QString &name);
    ~LabelZel() override;

    QString Text() const { return m_text; }
    void setText(const QString &text);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    void setBackColor(forms::WinColor color) override;
    void setForeColor(forms::WinColor color) override;
    forms::WinColor BorderColor() const { return m_borderColor; }
    void setBorderColor(forms::WinColor color);
    int BorderSize() const { return m_borderSize; }
    void setBorderSize(int pixels);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    bool TiengViet() const { return m_tiengViet; }
    void setTiengViet(bool on);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool on);
    int EdgeSpace() const { return m_edgeSpace; }
    void setEdgeSpace(int pixels);
    forms::WinColor OutlineColor() const { return m_outlineColor; }
    void setOutlineColor(forms::WinColor color);
    bool Shadow() const { return m_shadow; }
    void setShadow(bool on);
    int ShadowDepth() const { return m_shadowDepth; }
    void setShadowDepth(int pixels);
    int ShadowStyle() const { return m_shadowStyle; }
    void setShadowStyle(int style);
    forms::WinColor ShadowColorStart() const { return m_shadowColorStart; }
    void setShadowColorStart(forms::WinColor color);
    forms::WinColor ShadowColorEnd() const { return m_shadowColorEnd; }
    void setShadowColorEnd(forms::WinColor color);
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    int BackColorStyle() const { return m_backColorStyle; }
    void setBackColorStyle(int style);
    int GradientBackColorStyle() const { return m_gradientStyle; }
    void setGradientBackColorStyle(int style);
    forms::WinColor GradientBackColorStart() const { return m_gradientStart; }
    void setGradientBackColorStart(forms::WinColor color);
    forms::WinColor GradientBackColorEnd() const { return m_gradientEnd; }
    void setGradientBackColorEnd(forms::WinColor color);
    // The number of text lines the last paint found.
    int LineCount() const { return m_lineCount; }

    // VNI typing to Unicode, whatever TiengViet says.
    QString VNIToUnicode(const QString &s) const;

    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // What the label shows: its last painted image (see-through pixels have alpha 0).
    QImage picture() const { return m_picture; }

    // The label's own events. Mouse positions are pixels inside the label; MouseMove and
    // MouseLeave come from the leave detection: the first move outside raises MouseLeave once.
    struct Events {
        std::function<void()> Change, Click, DblClick;
        std::function<void(int button, int shift, double x, double y)> MouseDown, MouseMove,
            MouseUp, MouseLeave;
    } labelEvents;

signals:
    // The host keeps properties by name; this says which one changed.
    void propertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void applyFont() override;
    void applyColors() override {}

public:
    void applyGeometry() override;

private:
    void changed(const QString &property);
    void Redraw();
    void Paint(const QString &display);
    QString displayText() const;
    void mouseMoved(int button, int shift, double x, double y);

    QString m_text = QStringLiteral("Nha4n Tie61ng Vie65t");
    bool m_autoSize = false;
    forms::WinColor m_borderColor = 0;
    int m_borderSize = 1;
    bool m_wordWrap = false;
    bool m_tiengViet = true;
    int m_borderStyle = 0;
    bool m_transparent = false;
    int m_edgeSpace = 1;
    forms::WinColor m_outlineColor = 0xFFFFFF;
    bool m_shadow = false;
    int m_shadowDepth = 0;
    int m_shadowStyle = 0;
    forms::WinColor m_shadowColorStart = 0, m_shadowColorEnd = 0;
    int m_alignment = 0;
    int m_backColorStyle = 0, m_gradientStyle = 0;
    forms::WinColor m_gradientStart = 0, m_gradientEnd = 0;
    int m_lineCount = 0;
    QImage m_picture;
    bool m_redrawing = false;
    bool m_constructed = false;
    bool m_mouseInside = false;
};

} // namespace feeds
