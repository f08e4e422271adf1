#include "support/WorkspaceX11Test.h"

#include "containers/Containers.h"
#include "support/WaitFor.h"
#include "support/X11Person.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

class NotesX11 : public WorkspaceX11Test {};

} // namespace

// Under openbox: a right click in a note shows one menu, the text box's own (cut, copy,
// paste); the container's menu, which a right press on the container's inner area shows, does
// not come up as well. So for the note of every container, not only the first one's.
TEST_F(NotesX11, ARightClickInANoteShowsOneMenu)
{
    app::frmMain &main = *this->main;
    containers::Containers &c = ws.containers();
    constexpr int kNotes = 4;
    for (int i = 0; i < kNotes; ++i) {
        state.LastClickX = 300 + i * 3300;
        state.LastClickY = 600;
        c.mnuNewNote_Click();
    }
    ASSERT_EQ(records.ContainerCount, kNotes);

    // The text box's menu is closed as soon as it shows; what it offered is kept.
    QStringList offered;
    int textMenus = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) return;
        ++textMenus;
        for (const QAction *a : menu->actions())
            offered << a->text();
        menu->close();
    });
    closer.start(50);

    for (int n = 0; n < kNotes; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(c.txtNote[n].Visible());
        offered.clear();
        textMenus = 0;
        ASSERT_TRUE(testing_support::clickAt(testing_support::screenAt(c.txtNote[n], 600, 300), 3));
        EXPECT_TRUE(waitFor([&] { return textMenus > 0; }, kLoadedMachineMs))
            << "no menu of the text box";
        QTest::qWait(300);
        EXPECT_EQ(textMenus, 1);
        EXPECT_TRUE(offered.join(' ').contains("Paste")) << offered.join(' ').toStdString();
        EXPECT_TRUE(fakes.popupMenus.popups.empty())
            << "the container menu came up too: " << fakes.popupMenus.popups[0].menu.toStdString();
        fakes.popupMenus.popups.clear();
    }

    // A right press on the inner area beside the note is the container's, as before.
    closer.stop();
    ASSERT_TRUE(testing_support::clickAt(testing_support::screenAt(c.grpBorder[3], 40, 2900), 3));
    EXPECT_TRUE(waitFor([&] { return !fakes.popupMenus.popups.empty(); }, kLoadedMachineMs));
    main.NoSave = true;
    main.Unload();
}
