#pragma once

#include <QObject>

class QWidget;

namespace appearance {

// The one-pixel outline along a window's rounded edge (in the desktop's colour), drawn after
// the background on every paint.
class RoundedOutline : public QObject {
public:
    RoundedOutline(QWidget *window, int cornerPixels);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_corner;
};

} // namespace appearance
