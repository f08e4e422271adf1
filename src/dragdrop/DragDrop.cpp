#include "dragdrop/DragDrop.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"

namespace dragdrop {

DragDrop::DragDrop(app::Workspace &ws) : m_ws(ws), m_main(ws.main()), m_state(ws.state())
{
    wireEvents();
}

void DragDrop::wireEvents()
{
    m_main.picBack.events.DragDrop = [this](forms::Control *source, double x, double y) {
        picBack_DragDrop(source, x, y);
    };
    m_ws.containers().grpBorder.DragDrop = [this](int i, forms::Control *source, double x,
                                                  double y) {
        grpBorder_DragDrop(i, source, x, y);
    };
}

} // namespace dragdrop
