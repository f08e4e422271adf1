#include "containers/Containers.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/frmConColors.h"
#include "platform/forms/Events.h"
#include "shortcuts/Shortcuts.h"
#include "support/ControlInput.h"
#include "support/WhenShown.h"

#include <functional>

using containers::frmConColors;

namespace {

constexpr qint32 Navy = 0x800000, White = 0xFFFFFF, Red = 0x0000FF, Yellow = 0x00FFFF,
                 Green = 0x00FF00;

class ContainerColors : public ContainerTest {
protected:
    ContainerColors()
    {
        for (int i = 0; i < 3; ++i) {
            const int k = add(600 + 4000 * i, 200);
            c().setColors(k, Navy, White);
            c().SetColors(k, Navy);
        }
        state.ContainerFor = Green;
        state.ContainerLabel = Red;
    }
    // Opens the dialog from container k's menu; step acts on it once it is up. Returns once
    // it closed.
    void open(int k, const std::function<void(frmConColors &)> &step)
    {
        const testing_support::WhenShown<frmConColors> shown(step);
        state.CurrentContainer = k;
        c().mnuContainerColors_Click();
    }
    // Back and text colour of container k as its controls show them.
    std::pair<qint32, qint32> colorsOf(int k)
    {
        EXPECT_EQ(c().lblName[k].ForeColor(), c().grpBorder[k].ForeColor()) << k;
        EXPECT_EQ(c().foldButtons()[k].BackColor(), c().grpBorder[k].BackColor()) << k;
        return {c().grpBorder[k].BackColor(), c().grpBorder[k].ForeColor()};
    }
};

// The dialog opens on the container's colours; Switch then OK exchanges them.
TEST_F(ContainerColors, TheDialogShowsTheColoursAndSwitchExchangesThem)
{
    c().setColors(1, Yellow, c().records()[1].ForeColor);
    c().SetColors(1, Yellow);
    const int saves = tempSaves;
    open(1, [](frmConColors &f) {
        EXPECT_EQ(f.picBack.BackColor(), Yellow);
        EXPECT_EQ(f.picFore.BackColor(), White);
        f.CmdSwitch_Click();
        f.OKButton_Click();
    });
    EXPECT_EQ(colorsOf(1), std::make_pair(White, Yellow));
    EXPECT_EQ(colorsOf(0), std::make_pair(Navy, White));
    EXPECT_TRUE(fakes.msgBox.calls().empty()); // nothing selected: no question
    EXPECT_EQ(tempSaves, saves + 1);
}

// With several containers selected the dialog asks; Yes recolours every selected one, the
// container of the menu included, No only that one.
TEST_F(ContainerColors, SeveralSelectedContainersAreRecolouredOnYes)
{
    const struct {
        int answer;
        std::vector<int> recoloured;
    } cases[] = {{sys::vbYes, {0, 1, 2}}, {sys::vbNo, {2}}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.answer);
        for (int i = 0; i < 3; ++i) {
            c().setColors(i, Navy, White);
            c().SetColors(i, Navy);
        }
        c().UnselectAllGroups();
        c().SelectGroup(0);
        c().SelectGroup(1);
        fakes.msgBox.clear();
        fakes.msgBox.answer(k.answer);
        open(2, [](frmConColors &f) {
            f.picBack.setBackColor(Yellow);
            f.picFore.setBackColor(Red);
            f.OKButton_Click();
        });
        ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
        EXPECT_EQ(fakes.msgBox.calls()[0].text, "Apply colors to all selected containers?");
        EXPECT_EQ(fakes.msgBox.calls()[0].style, 36);
        for (int i = 0; i < 3; ++i) {
            const bool changed = std::count(k.recoloured.begin(), k.recoloured.end(), i) > 0;
            EXPECT_EQ(colorsOf(i),
                      changed ? std::make_pair(Yellow, Red) : std::make_pair(Navy, White))
                << i;
            if (changed) {
                EXPECT_EQ(c().Group[i].BackColor(), containers::Lighten(Yellow)) << i;
            }
        }
        EXPECT_EQ(c().lblName[2].FontBold(), k.answer == sys::vbYes);
    }
}

