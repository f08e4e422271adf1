#include "app/frmMain.h"
#include "containers/Containers.h"
#include "storage/DataFolder.h"

namespace app {

// The workspace's containers, with the menu commands, toolbar buttons, timers and hooks of the
// workspace window that lead to them.
std::shared_ptr<containers::Containers> makeContainers(frmMain &main)
{
    auto owned = std::make_shared<containers::Containers>(main);
    containers::Containers *c = owned.get();

    const std::pair<const char *, void (containers::Containers::*)()> commands[] = {
        {"mnuNew", &containers::Containers::mnuNew_Click},
        {"mnuFoldAll", &containers::Containers::mnuFoldAll_Click},
        {"mnuAutoFold", &containers::Containers::mnuAutoFold_Click},
        {"mnuShrinkAll", &containers::Containers::mnuShrinkAll_Click},
        {"mnuAutoExpand", &containers::Containers::mnuAutoExpand_Click},
        {"mnuAutoShrink", &containers::Containers::mnuAutoShrink_Click},
    };
    for (const auto &[name, handler] : commands)
        main.menu(QString::fromLatin1(name)).onClick = [c, h = handler] { (c->*h)(); };

    main.PicFoldUnfoldAllToolbar.events.MouseDown = [c](int b, int s, double x, double y) {
        c->PicFoldUnfoldAllToolbar_MouseDown(b, s, x, y);
    };
    main.PicFoldUnfoldAllToolbar.events.MouseUp = [c](int b, int s, double x, double y) {
        c->PicFoldUnfoldAllToolbar_MouseUp(b, s, x, y);
    };
    main.PicShrinkExpandAllToolbar.events.MouseDown = [c](int b, int s, double x, double y) {
        c->PicShrinkExpandAllToolbar_MouseDown(b, s, x, y);
    };
    main.PicShrinkExpandAllToolbar.events.MouseUp = [c](int b, int s, double x, double y) {
        c->PicShrinkExpandAllToolbar_MouseUp(b, s, x, y);
    };

    main.TimerSuspendShrink.onTimer = [c] { c->TimerSuspendShrink_Timer(); };
    main.TimerDontShrink.onTimer = [c] { c->TimerDontShrink_Timer(); };
    main.TimerSuspendAutoExpand.onTimer = [c] { c->TimerSuspendAutoExpand_Timer(); };
    main.TimerDblClickLabelDelay.onTimer = [c] { c->TimerDblClickLabelDelay_Timer(); };

    main.shrinkBackContainer = [c] { c->ShrinkBackContainer(); };
    main.autoFoldCurrentContainer = [c, &main] {
        c->AutoFoldContainer(main.state().CurrentContainer);
    };
    main.collectContainers = [c] { return c->collectContainers(); };
    main.loadContainers = [c](const storage::ContainerSet &set) { c->loadContainers(set); };
    main.initButtons = [c](const QString &set) {
        c->installDefaultButtonSet();
        c->InitButtons(set);
    };
    main.groupControl = [c](int i) -> forms::Control * {
        return c->exists(i) ? &c->Group[i] : nullptr;
    };
    main.groupRestColor = [c](int i) {
        return c->exists(i) ? containers::Lighten(c->grpBorder[i].BackColor()) : forms::WinColor(0);
    };
    return owned;
}

} // namespace app
