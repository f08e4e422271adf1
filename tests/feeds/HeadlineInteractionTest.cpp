/*
 * Drives a feed's headline list with pointer and key input and checks what the program does. On
 * hover it shows an underline and a preview box; a click opens the article or the viewer; the
 * right button brings the menu with its note and browser items; the viewer has its own buttons.
 * HeadlineInteraction adds one feed at (1200, 900) and fills it with five numbered headlines. at
 * turns a line index into a point in the list's twips, and pointAt and clickOn send input there.
 * Viewer builds on it to reach the open frmRSSView. Opened links go to the fake launcher and menus
 * to the fake popups.
 */
#include "feeds/FeedTest.h"
#include "support/TestAccess.h"

#include "containers/frmContainer.h"
#include "feeds/frmRSSView.h"
#include "support/ControlInput.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QtTest/QTest>

namespace {

using feeds::UserControl1;

class HeadlineInteraction : public FeedTest {
protected:
    // addFeed is called without download, so the feed fetches nothing and holds only what fill
    // gives it.
    HeadlineInteraction() : feed(addFeed(QStringLiteral("http://harbour.example/rss"), 1200, 900))
    {
        fill(feed, numbered(5));
    }
    UserControl1 &l() { return list(feed); }
    // A point 5 pixels into line i's label and 3 down, in twips of the list.
    QPointF at(int i, double dx = 75)
    {
        const UserControl1 &lst = ws.feeds().LstRSS(slotOf(feed));
        // The canvas offset is added because the canvas moves inside the view when it scrolls.
        const feeds::TwipsBox canvas = lst.PicFeed();
        const feeds::HeadlineLine &line = lst.line(i);
        // At 15 twips a pixel, dx = 75 is 5 pixels and 45 is 3 pixels.
        return {canvas.left + line.left + dx, canvas.top + line.top + 45};
    }
    void pointAt(int i, double dx = 75)
    {
        const QPointF p = at(i, dx);
        controlinput::move(l(), p.x(), p.y());
    }
    void clickOn(int i, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The pointer reaches the line before the press, as it would with a real mouse.
        pointAt(i);
        const QPointF p = at(i);
        controlinput::click(l(), p.x(), p.y(), button, modifiers);
    }
    // A point of the empty canvas below the lines.
    void pointBelowTheLines() { controlinput::move(l(), 600, l().picBack().height - 100); }
    int feed;
};

TEST_F(HeadlineInteraction, PointingAtALineUnderlinesItAndShowsItsPreview)
{
    pointAt(2);
    const feeds::HeadlineLine &line = l().line(2);
    ASSERT_TRUE(l().underlineVisible());
    EXPECT_EQ(l().LineUnderline().left, line.left);
    // The underline runs 400 twips past the measured line width.
    EXPECT_EQ(l().LineUnderline().width, l().lineWidth(2) + 400);
    EXPECT_EQ(l().LineUnderline().top, line.top + line.height);
    EXPECT_EQ(TestAccess::HoveredHeadline(f()), 2);
    EXPECT_EQ(l().iUnderlinedLabel, 2);
    EXPECT_TRUE(l().canvasHandPointer());

    ASSERT_TRUE(f().PicFeedTip.Visible());
    EXPECT_EQ(f().txtHeadline.Text(), "3. Headline 3");
    EXPECT_EQ(f().txtDescription.Text(), "Story 3 from the harbour");
    // 5 pixels into the label, 600 to the right of it, from the container's left.
    EXPECT_EQ(f().PicFeedTip.Left(), c().Group[feed].Left() + line.left + 75 + 600);
    // The box sits 870 twips below the line's top, measured on the surface.
    EXPECT_EQ(f().PicFeedTip.Top(), line.top + c().Group[feed].Top() + 870);

    // Moving within the line leaves the box where it is.
    f().PicFeedTip.Move(0, 0);
    pointAt(2, 150);
    EXPECT_EQ(f().PicFeedTip.Left(), 0);

    // The pointer leaves the line for the gap below it, then reaches the next line.
    const QPointF gap = at(2) + QPointF(0, line.height + 60);
    controlinput::move(l(), gap.x(), gap.y());
    EXPECT_FALSE(l().underlineVisible());
    EXPECT_FALSE(f().PicFeedTip.Visible());
    pointAt(3);
    EXPECT_TRUE(l().underlineVisible());
    EXPECT_EQ(l().LineUnderline().top, l().line(3).top + l().line(3).height);
    EXPECT_EQ(f().txtHeadline.Text(), "4. Headline 4");
    // The pointer on the box hides it.
    controlinput::move(f().PicFeedTip, 100, 100);
    EXPECT_FALSE(f().PicFeedTip.Visible());
}

TEST_F(HeadlineInteraction, ThePreviewStaysOnTheSurfaceAndShowsFeedTextAsPlainText)
{
    const QString longText = QString(230, QLatin1Char('d'));
    fill(feed, document({{"Q&A session", "", "http://a.example/1"},
                         {"Second", "<b>" + longText + "</b>", "http://a.example/2"}}));
    pointAt(0);
    // The label text doubles the ampersand.
    EXPECT_EQ(f().txtHeadline.Text(), "1. Q&&A session") << "an ampersand is shown, not a key";
    // An empty description is shown as "...".
    EXPECT_EQ(f().txtDescription.Text(), "...");
    pointBelowTheLines();
    pointAt(1);
    // The bold tags are stripped and the 230 characters are cut to the first 200.
    EXPECT_EQ(f().txtDescription.Text(), longText.left(200));

    // Near the right and the bottom edge of the surface the box turns inward.
    c().placeContainer(feed, 17500, 13500);
    pointBelowTheLines();
    pointAt(0);
    const double y = l().line(0).top + 13500 + 870;
    // The box is pulled left to end 150 twips short of the surface's right edge.
    EXPECT_EQ(f().PicFeedTip.Left(), 20000 - f().PicFeedTip.Width() - 150);
    // The box is lifted so that it ends 450 twips above the line's spot instead of hanging below
    // it.
    EXPECT_EQ(f().PicFeedTip.Top(), y - f().PicFeedTip.Height() - 450);
}

TEST_F(HeadlineInteraction, AClickOpensTheArticleAndMarksTheLineRead)
{
    // With RSSOpenDirectly set, a plain left click opens the link rather than the viewer.
    ws.options().set(workspace::Option::RSSOpenDirectly, true);
    clickOn(1);
    EXPECT_EQ(fakes.launcher.opened, QStringList({"http://harbour.example/2"}));
    EXPECT_EQ(l().ForeColor(1), 0xC0C0C0);
    // The opened record keeps the line's text, so the line is shown as read on the next fill.
    EXPECT_EQ(l().sOpenedHeadlines, "Headline 2");
    // After the click both the underline and the preview are gone.
    EXPECT_FALSE(l().underlineVisible());
    EXPECT_FALSE(f().PicFeedTip.Visible());
}

TEST_F(HeadlineInteraction, ShiftAloneOpensTheSiteOtherwiseTheViewerIsTheDefault)
{
    // RSSOpenDirectly is left unset here, so the modifiers alone decide between the site and the
    // viewer.
    struct Case {
        const char *what;
        Qt::KeyboardModifiers modifiers;
        bool opensSite;
    };
    const Case cases[] = {
        {"plain click", Qt::NoModifier, false},
        {"Shift+click", Qt::ShiftModifier, true},
        {"Ctrl+Shift+click", Qt::ShiftModifier | Qt::ControlModifier, false},
    };
    for (const Case &k : cases) {
        fakes.launcher.opened.clear();
        clickOn(0, Qt::LeftButton, k.modifiers);
        EXPECT_EQ(!fakes.launcher.opened.isEmpty(), k.opensSite) << k.what;
        EXPECT_EQ(TestAccess::viewer(f()) != nullptr, !k.opensSite) << k.what;
        // The line is marked read whichever way it opened.
        EXPECT_EQ(l().ForeColor(0), 0xC0C0C0) << k.what;
        // The viewer is closed so that the next case's viewer check starts from none.
        if (TestAccess::viewer(f())) TestAccess::viewer(f())->Unload();
    }
}

TEST_F(HeadlineInteraction, OnlyWebAddressesFromTheFeedAreOpened)
{
    ws.options().set(workspace::Option::RSSOpenDirectly, true);
    // Of these five links only the https and http ones reach the launcher; the other schemes are
    // dropped.
    const char *links[] = {"javascript:alert(1)", "file:///etc/passwd", "https://safe.example/a",
                           "smb://share/x", "http://plain.example/b"};
    std::vector<Item> items;
    for (const char *link : links)
        items.push_back(
            {QString::fromLatin1(link), QStringLiteral("d"), QString::fromLatin1(link)});
    fill(feed, document(items));
    // Each of the five lines is clicked in turn; the launcher record is not cleared between
    // clicks, so it collects every opened link in order.
    for (int i = 0; i < 5; ++i)
        clickOn(i);
    EXPECT_EQ(fakes.launcher.opened,
              QStringList({"https://safe.example/a", "http://plain.example/b"}));
}

// A relative link opens at the feed's address. A link that still cannot be opened leaves the
// line unread and the workspace where it was.
TEST_F(HeadlineInteraction, ARelativeLinkOpensAtTheFeedsAddressAnUnopenableOneChangesNothing)
{
    ws.options().set(workspace::Option::RSSOpenDirectly, true);
    const struct {
        const char *link;
        const char *opened; // nullptr: nothing
    } cases[] = {
        {"/2026/ferry", "http://harbour.example/2026/ferry"},
        {"ferry?id=7", "http://harbour.example/ferry?id=7"},
        {"//mirror.example/ferry", "http://mirror.example/ferry"},
        {"javascript:alert(1)", nullptr},
        {"", nullptr},
    };
    std::vector<Item> items;
    for (const auto &k : cases)
        items.push_back({QStringLiteral("Story %1").arg(items.size()), QStringLiteral("d"),
                         QString::fromLatin1(k.link)});
    fill(feed, document(items));
    const qint32 unread = l().ForeColor(0);
    // The main window's place is recorded so that an unopenable link can be checked for moving
    // nothing.
    const double left = main->Left(), top = main->Top(), width = main->Width(),
                 height = main->Height();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].link);
        fakes.launcher.opened.clear();
        clickOn(i);
        const bool opens = cases[i].opened != nullptr;
        EXPECT_EQ(fakes.launcher.opened,
                  opens ? QStringList{QString::fromLatin1(cases[i].opened)} : QStringList());
        EXPECT_EQ(l().ForeColor(i), opens ? 0xC0C0C0 : unread);
        EXPECT_EQ(l().sOpenedHeadlines.contains(QStringLiteral("Story %1").arg(i)), opens);
        if (!opens) {
            EXPECT_EQ(QPointF(main->Left(), main->Top()), QPointF(left, top));
        }
        // The window is put back so that each case starts from the same place.
        main->Move(left, top, width, height);
    }
}

