#pragma once

#include "platform/forms/Control.h"

namespace forms {

// A selection band drawn by the desktop's style over the controls of its holder. Like a shape
// it takes no mouse input: the pointer acts on what lies below it.
class RubberBand : public Control {
    Q_OBJECT
public:
    RubberBand(Holder &holder, const QString &name);

    WinColor BorderColor() const { return m_borderColor; }
    void setBorderColor(WinColor color);

private:
    WinColor m_borderColor = vbHighlight;
};

} // namespace forms
