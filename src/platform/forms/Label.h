#pragma once

#include "platform/forms/Control.h"

#include <QStaticText>

#include <memory>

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
    // The caption laid out for drawing while caption and font stay the same, for captions that
    // it draws exactly as a fresh layout would: laying text out costs more than drawing it.
    // Made when the label is first drawn: most of thousands of labels never are.
    bool drawLaidOut(QPainter &painter, const QRect &bounds) const;
    struct LaidOut {
        QString caption;
        QFont font;
        bool plain = false;
        QStaticText text; // the caption when plain
    };
    mutable std::unique_ptr<LaidOut> m_laidOut;
    double m_measuredWidth = 0, m_measuredHeight = 0; // twips
};

// While it lives, an autosized label is not measured at each change of its font or caption but
// once, when it ends, for what they add up to. Nothing may read the label's size meanwhile.
class MeasureOnce {
public:
    explicit MeasureOnce(Label &label) : m_label(label), m_autoSize(label.AutoSize())
    {
        if (m_autoSize) label.setAutoSize(false);
    }
    ~MeasureOnce()
    {
        if (m_autoSize) m_label.setAutoSize(true);
    }
    MeasureOnce(const MeasureOnce &) = delete;
    MeasureOnce &operator=(const MeasureOnce &) = delete;

private:
    Label &m_label;
    bool m_autoSize;
};

} // namespace forms
