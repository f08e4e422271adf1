// The workspace's headline preview: a tooltip-coloured box with the pointed headline's number
// and title and the start of its description.
#include "feeds/Feeds.h"

#include "feeds/LabelText.h"
#include "rss/HtmlText.h"
#include "rss/clsReader.h"
#include "workspace/Services.h"

namespace feeds {

namespace {
// Characters of the description kept once HTML is stripped; a longer text is simply cut at this
// count.
constexpr int DescriptionLength = 200;

// Feed text is shown as it stands: no character of it is taken as an access key.
QString asShown(const QString &text)
{
    QString t = text;
    // The labels draw with access-key handling on, so each '&' is doubled: "A&B" becomes "A&&B"
    // and shows as typed.
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

// Lays out the hidden preview box once, in twips. Both labels get the tooltip colours and
// wrapping, with the bold 8.25-point headline above the 9.75-point description.
void Feeds::buildPreview()
{
    PicFeedTip.setVisible(false);
    PicFeedTip.Move(0, 0, 4815, 1695);
    PicFeedTip.setBackColor(forms::vbInfoBackground);
    for (LabelZel *label : {&txtHeadline, &txtDescription}) {
        label->setBackColor(forms::vbInfoBackground);
        label->setForeColor(forms::vbInfoText);
        label->setWordWrap(true);
        label->setFontName(QStringLiteral("Verdana"));
    }
    txtHeadline.setFontSize(8.25);
    txtHeadline.setFontBold(true);
    txtHeadline.Move(120, 45, 4560, 240);
    txtDescription.setFontSize(9.75);
    txtDescription.Move(120, 330, 4560, 1215);
}

void Feeds::ShowHeadlinePreview(const UserControl1 &list, int Index, double Xpos)
{
    const workspace::ContainerOps &c = m_ws.containers();
    const int g = list.GroupIndex();
    const rss::clsReader *r = readerFor(list);
    // Nothing changes, and the box keeps its current state, when the group is gone, the list has
    // no reader, or Index is outside the list's lines or the reader's items. Both bounds matter
    // because the title comes from the list and the description from the reader.
    if (!c.exists(g) || !r || Index < 0 || Index >= list.lineCount() || Index >= r->Count()) return;
    txtHeadline.setText(
        asShown(QString::number(Index + 1) + QStringLiteral(". ") + list.lineText(Index)));
    QString description = r->NewsFeed().at(Index).Description();
    description = rss::StripHTMLTags(description).left(DescriptionLength);
    // A description that strips to whitespace shows "..." so the second label is never blank.
    if (description.trimmed().isEmpty()) description = QStringLiteral("...");
    txtDescription.setText(asShown(description));

    const forms::PictureBox &body = c.bodies()[g];
    const forms::PictureBox &surface = m_window.surfaceBox();
    // Surface twips: x adds the pointer offset to the body's left. y is the line's top plus the
    // body's top and a fixed offset, less the list's scroll position.
    const double x = roundHalfEven(body.Left() + Xpos);
    const double y = roundHalfEven(list.line(Index).top + body.Top() + 870 - list.VScrollVal());
    // A box that would pass the surface's right edge is pulled in to end 150 twips short of it;
    // one that would pass the bottom flips above y instead.
    PicFeedTip.setLeft(
        PicFeedTip.Width() + x > surface.Width() ? surface.Width() - PicFeedTip.Width() - 150 : x);
    PicFeedTip.setTop(PicFeedTip.Height() + y > surface.Height() ? y - PicFeedTip.Height() - 450
                                                                 : y);
    PicFeedTip.setVisible(true);
    PicFeedTip.ZOrder(0);
}

void Feeds::HideFeedTip()
{
    if (PicFeedTip.Visible()) PicFeedTip.setVisible(false);
}

} // namespace feeds
