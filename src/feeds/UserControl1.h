#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScrollBar.h"

#include <QFont>
#include <QString>

#include <vector>

namespace feeds {

class Feeds;
class DetachedRSS;
class HeadlineView;

// The line a headline list shows until its feed's first download.
inline const QString HeadlinePlaceholder = QStringLiteral("Click to download headlines [F5]");

// One line of a headline list with its bullet square and separator; lengths in twips of the
// canvas. The line is drawn as a label of the list's font, opaque, sized to its text.
struct HeadlineLine {
    QString text;
    double left = 405, top = 120;
    mutable float width = -1; // measured when first needed
    float height = 0;
    qint32 foreColor = 0;
    qint32 backColor = 0xFFFFFF;
    quint16 font = 0; // in the list's font table
    bool visible = false;
    bool markersShown = false; // the bullet and the separator
    float bulletTop = 195;
    float separatorY = 415;
};

// A rectangle in twips.
struct TwipsBox {
    double left = 0, top = 0, width = 0, height = 0;
};

// The headline list: a scrollable column of clickable headlines. Its owner fills it line by
// line (AddHeadLine, ChangeHeadLine, Clear), colours lines, then lays it out (RSS_Resize,
// SetScrolls). One control per list: the lines are drawn by the list itself, and only those
// in view, so that thousands of lines cost what their texts cost.
class UserControl1 : public forms::ContainerControl {
    Q_OBJECT
public:
    UserControl1(forms::Holder &holder, const QString &name, Feeds &feeds);
    ~UserControl1() override;

    // The line last hovered or selected with the keys; -1 none.
    int iUnderlinedLabel = -1;
    // AddHeadLine calls since the list was made; Clear does not reset it.
    int iListCount = 0;
    // The texts of the lines the user opened, joined; read marks are searched in it.
    QString sOpenedHeadlines;

    DetachedRSS *FrmContainerInstance() const { return m_window; }
    void setFrmContainerInstance(DetachedRSS *window) { m_window = window; }
    int GroupIndex() const { return m_groupIndex; }
    void setGroupIndex(int Index) { m_groupIndex = Index; }
    int FeedReaderIndex() const { return m_feedReaderIndex; }
    void setFeedReaderIndex(int Index) { m_feedReaderIndex = Index; }

    bool VScrollEnabled() const { return VScroll1.Enabled(); }
    bool HScrollEnabled() const { return HScroll1.Enabled(); }
    int VScrollLargeChange() const { return VScroll1.LargeChange(); }
    int VScrollMax() const { return VScroll1.Max(); }
    int VScrollMin() const { return VScroll1.Min(); }
    int VScrollVal() const { return VScroll1.Value(); }
    void setVScrollVal(int value);
    int HScrollLargeChange() const { return HScroll1.LargeChange(); }
    int HScrollMax() const { return HScroll1.Max(); }
    int HScrollMin() const { return HScroll1.Min(); }
    int HScrollVal() const { return HScroll1.Value(); }
    void setHScrollVal(int value);

    // One wheel notch: a large change up or down (left or right), within the bar's range; a
    // disabled bar does not move.
    void scrollByNotch(int Rotation, bool Horizontal);
    void RSS_Resize();
    void SetScrolls();
    // The canvas where the bars' values put it (after a layout moved it to the top left).
    void showAtScrollValues();
    qint32 ForeColor(int Index) const;
    void setForeColor(int Index, qint32 lForeColor);
    qint32 FeedBackColor() const { return m_feedBackColor; }
    void setFeedBackColor(qint32 color);
    qint32 UCBackBackColor() const { return BackColor(); }
    void setUCBackBackColor(qint32 color);
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    void HideLineUnderline();
    void ChangeHeadlinesFontName(const QString &strName);
    void ChangeHeadlinesForeColor(qint32 Color);
    void AddToOpenedHeadlines(int Index);
    void SetRead(int Index);
    void Clear();
    void AddHeadLine(const QString &strHeadLine, int Index);
    void ChangeHeadLine(const QString &strNewHeadLine, int Index);

    // --- working with the list (hover, keys, clicks, the context menu)
    void RSSKeyDown();
    void RSSKeyUp();
    void OpenFeed(int Index, bool Website);
    void LblHeadline_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void LblHeadline_MouseLeave(int Index);
    void LblHeadline_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void LblHeadline_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void PicFeed_MouseDown(int Button, int Shift, double X, double Y);
    void PicFeed_DblClick();
    void PicFeed_MouseMove(int Button, int Shift, double X, double Y);
    void picBack_MouseDown(int Button, int Shift, double X, double Y);
    void picBack_DblClick();
    void picBack_MouseMove(int Button, int Shift, double X, double Y);
    void Scroll_GotFocus();
    void mnuCreateNote_Click();
    void mnuCreateNoteDetach_Click();
    void mnuOpenInBrowser_Click();

    // --- the elements
    forms::VScrollBar VScroll1;
    forms::HScrollBar HScroll1;
    forms::MenuTree menus;
    forms::MenuItem &mnuRightClick, &mnuCreateNote, &mnuCreateNoteDetach, &mnuOpenInBrowser;

    // --- what the list shows, in twips
    int lineCount() const { return int(m_lines.size()); }
    const HeadlineLine &line(int i) const { return m_lines.at(size_t(i)); }
    QString lineText(int i) const { return line(i).text; }
    double lineWidth(int i) const;
    TwipsBox picBack() const { return m_view; }
    TwipsBox PicFeed() const { return m_canvas; }
    bool underlineVisible() const { return m_underlineShown; }
    TwipsBox LineUnderline() const { return m_underline; } // x1, y, x2 as left, top, width
    double separatorX1() const { return 240; }
    double separatorX2() const { return m_separatorX2; }
    int KeySelectedHeadline() const { return m_keySelected; }
    int PreviewedHeadline() const { return m_previewed; }
    bool canvasHandPointer() const { return m_handPointer; }
    // The line whose label lies under a canvas point; -1 none.
    int lineAt(double x, double y) const;
    QWidget *viewport() const;
    // The font a line of the given name is drawn in.
    QFont lineFont(int fontIndex) const;

    void copyLookFrom(const forms::Control &other) override;

private:
    friend class HeadlineView;
    void layoutElements();
    void buildMenu();
    void wireEvents();
    quint16 fontIndex(const QString &name);
    float lineHeightFor(quint16 font) const;
    int LongestHeadline() const;
    void placeUnderline(int Index);
    void armWorkspaceReveal(int Button);
    void RestoreSelectedColor();
    void SelectHeadline(int Index);
    void FocusRSSList();
    void rightPressOnCanvas();
    bool feedHasHeadlines() const;
    qint32 normalColor() const;
    void repaintView();

    Feeds &m_feeds;
    HeadlineView *m_viewWidget = nullptr;
    std::vector<HeadlineLine> m_lines;
    std::vector<QString> m_fontNames;
    std::vector<QFont> m_fonts;
    std::vector<float> m_fontHeights;
    DetachedRSS *m_window = nullptr;
    int m_groupIndex = 0;
    int m_feedReaderIndex = -1;
    int m_previewed = -1;
    int m_keySelected = -1;
    qint32 m_feedBackColor = 0xFFFFFF;
    QString m_fontName = QStringLiteral("Verdana");
    TwipsBox m_view;
    TwipsBox m_canvas;
    TwipsBox m_underline;
    bool m_underlineShown = false;
    double m_separatorX2 = 2760;
    bool m_handPointer = false;
};

} // namespace feeds
