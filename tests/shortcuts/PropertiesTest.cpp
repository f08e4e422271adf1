/*
 * Tests the shortcut properties dialog, frmEditLink. It covers what the dialog shows for one
 * shortcut, a command, several shortcuts or tags only, and that its labels and frame titles fit.
 * It also covers where the colour dialog starts, what OK, Cancel, Esc and Reset apply, and the
 * menu commands that reset shortcuts or open the dialog. The fixture builds three shortcuts in one
 * container and copies their records into before, so each test can tell changed fields from kept
 * ones. Every step given to edit closes the dialog itself, through OK, Cancel, Esc or Reset.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Events.h"
#include "shortcuts/frmEditLink.h"
#include "support/ControlInput.h"
#include "support/WhenShown.h"
#include "ui/TopmostRegistry.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <functional>

using shortcuts::frmEditLink;
using shortcuts::LinkInfo;

namespace {

constexpr qint32 Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00;

} // namespace

// Three shortcuts in a container with white text: a file (0), a red command (1), another file
// (2).
class Properties : public ShortcutTest {
protected:
    Properties()
    {
        // The container's text is white, which a shortcut following its container's colour shows.
        // before is copied after all the edits, so it holds the command's parameter, its red and
        // slot 2's tags.
        k = add(2000, 1000);
        c().setColors(k, c().records()[k].BackColor, 0xFFFFFF);
        addFile("/etc/hosts", &c().grpBorder[k], 300, 300);
        addFile("/bin", &c().grpBorder[k], 300, 700);
        ws.records().links.edit(1)->Command = 1;
        ws.records().links.edit(1)->LinkParam = "echo hi";
        ws.records().links.edit(1)->Color = Red;
        s().setLinkCaption(1, "Greeting");
        addFile("/etc/passwd", &c().grpBorder[k], 300, 1100);
        ws.records().links.edit(2)->Tags = "old";
        for (int i = 0; i < 3; ++i)
            before[i] = rec(i);
    }
    void select(std::initializer_list<int> indexes)
    {
        // Adds to the selection without clearing what earlier steps selected.
        for (int i : indexes)
            s().SetSelection(s().Link[i], true);
    }
    // Opens the dialog on CurrentLink, lets step act on it, and returns once it closed.
    void edit(bool tagsOnly, const std::function<void(frmEditLink &)> &step)
    {
        // Registered before the dialog opens, so step runs while the dialog is shown.
        const testing_support::WhenShown<frmEditLink> shown(step);
        TestAccess::EditShortcutProperties(s(), tagsOnly);
    }

    int k = 0;
    LinkInfo before[3];
};

TEST_F(Properties, OneSelectedShortcutShowsEveryField)
{
    ws.records().links.edit(0)->Size = 10.5f;
    s().Link[0].setFontBold(true);
    ws.records().links.edit(0)->Confirm = true;
    ws.records().links.edit(0)->Tags = "Work, Mail";
    ws.records().links.edit(0)->Icon = "/icons/x.png";
    // CurrentLink picks the shortcut the dialog edits, here hosts.
    state.CurrentLink = 0;
    bool checked = false;
    edit(false, [&](frmEditLink &f) {
        checked = true;
        EXPECT_EQ(f.Caption(), "Shortcut Properties");
        EXPECT_TRUE(ui::isRegisteredOnTop(&f));
        EXPECT_EQ(f.txtLabel.Text(), "hosts");
        EXPECT_EQ(f.txtPath.Text(), "/etc/hosts");
        EXPECT_EQ(f.txtIcon.Text(), "/icons/x.png");
        EXPECT_EQ(f.txtTags.Text(), "Work, Mail");
        EXPECT_EQ(f.txtSize.Text(), "10.5");
        EXPECT_EQ(f.ChkBold.Value(), forms::vbChecked);
        EXPECT_EQ(f.chkConfirm.Value(), forms::vbChecked);
        EXPECT_EQ(f.ChkCommand.Value(), forms::vbUnchecked);
        EXPECT_EQ(f.Label3.Caption(), "Parameters:");
        EXPECT_TRUE(f.txtPath.Enabled());
        // The whole label is selected: the five letters of hosts.
        EXPECT_EQ(f.txtLabel.SelLength(), 5);
        EXPECT_FALSE(f.FocusOnTags);
        // The shortcut's own colour, not the selection's that its label shows meanwhile.
        EXPECT_EQ(f.PicLinkColor.BackColor(), 0xFFFFFF);
        EXPECT_TRUE(s().GetSelection(s().Link[0])) << "the edited shortcut is selected";
        f.cmdEditCancel_Click();
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(tempSaves, 1) << "every opening ends with the recovery save";
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(Properties, ACommandShortcutShowsItsCaptionAndCommandLineAndOkKeepsIt)
{
    state.CurrentLink = 1;
    edit(false, [&](frmEditLink &f) {
        EXPECT_EQ(f.txtLabel.Text(), "Greeting");
        EXPECT_EQ(f.txtPath.Text(), "");
        EXPECT_FALSE(f.txtPath.Enabled());
        EXPECT_FALSE(f.CmdBrowse.Enabled());
        EXPECT_TRUE(f.txtIcon.Enabled());
        EXPECT_EQ(f.Label3.Caption(), "Command:");
        EXPECT_TRUE(f.Label3.FontBold());
        EXPECT_EQ(f.txtParam.Text(), "echo hi");
        EXPECT_EQ(f.PicLinkColor.BackColor(), Red);
        f.cmdEditOK_Click();
    });
    EXPECT_EQ(s().Link[1].Caption(), "Greeting");
    // OK with nothing changed keeps the record as it was. Only FontSize is copied from the result,
    // so it is left out of the comparison.
    LinkInfo expected = before[1];
    expected.FontSize = rec(1).FontSize;
    EXPECT_EQ(rec(1), expected);
}

TEST_F(Properties, SeveralOrTagsOnlyLockThePerShortcutFields)
{
    const struct {
        const char *what;
        bool tagsOnly;
        std::initializer_list<int> selected;
        const char *placeholder;
        bool confirmOpen;
    } table[] = {
        {"several", false, {0, 2}, "[Multiple Shortcuts]", true},
        {"tags only, one selected", true, {}, "[Tags]", false},
    };
    for (const auto &t : table) {
        // The tags-only row selects nothing, so only CurrentLink, slot 2, is edited. In both rows
        // the tags box shows slot 2's tags.
        select(t.selected);
        state.CurrentLink = 2;
        edit(t.tagsOnly, [&](frmEditLink &f) {
            for (forms::TextBox *box : {&f.txtLabel, &f.txtPath, &f.txtIcon, &f.txtParam}) {
                EXPECT_EQ(box->Text(), t.placeholder) << t.what;
                EXPECT_FALSE(box->Enabled()) << t.what;
            }
            EXPECT_FALSE(f.ChkCommand.Enabled()) << t.what;
            EXPECT_FALSE(f.CmdBrowse.Enabled()) << t.what;
            EXPECT_FALSE(f.cmdChooseFileIcon.Enabled()) << t.what;
            EXPECT_EQ(f.chkConfirm.Enabled(), t.confirmOpen) << t.what;
            EXPECT_EQ(f.txtTags.Text(), "old") << "the right-clicked shortcut's tags";
            EXPECT_EQ(f.FocusOnTags, t.tagsOnly) << t.what;
            f.cmdEditCancel_Click();
        });
        s().UnselectAllLinks(true);
    }
}

// Every caption of the dialog shows whole, in every mode.
TEST_F(Properties, EveryLabelShowsItsWholeCaption)
{
    for (const bool tagsOnly : {false, true}) {
        SCOPED_TRACE(tagsOnly ? "tags only" : "one shortcut");
        state.CurrentLink = 0;
        bool checked = false;
        edit(tagsOnly, [&](frmEditLink &f) {
            checked = true;
            for (const forms::Label *label : {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label7,
                                              &f.Label5, &f.Label6, &f.Label11}) {
                // A caption fits when its width in the label's own font is no more than the
                // label's pixel width.
                EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->Caption()),
                          label->pixelRect().width())
                    << label->Caption().toStdString();
            }
            f.cmdEditCancel_Click();
        });
        EXPECT_TRUE(checked);
        s().UnselectAllLinks(true);
    }
}

// Each frame shows its title along its top, the whole of it: ink as wide as the title's text.
TEST_F(Properties, EachFrameShowsItsTitle)
{
    state.CurrentLink = 0;
    bool checked = false;
    edit(false, [&](frmEditLink &f) {
        checked = true;
        const std::pair<forms::PictureBox *, const char *> frames[] = {
            {&f.Frame2, "Shortcut Properties"}, {&f.Frame1, "Shortcut Style"}};
        for (const auto &[frame, title] : frames) {
            SCOPED_TRACE(title);
            const QRect at = frame->pixelRect();
            ASSERT_FALSE(at.isEmpty());
            const QImage shown = f.widget()->grab(at).toImage();
            const QRgb back = forms::toQColor(frame->BackColor()).rgb();
            // The columns of the title strip that hold ink, inside the frame's border.
            int first = shown.width(), last = -1;
            // Scans rows 3 to 21, skipping three columns on each side, for pixels that differ from
            // the frame's back colour. The span of those columns is the title's ink, which must be
            // at least 80% of the text's advance and less than the advance plus 20. For a 100
            // pixel title, that means between 80 and 119.
            for (int y = 3; y < std::min(shown.height(), 22); ++y)
                for (int x = 3; x < shown.width() - 3; ++x)
                    if (shown.pixel(x, y) != back) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            const int wanted =
                QFontMetrics(frame->font()).horizontalAdvance(QString::fromLatin1(title));
            EXPECT_GE(last - first + 1, wanted * 8 / 10) << "ink from " << first << " to " << last;
            EXPECT_LT(last - first + 1, wanted + 20) << "ink from " << first << " to " << last;
        }
        f.cmdEditCancel_Click();
    });
    EXPECT_TRUE(checked);
}

// The colour well opens the colour dialog at the colour it shows.
TEST_F(Properties, TheColourDialogStartsAtTheShortcutsColour)
{
    state.CurrentLink = 1;
    // The recorded initial colours start empty, so the single entry is the one the well passed:
    // red, shortcut 1's colour.
    fakes.dialogs.color.reset();
    edit(false, [&](frmEditLink &f) {
        controlinput::click(f.PicLinkColor, 100, 100);
        f.cmdEditCancel_Click();
    });
    EXPECT_EQ(fakes.dialogs.initialColors, QList<std::int32_t>{Red});
}

// What OK applies, by mode: the per-shortcut fields of the one selected shortcut, the tags of
// every selected one, and the style of every selected one unless only tags are edited.
TEST_F(Properties, OkAppliesByMode)
{
    const struct {
        const char *mode;
        std::initializer_list<int> selected;
        bool tagsOnly;
        bool fields;
        bool style;
    } table[] = {
        {"one", {0}, false, true, true},
        {"several", {0, 1, 2}, false, false, true},
        {"tags only", {0, 1}, true, false, false},
    };
    const QString captions[] = {"hosts", "Greeting", "passwd"};
    for (const auto &t : table) {
        SCOPED_TRACE(t.mode);
        // Every row starts from the fixture's records and captions, size 10 and a plain font, so
        // no row sees an earlier row's edits.
        for (int i = 0; i < 3; ++i) {
            ws.records().links.set(i, before[i]);
            s().setLinkCaption(i, captions[i]);
            ws.records().links.edit(i)->Size = 10;
            s().Link[i].setFontBold(false);
        }
        select(t.selected);
        state.CurrentLink = 0;
        edit(t.tagsOnly, [](frmEditLink &f) {
            for (forms::TextBox *box : {&f.txtLabel, &f.txtPath, &f.txtIcon, &f.txtParam})
                if (box->Enabled()) box->setText(box == &f.txtIcon ? " /icons/y.png " : "new");
            f.txtTags.setText(" t1, t2 ");
            f.PicLinkColor.setBackColor(Blue);
            f.ChkBold.setValue(forms::vbChecked);
            f.txtSize.setText("14");
            f.chkConfirm.setValue(forms::vbChecked);
            f.cmdEditOK_Click();
        });
        EXPECT_EQ(forms::findLoadedForm("frmEditLink"), nullptr);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const bool selected =
                std::find(t.selected.begin(), t.selected.end(), i) != t.selected.end();
            // Per-shortcut fields change only on slot 0, and only in mode one. Style changes on
            // every selected slot unless only tags are edited, and tags change on every selected
            // slot.
            const bool fields = t.fields && i == 0, style = t.style && selected;
            EXPECT_EQ(s().Link[i].Caption(), fields ? "new" : captions[i]);
            EXPECT_EQ(rec(i).LinkPath, fields ? "new" : before[i].LinkPath);
            EXPECT_EQ(rec(i).Icon, fields ? "/icons/y.png" : before[i].Icon);
            EXPECT_EQ(rec(i).LinkParam, fields ? "new" : before[i].LinkParam);
            EXPECT_EQ(rec(i).Tags, selected ? "t1, t2" : before[i].Tags);
            EXPECT_EQ(rec(i).Color, style ? Blue : before[i].Color);
            EXPECT_EQ(rec(i).Bold, style);
            EXPECT_EQ(s().Link[i].FontBold(), style);
            EXPECT_EQ(s().Link[i].FontSize(), style ? 14 : 10);
            EXPECT_EQ(rec(i).Confirm, style);
            EXPECT_EQ(rec(i).Command, before[i].Command) << "several keep their kind";
        }
        s().UnselectAllLinks(true);
    }
}

TEST_F(Properties, SizesThatAreNoNumberOrCannotBeDrawnChangeNothing)
{
    // Text that is no number, empty, blank, zero, negative or too large leaves the size at 10. A
    // comma is taken as the decimal point and outer spaces are ignored, so " 10,5 " gives 10.5.
    const std::pair<const char *, double> sizes[] = {
        {"abc", 10}, {"", 10},   {"  ", 10},       {"0", 10},      {"-3", 10},
        {"1e9", 10}, {"12", 12}, {" 10,5 ", 10.5}, {"8.25", 8.25},
    };
    state.CurrentLink = 2;
    for (const auto &[typed, size] : sizes) {
        // The size is set back to 10 before each try, so a refused size shows as 10.
        ws.records().links.edit(2)->Size = 10;
        edit(false, [&](frmEditLink &f) {
            f.txtSize.setText(typed);
            f.cmdEditOK_Click();
        });
        EXPECT_EQ(s().Link[2].FontSize(), size) << typed;
    }
}

// The right-clicked shortcut's colour goes to all; one that followed its container's colour
// no longer does when that colour was not the chosen one.
TEST_F(Properties, SeveralTakeTheRightClickedShortcutsColourUntouched)
{
    // Slot 0 follows its container, slot 1 is red and slot 2 green. OK on all three with slot 1
    // right-clicked makes every one red, even slot 0, whose container text is white.
    ws.records().links.edit(2)->Color = Green;
    select({0, 1, 2});
    state.CurrentLink = 1; // red
    edit(false, [](frmEditLink &f) { f.cmdEditOK_Click(); });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rec(i).Color, Red) << i;

    s().UnselectAllLinks(true);
    // Selected labels show the selection's colour, so their own colour is checked only after
    // unselecting.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s().Link[i].ForeColor(), Red) << "shown once unselected: " << i;
}

TEST_F(Properties, FileShortcutMadeACommandWithoutACommandLineKeepsTheDialogOpen)
{
    state.CurrentLink = 0;
    bool stayedOpen = false;
    QString labelWhenChecked;
    edit(false, [&](frmEditLink &f) {
        // Checking Command disables the path and sets the label to Command. OK with no command
        // line shows one message and keeps the dialog open, tags included. The second OK, with ls,
        // closes it, keeping kind 2 and the old path.
        f.txtTags.setText("kept while the command is typed");
        f.ChkCommand.setValue(forms::vbChecked);
        labelWhenChecked = f.txtLabel.Text();
        EXPECT_FALSE(f.txtPath.Enabled());
        f.cmdEditOK_Click();
        stayedOpen = f.Loaded() && f.Visible();
        EXPECT_EQ(f.txtTags.Text(), "kept while the command is typed");
        f.txtParam.setText("ls");
        f.cmdEditOK_Click();
    });
    EXPECT_EQ(labelWhenChecked, "Command");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Shortcut Properties");
    EXPECT_EQ(rec(0).Command, 1);
    EXPECT_EQ(rec(0).LinkType, 2);
    EXPECT_EQ(rec(0).LinkParam, "ls");
    EXPECT_EQ(rec(0).LinkPath, "/etc/hosts") << "a command keeps its old target";
    EXPECT_EQ(rec(0).Tags, "kept while the command is typed");
    EXPECT_EQ(s().Link[0].Caption(), "Command");
}

TEST_F(Properties, CancelEscAndResetAnsweredNoChangeNothing)
{
    state.CurrentLink = 0;
    bool openAfterNo = false;
    edit(false, [&](frmEditLink &f) {
        f.txtTags.setText("never");
        // Reset answered No leaves the dialog loaded. Esc then closes it without applying the
        // typed tags, and the single recovery save is the one every opening makes.
        fakes.msgBox.answer(sys::vbNo);
        f.cmdReset_Click();
        openAfterNo = f.Loaded();
        int esc = forms::vk::Escape;
        f.Form_KeyDown(esc, 0);
    });
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(fakes.msgBox.lastText(), "Reset style to defualt values?");
    EXPECT_EQ(rec(0).Tags, "");
    EXPECT_EQ(tempSaves, 1);
}

TEST_F(Properties, ResetGivesTheSelectedTheDefaultStyleAndCloses)
{
    // LinkFontSize is the size Reset gives. Both shortcuts start at 16, bold and green, so every
    // reset field shows a change.
    state.LinkFontSize = 9;
    for (int i : {0, 1}) {
        ws.records().links.edit(i)->Size = 16;
        s().Link[i].setFontBold(true);
        ws.records().links.edit(i)->Bold = true;
        ws.records().links.edit(i)->Color = Green;
    }
    select({0, 1});
    state.CurrentLink = 0;
    edit(false, [](frmEditLink &f) { f.cmdReset_Click(); }); // answered Yes
    EXPECT_EQ(forms::findLoadedForm("frmEditLink"), nullptr);
    for (int i : {0, 1}) {
        // Colour -1 follows the container, whose white text shows once the shortcuts are
        // unselected.
        EXPECT_EQ(rec(i).Color, -1) << i;
        EXPECT_FALSE(rec(i).Bold) << i;
        EXPECT_FALSE(s().Link[i].FontBold()) << i;
        EXPECT_EQ(s().Link[i].FontSize(), 9) << i;
    }
    s().UnselectAllLinks(true);
    EXPECT_EQ(s().Link[0].ForeColor(), 0xFFFFFF) << "the container's text colour once unselected";
}

TEST_F(Properties, TheMenusResetAsksAndReselectsTheTopmost)
{
    // Slot 0, the right-clicked one, is not selected; only slot 2 is. No changes nothing. Yes
    // resets both, so the menu adds the right-clicked shortcut to the selection and selects it
    // again last, at position 1.
    s().Link[0].setFontBold(true);
    s().Link[2].setFontBold(true);
    select({2});
    state.CurrentLink = 0;
    fakes.msgBox.answer(sys::vbNo);
    main->mnuLinkReset.Click();
    EXPECT_TRUE(s().Link[0].FontBold()) << "No resets nothing";
    EXPECT_EQ(fakes.msgBox.lastText(), "Reset selected shortcuts style to defualt values?");
    fakes.msgBox.answer(sys::vbYes);
    main->mnuLinkReset.Click();
    EXPECT_FALSE(s().Link[0].FontBold()) << "the right-clicked shortcut joins the selection";
    EXPECT_FALSE(s().Link[2].FontBold());
    EXPECT_EQ(s().SelectedLinks.Item(1), 0) << "the topmost is selected again last";
    EXPECT_EQ(tempSaves, 1) << "only the stacking below the topmost saves";
}

TEST_F(Properties, TheEditCommandOpensTheDialogForAShortcutOnly)
{
    int opened = 0;
    // Counts openings. With the menu raised for a container the edit command opens nothing; for a
    // shortcut it opens the dialog once.
    const testing_support::WhenShown<frmEditLink> shown([&](frmEditLink &f) {
        ++opened;
        f.cmdEditCancel_Click();
    });
    state.CurrentLink = 0;
    TestAccess::gesture(ws).MenuForContainer = true;
    main->mnuLinkEdit.Click();
    TestAccess::gesture(ws).MenuForContainer = false;
    main->mnuLinkEdit.Click();
    EXPECT_EQ(opened, 1);
}
