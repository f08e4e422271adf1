#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace workspace {
class Services;
}

namespace items {

// The alert of a reminder that came due: its date and time, its text, and Open (edit it
// again), Snooze (the same reminder five minutes from now) and Dismiss. The reminder lives on
// only in this window: each button ends the window.
class frmShowReminder : public forms::Form {
    Q_OBJECT
public:
    explicit frmShowReminder(workspace::Services &ws);

    forms::Label lblTitle;
    forms::TextBox txtReminder;
    forms::CommandButton cmdEdit;
    forms::CommandButton cmdSnooze;
    forms::CommandButton cmdOK;
    forms::Label lblCurPic; // the reminder's picture slot, as text

    void cmdEdit_Click();
    void cmdSnooze_Click();
    void cmdOK_Click();

private:
    int slot() const;
    workspace::Services &m_ws;
};

} // namespace items
