/*
 * A modal one-line prompt whose constructor lays out its controls in twips and wires their events.
 * DisplayInput fills the prompt and registers the window as always-on-top. OK or Cancel hides the
 * window and leaves the answer in lblCaption.
 */
#include "ui/frmInput.h"

#include "ui/TopmostRegistry.h"

#include "platform/forms/Globals.h"

frmInput::frmInput()
    : forms::Form(QStringLiteral("frmInput"), forms::FormStyle{false, true, false}),
      lblCaption(*this, QStringLiteral("lblCaption")), txtInput(*this, QStringLiteral("txtInput")),
      cmdOK(*this, QStringLiteral("cmdOK")), cmdCancel(*this, QStringLiteral("cmdCancel"))
{
    setCaption(QStringLiteral("Quillfern"));
    // Centres the 5400 by 1800 twip window on the screen.
    Move((forms::Screen::Width() - 5400) / 2, (forms::Screen::Height() - 1800) / 2, 5400, 1800);
    lblCaption.Move(120, 120, 3960, 975);
    lblCaption.setWordWrap(true);
    txtInput.Move(120, 1200, 5160, 315);
    cmdOK.Move(4200, 120, 1080, 375);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdCancel.Move(4200, 600, 1080, 375);
    cmdCancel.setCaption(QStringLiteral("Cancel"));
    cmdCancel.setCancel(true);

    events.Activate = [this] { Form_Activate(); };
    // Closing the window is a Cancel; otherwise the prompt would read as the answer.
    events.QueryUnload = [this](int &) {
        // After OK or Cancel has already hidden the window, unloading leaves the answer in
        // lblCaption untouched.
        if (widget()->isVisible()) cmdCancel_Click();
    };
    txtInput.events.GotFocus = [this] { txtInput_GotFocus(); };
    cmdOK.events.Click = [this] { cmdOK_Click(); };
    cmdCancel.events.Click = [this] { cmdCancel_Click(); };
}

void frmInput::DisplayInput(const QString &Label, const QString &DefVal, const QString &Title)
{
    setCaption(Title.isEmpty() ? QStringLiteral("Quillfern") : Title);
    lblCaption.setCaption(Label);
    txtInput.setText(DefVal);
    registerOnTop();
}

void frmInput::Form_Activate()
{
    txtInput.SetFocus();
    // The box may own the focus already, and then no GotFocus follows.
    txtInput_GotFocus();
}

void frmInput::txtInput_GotFocus()
{
    // The whole text is selected, so typing replaces the default value.
    txtInput.setSelStart(0);
    txtInput.setSelLength(static_cast<int>(txtInput.Text().size()));
}

void frmInput::cmdOK_Click()
{
    Answered = true;
    Hide();
    // Hide comes first, and the typed text then replaces the prompt in lblCaption, where callers
    // read it.
    lblCaption.setCaption(txtInput.Text());
}

void frmInput::cmdCancel_Click()
{
    Hide();
    lblCaption.setCaption(QString());
}

// To be routed to the always-on-top registry once it exists.
void frmInput::registerOnTop()
{
    // Asks for always-on-top, with no cleanup and outside start-up.
    ui::SetOnTop(this, true, false, false);
}
