/*
 * Builds and runs the Container Colors dialog. Two picture boxes act as the back and text colour
 * swatches: they are filled from the current container's record on Load and changed through the
 * colour chooser or Switch. OK applies the swatches to the current container or, after a question,
 * to every selected container, then refreshes the links and unloads. Reset loads the workspace's
 * default colours and goes through OK. Containers::mnuContainerColors_Click shows the dialog
 * modally with the hide timer off and marks the workspace changed afterwards.
 */
#include "containers/frmConColors.h"

#include "containers/Containers.h"
#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "rss/clsReader.h"
#include "ui/CommonDialogs.h"
#include "ui/TopmostRegistry.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

namespace containers {

frmConColors::frmConColors(workspace::Services &ws, Containers &containers)
    : forms::Form(QStringLiteral("frmConColors"), forms::FormStyle{false, true, false, true}),
      Label3(*this, QStringLiteral("Label3")), Label6(*this, QStringLiteral("Label6")),
      picBack(*this, QStringLiteral("picBack")), picFore(*this, QStringLiteral("picFore")),
      OKButton(*this, QStringLiteral("OKButton")), Command1(*this, QStringLiteral("Command1")),
      CmdSwitch(*this, QStringLiteral("CmdSwitch")),
      CancelButton(*this, QStringLiteral("CancelButton")), m_ws(ws), m_containers(containers)
{
    setCaption(QStringLiteral("Container Colors"));
    // Sizes are in twips; the dialog is centred on the main window's form.
    const double width = 4620, height = 2310;
    const forms::Form &owner = ws.window().form();
    Move(owner.Left() + (owner.Width() - width) / 2, owner.Top() + (owner.Height() - height) / 2,
         width, height);
    setKeyPreview(true);

    Label3.Move(240, 120, 1800, 255);
    Label3.setCaption(QStringLiteral("Back Color"));
    picBack.Move(240, 390, 1800, 735);
    Label6.Move(2340, 120, 1800, 255);
    Label6.setCaption(QStringLiteral("Fore Color"));
    picFore.Move(2340, 390, 1800, 735);
    for (forms::PictureBox *swatch : {&picBack, &picFore})
        swatch->setBorderStyle(forms::vbFixedSingle);

    struct Button {
        forms::CommandButton *button;
        const char *caption;
        const char *tip;
    };
    const Button buttons[] = {
        {&OKButton, "OK", nullptr},
        {&Command1, "&Reset", "Reset container colors to default"},
        {&CmdSwitch, "&Switch", "Switch foreground and background colors"},
        {&CancelButton, "&Cancel", nullptr},
    };
    // The four buttons are placed 1035 apart, at 240, 1275, 2310 and 3345. Each is 975 wide, which
    // leaves 60 twips between them.
    double left = 240;
    for (const Button &b : buttons) {
        b.button->Move(left, 1320, 975, 375);
        b.button->setCaption(QString::fromLatin1(b.caption));
        if (b.tip) b.button->setToolTipText(QString::fromLatin1(b.tip));
        left += 1035;
    }
    OKButton.setDefault(true);

    events.Load = [this] { Form_Load(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    picBack.events.Click = [this] { picBack_Click(); };
    picFore.events.Click = [this] { picFore_Click(); };
    OKButton.events.Click = [this] { OKButton_Click(); };
    Command1.events.Click = [this] { Command1_Click(); };
    CmdSwitch.events.Click = [this] { CmdSwitch_Click(); };
    CancelButton.events.Click = [this] { CancelButton_Click(); };
}

void frmConColors::Form_Load()
{
    ui::SetOnTop(this, true, false, false);
    const Containers &c = m_containers;
    const int k = m_ws.state().CurrentContainer;
    // With no container at CurrentContainer, the swatches are left as they are.
    if (!c.exists(k)) return;
    picBack.setBackColor(c.records()[k].BackColor);
    picFore.setBackColor(c.records()[k].ForeColor);
}

void frmConColors::Form_KeyDown(int &KeyCode, int)
{
    // Escape acts as Cancel; KeyPreview lets the form see the key before its controls do.
    if (KeyCode == forms::vk::Escape) CancelButton_Click();
}

void frmConColors::chooseInto(forms::PictureBox &swatch)
{
    const MainModule::ColorChoice choice = MainModule::ShowColor(this, swatch.BackColor());
    // The swatch takes the chosen colour only when choice.owner is set; otherwise it keeps its
    // colour.
    if (choice.owner) swatch.setBackColor(choice.color);
}

void frmConColors::picBack_Click()
{
    chooseInto(picBack);
}

void frmConColors::picFore_Click()
{
    chooseInto(picFore);
}

void frmConColors::CmdSwitch_Click()
{
    const qint32 back = picBack.BackColor();
    picBack.setBackColor(picFore.BackColor());
    picFore.setBackColor(back);
}

void frmConColors::Command1_Click()
{
    if (sys::MsgBox(QStringLiteral("Reset Container's colors to defualt values?"),
                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                    QStringLiteral("Quillfern")) != sys::vbYes)
        return;
    // ContainerFor becomes the back colour and ContainerLabel the text colour. OK then applies
    // them, asking first only when two or more containers are selected.
    picBack.setBackColor(m_ws.state().ContainerFor);
    picFore.setBackColor(m_ws.state().ContainerLabel);
    OKButton_Click();
}

void frmConColors::OKButton_Click()
{
    setMousePointer(forms::vbHourglass);
    Containers &c = m_containers;
    const int current = m_ws.state().CurrentContainer;
    // A container counts as selected when its group is visible and its name label is bold.
    const auto selected = [&c](int i) { return c.Group[i].Visible() && c.lblName[i].FontBold(); };
    int count = 0;
    // Counting stops at the record count or at the first index with no Group control, whichever
    // comes first.
    for (int i = 0; i < int(c.records().size()) && c.Group.exists(i); ++i)
        if (selected(i)) ++count;
    // The question is asked only when two or more are selected. With fewer, or after a No, only
    // the current container changes, whether it is selected or not.
    const bool all =
        count >= 2 &&
        sys::MsgBox(QStringLiteral("Apply colors to all selected containers?"),
                    sys::vbYesNo | sys::vbQuestion, QStringLiteral("Quillfern")) == sys::vbYes;
    if (all) {
        // SelectGroup on the current container runs before the loop, so the loop tests the
        // selection as SelectGroup leaves it.
        c.SelectGroup(current);
        for (int i = 0; i < int(c.records().size()) && c.Group.exists(i); ++i)
            if (selected(i)) ApplyContainerColors(i);
    } else {
        ApplyContainerColors(current);
    }
    // Shortcut labels are refreshed once, after every container is coloured.
    m_ws.shortcuts().RefreshLinks();
    Unload();
}

void frmConColors::CancelButton_Click()
{
    Unload();
}

void frmConColors::ApplyContainerColors(int Index)
{
    Containers &c = m_containers;
    if (!c.exists(Index)) return;
    const qint32 back = picBack.BackColor();
    // The fore swatch's BackColor holds the text colour.
    const qint32 text = picFore.BackColor();
    c.setColors(Index, back, text);
    c.SetColors(Index, back);
    const ContainerInfo &r = c.records()[Index];
    // An RSS container always gets the back colour on its feed. The text colour goes to the feed
    // only when the container has an icon, and then the face is rebuilt from the feed's address.
    if (r.IsRSS) m_ws.feeds().setFeedContainerColors(Index, back, std::nullopt);
    if (r.IsRSS && !r.Icon.isEmpty()) {
        // The face is made again from the site's icon, on the new colours.
        m_ws.feeds().setFeedContainerColors(Index, std::nullopt, text);
        if (const rss::clsReader *reader = m_ws.feeds().reader(r.FeedIndex)) {
            QString address = reader->FeedURL();
            // attempt wraps the icon rebuild; the address and the icon are local QStrings captured
            // by reference.
            workspace::attempt([&] { m_ws.feeds().AddRSSShrinkIcon(address, Index); });
        }
    } else if (!r.Icon.isEmpty()) {
        QString icon = r.Icon;
        workspace::attempt([&] { c.AddShrinkIcon(icon, Index); });
    }

    workspace::ShortcutOps &links = m_ws.shortcuts();
    for (int j = 0; j <= links.linkLabels().UBound(); ++j) {
        // Only shortcuts in this container with no colour of their own (Color -1) take the new
        // text colour.
        if (!links.exists(j) || links.containerOf(j) != Index || links.links()[j].Color != -1)
            continue;
        // A selected label keeps its reversed drawing; unselecting it draws it in the
        // container's new text colour.
        links.setUnselectedTextColor(j, text);
    }
}

void Containers::mnuContainerColors_Click()
{
    // The hide timer stays off for the whole modal run and comes back on after the dialog has gone
    // out of scope.
    m_window.EnableDisableTimerHide(false);
    {
        frmConColors dialog(m_ws, *this);
        dialog.Load();
        dialog.Show(forms::vbModal, &m_window.form());
        // Show returns once the modal dialog closes. A dialog that no button unloaded is unloaded
        // here, before its destructor runs.
        if (dialog.Loaded()) dialog.Unload();
    }
    // What the dialog changed is written; after a Cancel nothing is.
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

} // namespace containers
