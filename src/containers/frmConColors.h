#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

namespace workspace {
class Services;
}

namespace containers {

class Containers;

// "Container Colors": the back and text colour of the container whose menu was opened, applied
// to it or to every selected container.
class frmConColors : public forms::Form {
    Q_OBJECT
public:
    frmConColors(workspace::Services &ws, Containers &containers);

    forms::Label Label3, Label6;
    forms::PictureBox picBack, picFore; // the two swatches
    forms::CommandButton OKButton, Command1, CmdSwitch, CancelButton;

    void Form_Load();
    void Form_KeyDown(int &KeyCode, int Shift);
    void picBack_Click();
    void picFore_Click();
    void CmdSwitch_Click();
    void Command1_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    void ApplyContainerColors(int Index);
    void chooseInto(forms::PictureBox &swatch);

    workspace::Services &m_ws;
    Containers &m_containers;
};

} // namespace containers
