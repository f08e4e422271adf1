#pragma once

#include "platform/system/Services.h"

// The input box service over frmInput, run the way every caller runs it.
class FormInputBox : public sys::InputBox {
public:
    std::optional<QString> askOrCancel(const QString &prompt, const QString &defaultText,
                                       const QString &title) override;
};
