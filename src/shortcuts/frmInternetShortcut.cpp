#include "shortcuts/frmInternetShortcut.h"

#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "shortcuts/Shortcuts.h"
#include "storage/ValueForms.h"
#include "ui/TopmostRegistry.h"

namespace shortcuts {

frmInternetShortcut::frmInternetShortcut(Shortcuts &shortcuts)
    : forms::Form(QStringLiteral("frmInternetShortcut"), forms::FormStyle{false, true, false}),
      txtAddress(*this, QStringLiteral("txtAddress")),
      chkKeepOpen(*this, QStringLiteral("chkKeepOpen")),
      OKButton(*this, QStringLiteral("OKButton")),
      CancelButton(*this, QStringLiteral("CancelButton")), Label1(*this, QStringLiteral("Label1")),
      m_shortcuts(shortcuts)
{
    setCaption(QStringLiteral("Add URL"));
    // The dialog is centred by halving the screen space left around its 6270 × 1380 twip size.
    Move((forms::Screen::Width() - 6270) / 2, (forms::Screen::Height() - 1380) / 2, 6270, 1380);
    // Key preview lets Form_KeyDown catch Escape whichever control has focus.
    setKeyPreview(true);
    txtAddress.Move(120, 120, 4800, 315);
    OKButton.Move(5040, 90, 1110, 375);
    OKButton.setCaption(QStringLiteral("&Add"));
    OKButton.setDefault(true);
    CancelButton.Move(5040, 525, 1110, 375);
    CancelButton.setCaption(QStringLiteral("&Close"));
    chkKeepOpen.Move(120, 540, 2400, 255);
    chkKeepOpen.setCaption(QStringLiteral("&Keep Open"));
    chkKeepOpen.setToolTipText(QStringLiteral("Keep this dialog open to quickly add more URLs"));
    Label1.Move(120, 960, 4800, 255);
    Label1.setCaption(QStringLiteral("To Edit: Right click and select Properties"));

    events.Load = [this] { Form_Load(); };
    events.Paint = [this] { Form_Paint(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    OKButton.events.Click = [this] { OKButton_Click(); };
    CancelButton.events.Click = [this] { CancelButton_Click(); };
    chkKeepOpen.events.Click = [this] { chkKeepOpen_Click(); };
}

void frmInternetShortcut::selectAddress()
{
    txtAddress.setSelStart(0);
    txtAddress.setSelLength(static_cast<int>(txtAddress.Text().size()));
}

void frmInternetShortcut::Form_Load()
{
    ui::SetOnTop(this, true, false, false);
    txtAddress.setText(QStringLiteral("http://"));
    selectAddress();
}

void frmInternetShortcut::Form_Paint()
{
    // Every repaint puts focus back on the address box.
    txtAddress.SetFocus();
}

void frmInternetShortcut::chkKeepOpen_Click()
{
    // Clicking the checkbox would take focus away from the address box, so focus is handed
    // straight back.
    txtAddress.SetFocus();
}

void frmInternetShortcut::Form_KeyDown(int &KeyCode, int)
{
    if (KeyCode == forms::vk::Escape) CancelButton_Click();
}

void frmInternetShortcut::CancelButton_Click()
{
    Unload();
}

void frmInternetShortcut::OKButton_Click()
{
    // The blank check uses trimmed text, but the untrimmed text is what gets passed on.
    if (!storage::trimBlanks(txtAddress.Text()).isEmpty()) {
        QString address = txtAddress.Text();
        m_shortcuts.addURLAtLastClick(address);
    }
    // Only an unchecked box closes the dialog; any other state keeps it open.
    if (chkKeepOpen.Value() == forms::vbUnchecked) {
        Unload();
        return;
    }
    // Typing replaces the address just added.
    txtAddress.SetFocus();
    selectAddress();
}

} // namespace shortcuts