TEST_F(HeadlineInteraction, TheRightButtonOffersTheMenuOnlyForAFeedWithHeadlines)
{
    clickOn(0, Qt::RightButton);
    // A feed with headlines gets exactly one popup, the mnuRightClick menu.
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuRightClick");

    // The new feed is made without download, so its only line is the placeholder.
    const int waiting = addFeed(QStringLiteral("http://other.example/rss"), 9000, 7000);
    ASSERT_EQ(list(waiting).lineText(0), "Click to download headlines [F5]");
    const feeds::TwipsBox canvas = list(waiting).PicFeed();
    const QPointF p(canvas.left + list(waiting).line(0).left + 75, list(waiting).line(0).top + 45);
    controlinput::move(list(waiting), p.x(), p.y());
    controlinput::click(list(waiting), p.x(), p.y(), Qt::RightButton);
    // The count stays at one, so the placeholder got no menu.
    EXPECT_EQ(fakes.popupMenus.popups.size(), 1u);
    // A left click on the placeholder asks for the headlines; offline, the download fails at
    // once and says so.
    controlinput::click(list(waiting), p.x(), p.y());
    EXPECT_EQ(list(waiting).lineText(0), "Error opening RSS news feed");
}

TEST_F(HeadlineInteraction, AHeadlineBecomesANoteContainer)
{
    // whileShown runs while the popup is up, choosing the menu item the way a user would.
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { l().mnuCreateNote.Click(); };
    clickOn(3, Qt::RightButton);
    // The note becomes the last container, right after the feed.
    const int note = records.ContainerCount - 1;
    ASSERT_EQ(note, feed + 1);
    EXPECT_EQ(c().lblName[note].Caption(), "Headline 4");
    EXPECT_TRUE(c().txtNote[note].Visible());
    // The note holds the description without markup, a blank line and then "Link: " with the
    // address, joined by \r\n.
    EXPECT_EQ(c().txtNote[note].Text(),
              "Story 4 from the harbour\r\n\r\nLink: http://harbour.example/4");
    EXPECT_FALSE(c().records()[note].IsRSS);

    // With Detach the new note container opens in a window of its own.
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { l().mnuCreateNoteDetach.Click(); };
    clickOn(1, Qt::RightButton);
    // The detached note is likewise the next container.
    const int detached = records.ContainerCount - 1;
    ASSERT_EQ(detached, note + 1);
    EXPECT_NE(c().detachedWindow(detached), nullptr);
}

