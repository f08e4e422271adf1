#pragma once

#include "platform/forms/Control.h"

namespace forms {

enum Alignment { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum BackStyle { vbTransparent = 0, vbOpaque = 1 };

// A label: plain text only (captions come from files and users). Lightweight: its holder
// draws it.
class Label : public Control {
    Q_OBJECT
public:
    Label(Holder &holder, const QString &name);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    // 0 none, 1 a thin single frame (vbBSNone, vbFixedSingle).
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    void copyLookFrom(const Control &other) override;
    void paintLightweight(QPainter &painter) const override;

protected:
    void applyFont() override;
    void measureSize() override { fitToText(); }

private:
    int frameWidth() const { return m_borderStyle == 1 ? 1 : 0; }
    int textFlags() const;
    void fitToText();
    QString m_caption;
    int m_alignment = vbLeftJustify;
    int m_backStyle = vbOpaque;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    int m_borderStyle = 0;
    // What the size was last measured for; the same again needs no measuring.
    struct Measured {
        QString caption;
        QFont font;
        int wrapWidth = -1; // pixels; -1 unwrapped
        int frame = 0;
        bool operator==(const Measured &) const = default;
    };
    Measured m_measured;
    bool m_hasMeasured = false;
};

} // namespace forms
