#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace shortcuts {

class Shortcuts;

// "Add URL": the user types web addresses, each becoming a web shortcut on the workspace at
// the last click position. With "Keep Open" the window stays for the next address.
class frmInternetShortcut : public forms::Form {
    Q_OBJECT
public:
    explicit frmInternetShortcut(Shortcuts &shortcuts);

    forms::TextBox txtAddress;
    forms::CheckBox chkKeepOpen;
    forms::CommandButton OKButton;
    forms::CommandButton CancelButton;
    forms::Label Label1;

    void Form_Load();
    void Form_Paint();
    void Form_KeyDown(int &KeyCode, int Shift);
    void OKButton_Click();
    void CancelButton_Click();
    void chkKeepOpen_Click();

private:
    void selectAddress();
    Shortcuts &m_shortcuts;
};

} // namespace shortcuts