// The new note has the keys, so it lies wholly in view, wherever the pointer last crossed the
// workspace on its way to the headline: new items go there, but not out of sight.
TEST_F(HeadlineInteraction, ANoteFromAHeadlineLiesWhollyInsideTheWorkspace)
{
    const forms::PictureBox &surface = main->picBack;
    const struct {
        const char *what;
        double x, y;
    } passed[] = {
        {"near the bottom edge", 7000, surface.Height() - 600},
        {"near the right edge", surface.Width() - 500, 7000},
        {"in the bottom right corner", surface.Width() - 300, surface.Height() - 300},
        {"in the open", 7000, 7000},
    };
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { l().mnuCreateNote.Click(); };
    for (const auto &k : passed) {
        SCOPED_TRACE(k.what);
        // Moving over the surface records the last click position, which is read back on the next
        // line.
        controlinput::move(surface, k.x, k.y);
        const double x = state.LastClickX, y = state.LastClickY; // the pixel the pointer was on
        clickOn(2, Qt::RightButton);
        const forms::PictureBox &body = c().Group[records.ContainerCount - 1];
        ASSERT_TRUE(c().txtNote[records.ContainerCount - 1].Visible());
        EXPECT_GE(body.Left(), 0);
        EXPECT_GE(body.Top(), 0);
        EXPECT_LE(body.Left() + body.Width(), surface.Width());
        EXPECT_LE(body.Top() + body.Height(), surface.Height());
        // Only where the note fits at that spot must it lie exactly there; otherwise the bounds
        // checks above are enough.
        if (x + body.Width() <= surface.Width() && y + body.Height() <= surface.Height()) {
            EXPECT_EQ(body.Left(), x) << "moved though it fitted";
            EXPECT_EQ(body.Top(), y);
        }
    }
}

