#include "platform/system/DesktopServices.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

TEST(MsgBox, CarriesTheProgramTitleUnlessGivenOne)
{
    testing_support::Fakes fakes;
    sys::MsgBox("Workspace Saved");
    sys::MsgBox("Sure?", sys::vbYesNo | sys::vbQuestion, "Delete");
    ASSERT_EQ(fakes.msgBox.calls().size(), 2u);
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Quillfern");
    EXPECT_EQ(fakes.msgBox.calls()[1].title, "Delete");
    EXPECT_EQ(fakes.msgBox.calls()[1].style, sys::vbYesNo | sys::vbQuestion);
}

TEST(MsgBox, FakeAnswersInOrderThenTheFirstButton)
{
    testing_support::Fakes fakes;
    fakes.msgBox.answer(sys::vbNo);
    EXPECT_EQ(sys::MsgBox("a", sys::vbYesNo), sys::vbNo);
    EXPECT_EQ(sys::MsgBox("b", sys::vbYesNo), sys::vbYes);
    EXPECT_EQ(sys::MsgBox("c", sys::vbRetryCancel), sys::vbRetry);
    EXPECT_EQ(sys::MsgBox("d"), sys::vbOK);
    EXPECT_EQ(fakes.msgBox.lastText(), "d");
}

TEST(ScopedServices, RestoresTheServicesBefore)
{
    sys::MessageBox *before = sys::services().msgBox;
    {
        testing_support::Fakes fakes;
        EXPECT_EQ(sys::services().msgBox, &fakes.msgBox);
    }
    EXPECT_EQ(sys::services().msgBox, before);
}

TEST(FileFilter, TurnsPipePairsIntoQtFilters)
{
    EXPECT_EQ(sys::qtFileFilter("Pictures|*.gif;*.jpg|All files|*.*"),
              "Pictures (*.gif *.jpg);;All files (*.*)");
    EXPECT_EQ(sys::qtFileFilter(""), "");
}

} // namespace
