#pragma once

#include "platform/system/Services.h"

// The input box service over frmInput, run the way every caller runs it.
class FormInputBox : public sys::InputBox {
public:
    QString ask(const QString &prompt, const QString &defaultText) override;
    std::optional<QString> askOrCancel(const QString &prompt, const QString &defaultText) override;
};
