/*
 * Tests the frmInput prompt form both directly and through the FormInputBox service, inside the
 * workspace fixture. Once the form is hidden, its answer sits in lblCaption: the typed text after
 * OK, or empty text after Cancel or after the window is closed. The service test uses WhenShown to
 * act on the form after it appears, which lets the modal ask call return.
 */
#include "ui/FormInputBox.h"
#include "ui/frmInput.h"

#include "support/WhenShown.h"
#include "support/WorkspaceFixture.h"

#include <QPushButton>

namespace {

using InputBox = testing_support::WorkspaceFixture;
using testing_support::WhenShown;

TEST_F(InputBox, DisplayInputPreparesPromptDefaultAndTopmost)
{
    frmInput f;
    f.Load();
    // DisplayInput puts the prompt in the label and the default in the text box before the form is
    // shown.
    f.DisplayInput("New Size:", "12");
    EXPECT_EQ(f.lblCaption.Caption(), "New Size:");
    EXPECT_EQ(f.txtInput.Text(), "12");
    EXPECT_TRUE(f.AlwaysOnTop());
    EXPECT_EQ(f.Caption(), "Quillfern");
    // The default is selected on activation, not by DisplayInput, so the test calls Form_Activate
    // itself.
    f.Form_Activate();
    EXPECT_EQ(f.txtInput.SelStart(), 0);
    EXPECT_EQ(f.txtInput.SelLength(), 2) << "the default is selected, so typing replaces it";
}

TEST_F(InputBox, AnswerIsTheTextAfterOkAndEmptyAfterCancel)
{
    struct Case {
        const char *typed;
        bool ok;
        const char *answer;
    } cases[] = {
        {nullptr, true, "12"}, // default kept
        {"14", true, "14"},    {"", true, ""}, {"14", false, ""}, {nullptr, false, ""},
    };
    for (const auto &c : cases) {
        frmInput f;
        f.Load();
        f.DisplayInput("New Size:", "12");
        f.Show();
        f.Form_Activate();
        // A null typed value keeps the default of 12.
        if (c.typed) f.txtInput.setText(QString::fromUtf8(c.typed));
        // Either button hides the form and replaces the prompt with the answer.
        c.ok ? f.cmdOK_Click() : f.cmdCancel_Click();
        EXPECT_EQ(f.lblCaption.Caption(), QString::fromUtf8(c.answer))
            << (c.typed ? c.typed : "(default)") << (c.ok ? " OK" : " Cancel");
        EXPECT_FALSE(f.Visible());
    }
}

TEST_F(InputBox, ClosingTheWindowAnswersEmpty)
{
    frmInput f;
    f.Load();
    f.DisplayInput("Proxy Server:", "proxy:8080");
    f.Show();
    // Closing the window itself, not through a button, must still leave an empty answer in place
    // of the prompt.
    f.widget()->close();
    EXPECT_EQ(f.lblCaption.Caption(), "");
}

TEST_F(InputBox, ServiceRunsTheDialogModallyAndUnloadsIt)
{
    FormInputBox box;
    QString prompt, shownDefault;
    // ask runs modally, so the answer has to come from this handler, which WhenShown calls once
    // the form appears.
    const WhenShown<frmInput> answered([&](frmInput &f) {
        prompt = f.lblCaption.Caption();
        shownDefault = f.txtInput.Text();
        f.txtInput.setText("proxy.example.com:3128");
        // Clicking the real button goes the same way a user's click would.
        static_cast<QPushButton *>(f.cmdOK.widget())->click();
    });
    EXPECT_EQ(box.ask("Proxy Server:", "old:80"), "proxy.example.com:3128");
    EXPECT_EQ(prompt, "Proxy Server:");
    EXPECT_EQ(shownDefault, "old:80");
    // After ask returns, no frmInput is left loaded.
    EXPECT_EQ(forms::findLoadedForm("frmInput"), nullptr);

    const WhenShown<frmInput> cancelled(
        [](frmInput &f) { static_cast<QPushButton *>(f.cmdCancel.widget())->click(); });
    EXPECT_EQ(box.ask("New Size:", "12"), "");
}

} // namespace