TEST_F(HeadlineInteraction, AnEmptyDescriptionMakesNoNote)
{
    // A description made only of blanks and a line break counts as empty.
    fill(feed, document({{"Bare", "  <br/>  ", "http://a.example/1"}}));
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { l().mnuCreateNoteDetach.Click(); };
    const int before = records.ContainerCount;
    clickOn(0, Qt::RightButton);
    EXPECT_EQ(records.ContainerCount, before);
    EXPECT_EQ(fakes.msgBox.lastText(), "The selected feed description is empty");
    // The feed, which is the last container before the click, also gets no detached window.
    EXPECT_EQ(c().detachedWindow(before - 1), nullptr);
}

TEST_F(HeadlineInteraction, TheMenusWebsiteItemOpensTheArticle)
{
    // The menu item opens the site even with RSSOpenDirectly unset.
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { l().mnuOpenInBrowser.Click(); };
    clickOn(2, Qt::RightButton);
    EXPECT_EQ(fakes.launcher.opened, QStringList({"http://harbour.example/3"}));
}

TEST_F(HeadlineInteraction, TheEmptyCanvasFocusesTheFeedAndItsRightPressHoldsOffExpanding)
{
    // Pointing at the empty canvas gives no hand pointer, focuses this feed and moves the refresh
    // label into its border.
    pointBelowTheLines();
    EXPECT_FALSE(l().canvasHandPointer());
    EXPECT_EQ(TestAccess::FocusedRSSGroup(f()), feed);
    EXPECT_EQ(f().lblRSSRefresh.Container(), &c().grpBorder[feed]);
    pointBelowTheLines();
    // The refresh label's visibility is checked after a second move over the canvas.
    EXPECT_TRUE(f().lblRSSRefresh.Visible());
    // The label sits 300 twips in, level with the container's shrink button.
    EXPECT_EQ(f().lblRSSRefresh.Left(), 300);
    EXPECT_EQ(f().lblRSSRefresh.Top(), c().shrinkButtons()[feed].Top());

    // A right press on the empty canvas suspends auto-expand and starts its timer, with no menu.
    controlinput::click(l(), 600, l().picBack().height - 100, Qt::RightButton);
    EXPECT_TRUE(ws.containers().autoExpandSuspended());
    EXPECT_TRUE(c().TimerSuspendAutoExpand.Enabled());
    EXPECT_TRUE(fakes.popupMenus.popups.empty());

    // The double click lands 7 pixels above the viewport's bottom, on empty canvas.
    controlinput::sendMouse(l().viewport(), QEvent::MouseButtonDblClick,
                            QPoint(40, l().viewport()->height() - 7), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(c().DblClickObnLabelDelay);
}

// --- the viewer

class Viewer : public HeadlineInteraction {
protected:
    // The pointer is dereferenced unchecked, so each test first asserts that a viewer is open.
    feeds::frmRSSView &v() { return *TestAccess::viewer(f()); }
    // The heading is the first line of the page's plain text.
    QString heading() { return v().Web.toPlainText().section('\n', 0, 0); }
    void click(forms::Control &button) { QTest::mouseClick(button.widget(), Qt::LeftButton); }
};

TEST_F(Viewer, AClickOpensTheHeadlineAndTheButtonsGoRoundTheFeed)
{
    // With default options, a plain click opens the viewer at this line.
    clickOn(1);
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    EXPECT_EQ(v().Caption(), "RSS Viewer");
    EXPECT_EQ(heading(), "2/5 Headline 2");
    EXPECT_TRUE(v().Web.toPlainText().contains("Story 2 from the harbour"));
    struct Step {
        forms::Control *button;
        int shown;
    };
    // CurIndex counts from 1. Next wraps from 5 to 1, and Back wraps from 1 to 5.
    const Step steps[] = {
        {&v().cmdNext, 3}, {&v().cmdNext, 4}, {&v().cmdNext, 5},
        {&v().cmdNext, 1}, {&v().cmdBack, 5}, {&v().cmdBack, 4},
    };
    for (const Step &s : steps) {
        click(*s.button);
        EXPECT_EQ(v().CurIndex, s.shown);
        EXPECT_EQ(heading(), QStringLiteral("%1/5 Headline %1").arg(s.shown));
        // Shown means read, in the list and after its next fill.
        EXPECT_EQ(l().ForeColor(s.shown - 1), 0xC0C0C0);
        EXPECT_TRUE(l().sOpenedHeadlines.contains(QStringLiteral("Headline %1").arg(s.shown)));
    }
    // Escape closes the viewer.
    QTest::keyClick(v().cmdNext.widget(), Qt::Key_Escape);
    EXPECT_EQ(TestAccess::viewer(f()), nullptr);
}

// A list shows 31 of a feed's headlines; the viewer shows them all and marks only lines there.
TEST_F(Viewer, HeadlinesBeyondTheListsLinesAreShownWithoutAMark)
{
    // Forty items give 31 list lines, but the viewer holds all 40.
    fill(feed, numbered(40));
    ASSERT_EQ(l().lineCount(), 31);
    clickOn(0);
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    // Back from the first headline wraps to the fortieth, which has no list line, so nothing is
    // marked.
    click(v().cmdBack);
    EXPECT_EQ(heading(), "40/40 Headline 40");
    EXPECT_EQ(l().lineCount(), 31);
    EXPECT_FALSE(l().sOpenedHeadlines.contains("Headline 40"));
}

TEST_F(Viewer, ThePageShowsTheTitleAsTextAndLoadsNothing)
{
    fill(feed, document({{"<b>Bold</b> & co", "<p>Body</p><img src='file:///etc/hostname'>",
                          "http://a.example/1"},
                         {"Quiet", "   ", "http://a.example/2"}}));
    clickOn(0);
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    // The heading strips the title's tags the same way the list does.
    EXPECT_EQ(heading(), "1/2 Bold & co") << "the title's text, as the list shows it";
    EXPECT_TRUE(v().Web.toPlainText().contains("Body"));
    // A local file named by the feed is not read.
    EXPECT_FALSE(v().Web.browser()
                     ->document()
                     ->resource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"))
                     .isValid());
    click(v().cmdNext);
    // A description made only of blanks shows "No Description".
    EXPECT_TRUE(v().Web.toPlainText().endsWith("No Description"));
}

TEST_F(Viewer, OnlyWebLinksOfThePageReachTheBrowser)
{
    clickOn(0);
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    fakes.launcher.opened.clear();
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "https://safe.example/a",
                             "data:text/html,x", "http://plain.example/b"})
        emit v().Web.browser()->anchorClicked(QUrl(link));
    EXPECT_EQ(fakes.launcher.opened,
              (QStringList{"https://safe.example/a", "http://plain.example/b"}));
}

