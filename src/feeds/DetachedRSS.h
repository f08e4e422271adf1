#pragma once

#include "feeds/UserControl1.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Timer.h"
#include "rss/clsReader.h"
#include "workspace/FeedOps.h"

#include <QString>

namespace forms {
class Form;
class PictureBox;
} // namespace forms

namespace feeds {

class Feeds;

// The feed side of a detached RSS container's window: its own headline list and reader, the
// refresh button, the last-update label and the automatic refresh every 5, 10 or 30 minutes.
// The window owns it; the automatic refresh is never saved and starts off.
class DetachedRSS final : public workspace::DetachedFeedPart {
public:
    // Its controls lie on window and on border, the window's body; container is the detached
    // container that the window shows.
    DetachedRSS(Feeds &feeds, forms::Form &window, forms::PictureBox &border, int container);
    ~DetachedRSS() override;
    DetachedRSS(const DetachedRSS &) = delete;
    DetachedRSS &operator=(const DetachedRSS &) = delete;

    forms::Form &window() { return m_window; }
    int container() const { return m_container; }

    UserControl1 LstRSS;
    forms::Label lblRSSLastUpdate;
    forms::Label lblRSSRefresh;
    forms::Label lblSetUpdateTime;
    forms::Timer TimerRefreshRSS{QStringLiteral("TimerRefreshRSS"), 60000, true};
    forms::MenuTree menus;
    forms::MenuItem &mnuRefreshRSS, &mnu30, &mnu10, &mnu5;

    rss::clsReader DetachedFeed;
    QString LastUpdateText;
    int RefreshMinuteCount = 0;
    int RefreshInterval = 0;

    // Fetches the feed and lists it when the answer is in; the window is never held. A
    // refresh asked for while one runs is left to the running one.
    void RefreshFeed();
    bool refreshing() const { return m_fetching; }

    void lblRSSRefresh_MouseUp(int Button, int Shift, double X, double Y);
    void lblSetUpdateTime_MouseUp(int Button, int Shift, double X, double Y);
    void lblRSSLastUpdate_MouseMove(int Button, int Shift, double X, double Y);
    void mnu30_Click();
    void mnu10_Click();
    void mnu5_Click();
    void SetRefreshInterval(int Minutes);
    void TimerRefreshRSS_Timer();
    bool autoRefreshOn() const { return lblSetUpdateTime.FontBold(); }

    // What the window hands on.
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    void MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    void Form_MouseMove() override;
    void Form_Unload() override;

    // The list's requests: the start of a headline's description in the last-update label,
    // and the focus for the window.
    void showDescriptionStart(int Index);
    void focusWindow();

private:
    void wireEvents();
    void fetchFinished();
    void fillList();
    void showAutoRefresh(bool on);

    Feeds &m_feeds;
    forms::Form &m_window;
    forms::PictureBox &m_border;
    int m_container;
    bool m_fetching = false;
    // The refresh button's busy glyph stays until the refresh it started has ended.
    bool m_buttonRefresh = false;
};

} // namespace feeds
