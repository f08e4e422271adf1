#pragma once

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

#include <QDateTime>

namespace workspace {
class Services;
}

namespace items {

// The reminder editor: the text, the colour, and the date and time, which open five minutes
// ahead. "Done" makes a new reminder at the last press position; it never changes one in place.
class frmReminder : public forms::Form {
    Q_OBJECT
public:
    explicit frmReminder(workspace::Services &ws);

    forms::TextBox txtReminder;
    forms::ControlArray<forms::OptionButton> OptAlarmGif;
    forms::Label Label2, Label3, Label4;
    forms::ComboBox cboMonth, cboDay, cboYear;
    forms::ControlArray<forms::Label> Label1;
    forms::ComboBox cboHour, cboMinute, cboAMPM;
    forms::CommandButton cmdPlusTen, Command1;
    forms::CommandButton OKButton, CancelButton;
    forms::Timer TimerCloseMe{QStringLiteral("TimerCloseMe"), 300, false};

    void Form_Load();
    // Refills the day list for the month and year chosen.
    void DaysInMonth();
    // Every box shows `from` moved by Minutes.
    void ShiftDateTime(int Minutes, const QDateTime &from);
    bool IsMonthName() const;
    void ApplyAlarmColor();
    // The option chosen, 0 when none is.
    int chosenOption() const;

    void cmdPlusTen_Click();
    void Command1_Click();
    void OptAlarmGif_Click(int Index);
    void OKButton_Click();
    void CancelButton_Click();
    void TimerCloseMe_Timer();

private:
    void shiftByTen(int Minutes);
    // The boxes' moment as the editor writes it: "Jan-5-2010" and "03:05 PM".
    QString dateText() const;
    QString timeText(bool *ok) const;
    workspace::Services &m_ws;
};

} // namespace items
