#include "WorkspaceTestBase.h"

#include "platform/forms/PictureBox.h"

#include <memory>
#include <vector>

// Two containers as far as the lock is concerned: Group(i) with its inner area grpBorder(i)
// and a shortcut icon inside, plus a shortcut on the workspace background.
class EditingLock : public WorkspaceTest {
protected:
    EditingLock()
    {
        for (int i = 0; i < 2; ++i) {
            auto &group = make(main->picBack, "Group", i, 1000 + 4000 * i, 1000);
            auto &border = make(group, "grpBorder", i, 60, 300);
            border.setBackColor(0x404040);
            groups.push_back(&group);
            icons.push_back(&make(border, "Link", i, 200, 500));
        }
        backgroundLink = &make(main->picBack, "Link", 5, 700, 3000);
        main->groupControl = [this](int i) -> forms::Control * {
            return i >= 0 && i < int(groups.size()) ? groups[i] : nullptr;
        };
        main->groupRestColor = [](int) { return forms::WinColor(0x808080); };
        main->hideLinkToolbar = [this](bool unselect) {
            calls << QString("hideLinkToolbar:%1").arg(unselect);
        };
        main->showLinkToolbarFor = [this](forms::Holder *h) {
            calls << "showLinkToolbar:" +
                         (h && h->asControl() ? h->asControl()->Name() : QString("?"));
        };
        main->saveDesktop = [this](bool temp, bool) {
            calls << QString("save:%1").arg(temp);
            return true;
        };
        for (auto *g : groups)
            g->setBackColor(0x808080);
    }

    forms::PictureBox &make(forms::Holder &holder, const char *name, int index, double left,
                            double top)
    {
        boxes.push_back(std::make_unique<forms::PictureBox>(holder, QString::fromLatin1(name)));
        forms::PictureBox &b = *boxes.back();
        b.setIndex(index);
        b.Move(left, top, 900, 900);
        return b;
    }
    bool locked() { return main->checked("mnuLock"); }
    void expectLockButtons(bool isLocked)
    {
        EXPECT_EQ(main->PicLockToolbar.Visible(), isLocked);
        EXPECT_EQ(main->PicUnLockToolbar.Visible(), !isLocked);
    }

    std::vector<std::unique_ptr<forms::PictureBox>> boxes;
    std::vector<forms::PictureBox *> groups, icons;
    forms::PictureBox *backgroundLink = nullptr;
    QStringList calls;
};

TEST_F(EditingLock, MenuAndCtrlLToggleAndSaveButtonsDoNotSave)
{
    main->mnuLock_Click();
    EXPECT_TRUE(locked());
    expectLockButtons(true);
    EXPECT_EQ(calls, QStringList({"hideLinkToolbar:1", "save:1"}));

    int key = 'L';
    main->Form_KeyDown(key, forms::vbCtrlMask);
    EXPECT_FALSE(locked());
    expectLockButtons(false);

    calls.clear();
    main->PicUnLockToolbar_Click();
    EXPECT_TRUE(locked());
    main->PicLockToolbar_Click();
    EXPECT_FALSE(locked());
    main->LockWorkspace();
    main->menu("mnuUnlockRightClick").Click();
    EXPECT_FALSE(locked());
    EXPECT_FALSE(calls.contains("save:1"));
}

TEST_F(EditingLock, UnlockingDoesNotRestoreTheMiniToolbar)
{
    main->LockWorkspace();
    calls.clear();
    main->UnlockWorkspace();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(EditingLock, DropUnlocksForTenSecondsAndLocksAgainEvenAfterAHandUnlock)
{
    main->BrieflyUnlock(); // unlocked already: nothing
    EXPECT_TRUE(fakes.sound.played.isEmpty());
    EXPECT_FALSE(main->TimerBrieflyUnlock.Enabled());

    main->LockWorkspace();
    main->BrieflyUnlock();
    EXPECT_FALSE(locked());
    EXPECT_EQ(fakes.sound.played, QStringList({"lock.wav"}));
    EXPECT_TRUE(main->TimerBrieflyUnlock.Enabled());
    EXPECT_EQ(main->TimerBrieflyUnlock.Interval(), 10000);

    main->PicLockToolbar_Click(); // by hand, meanwhile
    main->TimerBrieflyUnlock_Timer();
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
    const Case cases[] = {
        {"a container", groups[1], true, 1},
        {"a shortcut inside a container", icons[0], true, 0},
        {"a shortcut on the background", backgroundLink, true, -1},
        {"a container, no flash asked", groups[0], false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        main->TimerRestoreOldColor_Timer();
        main->TimeLock_Timer();
        main->FlashContainer = -1;

        main->ShowLockedWarning(*c.ctl, c.flash);

        EXPECT_EQ(main->ImgLock.Container(), c.ctl->Container());
        EXPECT_EQ(main->ImgLock.Left(), c.ctl->Left());
        EXPECT_EQ(main->ImgLock.Top(), c.ctl->Top() - 300);
        EXPECT_TRUE(main->ImgLock.Visible());
        EXPECT_TRUE(main->TimeLock.Enabled());
        EXPECT_EQ(main->FlashContainer, c.flashed);
        EXPECT_EQ(main->TimerRestoreOldColor.Enabled(), c.flashed != -1);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(groups[i]->BackColor(), i == c.flashed ? 255 : 0x808080) << i;
    }
    main->TimeLock_Timer();
    EXPECT_FALSE(main->ImgLock.Visible());
    EXPECT_FALSE(main->TimeLock.Enabled());
}

TEST_F(EditingLock, FlashEndsAfterItsTimerAndASecondFlashDoesNotLeaveTheFirstRed)
{
    main->ShowLockedWarning(*groups[0], true);
    main->ShowLockedWarning(*icons[1], true); // within the 200 ms
    EXPECT_EQ(groups[0]->BackColor(), 0x808080);
    EXPECT_EQ(groups[1]->BackColor(), 255);
    EXPECT_EQ(main->FlashContainer, 1);

    main->TimerRestoreOldColor_Timer();
    EXPECT_EQ(groups[1]->BackColor(), 0x808080);
    EXPECT_FALSE(main->TimerRestoreOldColor.Enabled());
}

TEST_F(EditingLock, ClickingTheSignOpensTheMiniToolbarAndUnlocksBriefly)
{
    main->LockWorkspace();
    main->ShowLockedWarning(*icons[0], false);
    calls.clear();
    main->ImgLock_Click();
    EXPECT_FALSE(main->ImgLock.Visible());
    EXPECT_EQ(calls, QStringList({"showLinkToolbar:grpBorder"}));
    EXPECT_FALSE(locked());
    EXPECT_TRUE(main->TimerBrieflyUnlock.Enabled());
}

TEST_F(EditingLock, AlignFlipsAndSaves)
{
    EXPECT_TRUE(main->checked("mnuAlign"));
    main->menu("mnuAlign").Click();
    EXPECT_FALSE(main->checked("mnuAlign"));
    EXPECT_EQ(calls, QStringList({"save:1"}));
}
