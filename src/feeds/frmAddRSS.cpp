/*
 * A dialog that collects RSS addresses and hands them to `Feeds::AddRSS`. The constructor lays the
 * controls out in twips and binds their events. On load the address box may be prefilled from the
 * clipboard. Add moves the typed address into the list and Remove takes the selected one out.
 * Process adds the typed address when the list is empty, otherwise each listed one, reports any
 * failure, and closes the dialog.
 */
#include "feeds/frmAddRSS.h"

#include "core/feeds/FeedAddress.h"
#include "feeds/Feeds.h"
#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "ui/TopmostRegistry.h"

namespace feeds {

frmAddRSS::frmAddRSS(Feeds &feeds)
    : forms::Form(QStringLiteral("frmAddRSS"), forms::FormStyle{false, true, false}),
      txtRSS(*this, QStringLiteral("txtRSS")), cmdAdd(*this, QStringLiteral("cmdAdd")),
      lstFeeds(*this, QStringLiteral("lstFeeds")), cmdRemove(*this, QStringLiteral("cmdRemove")),
      OKButton(*this, QStringLiteral("OKButton")),
      CancelButton(*this, QStringLiteral("CancelButton")),
      lblWait(*this, QStringLiteral("lblWait")), m_feeds(feeds)
{
    setCaption(QStringLiteral("Add RSS News Feeds"));
    // A client area of 6720 x 3675.
    Move((forms::Screen::Width() - 6720) / 2, (forms::Screen::Height() - 3675) / 2, 6720, 3675);
    // Key preview lets Escape reach `Form_KeyDown` whichever control has focus.
    setKeyPreview(true);
    txtRSS.Move(120, 120, 5535, 285);
    txtRSS.setText(QStringLiteral("http://"));
    cmdAdd.Move(5760, 105, 855, 300);
    cmdAdd.setCaption(QStringLiteral("&Add"));
    lstFeeds.Move(120, 480, 6495, 2595);
    cmdRemove.Move(120, 3200, 1215, 375);
    cmdRemove.setCaption(QStringLiteral("&Remove"));
    OKButton.Move(4080, 3200, 1215, 375);
    OKButton.setCaption(QStringLiteral("&Process"));
    OKButton.setFontBold(true);
    OKButton.setDefault(true);
    CancelButton.Move(5400, 3200, 1215, 375);
    CancelButton.setCaption(QStringLiteral("&Cancel"));
    lblWait.Move(1440, 3280, 2535, 255);
    lblWait.setCaption(QStringLiteral("Please Wait..."));
    lblWait.setFontBold(true);
    lblWait.setVisible(false);

    events.Load = [this] { Form_Load(); };
    events.Activate = [this] { Form_Activate(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    txtRSS.events.GotFocus = [this] { txtRSS_GotFocus(); };
    cmdAdd.events.Click = [this] { cmdAdd_Click(); };
    cmdRemove.events.Click = [this] { cmdRemove_Click(); };
    OKButton.events.Click = [this] { OKButton_Click(); };
    CancelButton.events.Click = [this] { CancelButton_Click(); };
}

// A web address on the clipboard is offered at once.
void frmAddRSS::Form_Load()
{
    ui::SetOnTop(this, true, false, false);
    if (sys::Clipboard *clipboard = sys::services().clipboard) {
        const QString text = clipboard->hasText() ? clipboard->text() : QString();
        // Only clipboard text beginning with "http" replaces the default, which also takes https
        // addresses.
        if (text.left(4) == QLatin1String("http")) txtRSS.setText(text);
    }
}

void frmAddRSS::Form_Activate()
{
    txtRSS.SetFocus();
}

void frmAddRSS::Form_KeyDown(int &KeyCode, int)
{
    if (KeyCode == forms::vk::Escape) CancelButton_Click();
}

void frmAddRSS::txtRSS_GotFocus()
{
    txtRSS.setSelStart(0);
    // The whole text is selected on focus, so typing replaces the default prefix.
    txtRSS.setSelLength(int(txtRSS.Text().size()));
}

void frmAddRSS::cmdAdd_Click()
{
    // The trailing slash is removed before the address is listed; the box is then emptied for the
    // next one.
    txtRSS.setText(RemoveTrailingSlash(txtRSS.Text()));
    lstFeeds.AddItem(txtRSS.Text());
    txtRSS.setText(QString());
    txtRSS.SetFocus();
}

void frmAddRSS::cmdRemove_Click()
{
    const int selected = lstFeeds.ListIndex();
    if (selected >= 0) lstFeeds.RemoveItem(selected);
    // After a removal the selection returns to the first entry, or to none when the list is empty.
    lstFeeds.setListIndex(lstFeeds.ListCount() > 0 ? 0 : -1);
}

void frmAddRSS::OKButton_Click()
{
    setMousePointer(forms::vbHourglass);
    lblWait.setVisible(true);
    // Refreshes so the hourglass and the wait label are painted before the adds run.
    Refresh();
    bool failed = false;
    if (lstFeeds.ListCount() == 0) {
        if (!txtRSS.Text().isEmpty()) {
            QString address = RemoveTrailingSlash(txtRSS.Text());
            txtRSS.setText(address);
            failed = !m_feeds.AddRSS(address, -1);
        }
    } else {
        // From the last entry to the first; an added one leaves the list.
        for (int i = lstFeeds.ListCount() - 1; i >= 0; --i) {
            QString address = lstFeeds.List(i);
            if (m_feeds.AddRSS(address, -1))
                lstFeeds.RemoveItem(i);
            else
                failed = true;
        }
    }
    setMousePointer(forms::vbDefault);
    if (failed)
        sys::MsgBox(QStringLiteral("Could not add all RSS feeds"),
                    sys::vbOKOnly | sys::vbExclamation);
    // The dialog closes even after a failure; the addresses that failed are the ones still in the
    // list.
    Unload();
}

void frmAddRSS::CancelButton_Click()
{
    Unload();
}

} // namespace feeds
