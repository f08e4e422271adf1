#include "dragdrop/DragDrop.h"

#include "app/Workspace.h"
#include "app/frmMain.h"

namespace dragdrop {

DragDrop::DragDrop(app::Workspace &ws)
    : ShapeMovingIcon(ws.main().picBack, QStringLiteral("ShapeMovingIcon")),
      ShapeMove(ws.main().picBack, QStringLiteral("ShapeMove")),
      ShapeIconFiller(ws.main().picBack, QStringLiteral("ShapeIconFiller")),
      LinkLine(ws.main().picBack, QStringLiteral("LinkLine")),
      lblPath(ws.main().picBack, QStringLiteral("lblPath")), m_ws(ws), m_main(ws.main()),
      m_state(ws.state())
{
    buildMarkers();
}

DragDrop::~DragDrop() = default;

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
