#pragma once

#include "core/feeds/HeadlineSearch.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <optional>

namespace feeds {

class Feeds;

// "Search RSS": the headlines of every feed searched as the term is typed, each match listed
// with its description. Closing it hands the term to the recent list.
class frmRSSSearch : public forms::Form {
    Q_OBJECT
public:
    explicit frmRSSSearch(Feeds &feeds);

    forms::TextBox txtSearch;
    forms::TextBox txtRSS;
    forms::CheckBox chkHeadline;
    forms::CheckBox chkFull;

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_KeyDown(int &KeyCode, int Shift);
    void Form_Unload(int &Cancel);
    void txtSearch_Change();
    void chkHeadline_Click();
    void chkFull_Click();
    // The search of the current term; a search already running for an older term stops.
    void Search();
    // A search is running (it lets window events run between headlines).
    bool searching() const { return m_running > 0; }
    // How long a search runs before it lets the window take events (tests shorten it).
    void setSearchTurn(qint64 ms) { m_turnMs = ms; }

private:
    void takeFeeds();

    Feeds &m_feeds;
    std::vector<SearchedFeed> m_searched;
    // The search whose text the results box shows, while it does.
    std::optional<SearchResult> m_shown;
    // Counts the searches asked for; a running search stops when it is no longer the last.
    int m_generation = 0;
    int m_running = 0;
    // Well within a frame.
    qint64 m_turnMs = 8;
};

} // namespace feeds
