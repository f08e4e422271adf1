/*
 * Tests the editing lock: its toggles, a brief unlock, and the warning shown when a locked item is
 * touched. The fixture builds two containers, each with an icon in its inner area, and a link on
 * the workspace background. It records each container's colour before any flash and counts saves
 * through the store's log. Lock state is read from the Lock menu check, and the two toolbar
 * buttons must always show the opposite states.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "platform/forms/PictureBox.h"

#include <memory>
#include <vector>

// Two containers, each with a shortcut-like icon in its inner area, plus a shortcut-like
// control on the workspace background.
class EditingLock : public ContainerTest {
protected:
    // The containers are placed 4000 twips apart. The log is cleared after setup, so only the
    // saves a test causes are counted.
    EditingLock()
    {
        for (int i = 0; i < 2; ++i) {
            add(1000 + 4000 * i, 1000);
            groups.push_back(&c().Group[i]);
            icons.push_back(&make(c().grpBorder[i], "Link", i, 200, 500));
            restColor.push_back(c().Group[i].BackColor());
        }
        backgroundLink = &make(main->picBack, "Link", 5, 700, 3000);
        countingStore.log->clear();
    }

    // The boxes are held by unique_ptr, so the raw pointers in icons stay valid when the vector
    // grows.
    forms::PictureBox &make(forms::Holder &holder, const char *name, int index, double left,
                            double top)
    {
        boxes.push_back(std::make_unique<forms::PictureBox>(holder, QString::fromLatin1(name)));
        forms::PictureBox &b = *boxes.back();
        b.setIndex(index);
        b.Move(left, top, 900, 900);
        return b;
    }
    bool locked() { return main->mnuLock.Checked; }
    void expectLockButtons(bool isLocked)
    {
        EXPECT_EQ(main->PicLockToolbar.Visible(), isLocked);
        EXPECT_EQ(main->PicUnLockToolbar.Visible(), !isLocked);
    }

    std::vector<std::unique_ptr<forms::PictureBox>> boxes;
    std::vector<forms::PictureBox *> groups, icons;
    std::vector<forms::WinColor> restColor;
    forms::PictureBox *backgroundLink = nullptr;
    testing_support::AfterDueSaves<QStringList> &saves = countingStore.log;
};

// Only the menu command saves, once, to the temporary file. Ctrl+L, both toolbar buttons,
// LockWorkspace and the right-click unlock change the lock without saving.
TEST_F(EditingLock, MenuAndCtrlLToggleAndSaveButtonsDoNotSave)
{
    TestAccess::mnuLock_Click(*main);
    EXPECT_TRUE(locked());
    expectLockButtons(true);
    EXPECT_EQ(saves, QStringList({"temp"}));

    int key = 'L';
    main->Form_KeyDown(key, forms::vbCtrlMask);
    EXPECT_FALSE(locked());
    expectLockButtons(false);

    saves->clear();
    TestAccess::PicUnLockToolbar_Click(*main);
    EXPECT_TRUE(locked());
    TestAccess::PicLockToolbar_Click(*main);
    EXPECT_FALSE(locked());
    TestAccess::LockWorkspace(*main);
    main->mnuUnlockRightClick.Click();
    EXPECT_FALSE(locked());
    EXPECT_TRUE(saves->isEmpty());
}

// A brief unlock of an unlocked workspace does nothing. From locked it unlocks, plays the sound
// and arms a 10000 ms timer. The timer locks again even when the user locked by hand meanwhile,
// then stops.
TEST_F(EditingLock, DropUnlocksForTenSecondsAndLocksAgainEvenAfterAHandUnlock)
{
    main->BrieflyUnlock(); // unlocked already: nothing
    EXPECT_TRUE(fakes.sound.played.isEmpty());
    EXPECT_FALSE(main->TimerBrieflyUnlock.Enabled());

    TestAccess::LockWorkspace(*main);
    main->BrieflyUnlock();
    EXPECT_FALSE(locked());
    EXPECT_EQ(fakes.sound.played, QStringList({"lock.wav"}));
    EXPECT_TRUE(main->TimerBrieflyUnlock.Enabled());
    EXPECT_EQ(main->TimerBrieflyUnlock.Interval(), 10000);

    TestAccess::PicLockToolbar_Click(*main); // by hand, meanwhile
    TestAccess::TimerBrieflyUnlock_Timer(*main);
    EXPECT_TRUE(locked());
    expectLockButtons(true);
    EXPECT_EQ(fakes.sound.played, QStringList({"lock.wav", "lock.wav"}));
    EXPECT_FALSE(main->TimerBrieflyUnlock.Enabled());
}

TEST_F(EditingLock, WarningShowsTheSignAboveTheItemAndFlashesOnlyContainers)
{
    struct Case {
        const char *what;
        forms::Control *ctl;
        bool flash;
        int flashed;
    };
    // flashed is the index of the container expected red, or -1 for none. An icon flashes the
    // container it sits in, and the background link flashes nothing.
    const Case cases[] = {
        {"a container", groups[1], true, 1},
        {"a shortcut inside a container", icons[0], true, 0},
        {"a shortcut on the background", backgroundLink, true, -1},
        {"a container, no flash asked", groups[0], false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Running both timers first undoes the previous case's flash and hides the sign, so each
        // case starts clean.
        TestAccess::TimerRestoreOldColor_Timer(*main);
        TestAccess::TimeLock_Timer(*main);
        main->FlashContainer = -1;

        main->ShowLockedWarning(*c.ctl, c.flash);

        EXPECT_EQ(main->ImgLock.Container(), c.ctl->Container());
        EXPECT_EQ(main->ImgLock.Left(), c.ctl->Left());
        // The sign sits in the item's own container, level with its left edge and 300 twips above
        // it.
        EXPECT_EQ(main->ImgLock.Top(), c.ctl->Top() - 300);
        EXPECT_TRUE(main->ImgLock.Visible());
        EXPECT_TRUE(main->TimeLock.Enabled());
        EXPECT_EQ(main->FlashContainer, c.flashed);
        EXPECT_EQ(main->TimerRestoreOldColor.Enabled(), c.flashed != -1);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(groups[i]->BackColor(), i == c.flashed ? 255 : restColor[i]) << i;
    }
    TestAccess::TimeLock_Timer(*main);
    EXPECT_FALSE(main->ImgLock.Visible());
    EXPECT_FALSE(main->TimeLock.Enabled());
}

TEST_F(EditingLock, FlashEndsAfterItsTimerAndASecondFlashDoesNotLeaveTheFirstRed)
{
    main->ShowLockedWarning(*groups[0], true);
    // The second warning first restores the red container, so only container 1 stays flashed.
    main->ShowLockedWarning(*icons[1], true); // within the 200 ms
    EXPECT_EQ(groups[0]->BackColor(), restColor[0]);
    EXPECT_EQ(groups[1]->BackColor(), 255);
    EXPECT_EQ(main->FlashContainer, 1);

    TestAccess::TimerRestoreOldColor_Timer(*main);
    EXPECT_EQ(groups[1]->BackColor(), restColor[1]);
    EXPECT_FALSE(main->TimerRestoreOldColor.Enabled());
}

// Clicking the sign hides it and starts the same brief unlock that a drop does.
TEST_F(EditingLock, ClickingTheSignUnlocksBriefly)
{
    TestAccess::LockWorkspace(*main);
    main->ShowLockedWarning(*icons[0], false);
    TestAccess::ImgLock_Click(*main);
    EXPECT_FALSE(main->ImgLock.Visible());
    EXPECT_FALSE(locked());
    EXPECT_TRUE(main->TimerBrieflyUnlock.Enabled());
}

// Align starts checked. One click flips it and saves once to the temporary file.
TEST_F(EditingLock, AlignFlipsAndSaves)
{
    EXPECT_TRUE(main->mnuAlign.Checked);
    main->mnuAlign.Click();
    EXPECT_FALSE(main->mnuAlign.Checked);
    EXPECT_EQ(saves, QStringList({"temp"}));
}
