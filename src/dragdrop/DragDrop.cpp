#include "dragdrop/DragDrop.h"

#include "platform/forms/ControlDrag.h"
#include "workspace/Services.h"

#include <QFileSystemWatcher>

namespace dragdrop {

DragDrop::DragDrop(workspace::Services &ws)
    : ShapeMovingIcon(ws.window().surface(), QStringLiteral("ShapeMovingIcon")),
      ShapeMove(ws.window().surface(), QStringLiteral("ShapeMove")),
      ShapeIconFiller(ws.window().surface(), QStringLiteral("ShapeIconFiller")),
      LinkLine(ws.window().surface(), QStringLiteral("LinkLine")),
      lblPath(ws.window().surface(), QStringLiteral("lblPath")), m_ws(ws), m_window(ws.window()),
      m_state(ws.state())
{
    buildMarkers();
    // A shortcut carried to another place is no longer dragged once the carrying ends, wherever
    // it was let go (on another shortcut, outside the windows) or however it was cancelled.
    m_carryEnded = QObject::connect(&forms::ControlDrag::instance(), &forms::ControlDrag::ended,
                                    [this](forms::Control *) { DraggedLink = -1; });
    TimerDraggedOut.onTimer = [this] { TimerDraggedOut_Timer(); };
}

DragDrop::~DragDrop()
{
    QObject::disconnect(m_carryEnded);
}

// Dashed where the dragged icon was, a solid frame on the icon itself, dotted where the icon
// it would trade with was; all hidden until a drag shows them.
void DragDrop::buildMarkers()
{
    ShapeMovingIcon.setBorderStyle(forms::vbBSDash);
    ShapeMove.setBorderStyle(forms::vbBSSolid);
    ShapeMove.setBorderColor(0x00FFFF);
    ShapeIconFiller.setBorderStyle(forms::vbBSDot);
    ShapeIconFiller.setBorderColor(0xC0C0C0);
    LinkLine.setBorderWidth(2);
    for (forms::Control *marker : std::initializer_list<forms::Control *>{
             &ShapeMovingIcon, &ShapeMove, &ShapeIconFiller, &LinkLine})
        marker->setVisible(false);
    lblPath.setBackStyle(forms::vbTransparent);
    lblPath.setAutoSize(true);
    lblPath.setVisible(false);
}

} // namespace dragdrop
