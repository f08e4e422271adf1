/*
 * TestAccess is one struct of static templates through which tests drive members the subsystems do
 * not expose. Most entries come from two macros. The forwarder calls the same-named member on
 * whatever object it is given. The event firer checks whether the expression o.Member.Event
 * compiles: if it does, it uses that slot, and if not, it uses o.Member.events.Event, then hands
 * the slot to fire. A few hand-written accessors return references into private state so a test
 * can set it up or read it. Both macros are undefined at the end, so including files never see
 * them.
 */
#pragma once

#include "app/Interaction.h"
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "feeds/Feeds.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "shortcuts/Shortcuts.h"

#include <stdexcept>
#include <utility>

// Tests and benchmarks reach what a subsystem keeps to itself (its controls' event handlers,
// its timers, the queries only a check needs) through this one friend of each:
// TestAccess::Name(object, args...) calls object.Name(args...), so a name several classes share
// is one line.
#define TEST_ACCESS_FORWARD(Name)                                                                  \
    template <class T, class... A> static decltype(auto) Name(T &o, A &&...a)                      \
    {                                                                                              \
        return o.Name(std::forward<A>(a)...);                                                      \
    }

// A pointer event on a control goes through its wiring, as the window system's would: on the
// workspace's items the owner of pointer interaction keeps the gesture and calls the handler.
// TestAccess::Control_Event(object, args...) fires object.Member's Event.
#define TEST_ACCESS_EVENT(Control, Member, Event)                                                  \
    template <class T, class... A> static void Control##_##Event(T &o, A &&...a)                   \
    {                                                                                              \
        if constexpr (requires { o.Member.Event; })                                                \
            fire(o.Member.Event, std::forward<A>(a)...);                                           \
        else                                                                                       \
            fire(o.Member.events.Event, std::forward<A>(a)...);                                    \
    }

