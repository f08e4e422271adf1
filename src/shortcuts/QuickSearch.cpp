/*
 * Runs the quick-search panel: a centred box in which text typed into cboSearch selects a shortcut
 * or reveals a feed container. Each key release runs JumpToItem, which searches the captions of
 * shown labels and moves the current link and selection to the match. The match is kept in
 * m_jumpMatch, which lblGo checks before launching. The drop-down list is filled on demand from
 * those same captions, and the Change handler prunes entries that no longer match. Container
 * auto-expand stays suspended from ShowJumpToLink until HideJumpToLink, and Esc clears the text
 * before it hides the panel.
 */
#include "shortcuts/Shortcuts.h"

#include "core/containers/ContainerGeometry.h"
#include "core/shortcuts/RelativePaths.h"
#include "core/ui/SystemInfo.h"
#include "platform/forms/Events.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "storage/ValueForms.h"
#include "ui/ShellIcon.h"
#include "ui/WindowShape.h"
#include "workspace/Services.h"

#include <QDir>
#include <QGuiApplication>
#include <string_view>
#include <unordered_set>

namespace shortcuts {

namespace {
// The hourglass while the list fills.
struct BusyPointer {
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    // Copies are barred so that each override that is set is restored exactly once.
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};
} // namespace

void Shortcuts::buildJumpPanel()
{
    PicJumpToLink.setBorderStyle(forms::vbBSNone);
    PicJumpToLink.Move(0, 0, 3050, 1200);
    PicJumpToLink.setVisible(false);
    PicJumpToLinkTop.setBorderStyle(forms::vbBSNone);
    PicJumpToLinkTop.Move(10, 10, 3015, 1170);
    PicJumpToIcon.setBorderStyle(forms::vbBSNone);
    PicJumpToIcon.setAutoRedraw(true);
    PicJumpToIcon.Move(120, 120, 480, 480);

    const QString verdana = QStringLiteral("Verdana");
    lblJumpToLink.Move(720, 200, 2175, 255);
    lblJumpToLink.setBackStyle(forms::vbTransparent);
    lblJumpToLink.setFontName(verdana);
    lblJumpToLink.setFontSize(8.25);
    lblJumpToLink.setFontBold(true);
    lblJumpToLink.setCaption(QString(35, QLatin1Char(' ')));
    lblJunpToItemHelp.Move(720, 410, 1935, 225);
    lblJunpToItemHelp.setBackStyle(forms::vbTransparent);
    lblJunpToItemHelp.setFontName(verdana);
    lblJunpToItemHelp.setFontSize(6.75);
    lblJunpToItemHelp.setCaption(QStringLiteral("[Enter] Start [Del] Delete"));
    cboSearch.Move(75, 720, 2580, 315);
    cboSearch.setFontName(verdana);
    cboSearch.setFontSize(8.25);
    cboSearch.setFontBold(true);
    // An arrow head; the symbol font that draws one for "4" is not found on Linux desktops.
    lblGo.Move(2620, 690, 375, 390);
    lblGo.setBackStyle(forms::vbTransparent);
    lblGo.setAlignment(forms::vbCenter);
    lblGo.setFontSize(14);
    lblGo.setFontBold(true);
    lblGo.setCaption(QString(QChar(0x25B6)));
    lblGo.setToolTipText(QStringLiteral("Launch"));
    lblClosePicJumpTo.Move(2820, 0, 120, 195);
    lblClosePicJumpTo.setBackStyle(forms::vbOpaque);
    lblClosePicJumpTo.setFontName(verdana);
    lblClosePicJumpTo.setFontSize(8.25);
    lblClosePicJumpTo.setFontBold(true);
    lblClosePicJumpTo.setCaption(QStringLiteral("x"));
    lblClosePicJumpTo.setToolTipText(
        QStringLiteral("Press the Esc key once to clear the search field and hit it twice to "
                       "hide the search box (or click the workspace)"));

    // The handlers are connected here, so the panel responds only after buildJumpPanel has run.
    cboSearch.events.Change = [this] { cboSearch_Change(); };
    cboSearch.events.KeyUp = [this](int &k, int s) { cboSearch_KeyUp(k, s); };
    cboSearch.events.KeyDown = [this](int &k, int s) { cboSearch_KeyDown(k, s); };
    cboSearch.events.DropDown = [this] { cboSearch_DropDown(); };
    cboSearch.events.Click = [this] { cboSearch_Click(); };
    lblGo.events.Click = [this] { lblGo_Click(); };
    lblClosePicJumpTo.events.Click = [this] { lblClosePicJumpTo_Click(); };
}

void Shortcuts::ShowJumpToLink(const QString &Text)
{
    // A panel that is already visible is left alone, so a second call keeps the text already
    // typed.
    if (PicJumpToLink.Visible()) return;
    workspace::attempt([&] {
        // Container auto-expand stays suspended while the panel shows; HideJumpToLink lifts the
        // suspension.
        m_ws.containers().setAutoExpandSuspended(true);
        SetJumpPanelColors();
        const forms::PictureBox &surface = m_window.surfaceBox();
        // The panel is centred on the surface. For example, a surface 9000 wide and a panel 3050
        // wide give a left of 4500 - 1525 = 2975.
        PicJumpToLink.Move(surface.Width() / 2 - PicJumpToLink.Width() / 2,
                           surface.Height() / 2 - PicJumpToLink.Height() / 2);
        PicJumpToLink.setVisible(true);
        PicJumpToLinkTop.ZOrder(0);
        cboSearch.setText(Text.toLower());
        cboSearch.SetFocus();
        cboSearch.setSelStart(2);
    });
}

void Shortcuts::SetJumpPanelColors()
{
    const qint32 face = m_state.ContainerFor, text = m_state.ContainerLabel;
    PicJumpToLink.setBackColor(containers::Lighten(face));
    PicJumpToLinkTop.setBackColor(face);
    PicJumpToIcon.setBackColor(face);
    for (forms::Label *label : {&lblJumpToLink, &lblJunpToItemHelp, &lblGo})
        label->setForeColor(text);
    lblClosePicJumpTo.setBackColor(face);
    lblClosePicJumpTo.setForeColor(text);
    // The box swaps the panel's face and text colours.
    cboSearch.setBackColor(text);
    cboSearch.setForeColor(face);
}

void Shortcuts::StartJumpToLink(const QString &Text)
{
    // The list is cleared first. On a panel that is already visible, only this step has an effect,
    // because ShowJumpToLink returns at once.
    cboSearch.Clear();
    ShowJumpToLink(Text);
}

void Shortcuts::EscapeJumpToLink()
{
    // Pressing Esc twice works in two steps: the first press clears the text and the second hides
    // the panel, as the close label's tip says.
    if (!cboSearch.Text().isEmpty())
        cboSearch.setText(QString());
    else
        HideJumpToLink();
}

void Shortcuts::HideJumpToLink()
{
    if (!PicJumpToLink.Visible()) return;
    m_ws.containers().setAutoExpandSuspended(false);
    PicJumpToLink.setVisible(false);
    cboSearch.Clear();
    // Forgetting the match keeps lblGo from launching a shortcut that was found before the panel
    // closed.
    m_jumpMatch = -1;
}

void Shortcuts::JumpToItem(QString Term)
{
    // The match is reset before anything else, so a blank, unmatched or failing search leaves
    // lblGo nothing to launch.
    m_jumpMatch = -1;
    if (storage::trimBlanks(Term).isEmpty()) {
        UnselectAllLinks(true);
        return;
    }
    try {
        Term = Term.toLower();
        lblJunpToItemHelp.setVisible(true);
        // The bound is the smaller of the label array and the record list, so every index below
        // stays in range for both.
        const int loaded = std::min<int>(Link.UBound() + 1, m_links.count());
        const auto shown = [this](int i) { return Link.exists(i) && Link[i].Visible(); };

        // The lowest index whose caption begins with the text... (Comparing without case spares
        // a lower-cased copy of every caption at every key.)
        int found = -1;
        // With captions "Mail" at 0 and "Gmail" at 1, the term "mail" picks 0 here. The term "ail"
        // finds nothing here and falls through to the contains pass below, which picks 0.
        for (int i = 0; i < loaded && found < 0; ++i)
            if (shown(i) && captionOf(i).startsWith(Term, Qt::CaseInsensitive)) found = i;

        if (found < 0) {
            // ...else a feed container of exactly that title is revealed...
            workspace::ContainerOps &c = m_ws.containers();
            // The index is bounded by both the workspace's container count and the record list.
            for (int g = 0; g < m_ws.records().ContainerCount && g < c.records().size(); ++g) {
                if (!c.exists(g) || !c.records()[g].IsRSS ||
                    c.titles()[g].Caption().compare(Term, Qt::CaseInsensitive) != 0)
                    continue;
                m_ws.feeds().setFocusedRSSGroup(g);
                lblJunpToItemHelp.setVisible(false);
                UnselectAllLinks(true);
                MainModule::ShellIconStock stock;
                MainModule::DrawShellIcon(
                    QDir(sys::programFilesFolder()).filePath(QStringLiteral("rss.ico")),
                    PicJumpToIcon, true, stock);
                lblJumpToLink.setCaption(QStringLiteral("RSS: ") +
                                         c.titles()[g].Caption().left(14));
                // The feed container is revealed and the panel hidden, then the contains pass
                // below still runs and may select a shortcut.
                c.RevealContainer(g);
                HideJumpToLink();
                break;
            }
            // ...and the lowest index whose caption holds the text is selected all the same.
            for (int i = 0; i < loaded && found < 0; ++i)
                if (shown(i) && captionOf(i).contains(Term, Qt::CaseInsensitive)) found = i;
            // When nothing is found, CurrentLink and the selection stay as they were, and
            // m_jumpMatch stays -1.
            if (found < 0) return;
        }

        // The previous current link is unselected first, so it is not left selected beside the
        // match.
        if (exists(m_state.CurrentLink)) SetSelection(Link[m_state.CurrentLink], false);
        m_state.CurrentLink = found;
        m_ws.interaction().chooseLink(found);
        SetSelection(Link[found], true);
        // The panel shows at most 19 characters of the caption; a feed title gets 14.
        lblJumpToLink.setCaption(captionOf(found).left(19));
        m_jumpMatch = found;
        MainModule::ShellIconStock stock;
        stock.NoIconBig = NoIconBig;
        stock.NoIconSmall = NoIconSmall;
        MainModule::DrawShellIcon(iconFileOf(m_links[found]), PicJumpToIcon, true, stock);
    } catch (const std::exception &) {
        // A search that fails ends quietly.
    }
}

bool Shortcuts::IsLinkNotInSearchList(int LinkIndex) const
{
    // A missing label counts as not listed. Captions are compared exactly, with case.
    if (!Link.exists(LinkIndex)) return true;
    const QString caption = captionOf(LinkIndex);
    for (int n = 0; n < cboSearch.ListCount(); ++n)
        if (cboSearch.List(n) == caption) return false;
    return true;
}

// First the captions that begin with the first typed character, then the others that hold
// the whole text; each caption once.
void Shortcuts::FillSearchList()
{
    BusyPointer busy;
    const QString term = cboSearch.Text().toLower();
    const int loaded = Link.UBound() + 1;
    // IsLinkNotInSearchList for every caption at once: the captions listed so far, looked up
    // by their text (the entries and the captions outlive the set).
    const QStringList entries = cboSearch.Items();
    std::unordered_set<std::u16string_view> listed;
    listed.reserve(size_t(entries.size() + loaded));
    const auto view = [](const QString &s) {
        return std::u16string_view(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
    };
    for (const QString &entry : entries)
        listed.insert(view(entry));
    QStringList adding;
    const auto add = [&](int i) {
        const QString &caption = captionOf(i);
        // insert reports false for a caption that is already listed or already added, so each
        // caption goes in once.
        if (listed.insert(view(caption)).second) adding << caption;
    };
    // Suppose the typed text is "no". The first pass adds shown captions starting with n, such as
    // "News", even though they do not hold "no". The second pass adds captions that hold "no",
    // such as "Piano". A caption like "Notes", found by both passes, is added once.
    if (!term.isEmpty()) {
        const QString first = term.left(1);
        for (int i = 0; i < loaded; ++i)
            if (Link.exists(i) && Link[i].Visible() &&
                captionOf(i).startsWith(first, Qt::CaseInsensitive))
                add(i);
    }
    for (int i = 0; i < loaded; ++i)
        if (Link.exists(i) && Link[i].Visible() && captionOf(i).contains(term, Qt::CaseInsensitive))
            add(i);
    cboSearch.AddItems(adding);
}

void Shortcuts::cboSearch_Change()
{
    if (storage::trimBlanks(cboSearch.Text()).isEmpty()) {
        // Blank text empties the list. Other text drops every non-empty entry that does not hold
        // it, ignoring case.
        cboSearch.Clear();
    } else {
        const QString typed = cboSearch.Text();
        cboSearch.RemoveItemsWhere([&typed](const QString &entry) {
            return !entry.isEmpty() && !entry.contains(typed, Qt::CaseInsensitive);
        });
    }
    PicJumpToLink.ZOrder(0);
}

// Every key released in the box folds back what an earlier step opened, then searches again,
// so the selection follows the typing.
void Shortcuts::cboSearch_KeyUp(int, int)
{
    workspace::ContainerOps &c = m_ws.containers();
    // A value of -1 means no container was auto-unfolded.
    if (c.autoUnfolded() != -1) c.foldContainer(c.autoUnfolded());
    c.ShrinkBackContainer();
    JumpToItem(cboSearch.Text());
}

void Shortcuts::cboSearch_KeyDown(int &KeyCode, int)
{
    if (KeyCode != forms::vk::Down) return;
    workspace::attempt([&] {
        FillSearchList();
        // The index moves down by one unless it is already on the last entry. With 3 entries and
        // index 2, it stays at 2.
        if (cboSearch.ListIndex() < cboSearch.ListCount() - 1)
            cboSearch.setListIndex(cboSearch.ListIndex() + 1);
    });
    KeyCode = 0; // one step: the box does not move again by itself
}

void Shortcuts::cboSearch_DropDown()
{
    FillSearchList();
}

void Shortcuts::cboSearch_Click()
{
    JumpToItem(cboSearch.Text());
}

// Only a shortcut that the text in the box finds now starts: after a search that found
// nothing, the one found before stays where it is.
void Shortcuts::lblGo_Click()
{
    const int i = m_jumpMatch;
    if (i < 0 || i != m_state.CurrentLink || !exists(i) || !Link[i].Visible()) return;
    LinkClick(i, m_window.form());
}

void Shortcuts::lblClosePicJumpTo_Click()
{
    HideJumpToLink();
}

void Shortcuts::roundQuickSearchCorners()
{
    MakeControlRound(PicJumpToLink, 12, 0, 3, 3);
    MakeControlRound(PicJumpToLinkTop, 12, 0, 3, 3);
}

} // namespace shortcuts
