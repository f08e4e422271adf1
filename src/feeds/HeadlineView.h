#pragma once

#include <QRect>
#include <QWidget>

namespace feeds {

class UserControl1;

// A headline label's frame and margin around its text: one pixel each, on every side.
inline constexpr int LabelInset = 2;

// The viewport of a headline list: draws the lines, bullets and separators that lie in view
// and hands the mouse to the line under the pointer or to the canvas. A line that had the
// pointer keeps it (as a label that captured the mouse) until a move leaves its rectangle,
// which raises that line's MouseLeave.
class HeadlineView : public QWidget {
public:
    HeadlineView(UserControl1 &list, QWidget *parent);

    // Line i's label in pixels of the view.
    QRect labelRect(int i) const;
    // The lines were removed: none keeps the pointer.
    void releaseLine() { m_captured = -1; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    using LineHandler = void (UserControl1::*)(int, int, int, double, double);
    using AreaHandler = void (UserControl1::*)(int, int, double, double);
    // The line under the pointer takes the event (its index is returned), else the canvas,
    // else the view around it.
    int route(const QPoint &at, int button, int shift, LineHandler onLine, AreaHandler onCanvasArea,
              AreaHandler onView);
    QPoint canvasOrigin() const;
    bool onCanvas(const QPoint &at) const;
    int lineUnder(const QPoint &at) const;
    // Twips of the canvas for a point of the view.
    QPointF canvasPoint(const QPoint &at) const;
    void drawLine(QPainter &p, int i);

    UserControl1 &m_list;
    int m_captured = -1;
};

} // namespace feeds