TEST_F(Viewer, OpenClosesAnUnpinnedViewerAndLeavesAPinnedOne)
{
    clickOn(2);
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    // cmdOnTop pins the viewer and shows lblOnTop.
    click(v().cmdOnTop);
    EXPECT_TRUE(v().pinned());
    EXPECT_TRUE(v().lblOnTop.Visible());
    fakes.launcher.opened.clear();
    // Open on a pinned viewer opens the link and leaves the viewer open.
    click(v().cmdOpen);
    EXPECT_EQ(fakes.launcher.opened, QStringList{"http://harbour.example/3"});
    ASSERT_NE(TestAccess::viewer(f()), nullptr);

    // A click at the centre of lblOnTop unpins the viewer.
    QTest::mouseClick(v().lblOnTop.surface(), Qt::LeftButton, {},
                      v().lblOnTop.pixelRect().center());
    EXPECT_FALSE(v().pinned());
    v().Move(1500, 1200, 9000, 6000);
    click(v().cmdOpen);
    EXPECT_EQ(TestAccess::viewer(f()), nullptr);
    // Its place and pin are kept for the next opening.
    EXPECT_EQ(f().settings().RSSViewerOnTop, 0);
    EXPECT_EQ(f().settings().RSSViewerX, 1500);
    EXPECT_EQ(f().settings().RSSViewerW, 9000);
}

