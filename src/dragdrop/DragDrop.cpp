#include "dragdrop/DragDrop.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"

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
    wireEvents();
}

DragDrop::~DragDrop()
{
    // The shortcuts' and containers' controls outlive this object.
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    s.Link.MouseMove = nullptr;
    s.Link.MouseUp = nullptr;
    s.PicIcon.MouseDown = nullptr;
    m_main.picBack.events.DragOver = nullptr;
    m_main.picBack.events.DragDrop = nullptr;
    m_main.mnuCopy.onClick = nullptr;
    m_main.mnuPaste.onClick = nullptr;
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

void DragDrop::wireEvents()
{
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    s.Link.MouseMove = [this](int i, int b, int sh, double x, double y) {
        Link_MouseMove(i, b, sh, x, y);
    };
    s.Link.MouseUp = [this](int i, int b, int sh, double x, double y) {
        Link_MouseUp(i, b, sh, x, y);
    };
    s.PicIcon.MouseDown = [this](int i, int b, int sh, double x, double y) {
        PicIcon_MouseDown(i, b, sh, x, y);
    };

    m_main.picBack.events.DragOver = [this](forms::Control *source, double x, double y, int st) {
        picBack_DragOver(source, x, y, st);
    };
    m_main.picBack.events.DragDrop = [this](forms::Control *source, double x, double y) {
        picBack_DragDrop(source, x, y);
    };
    m_main.mnuCopy.onClick = [this] { mnuCopy_Click(); };
    m_main.mnuPaste.onClick = [this] { mnuPaste_Click(); };
}

} // namespace dragdrop
