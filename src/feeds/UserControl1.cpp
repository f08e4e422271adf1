#include "feeds/UserControl1.h"

#include "feeds/Feeds.h"
#include "feeds/HeadlineView.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Twips.h"
#include "rss/VniText.h"

#include <QFontMetrics>

#include <algorithm>

namespace feeds {

namespace {

// Layout sizes here are twips, the unit Move and the pixel conversions use.
constexpr double ScrollBarThickness = 200;
constexpr double LineFontPoints = 8.25;
constexpr qint32 ReadColor = 0xC0C0C0;
// AddToOpenedHeadlines appends while sOpenedHeadlines' size is below this; at the limit it empties
// it, forgetting every opened line.
constexpr int OpenedHeadlinesLimit = 35000;

// A hidden level-0 item holds the three level-1 commands.
std::vector<forms::MenuRow> rightClickRows()
{
    return {
        {.level = 0, .name = "mnuRightClick", .caption = "mnuRightClick", .visible = false},
        {.level = 1, .name = "mnuCreateNote", .caption = "Create &Note..."},
        {.level = 1, .name = "mnuCreateNoteDetach", .caption = "Create Note and &Detach..."},
        {.level = 1, .name = "mnuOpenInBrowser", .caption = "Open on the &website <Shift>"},
    };
}

int wholeNumber(double v)
{
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return roundHalfEven(v);
}

} // namespace

UserControl1::UserControl1(forms::Holder &holder, const QString &name, Feeds &feeds)
    : forms::ContainerControl(holder, new QWidget, name),
      VScroll1(*this, QStringLiteral("VScroll1")), HScroll1(*this, QStringLiteral("HScroll1")),
      menus(rightClickRows()), mnuRightClick(menus.item(QStringLiteral("mnuRightClick"))),
      mnuCreateNote(menus.item(QStringLiteral("mnuCreateNote"))),
      mnuCreateNoteDetach(menus.item(QStringLiteral("mnuCreateNoteDetach"))),
      mnuOpenInBrowser(menus.item(QStringLiteral("mnuOpenInBrowser"))), m_feeds(feeds)
{
    widget()->setAutoFillBackground(true);
    m_viewWidget = new HeadlineView(*this, widget());
    m_viewWidget->show();
    // Line 0 as designed: at (405, 120), its bullet and separator below it, all hidden.
    HeadlineLine first;
    first.font = fontIndex(m_fontName);
    first.height = lineHeightFor(first.font);
    first.foreColor = 0;
    m_lines.push_back(first);
    Move(0, 0, 2810, 2370);
    layoutElements();
    wireEvents();
}

UserControl1::~UserControl1() = default;

QWidget *UserControl1::viewport() const
{
    return m_viewWidget;
}

void UserControl1::wireEvents()
{
    VScroll1.events.Change = [this] {
        m_canvas.top = -VScroll1.Value();
        repaintView();
    };
    HScroll1.events.Change = [this] {
        m_canvas.left = -HScroll1.Value();
        repaintView();
    };
    VScroll1.events.GotFocus = [this] { Scroll_GotFocus(); };
    HScroll1.events.GotFocus = [this] { Scroll_GotFocus(); };
    mnuCreateNote.onClick = [this] { mnuCreateNote_Click(); };
    mnuCreateNoteDetach.onClick = [this] { mnuCreateNoteDetach_Click(); };
    mnuOpenInBrowser.onClick = [this] { mnuOpenInBrowser_Click(); };
}

void UserControl1::repaintView()
{
    if (m_viewWidget) m_viewWidget->update();
}

quint16 UserControl1::fontIndex(const QString &name)
{
    // This is a linear search. A new name appends an 8.25-point font whose height is its pixel
    // height plus two LabelInsets, converted to twips.
    for (size_t i = 0; i < m_fontNames.size(); ++i)
        if (m_fontNames[i] == name) return quint16(i);
    QFont f(name);
    f.setPointSizeF(LineFontPoints);
    m_fontNames.push_back(name);
    m_fonts.push_back(f);
    m_fontHeights.push_back(
        float(forms::pixelsToTwipsY(QFontMetrics(f).height() + 2 * LabelInset)));
    return quint16(m_fonts.size() - 1);
}

QFont UserControl1::lineFont(int fontIndex) const
{
    // An index outside the cache yields a default QFont.
    return fontIndex >= 0 && size_t(fontIndex) < m_fonts.size() ? m_fonts[size_t(fontIndex)]
                                                                : QFont();
}

float UserControl1::lineHeightFor(quint16 font) const
{
    // An unknown font index gives a height of 0.
    return font < m_fontHeights.size() ? m_fontHeights[font] : 0;
}

// A label sizes itself to its text: the text without its Vietnamese marks, in its font.
double UserControl1::lineWidth(int i) const
{
    const HeadlineLine &l = line(i);
    // A negative width marks the cache stale. Text and font changes set it to -1, and it is filled
    // here on the next call, though the line is const.
    if (l.width < 0) {
        const QString measured = rss::StripVietnameseMarks(rss::VNIToUnicode(l.text));
        l.width = float(forms::pixelsToTwipsX(
            QFontMetrics(lineFont(l.font)).horizontalAdvance(measured) + 2 * LabelInset));
    }
    return l.width;
}

qint32 UserControl1::normalColor() const
{
    return m_feeds.noteTextColor();
}

void UserControl1::setVScrollVal(int value)
{
    // Min may exceed Max, so the range is normalised. A value outside it is ignored, not clamped.
    const int lo = std::min(VScroll1.Min(), VScroll1.Max());
    const int hi = std::max(VScroll1.Min(), VScroll1.Max());
    if (value >= lo && value <= hi) VScroll1.setValue(value);
}

void UserControl1::setHScrollVal(int value)
{
    const int lo = std::min(HScroll1.Min(), HScroll1.Max());
    const int hi = std::max(HScroll1.Min(), HScroll1.Max());
    if (value >= lo && value <= hi) HScroll1.setValue(value);
}

void UserControl1::scrollByNotch(int Rotation, bool Horizontal)
{
    if (!Horizontal) {
        if (!VScrollEnabled()) return;
        // A positive vertical rotation scrolls up; horizontally a negative one moves left. From
        // 500 with LargeChange 300 and Min 0, an upward notch lands on 200.
        setVScrollVal(Rotation > 0 ? std::max(VScrollVal() - VScrollLargeChange(), VScrollMin())
                                   : std::min(VScrollVal() + VScrollLargeChange(), VScrollMax()));
        return;
    }
    if (!HScrollEnabled()) return;
    setHScrollVal(Rotation < 0 ? std::max(HScrollVal() - HScrollLargeChange(), HScrollMin())
                               : std::min(HScrollVal() + HScrollLargeChange(), HScrollMax()));
}

qint32 UserControl1::ForeColor(int Index) const
{
    return line(Index).foreColor;
}

void UserControl1::setForeColor(int Index, qint32 lForeColor)
{
    m_lines.at(size_t(Index)).foreColor = lForeColor;
    repaintView();
}

void UserControl1::setFeedBackColor(qint32 color)
{
    m_feedBackColor = color;
    repaintView();
}

void UserControl1::setUCBackBackColor(qint32 color)
{
    setBackColor(color);
}

void UserControl1::SetRead(int Index)
{
    setForeColor(Index, ReadColor);
}

void UserControl1::AddToOpenedHeadlines(int Index)
{
    if (sOpenedHeadlines.size() < OpenedHeadlinesLimit)
        sOpenedHeadlines += line(Index).text;
    else
        sOpenedHeadlines.clear();
}

void UserControl1::ChangeHeadlinesFontName(const QString &strName)
{
    const quint16 f = fontIndex(strName);
    // Every line moves to the font, and widths are reset so they are measured again.
    for (HeadlineLine &l : m_lines) {
        l.font = f;
        l.height = lineHeightFor(f);
        l.width = -1;
    }
    repaintView();
}

void UserControl1::ChangeHeadlinesForeColor(qint32 Color)
{
    for (HeadlineLine &l : m_lines) {
        l.foreColor = Color;
        // Back colours also return to the feed's back colour.
        l.backColor = m_feedBackColor;
    }
    repaintView();
}

void UserControl1::ChangeHeadLine(const QString &strNewHeadLine, int Index)
{
    HeadlineLine &l = m_lines.at(size_t(Index));
    l.text = strNewHeadLine;
    l.width = -1;
    repaintView();
}

void UserControl1::Clear()
{
    HeadlineLine &first = m_lines.front();
    first.visible = false;
    first.markersShown = false;
    m_lines.resize(1);
    if (m_viewWidget) m_viewWidget->releaseLine();
    repaintView();
}

void UserControl1::AddHeadLine(const QString &strHeadLine, int Index)
{
    if (Index < 0) return;
    if (Index > 0) {
        // A line is placed under the one before it; without that one it has no place.
        if (size_t(Index) > m_lines.size()) return;
        if (size_t(Index) == m_lines.size()) m_lines.push_back(m_lines.front());
        HeadlineLine &l = m_lines[size_t(Index)];
        const HeadlineLine &above = m_lines[size_t(Index) - 1];
        l.left = 400;
        // Placement uses the line's previous height. With the line above at top 120 and height
        // 255, the top is 630, the separator is at 985 and the bullet at 710.
        l.top = above.top + 2 * l.height;
        l.separatorY = float(l.top + l.height + 100);
        l.bulletTop = float(l.top + 80);
    }
    HeadlineLine &l = m_lines[size_t(Index)];
    l.backColor = m_feedBackColor;
    l.foreColor = normalColor();
    l.markersShown = true;
    l.font = fontIndex(m_fontName);
    l.height = lineHeightFor(l.font);
    l.text = strHeadLine;
    l.width = -1;
    l.visible = true;
    m_keySelected = -1;
    ++iListCount;
    repaintView();
}

int UserControl1::LongestHeadline() const
{
    int best = 0;
    for (size_t i = 1; i < m_lines.size(); ++i)
        if (m_lines[i].text.size() > m_lines[size_t(best)].text.size()) best = int(i);
    return best;
}

void UserControl1::RSS_Resize()
{
    m_feeds.HideFeedTip();
    layoutElements();
}

void UserControl1::layoutElements()
{
    // The scroll bars sit along the right and bottom edges, and the view is the rest. The canvas
    // origin returns to 0,0 until showAtScrollValues reapplies the scroll values.
    const double W = Width(), H = Height();
    VScroll1.Move(W - ScrollBarThickness, 0, ScrollBarThickness, H - HScroll1.Height());
    HScroll1.Move(0, H - ScrollBarThickness, W - VScroll1.Width(), ScrollBarThickness);
    m_view = {0, 0, W - VScroll1.Width(), H - HScroll1.Height()};
    m_canvas = {0, 0, m_view.width, m_view.height + 150};
    // For a view 2610 wide and a longest line of 1900, 2900 exceeds 2610, so the canvas becomes
    // 2900 wide.
    const double longest = lineWidth(LongestHeadline()) + 1000;
    if (longest > m_view.width) m_canvas.width = longest;
    const HeadlineLine &last = m_lines.back();
    if (last.top > m_canvas.height) m_canvas.height = last.top + 3 * last.height;
    // Separators end 150 inside the view's right edge.
    m_separatorX2 = m_view.width - 150;
    if (m_viewWidget) {
        m_viewWidget->setGeometry(0, 0, std::max(0, forms::twipsToPixelsX(m_view.width)),
                                  std::max(0, forms::twipsToPixelsY(m_view.height)));
        m_viewWidget->update();
    }
}

void UserControl1::SetScrolls()
{
    HScroll1.setEnabled(m_canvas.width > m_view.width);
    VScroll1.setEnabled(m_view.height + 150 < m_canvas.height);
    HScroll1.setMax(wholeNumber(m_canvas.width - m_view.width));
    // The vertical maximum is the last line's top, not the height by which the canvas exceeds the
    // view.
    VScroll1.setMax(wholeNumber(m_lines.back().top));
    // For a canvas 3000 high over a view 2170 high, 830/25 rounds to 33, giving a small change of
    // 33 and a large change of 66.
    const int v = wholeNumber((m_canvas.height - m_view.height) / 25);
    const int h = wholeNumber((m_canvas.width - m_view.width) / 40);
    VScroll1.setLargeChange(2 * v);
    VScroll1.setSmallChange(v);
    HScroll1.setLargeChange(4 * h);
    HScroll1.setSmallChange(h);
    VScroll1.setValue(VScroll1.Min());
    HScroll1.setValue(HScroll1.Min());
    iUnderlinedLabel = -1;
}

void UserControl1::showAtScrollValues()
{
    m_canvas.left = -HScroll1.Value();
    m_canvas.top = -VScroll1.Value();
    repaintView();
}

void UserControl1::HideLineUnderline()
{
    m_feeds.HideFeedTip();
    m_underlineShown = false;
    repaintView();
}

int UserControl1::lineAt(double x, double y) const
{
    // Tops grow with the index: the candidates are the last line starting above y and the
    // one before it.
    const auto after =
        std::upper_bound(m_lines.begin(), m_lines.end(), y,
                         [](double value, const HeadlineLine &l) { return value < l.top; });
    const int last = int(after - m_lines.begin()) - 1;
    for (int i = last; i >= 0 && i >= last - 1; --i) {
        const HeadlineLine &l = m_lines[size_t(i)];
        if (!l.visible) continue;
        // A hit must fall inside the line's measured width and its height. Hidden lines are
        // skipped, and empty space returns -1.
        if (x >= l.left && x < l.left + lineWidth(i) && y >= l.top && y < l.top + l.height)
            return i;
    }
    return -1;
}

void UserControl1::copyLookFrom(const forms::Control &other)
{
    forms::ContainerControl::copyLookFrom(other);
    // Another list also passes on its feed back colour, font name and line-0 text colour. Existing
    // lines keep their fonts until the next AddHeadLine or ChangeHeadlinesFontName.
    if (auto *o = qobject_cast<const UserControl1 *>(&other)) {
        m_feedBackColor = o->m_feedBackColor;
        m_fontName = o->m_fontName;
        m_lines.front().foreColor = o->m_lines.front().foreColor;
    }
    layoutElements();
}

} // namespace feeds
