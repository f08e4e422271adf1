/*
 * Drives the add-URL dialog frmInternetShortcut through the ShortcutTest fixture. The callback
 * given to WhenShown acts on the dialog opened by main->mnuAddLink.Click(), and the expectations
 * after that call read the records, link controls and save count it left behind. The tests cover
 * the dialog's starting state, adding with and without Keep Open, and closing with Escape.
 */
#include "shortcuts/ShortcutTest.h"

#include "shortcuts/frmInternetShortcut.h"
#include "support/WhenShown.h"
#include "ui/TopmostRegistry.h"

using shortcuts::frmInternetShortcut;
using testing_support::WhenShown;

TEST_F(ShortcutTest, TheWindowOffersAnAddressToOverwrite)
{
    frmInternetShortcut f(ws.shortcuts());
    f.Load();
    EXPECT_EQ(f.Caption(), "Add URL");
    EXPECT_EQ(f.txtAddress.Text(), "http://");
    EXPECT_EQ(f.txtAddress.SelStart(), 0);
    EXPECT_EQ(f.txtAddress.SelLength(), 7);
    EXPECT_TRUE(ui::isRegisteredOnTop(&f));
    EXPECT_EQ(f.OKButton.Caption(), "&Add");
    EXPECT_TRUE(f.OKButton.Default());
    EXPECT_EQ(f.CancelButton.Caption(), "&Close");
    EXPECT_EQ(f.chkKeepOpen.Caption(), "&Keep Open");
    EXPECT_EQ(f.Label1.Caption(), "To Edit: Right click and select Properties");
}

// With "Keep Open" several addresses go in, all at the last click, and closing saves once.
TEST_F(ShortcutTest, KeepOpenAddsSeveralAddressesAndClosingSavesOnce)
{
    // The last click position is set before the menu opens, and both new links must appear there.
    state.LastClickX = 2500;
    state.LastClickY = 800;
    bool stillOpen = false;
    int selected = 0;
    const WhenShown<frmInternetShortcut> shown([&](frmInternetShortcut &f) {
        f.chkKeepOpen.setValue(forms::vbChecked);
        // The spaces around the address are trimmed before it is stored, as rec(0).LinkPath shows.
        f.txtAddress.setText("  https://one.example.org/ ");
        f.OKButton_Click();
        f.txtAddress.setText("https://two.example.org/");
        f.OKButton_Click();
        stillOpen = f.Visible();
        // Read after the second add, while the dialog is still open.
        selected = f.txtAddress.SelLength();
        f.txtAddress.setText("   ");
        f.OKButton_Click(); // blank: nothing added
        f.CancelButton_Click();
    });
    main->mnuAddLink.Click();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(selected, int(QString("https://two.example.org/").size()))
        << "the address just added is selected, so typing replaces it";
    ASSERT_EQ(records.LinkCount, 2);
    EXPECT_EQ(rec(0).LinkPath, "https://one.example.org/");
    EXPECT_EQ(s().Link[0].Caption(), "https://one.example.org/");
    EXPECT_EQ(rec(1).LinkType, 1);
    for (int i : {0, 1}) {
        EXPECT_EQ(s().Link[i].Left(), 2500);
        EXPECT_EQ(s().Link[i].Top(), 800);
        EXPECT_EQ(s().Link[i].Container(), &main->picBack);
    }
    // Two additions and one close give a single temp save.
    EXPECT_EQ(tempSaves, 1);
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(ShortcutTest, AddClosesWithoutKeepOpenAndEscClosesWithoutAdding)
{
    const WhenShown<frmInternetShortcut> added([](frmInternetShortcut &f) {
        f.txtAddress.setText("https://example.org/");
        // Without Keep Open, Add closes the dialog, so afterwards no frmInternetShortcut is still
        // loaded.
        f.OKButton_Click();
    });
    main->mnuAddLink.Click();
    EXPECT_EQ(records.LinkCount, 1);
    EXPECT_EQ(forms::findLoadedForm("frmInternetShortcut"), nullptr);

    const WhenShown<frmInternetShortcut> escaped([](frmInternetShortcut &f) {
        f.txtAddress.setText("https://not.example.org/");
        int esc = forms::vk::Escape;
        // Escape closes the dialog, so the address typed here is never added and no save follows.
        f.Form_KeyDown(esc, 0);
    });
    main->mnuAddLink.Click();
    EXPECT_EQ(records.LinkCount, 1);
    EXPECT_EQ(tempSaves, 1) << "closing without a shortcut writes nothing";
}
