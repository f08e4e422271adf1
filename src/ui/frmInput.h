#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

// Asks for one line of text. Callers load it, call DisplayInput, show it modally and read the
// answer from lblCaption: the text after OK, "" after Cancel or closing the window. The window
// carries its caller's title, "Quillfern" when the caller gives none.
class frmInput : public forms::Form {
    Q_OBJECT
public:
    frmInput();

    forms::Label lblCaption;
    forms::TextBox txtInput;
    forms::CommandButton cmdOK;
    forms::CommandButton cmdCancel;

    // OK was pressed (Cancel and closing the window leave it false).
    bool Answered = false;

    void DisplayInput(const QString &Label, const QString &DefVal,
                      const QString &Title = QString());

    void Form_Activate();
    void txtInput_GotFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void registerOnTop();
};
