/*
 * Numbers for shape kinds, line styles and fill styles. Shape stores them as plain ints and paints
 * itself from them.
 */
#pragma once

#include "platform/forms/Control.h"

namespace forms {

// Setters take any int. An unknown kind draws as a rectangle, and only 1, 3 and 5 are fitted to a
// square.
enum ShapeKind {
    vbShapeRectangle = 0,
    vbShapeSquare = 1,
    vbShapeOval = 2,
    vbShapeCircle = 3,
    vbShapeRoundedRectangle = 4,
    vbShapeRoundedSquare = 5
};
// vbTransparentLine draws no outline, and vbBSInsideSolid draws like vbBSSolid.
enum LineStyle {
    vbTransparentLine = 0,
    vbBSSolid = 1,
    vbBSDash = 2,
    vbBSDot = 3,
    vbBSDashDot = 4,
    vbBSDashDotDot = 5,
    vbBSInsideSolid = 6
};
// Solid is 0 and transparent is 1, the default.
enum FillStyle {
    vbFSSolid = 0,
    vbFSTransparent = 1,
    vbHorizontalLine = 2,
    vbVerticalLine = 3,
    vbUpwardDiagonal = 4,
    vbDownwardDiagonal = 5,
    vbCross = 6,
    vbDiagonalCross = 7
};

// A shape: an outline with an optional background and fill pattern. It takes no mouse
// input; the pointer acts on what lies below it. Lightweight: its holder draws it.
class Shape : public Control {
    Q_OBJECT
public:
    Shape(Holder &holder, const QString &name);

    int ShapeKind() const { return m_shape; }
    void setShape(int shape);
    WinColor BorderColor() const { return m_borderColor; }
    void setBorderColor(WinColor color);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    WinColor FillColor() const { return m_fillColor; }
    void setFillColor(WinColor color);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);

    void copyLookFrom(const Control &other) override;
    void paintLightweight(QPainter &painter) const override;
    // Pointer input goes to what lies below.
    bool takesMouse() const override { return false; }

private:
    void paint(class QPainter &painter, const QRect &bounds) const;
    int m_shape = vbShapeRectangle;
    WinColor m_borderColor = vbWindowText;
    int m_borderWidth = 1;
    int m_borderStyle = vbBSSolid;
    int m_fillStyle = vbFSTransparent;
    WinColor m_fillColor = 0;
    int m_backStyle = 0; // transparent
};

} // namespace forms
