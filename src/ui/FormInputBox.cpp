/*
 * Shows frmInput modally, then reads its caption and Answered flag before Unload; an unanswered
 * box gives nothing.
 */
#include "ui/FormInputBox.h"

#include "ui/frmInput.h"

std::optional<QString> FormInputBox::askOrCancel(const QString &prompt, const QString &defaultText,
                                                 const QString &title)
{
    frmInput form;
    form.Load();
    form.DisplayInput(prompt, defaultText, title);
    form.Show(forms::vbModal);
    const QString answer = form.lblCaption.Caption();
    const bool answered = form.Answered;
    form.Unload();
    if (!answered) return std::nullopt;
    return answer;
}
