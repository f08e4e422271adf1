// The RSS menu's search: the search window, the recent search terms and clearing them.
#include "feeds/Feeds.h"

#include "app/Workspace.h"
#include "feeds/core/HeadlineSearch.h"
#include "feeds/frmRSSSearch.h"
#include "platform/system/Services.h"
#include "ui/TopmostRegistry.h"

namespace feeds {

void Feeds::mnuRSSSearch_Click()
{
    openSearch(QString());
}

void Feeds::mnuRSSSearchItem_Click(int Index)
{
    forms::MenuArray &terms = m_window.windowMenus().mnuRSSSearchItem;
    if (!terms.exists(Index) || terms[Index].Caption == NoRecentSearch) return;
    openSearch(terms[Index].Caption);
}

void Feeds::openSearch(const QString &term)
{
    m_window.EnableDisableTimerHide(false);
    {
        frmRSSSearch search(*this);
        search.Load();
        search.chkFull.setValue(RSSchkFullValue);
        search.chkHeadline.setValue(RSSchkHeadlineValue);
        ui::SetOnTop(&search, true, false, false);
        if (!term.isEmpty()) search.txtSearch.setText(term);
        search.Show(forms::vbModal, &m_window.form());
        search.Unload();
    }
    m_window.EnableDisableTimerHide(true);
}

QStringList Feeds::recentSearches() const
{
    QStringList captions;
    forms::MenuArray &terms = m_window.windowMenus().mnuRSSSearchItem;
    for (int k = 0; k <= terms.UBound(); ++k)
        if (terms.exists(k)) captions << terms[k].Caption;
    return captions;
}

// Kept in the menu only; the next save writes it.
void Feeds::rememberSearch(const QString &term)
{
    const QStringList captions = withRecentSearch(recentSearches(), term);
    forms::MenuArray &terms = m_window.windowMenus().mnuRSSSearchItem;
    for (int k = 0; k < captions.size(); ++k) {
        forms::MenuItem &item = terms.exists(k) ? terms[k] : terms.Load(k);
        item.Caption = captions.at(k);
        item.Visible = true;
    }
}

void Feeds::mnuClearRecentSearchTerms_Click()
{
    m_window.EnableDisableTimerHide(false);
    if (sys::MsgBox(QStringLiteral("Clear the Recent Search Terms list?"),
                    sys::vbYesNo | sys::vbExclamation, QStringLiteral("Quillfern")) == sys::vbYes) {
        forms::MenuArray &terms = m_window.windowMenus().mnuRSSSearchItem;
        terms[0].Caption = NoRecentSearch;
        for (int k = terms.UBound(); k >= 1; --k)
            terms.Unload(k);
    }
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

} // namespace feeds
