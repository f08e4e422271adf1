// Which owner hears of each pointer event on the workspace's items, and what the gesture makes
// of it first.
#include "app/Interaction.h"

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "feeds/Feeds.h"
#include "items/Pictures.h"
#include "shortcuts/Shortcuts.h"

namespace app {

void Interaction::wire()
{
    wireShortcuts();
    wireContainers();
    wirePictures();
    wireSurface();
}

// A shortcut's label is pressed and released as the shortcut; its drag and its drop elsewhere
// are drag and drop's. Its icon box starts a drag to another container at once.
void Interaction::wireShortcuts()
{
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    dragdrop::DragDrop &dd = m_ws.dragDrop();
    frmMain &w = m_ws.main();
    s.Link.MouseDown = [this, &s](int i, int b, int sh, double x, double y) {
        pressed(s.Link[i], b, x, y);
        s.Link_MouseDown(i, b, sh, x, y);
    };
    s.Link.DblClick = [&s](int i) { s.Link_DblClick(i); };
    s.Link.MouseMove = [this, &w, &dd](int i, int b, int sh, double x, double y) {
        w.ArmShowTimer(b);
        movedLabel(i, b, x, y);
        dd.Link_MouseMove(i, b, sh, x, y);
    };
    s.Link.MouseUp = [&dd](int i, int b, int sh, double x, double y) {
        dd.Link_MouseUp(i, b, sh, x, y);
    };
    // Only another shortcut opens with this one; anything else lands where this one lies.
    s.Link.DragDrop = [&s, &dd](int i, forms::Control *source, double x, double y) {
        if (!source || !s.exists(i)) return;
        if (source->Name() != u"Link")
            dd.DropOnHolderOf(s.linkLabels()[i], source, x, y);
        else
            s.Link_DragDrop(i, source, x, y);
    };
    // A shortcut dragged out as a file: drag and drop settles where it went.
    s.Link.OLECompleteDrag = [&dd](int i, int &effect) { dd.Link_OLECompleteDrag(i, effect); };

    s.PicIcon.MouseDown = [this, &s, &dd](int i, int b, int sh, double x, double y) {
        pressed(s.PicIcon[i], b, x, y);
        dd.PicIcon_MouseDown(i, b, sh, x, y);
    };
    s.PicIcon.MouseMove = [&s](int i, int b, int sh, double x, double y) {
        s.PicIcon_MouseMove(i, b, sh, x, y);
    };
    s.PicIcon.OLECompleteDrag = [&dd](int i, int &effect) {
        dd.PicIcon_OLECompleteDrag(i, effect);
    };
}

// A container's title, face and body move it; its buttons fold, open and pin it; its inner area
// draws the shortcuts' selection band and takes what is dropped into it.
void Interaction::wireContainers()
{
    containers::Containers &c = m_ws.containers();
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    dragdrop::DragDrop &dd = m_ws.dragDrop();
    frmMain &w = m_ws.main();
    using Array = forms::ControlArray<forms::PictureBox>;

    // The parts whose press only their own handler needs to hear of, beyond the gesture.
    const auto pressGoesTo = [this](Array &parts, auto handler) {
        parts.MouseDown = [this, &parts, handler](int i, int b, int sh, double x, double y) {
            pressed(parts[i], b, x, y);
            handler(i, b, sh, x, y);
        };
    };
    pressGoesTo(c.chkFold, [&c](int i, int b, int sh, double x, double y) {
        c.chkFold_MouseDown(i, b, sh, x, y);
    });
    c.chkFold.MouseUp = [&c](int i, int b, int sh, double x, double y) {
        c.chkFold_MouseUp(i, b, sh, x, y);
    };
    pressGoesTo(c.chkUnfold, [&c](int i, int b, int sh, double x, double y) {
        c.chkUnfold_MouseDown(i, b, sh, x, y);
    });
    c.chkUnfold.MouseUp = [&c](int i, int b, int sh, double x, double y) {
        c.chkUnfold_MouseUp(i, b, sh, x, y);
    };
    pressGoesTo(c.picPinNote, [&c](int i, int b, int sh, double x, double y) {
        c.picPinNote_MouseDown(i, b, sh, x, y);
    });
    pressGoesTo(c.picPin, [&c](int i, int b, int sh, double x, double y) {
        c.picPin_MouseDown(i, b, sh, x, y);
    });
    pressGoesTo(c.picCopy1, [&c](int i, int b, int sh, double x, double y) {
        c.picCopy1_MouseDown(i, b, sh, x, y);
    });

    c.lblName.MouseDown = [this, &c](int i, int b, int sh, double x, double y) {
        pressed(c.lblName[i], b, x, y);
        c.lblName_MouseDown(i, b, sh, x, y);
    };
    c.lblName.MouseMove = [&c](int i, int b, int sh, double x, double y) {
        c.lblName_MouseMove(i, b, sh, x, y);
    };
    c.lblName.MouseUp = [&c](int i, int b, int sh, double x, double y) {
        c.lblName_MouseUp(i, b, sh, x, y);
    };
    c.lblName.DblClick = [&c](int i) { c.lblName_DblClick(i); };
    c.lblName.DragOver = [&c](int i, forms::Control *, double, double, int) {
        c.lblName_DragOver(i);
    };
    // A drag from another program over a container reaches the docked workspace too.
    c.lblName.OLEDragOver = [&c, &w](int i, forms::OleData &, int &, int b, int, double, double,
                                     int) {
        w.ArmShowTimer(b);
        c.lblName_DragOver(i);
    };

    pressGoesTo(c.picShrink, [&c](int i, int b, int sh, double x, double y) {
        c.picShrink_MouseDown(i, b, sh, x, y);
    });
    c.picShrink.MouseMove = [&c](int i, int b, int sh, double x, double y) {
        c.picShrink_MouseMove(i, b, sh, x, y);
    };
    c.picShrink.DragOver = [&c](int i, forms::Control *, double, double, int) {
        c.shrunkDraggedOver(i);
    };

    pressGoesTo(c.ShrinkIcon, [&c](int i, int b, int sh, double x, double y) {
        c.ShrinkIcon_MouseDown(i, b, sh, x, y);
    });
    c.ShrinkIcon.MouseMove = [&c](int i, int b, int sh, double x, double y) {
        c.ShrinkIcon_MouseMove(i, b, sh, x, y);
    };
    c.ShrinkIcon.MouseUp = [&c](int i, int b, int sh, double x, double y) {
        c.ShrinkIcon_MouseUp(i, b, sh, x, y);
    };
    c.ShrinkIcon.DblClick = [&c](int i) { c.ShrinkIcon_DblClick(i); };
    c.ShrinkIcon.DragOver = [&c](int i, forms::Control *, double, double, int) {
        c.shrunkDraggedOver(i);
    };
    c.ShrinkIcon.OLEDragOver = [&c, &w](int i, forms::OleData &, int &, int b, int, double, double,
                                        int) {
        w.ArmShowTimer(b);
        c.shrunkDraggedOver(i);
    };

    c.Group.MouseDown = [&c](int i, int b, int sh, double x, double y) {
        c.Group_MouseDown(i, b, sh, x, y);
    };
    c.Group.MouseMove = [&c](int i, int b, int sh, double x, double y) {
        c.Group_MouseMove(i, b, sh, x, y);
    };
    c.Group.MouseUp = [&c](int i, int b, int sh, double x, double y) {
        c.Group_MouseUp(i, b, sh, x, y);
    };
    // Dropped on the body's frame: it lands in the inner area, at the same point.
    c.Group.DragDrop = [&c, &dd](int i, forms::Control *source, double x, double y) {
        if (!c.exists(i)) return;
        const forms::PictureBox &inner = c.grpBorder[i];
        dd.grpBorder_DragDrop(i, source, x - inner.Left(), y - inner.Top());
    };

    pressGoesTo(c.grpBorder, [&c](int i, int b, int sh, double x, double y) {
        c.grpBorder_MouseDown(i, b, sh, x, y);
    });
    c.grpBorder.DblClick = [&c](int i) { c.grpBorder_DblClick(i); };
    c.grpBorder.MouseMove = [&s](int i, int b, int sh, double x, double y) {
        s.grpBorder_MouseMove(i, b, sh, x, y);
    };
    c.grpBorder.MouseUp = [&s](int i, int b, int sh, double x, double y) {
        s.grpBorder_MouseUp(i, b, sh, x, y);
    };
    c.grpBorder.DragOver = [&dd](int i, forms::Control *source, double x, double y, int st) {
        dd.grpBorder_DragOver(i, source, x, y, st);
    };
    c.grpBorder.DragDrop = [&dd](int i, forms::Control *source, double x, double y) {
        dd.grpBorder_DragDrop(i, source, x, y);
    };
    c.grpBorder.OLEDragOver = [&dd, &w](int i, forms::OleData &data, int &effect, int b, int sh,
                                        double x, double y, int st) {
        w.ArmShowTimer(b);
        dd.grpBorder_OLEDragOver(i, data, effect, b, sh, x, y, st);
    };
    c.grpBorder.OLEDragDrop = [this, &c, &dd](int i, forms::OleData &data, int &effect, int b,
                                              int sh, double x, double y) {
        if (c.exists(i)) m_gesture.LastClickOnBackground = false;
        dd.grpBorder_OLEDragDrop(i, data, effect, b, sh, x, y);
    };

    // A double-click on a feed container's age label is one in its inner area.
    feeds::Feeds &f = m_ws.feeds();
    f.m_ages.DblClick = [&f, &c](int k) {
        const int i = f.containerOfList(k);
        if (c.exists(i)) c.grpBorder_DblClick(i);
    };

    c.txtNote.MouseDown = [&c](int i, int b, int sh, double x, double y) {
        c.txtNote_MouseDown(i, b, sh, x, y);
    };
    c.txtNote.MouseMove = [&c](int i, int b, int sh, double x, double y) {
        c.txtNote_MouseMove(i, b, sh, x, y);
    };
}

// A picture is moved by its image and sized by its frame; a reminder is moved by its face.
void Interaction::wirePictures()
{
    items::Pictures &p = m_ws.pictures();
    p.m_imgPicture.MouseDown = [this, &p](int i, int b, int sh, double x, double y) {
        pressed(p.m_imgPicture[i], b, x, y);
        p.imgPicture_MouseDown(i, b, sh, x, y);
    };
    p.m_imgPicture.MouseMove = [&p](int i, int b, int sh, double x, double y) {
        p.imgPicture_MouseMove(i, b, sh, x, y);
    };
    p.m_imgPicture.MouseUp = [&p](int i, int b, int sh, double x, double y) {
        p.imgPicture_MouseUp(i, b, sh, x, y);
    };
    p.m_imgPicture.DblClick = [&p](int i) { p.imgPicture_DblClick(i); };

    p.m_picTemp.MouseDown = [this, &p](int i, int b, int sh, double x, double y) {
        pressed(p.m_picTemp[i], b, x, y);
        p.picTemp_MouseDown(i, b, sh, x, y);
    };
    p.m_picTemp.MouseMove = [&p](int i, int b, int sh, double x, double y) {
        p.picTemp_MouseMove(i, b, sh, x, y);
    };
    p.m_picTemp.MouseUp = [&p](int i, int b, int sh, double x, double y) {
        p.picTemp_MouseUp(i, b, sh, x, y);
    };
    p.m_picTemp.DblClick = [&p](int i) { p.picTemp_DblClick(i); };

    p.m_picPlaceholder.MouseDown = [this, &p](int i, int b, int sh, double x, double y) {
        pressed(p.m_picPlaceholder[i], b, x, y);
        p.picPlaceholder_MouseDown(i, b, sh, x, y);
    };
    p.m_picPlaceholder.MouseMove = [&p](int i, int b, int sh, double x, double y) {
        p.picPlaceholder_MouseMove(i, b, sh, x, y);
    };
    p.m_picPlaceholder.MouseUp = [&p](int i, int b, int sh, double x, double y) {
        p.picPlaceholder_MouseUp(i, b, sh, x, y);
    };
}

// The bare surface draws the selection band; items dragged or dropped from other programs over
// it land on it.
void Interaction::wireSurface()
{
    frmMain &w = m_ws.main();
    dragdrop::DragDrop &dd = m_ws.dragDrop();
    w.picBack.events.MouseDown = [this, &w](int b, int sh, double x, double y) {
        pressed(w.picBack, b, x, y);
        w.picBack_MouseDown(b, sh, x, y);
    };
    w.picBack.events.MouseMove = [&w](int b, int sh, double x, double y) {
        w.picBack_MouseMove(b, sh, x, y);
    };
    w.picBack.events.MouseUp = [&w](int b, int sh, double x, double y) {
        w.picBack_MouseUp(b, sh, x, y);
    };
    w.picBack.events.DragOver = [&dd](forms::Control *source, double x, double y, int st) {
        dd.picBack_DragOver(source, x, y, st);
    };
    w.picBack.events.DragDrop = [&dd](forms::Control *source, double x, double y) {
        dd.picBack_DragDrop(source, x, y);
    };
    // What other programs drag over the window lands on the surface where it shows.
    w.events.OLEDragOver = [&w, &dd](forms::OleData &d, int &effect, int b, int sh, double x,
                                     double y, int st) {
        w.Form_MouseMove(b, sh, x, y);
        if (const std::optional<QPointF> p = w.surfaceDropPoint(x, y))
            dd.picBack_OLEDragOver(d, effect, b, sh, p->x(), p->y(), st);
        else
            effect = forms::vbDropEffectNone;
    };
    w.events.OLEDragDrop = [this, &w, &dd](forms::OleData &d, int &effect, int b, int sh, double x,
                                           double y) {
        const std::optional<QPointF> p = w.surfaceDropPoint(x, y);
        if (!p) return;
        m_gesture.LastClickOnBackground = true;
        dd.picBack_OLEDragDrop(d, effect, b, sh, p->x(), p->y());
    };
}

namespace {
template <class Array> void stopPointerEvents(Array &parts)
{
    parts.MouseDown = nullptr;
    parts.MouseMove = nullptr;
    parts.MouseUp = nullptr;
    parts.DblClick = nullptr;
    parts.DragOver = nullptr;
    parts.DragDrop = nullptr;
    parts.OLEDragOver = nullptr;
    parts.OLEDragDrop = nullptr;
    parts.OLECompleteDrag = nullptr;
}
} // namespace

void Interaction::unwire()
{
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    stopPointerEvents(s.Link);
    stopPointerEvents(s.PicIcon);
    containers::Containers &c = m_ws.containers();
    for (auto *parts : {&c.chkFold, &c.chkUnfold, &c.picPinNote, &c.picPin, &c.picCopy1,
                        &c.picShrink, &c.ShrinkIcon, &c.Group, &c.grpBorder})
        stopPointerEvents(*parts);
    stopPointerEvents(c.lblName);
    c.txtNote.MouseDown = nullptr;
    c.txtNote.MouseMove = nullptr;
    m_ws.feeds().m_ages.DblClick = nullptr;
    items::Pictures &p = m_ws.pictures();
    stopPointerEvents(p.m_imgPicture);
    stopPointerEvents(p.m_picTemp);
    stopPointerEvents(p.m_picPlaceholder);
    frmMain &w = m_ws.main();
    for (forms::EventSlot<void(int, int, double, double)> *slot :
         {&w.picBack.events.MouseDown, &w.picBack.events.MouseMove, &w.picBack.events.MouseUp})
        *slot = nullptr;
    w.picBack.events.DragOver = nullptr;
    w.picBack.events.DragDrop = nullptr;
    w.events.OLEDragOver = nullptr;
    w.events.OLEDragDrop = nullptr;
}

} // namespace app
