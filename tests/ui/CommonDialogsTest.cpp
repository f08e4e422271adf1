/*
 * Checks the common dialog wrappers against fake dialog services: the open-file dialog, the colour
 * chooser and the folder browser. Each test builds testing_support::Fakes. The open-file test also
 * installs its own recording dialogs through sys::ScopedServices for the rest of its scope.
 */
#include "ui/CommonDialogs.h"

#include "platform/forms/Form.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

// Keeps what the open-file dialog was given.
class RecordingDialogs : public testing_support::FakeDialogs {
public:
    // Records the filter and the starting folder, then leaves the answer to the fake, so a test
    // controls the answer through the file field.
    QString openFile(const QString &title, const QString &filter, const QString &folder) override
    {
        filters << filter;
        folders << folder;
        return FakeDialogs::openFile(title, filter, folder);
    }
    QStringList filters, folders;
};

TEST(CommonDialogs, OpenFileGetsPairsAndReturnsTheBarePath)
{
    testing_support::Fakes fakes;
    RecordingDialogs dialogs;
    sys::Services replacement;
    replacement.dialogs = &dialogs;
    sys::ScopedServices installed(replacement);
    forms::Form owner("frmMain");

    dialogs.file = "/home/ann/Desktop/editor.desktop";
    // The filter comes in NUL-separated name and pattern pairs. It must reach the service as
    // pipe-separated pairs, with *.* turned into *.
    const QString filter = QString("All Files (*.*)") + QChar(0) + "*.*";
    EXPECT_EQ(CommonDialog::ShowOpenFileDialog(&owner, "Add File Shortcut", filter, "/opt"),
              "/home/ann/Desktop/editor.desktop");
    EXPECT_EQ(dialogs.asked, QStringList{"open:Add File Shortcut"});
    EXPECT_EQ(dialogs.filters, QStringList{"All Files (*.*)|*"});
    EXPECT_EQ(dialogs.folders, QStringList{"/opt"});

    // With no file set, the fake answers as a cancelled dialog and the wrapper gives empty text.
    dialogs.file.clear();
    EXPECT_EQ(CommonDialog::ShowOpenFileDialog(&owner, "Open", filter), "");
}

TEST(CommonDialogs, ColourChoiceNamesTheOwnerOnlyWhenChosen)
{
    testing_support::Fakes fakes;
    forms::Form owner("frmEditLink");

    const MainModule::ColorChoice cancelled = MainModule::ShowColor(&owner, 0x112233);
    EXPECT_FALSE(cancelled.chosen);
    // A cancelled choice carries no owner and a colour of 0, not the starting colour.
    EXPECT_EQ(cancelled.owner, nullptr);
    EXPECT_EQ(cancelled.color, 0);

    fakes.dialogs.color = 0x3366CC;
    const MainModule::ColorChoice chosen = MainModule::ShowColor(&owner, 0x112233);
    EXPECT_TRUE(chosen.chosen);
    EXPECT_EQ(chosen.owner, &owner);
    EXPECT_EQ(chosen.color, 0x3366CC);
    // Each of the two calls opened the dialog at the colour being changed, so 0x112233 is recorded
    // twice.
    EXPECT_EQ(fakes.dialogs.initialColors, QList<std::int32_t>({0x112233, 0x112233}))
        << "the dialog starts at the colour being changed";
}

TEST(CommonDialogs, FolderBrowserAnswerOrEmptyWhenCancelled)
{
    testing_support::Fakes fakes;
    // The fake's folder starts empty, which stands for a cancelled browser.
    EXPECT_EQ(BrowseForFolder("Add Folder Shortcut:"), "");
    fakes.dialogs.folder = "/home/ann/Projects";
    EXPECT_EQ(BrowseForFolder("Set Container's Folder Link:"), "/home/ann/Projects");
    EXPECT_EQ(fakes.dialogs.asked,
              (QStringList{"folder:Add Folder Shortcut:", "folder:Set Container's Folder Link:"}));
}

} // namespace
