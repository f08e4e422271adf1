// The RSS menu's search: the search window, the recent search terms and clearing them.
#include "feeds/Feeds.h"

#include "core/feeds/HeadlineSearch.h"
#include "feeds/frmRSSSearch.h"
#include "platform/system/Services.h"
#include "ui/TopmostRegistry.h"
#include "workspace/Services.h"

namespace feeds {

void Feeds::mnuRSSSearch_Click()
{
    // An empty term leaves the search box as the dialog loads it.
    openSearch(QString());
}

void Feeds::mnuRSSSearchItem_Click(int Index)
{
    const auto &terms = settings().RecentSearches;
    // Out-of-range indexes, empty slots and the placeholder entry open nothing.
    if (Index < 0 || Index >= int(terms.size())) return;
    const std::optional<QString> &term = terms[size_t(Index)];
    if (!term || *term == NoRecentSearch) return;
    openSearch(*term);
}

void Feeds::openSearch(const QString &term)
{
    m_window.EnableDisableTimerHide(false);
    {
        frmRSSSearch search(*this);
        search.Load();
        // The two check boxes are restored from settings before the modal window shows.
        search.chkFull.setValue(settings().RSSchkFullValue);
        search.chkHeadline.setValue(settings().RSSchkHeadlineValue);
        ui::SetOnTop(&search, true, false, false);
        if (!term.isEmpty()) search.txtSearch.setText(term);
        search.Show(forms::vbModal, &m_window.form());
        search.Unload();
    }
    m_window.EnableDisableTimerHide(true);
}

QStringList Feeds::recentSearches() const
{
    QStringList terms;
    // Empty slots are skipped, so the list can be shorter than RecentSearches; the placeholder
    // entry is kept.
    for (const std::optional<QString> &term : settings().RecentSearches)
        if (term) terms << *term;
    return terms;
}

void Feeds::showRecentSearches()
{
    forms::MenuArray &items = m_menus.mnuRSSSearchItem;
    const auto &terms = settings().RecentSearches;
    // The first item stays, as the menu's own.
    for (int k = int(terms.size()) - 1; k > 0; --k)
        if (!terms[size_t(k)] && items.exists(k)) items.Unload(k);
    // Reuses the menu item for each filled slot, or loads one, and gives it the term as its
    // caption.
    for (int k = 0; k < int(terms.size()); ++k) {
        const std::optional<QString> &term = terms[size_t(k)];
        if (!term) continue;
        forms::MenuItem &item = items.exists(k) ? items[k] : items.Load(k);
        item.Caption = *term;
        item.Visible = true;
    }
}

// Kept here only; the next save writes it.
void Feeds::rememberSearch(const QString &term)
{
    const QStringList terms = withRecentSearch(recentSearches(), term);
    FeedSettings f = settings();
    // At most one term is copied per existing slot; extra terms are dropped, and slots past the
    // list keep their values.
    for (qsizetype k = 0; k < terms.size() && k < qsizetype(f.RecentSearches.size()); ++k)
        f.RecentSearches[size_t(k)] = terms.at(k);
    m_settings.set(f);
    showRecentSearches();
}

void Feeds::mnuClearRecentSearchTerms_Click()
{
    m_window.EnableDisableTimerHide(false);
    if (sys::MsgBox(QStringLiteral("Clear the Recent Search Terms list?"),
                    sys::vbYesNo | sys::vbExclamation, QStringLiteral("Quillfern")) == sys::vbYes) {
        FeedSettings f = settings();
        // The list becomes a single placeholder entry, which item 0 then shows.
        f.RecentSearches = {NoRecentSearch};
        m_settings.set(f);
        showRecentSearches();
    }
    // Changes are marked even when the answer is No.
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

} // namespace feeds
