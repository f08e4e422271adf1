#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"

namespace feeds {

class Feeds;

// "Add RSS News Feeds": one address typed, or several collected in a list first; "&Process"
// makes a feed container on the workspace for each of them.
class frmAddRSS : public forms::Form {
    Q_OBJECT
public:
    explicit frmAddRSS(Feeds &feeds);

    forms::TextBox txtRSS;
    forms::CommandButton cmdAdd;
    forms::ListBox lstFeeds;
    forms::CommandButton cmdRemove;
    forms::CommandButton OKButton;
    forms::CommandButton CancelButton;
    forms::Label lblWait;

    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int &KeyCode, int Shift);
    void txtRSS_GotFocus();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    Feeds &m_feeds;
};

} // namespace feeds
