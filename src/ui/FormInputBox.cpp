#include "ui/FormInputBox.h"

#include "ui/frmInput.h"

QString FormInputBox::ask(const QString &prompt, const QString &defaultText)
{
    frmInput form;
    form.Load();
    form.DisplayInput(prompt, defaultText);
    form.Show(forms::vbModal);
    const QString answer = form.lblCaption.Caption();
    form.Unload();
    return answer;
}
