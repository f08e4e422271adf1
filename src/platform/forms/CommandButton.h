#pragma once

#include "platform/forms/Control.h"

class QPushButton;
class QShortcut;

namespace forms {

// A push button. Click comes from a mouse click, Space, its access key ("&" in Caption),
// Enter when it has the focus or, when no button has it, when it is the Default button of its
// window, and Esc when it is the Cancel button.
// One Default and one Cancel button per window: setting one clears the others.
class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(Holder &holder, const QString &name);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Default() const { return m_default; }
    void setDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool on);

    void copyLookFrom(const Control &other) override;
    void applyGeometry() override;

protected:
    void applyFont() override;

private:
    QPushButton *button();
    const QPushButton *button() const;
    // Shows the caption whole in the button: broken at its blanks, and in a smaller font
    // only where a word alone is wider than the button.
    void fitCaption();
    void press();
    void forEachSibling(const std::function<void(CommandButton &)> &f);
    QString m_caption;
    bool m_default = false;
    bool m_cancel = false;
    QShortcut *m_enter = nullptr;
    QShortcut *m_keypadEnter = nullptr;
    QShortcut *m_escape = nullptr;
};

} // namespace forms