// Every member is a static template on the object's type. So one line such as gridRows serves
// every class that has a member of that name, and a call on a class without one fails only where a
// test makes it.
struct TestAccess {
    // Slot must convert to bool and be callable with the given arguments, as a std::function is.
    // It is taken by const reference, so the control's own slot is called, not a copy of it.
    template <class Slot, class... A> static void fire(const Slot &slot, A &&...a)
    {
        // An empty slot means nothing was wired to this event on the control. Throwing
        // std::logic_error stops the test at the call, rather than letting it go on as though a
        // handler had run.
        if (!slot) throw std::logic_error("nothing is wired to this event");
        // The arguments are perfectly forwarded, so lvalues reach the handler as lvalues and
        // temporaries as rvalues.
        slot(std::forward<A>(a)...);
    }
    // The gesture the owner of pointer interaction keeps, for a test to set up.
    static workspace::PointerGesture &gesture(app::Workspace &ws)
    {
        // The gesture is returned by reference, so a test writes the live state directly before it
        // fires the next pointer event on an item.
        return ws.interaction().m_gesture;
    }
    // containers::Containers
    // The holders the container files named, waiting for RestoreNestedContainers.
    static QHash<int, int> &parentsFromFiles(containers::Containers &c)
    {
        // The live map is returned by reference, so a test can seed or read it before
        // RestoreNestedContainers consumes it.
        return c.m_parentsFromFiles;
    }
    // Each forwarder returns decltype(auto). A member that returns a reference hands the test that
    // same reference, and a void member works too. The names are grouped under the class that has
    // them, but any object with that member can be passed.
    TEST_ACCESS_FORWARD(AttachAllContainers)
    TEST_ACCESS_FORWARD(chkFold_MouseUp)
    TEST_ACCESS_FORWARD(ClearWorkspace)
    TEST_ACCESS_FORWARD(completeFolderListings)
    TEST_ACCESS_FORWARD(EndRename)
    TEST_ACCESS_FORWARD(ExpandShrunkOnDragOver)
    TEST_ACCESS_FORWARD(folderListingRunning)
    TEST_ACCESS_FORWARD(gridColumnMarker)
    TEST_ACCESS_FORWARD(gridColumns)
    TEST_ACCESS_FORWARD(gridRowMarker)
    TEST_ACCESS_FORWARD(gridRows)
    TEST_ACCESS_EVENT(Group, Group, MouseDown)
    TEST_ACCESS_EVENT(Group, Group, MouseMove)
    TEST_ACCESS_EVENT(Group, Group, MouseUp)
    TEST_ACCESS_FORWARD(groupName_LostFocus)
    TEST_ACCESS_EVENT(grpBorder, grpBorder, MouseDown)
    TEST_ACCESS_EVENT(grpBorder, grpBorder, OLEDragDrop)
    TEST_ACCESS_FORWARD(isFolded)
    TEST_ACCESS_FORWARD(IsOutsideExpandedContainer)
    TEST_ACCESS_FORWARD(isShrunk)
    TEST_ACCESS_EVENT(lblName, lblName, DblClick)
    TEST_ACCESS_FORWARD(lblName_DragOver)
    TEST_ACCESS_EVENT(lblName, lblName, MouseDown)
    TEST_ACCESS_EVENT(lblName, lblName, MouseMove)
    TEST_ACCESS_EVENT(lblName, lblName, MouseUp)
    TEST_ACCESS_EVENT(picCopy1, picCopy1, MouseDown)
    TEST_ACCESS_FORWARD(picCopy2_Click)
    TEST_ACCESS_EVENT(picPin, picPin, MouseDown)
    TEST_ACCESS_EVENT(picPinNote, picPinNote, MouseDown)
    TEST_ACCESS_EVENT(picShrink, picShrink, MouseMove)
    TEST_ACCESS_FORWARD(PositionContainerTitle)
    TEST_ACCESS_FORWARD(RefreshFolderLink)
    TEST_ACCESS_FORWARD(SetObjectRelativeSize)
    TEST_ACCESS_FORWARD(ShowGrid)
    TEST_ACCESS_EVENT(ShrinkIcon, ShrinkIcon, DblClick)
    TEST_ACCESS_EVENT(ShrinkIcon, ShrinkIcon, MouseDown)
    TEST_ACCESS_EVENT(ShrinkIcon, ShrinkIcon, MouseMove)
    TEST_ACCESS_EVENT(ShrinkIcon, ShrinkIcon, MouseUp)
    TEST_ACCESS_FORWARD(StoreGroupGeometry)
    TEST_ACCESS_FORWARD(TimerFolderListing_Timer)
    // shortcuts::Shortcuts
    TEST_ACCESS_FORWARD(cboSearch_DropDown)
    TEST_ACCESS_FORWARD(cboSearch_KeyDown)
    TEST_ACCESS_FORWARD(cboSearch_KeyUp)
    TEST_ACCESS_FORWARD(ColorFromIcon)
    TEST_ACCESS_FORWARD(colorSwatch)
    TEST_ACCESS_FORWARD(containerBand)
    TEST_ACCESS_FORWARD(EditShortcutProperties)
    TEST_ACCESS_FORWARD(FilterByTag)
    TEST_ACCESS_FORWARD(FindLinkByIcon)
    TEST_ACCESS_FORWARD(GetAppDrive)
    TEST_ACCESS_FORWARD(GetSelectionMaxWidth)
    TEST_ACCESS_FORWARD(GetSelectionMinLeft)
    TEST_ACCESS_FORWARD(GetTopLinkInContainer)
    TEST_ACCESS_FORWARD(ImgLinkGroup_MouseMove)
    TEST_ACCESS_FORWARD(ImgLinkGroup_MouseUp)
    TEST_ACCESS_FORWARD(jumpFoundCaption)
    TEST_ACCESS_FORWARD(jumpGo)
    TEST_ACCESS_FORWARD(jumpHelp)
    TEST_ACCESS_FORWARD(JumpMatch)
    TEST_ACCESS_FORWARD(lblClosePicJumpTo_Click)
    TEST_ACCESS_FORWARD(lblGo_Click)
    TEST_ACCESS_FORWARD(LblLinkGroup_MouseUp)
    TEST_ACCESS_EVENT(Link, Link, DblClick)
    TEST_ACCESS_EVENT(Link, Link, DragDrop)
    TEST_ACCESS_EVENT(Link, Link, MouseDown)
    TEST_ACCESS_EVENT(Link, Link, MouseMove)
    TEST_ACCESS_EVENT(Link, Link, MouseUp)
    TEST_ACCESS_EVENT(PicIcon, PicIcon, MouseDown)
    TEST_ACCESS_EVENT(PicIcon, PicIcon, MouseMove)
    TEST_ACCESS_FORWARD(PicLinkColor_MouseDown)
    TEST_ACCESS_FORWARD(PicLinkColor_MouseMove)
    TEST_ACCESS_FORWARD(PicLinkColor_MouseUp)
    TEST_ACCESS_FORWARD(picMiniToolbar_MouseDown)
    TEST_ACCESS_FORWARD(picMiniToolbar_MouseMove)
    TEST_ACCESS_FORWARD(picMiniToolbar_MouseUp)
    TEST_ACCESS_FORWARD(SetLinkFontSize)
    TEST_ACCESS_FORWARD(ShowJumpToLink)
    TEST_ACCESS_FORWARD(tagButton)
    TEST_ACCESS_FORWARD(tagFilterCaption)
    TEST_ACCESS_FORWARD(tagFilterFrame)
    TEST_ACCESS_FORWARD(ToggleBoldSelectedLinks)
    TEST_ACCESS_FORWARD(toolbarButtons)
    TEST_ACCESS_FORWARD(toolbarStrip)
    TEST_ACCESS_FORWARD(UnhideAllTags)
    TEST_ACCESS_FORWARD(VerifyShortcuts)
    // feeds::Feeds
    TEST_ACCESS_FORWARD(downloadStarted)
    TEST_ACCESS_FORWARD(FocusedRSSGroup)
    TEST_ACCESS_FORWARD(HoveredHeadline)
    TEST_ACCESS_FORWARD(lblRSSLastUpdate)
    TEST_ACCESS_FORWARD(listOfContainer)
    TEST_ACCESS_FORWARD(recentSearches)
    TEST_ACCESS_FORWARD(refreshChainRunning)
    TEST_ACCESS_FORWARD(RSSCount)
    TEST_ACCESS_FORWARD(RSSJumpIndex)
    TEST_ACCESS_FORWARD(RSSReaders)
    TEST_ACCESS_FORWARD(setFeedDeadline)
    TEST_ACCESS_FORWARD(setOnlineCheck)
    TEST_ACCESS_FORWARD(siteIconDownloading)
    TEST_ACCESS_FORWARD(viewer)
    // app::frmMain
    TEST_ACCESS_FORWARD(AddTrayIcon)
    TEST_ACCESS_FORWARD(DropShadow)
    TEST_ACCESS_FORWARD(ForceForeground)
    TEST_ACCESS_FORWARD(Form_Load)
    TEST_ACCESS_FORWARD(Form_MouseDown)
    TEST_ACCESS_FORWARD(Form_Resize)
    TEST_ACCESS_FORWARD(Form_Unload)
    TEST_ACCESS_FORWARD(HideToDockedEdge)
    TEST_ACCESS_FORWARD(HotkeyPressed)
    TEST_ACCESS_FORWARD(ImgLock_Click)
    TEST_ACCESS_FORWARD(lblCaption_DblClick)
    TEST_ACCESS_FORWARD(lblCaption_MouseDown)
    TEST_ACCESS_FORWARD(LockWorkspace)
    TEST_ACCESS_FORWARD(mnuDeleteConfirmation_Click)
    TEST_ACCESS_FORWARD(mnuDockLeft_Click)
    TEST_ACCESS_FORWARD(mnuDockNow_Click)
    TEST_ACCESS_FORWARD(mnuDockRight_Click)
    TEST_ACCESS_FORWARD(mnuDockTop_Click)
    TEST_ACCESS_FORWARD(mnuLock_Click)
    TEST_ACCESS_FORWARD(mnuReload_Click)
    TEST_ACCESS_FORWARD(mnuSave_Click)
    TEST_ACCESS_FORWARD(mnuShowTime_Click)
    TEST_ACCESS_FORWARD(mnuTranslucent_Click)
    TEST_ACCESS_EVENT(picBack, picBack, MouseDown)
    TEST_ACCESS_EVENT(picBack, picBack, MouseMove)
    TEST_ACCESS_EVENT(picBack, picBack, MouseUp)
    TEST_ACCESS_FORWARD(PicDock_MouseDown)
    TEST_ACCESS_FORWARD(PicDock_MouseUp)
    TEST_ACCESS_FORWARD(PicLockToolbar_Click)
    TEST_ACCESS_FORWARD(picMoveMe_MouseDown)
    TEST_ACCESS_FORWARD(PicUnLockToolbar_Click)
    TEST_ACCESS_FORWARD(RegisterHotkeyIfEnabled)
    TEST_ACCESS_FORWARD(ReleaseHotkeyAndSubclassing)
    TEST_ACCESS_FORWARD(RemoveTrayIcon)
    TEST_ACCESS_FORWARD(SaveContainers)
    TEST_ACCESS_FORWARD(ShowDetachedForHotkey)
    TEST_ACCESS_FORWARD(ShowMainMenu)
    TEST_ACCESS_FORWARD(TimeLock_Timer)
    TEST_ACCESS_FORWARD(TimerBrieflyUnlock_Timer)
    TEST_ACCESS_FORWARD(TimerHide_Timer)
    TEST_ACCESS_FORWARD(TimerReminders_Timer)
    TEST_ACCESS_FORWARD(TimerRestoreOldColor_Timer)
    TEST_ACCESS_FORWARD(TimerShow_Timer)
    TEST_ACCESS_FORWARD(TimerSlide_Timer)
    TEST_ACCESS_FORWARD(TrayIcon_MouseUp)
    TEST_ACCESS_FORWARD(TrayIconShown)
    TEST_ACCESS_FORWARD(Undock)
    TEST_ACCESS_FORWARD(UnlockWorkspace)
    TEST_ACCESS_FORWARD(UpdateDockMenuChecks)
    // dragdrop::DragDrop
    TEST_ACCESS_FORWARD(GetContainerLinkFontSize)
    TEST_ACCESS_FORWARD(Link_OLEStartDrag)
    TEST_ACCESS_FORWARD(PicIcon_OLEStartDrag)
    TEST_ACCESS_FORWARD(ShowLinkIcons)
    // items::Pictures
    TEST_ACCESS_EVENT(imgPicture, m_imgPicture, MouseDown)
    TEST_ACCESS_EVENT(picPlaceholder, m_picPlaceholder, MouseDown)
    TEST_ACCESS_EVENT(picPlaceholder, m_picPlaceholder, MouseMove)
    TEST_ACCESS_EVENT(picPlaceholder, m_picPlaceholder, MouseUp)
    // items::Reminders
    TEST_ACCESS_FORWARD(openAlerts)
    // appearance::Appearance
    TEST_ACCESS_FORWARD(floatingToolbar)
    TEST_ACCESS_FORWARD(propertiesOpen)
};

#undef TEST_ACCESS_FORWARD
#undef TEST_ACCESS_EVENT
