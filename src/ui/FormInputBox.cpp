#include "ui/FormInputBox.h"

#include "ui/frmInput.h"

QString FormInputBox::ask(const QString &prompt, const QString &defaultText)
{
    return askOrCancel(prompt, defaultText).value_or(QString());
}

std::optional<QString> FormInputBox::askOrCancel(const QString &prompt, const QString &defaultText)
{
    frmInput form;
    form.Load();
    form.DisplayInput(prompt, defaultText);
    form.Show(forms::vbModal);
    const QString answer = form.lblCaption.Caption();
    const bool answered = form.Answered;
    form.Unload();
    if (!answered) return std::nullopt;
    return answer;
}