// The viewer's Open takes a relative link from the feed's address too.
TEST_F(Viewer, OpenTakesARelativeLinkFromTheFeedsAddress)
{
    fill(feed, document({{"Ferry", "d", "ferry/7"}, {"Quay", "d", "http://a.example/2"}}));
    clickOn(0);
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    fakes.launcher.opened.clear();
    click(v().cmdOpen);
    // "ferry/7" replaces the last segment "rss" of the feed's address.
    EXPECT_EQ(fakes.launcher.opened, QStringList{"http://harbour.example/ferry/7"});
}

// A place kept on a screen that is gone (the screen is 19200 twips wide): the viewer opens on
// the present screen at its kept size.
TEST_F(Viewer, APlaceKeptBeyondThePresentScreenOpensOnIt)
{
    f().setViewerPlace({25000, 1000, 8295, 6000});
    clickOn(0);
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    // The kept X of 25000 lies past the 19200-twip screen, so the left edge becomes 19200 - 8295 =
    // 10905; the top and size are kept.
    EXPECT_EQ(v().Left(), 19200 - 8295);
    EXPECT_EQ(v().Top(), 1000);
    EXPECT_EQ(v().Width(), 8295);
    EXPECT_EQ(v().Height(), 6000);
}

TEST_F(Viewer, TheMenuTakesTheFirstFeedWithMoreThanOneHeadline)
{
    // A feed with a single headline does not qualify for the menu.
    fill(feed, numbered(1));
    main->mnuRSSViewer.Click();
    EXPECT_EQ(TestAccess::viewer(f()), nullptr);
    EXPECT_TRUE(fakes.msgBox.lastText().startsWith("No RSS news feeds to display."));
    // The TimerHide timer is running after the message is shown.
    EXPECT_TRUE(main->TimerHide.Enabled());

    const int other = addFeed(QStringLiteral("http://other.example/rss"), 7000, 900);
    fill(other, numbered(3));
    main->mnuRSSViewer.Click();
    ASSERT_NE(TestAccess::viewer(f()), nullptr);
    // FeedIndex holds the feed's slot, not its container index.
    EXPECT_EQ(v().FeedIndex, slotOf(other));
    EXPECT_EQ(heading(), "1/3 Headline 1");
    // The feed list still holds both feeds, including the one it passed over.
    EXPECT_EQ(v().cboFeeds.ListCount(), 2);
}

} // namespace
