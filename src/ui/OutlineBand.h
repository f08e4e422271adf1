#pragma once

#include <QWidget>

namespace ui {

// A rectangle shown on the screen by its outline, above every window. Only the outline is
// window: what lies inside stays in sight, also where no compositor blends a translucent band.
class OutlineBand : public QWidget {
public:
    OutlineBand();
    // The rectangle in screen pixels.
    void place(const QRect &screenRect);

    static constexpr int Thickness = 2;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace ui