// Reset asks; Yes gives the defaults and closes, No leaves everything and the dialog open.
TEST_F(ContainerColors, ResetTakesTheDefaultsOnlyOnYes)
{
    fakes.msgBox.answer(sys::vbNo);
    bool stillOpen = false;
    open(0, [&](frmConColors &f) {
        f.Command1_Click();
        stillOpen = f.Loaded();
        EXPECT_EQ(f.picBack.BackColor(), Navy);
        f.CancelButton_Click();
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(fakes.msgBox.lastText(), "Reset Container's colors to defualt values?");
    EXPECT_EQ(fakes.msgBox.calls().back().style, 4148);
    EXPECT_EQ(colorsOf(0), std::make_pair(Navy, White));

    fakes.msgBox.answer(sys::vbYes);
    open(0, [&](frmConColors &f) {
        f.Command1_Click();
        stillOpen = f.Loaded();
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(colorsOf(0), std::make_pair(Green, Red));
}

// Cancel, Esc and a cancelled colour choice change nothing, and nothing is written.
TEST_F(ContainerColors, CancellingChangesNothing)
{
    const std::function<void(frmConColors &)> ways[] = {
        [](frmConColors &f) {
            f.picBack.setBackColor(Yellow);
            f.CancelButton_Click();
        },
        [](frmConColors &f) {
            f.picFore.setBackColor(Yellow);
            int key = forms::vk::Escape;
            f.Form_KeyDown(key, 0);
        },
    };
    ASSERT_TRUE(main->SaveDesktop(true, false)); // what the set-up made is written
    for (const auto &way : ways) {
        const int saves = tempSaves;
        open(0, way);
        EXPECT_EQ(colorsOf(0), std::make_pair(Navy, White));
        EXPECT_EQ(tempSaves, saves) << "nothing changed, nothing written";
    }
    fakes.dialogs.color.reset();
    open(0, [](frmConColors &f) {
        f.picBack_Click();
        EXPECT_EQ(f.picBack.BackColor(), Navy);
        f.OKButton_Click();
    });
    EXPECT_EQ(colorsOf(0), std::make_pair(Navy, White));
    const int saves = tempSaves;
    fakes.dialogs.color = Yellow;
    open(0, [](frmConColors &f) {
        f.picFore_Click();
        f.OKButton_Click();
    });
    EXPECT_EQ(colorsOf(0), std::make_pair(Navy, Yellow));
    EXPECT_EQ(tempSaves, saves + 1) << "a real change is written";
}

// A click on a swatch opens the colour dialog at that swatch's colour.
TEST_F(ContainerColors, TheColourDialogStartsAtTheSwatchClicked)
{
    c().setColors(0, c().records()[0].BackColor, Yellow);
    fakes.dialogs.color.reset();
    open(0, [](frmConColors &f) {
        controlinput::click(f.picBack, 100, 100);
        controlinput::click(f.picFore, 100, 100);
        f.CancelButton_Click();
    });
    EXPECT_EQ(fakes.dialogs.initialColors, QList<std::int32_t>({Navy, Yellow}));
}

// Shortcuts that follow the container take the new text colour; one with its own keeps it.
TEST_F(ContainerColors, ShortcutsWithTheirOwnColourKeepIt)
{
    shortcuts::Shortcuts &s = ws.shortcuts();
    QString a = "/etc/hosts", b = "/etc/passwd", d = "/etc/hosts";
    s.AddLink(a, c().grpBorder[0]);
    s.AddLink(b, c().grpBorder[0]);
    s.AddLink(d, c().grpBorder[1]);
    ws.records().links.edit(1)->Color = Green;
    s.Link[1].setForeColor(Green);
    open(0, [](frmConColors &f) {
        f.picFore.setBackColor(Yellow);
        f.OKButton_Click();
    });
    EXPECT_EQ(s.Link[0].ForeColor(), Yellow);
    EXPECT_EQ(s.Link[1].ForeColor(), Green);
    EXPECT_EQ(s.Link[2].ForeColor(), White);
}

// A selected shortcut keeps its reversed drawing; unselecting it draws it in the new colour.
TEST_F(ContainerColors, ASelectedShortcutKeepsItsReversedDrawing)
{
    shortcuts::Shortcuts &s = ws.shortcuts();
    QString a = "/etc/hosts";
    s.AddLink(a, c().grpBorder[0]);
    s.selectLink(0, true);
    const qint32 reversed = s.Link[0].ForeColor();
    open(0, [](frmConColors &f) {
        f.picFore.setBackColor(Yellow);
        f.OKButton_Click();
    });
    EXPECT_EQ(s.Link[0].ForeColor(), reversed);
    s.selectLink(0, false);
    EXPECT_EQ(s.Link[0].ForeColor(), Yellow);
}

} // namespace
