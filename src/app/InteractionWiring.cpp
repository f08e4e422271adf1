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

namespace {
// Moves and releases on the parts go to their owner's handler of each (none where nullptr).
template <class Parts, class Owner>
void movesGoTo(Parts &parts, Owner &owner, PointerHandler<Owner> move,
               PointerHandler<Owner> release)
{
    if (move)
        parts.MouseMove = [&owner, move](int i, int b, int sh, double x, double y) {
            (owner.*move)(i, b, sh, x, y);
        };
    if (release)
        parts.MouseUp = [&owner, release](int i, int b, int sh, double x, double y) {
            (owner.*release)(i, b, sh, x, y);
        };
}
} // namespace

template <class Parts, class Owner>
void Interaction::pressGoesTo(Parts &parts, Owner &owner, PointerHandler<Owner> press)
{
    parts.MouseDown = [this, &parts, &owner, press](int i, int b, int sh, double x, double y) {
        pressed(parts[i], b, x, y);
        (owner.*press)(i, b, sh, x, y);
    };
}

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
    using S = shortcuts::Shortcuts;
    using D = dragdrop::DragDrop;
    S &s = m_ws.shortcuts();
    D &dd = m_ws.dragDrop();
    frmMain &w = m_ws.main();
    pressGoesTo(s.Link, s, &S::Link_MouseDown);
    s.Link.DblClick = [&s](int i) { s.Link_DblClick(i); };
    s.Link.MouseMove = [this, &w, &dd](int i, int b, int sh, double x, double y) {
        w.ArmShowTimer(b);
        movedLabel(i, b, x, y);
        dd.Link_MouseMove(i, b, sh, x, y);
    };
    movesGoTo(s.Link, dd, nullptr, &D::Link_MouseUp);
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

    pressGoesTo(s.PicIcon, dd, &D::PicIcon_MouseDown);
    movesGoTo(s.PicIcon, s, &S::PicIcon_MouseMove, nullptr);
    s.PicIcon.OLECompleteDrag = [&dd](int i, int &effect) {
        dd.PicIcon_OLECompleteDrag(i, effect);
    };
}

// A container's title, face and body move it; its buttons fold, open and pin it; its inner area
// draws the shortcuts' selection band and takes what is dropped into it.
void Interaction::wireContainers()
{
    using C = containers::Containers;
    C &c = m_ws.containers();
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    dragdrop::DragDrop &dd = m_ws.dragDrop();
    frmMain &w = m_ws.main();

    pressGoesTo(c.chkFold, c, &C::chkFold_MouseDown);
    movesGoTo(c.chkFold, c, nullptr, &C::chkFold_MouseUp);
    pressGoesTo(c.chkUnfold, c, &C::chkUnfold_MouseDown);
    movesGoTo(c.chkUnfold, c, nullptr, &C::chkUnfold_MouseUp);
    pressGoesTo(c.picPinNote, c, &C::picPinNote_MouseDown);
    pressGoesTo(c.picPin, c, &C::picPin_MouseDown);
    pressGoesTo(c.picCopy1, c, &C::picCopy1_MouseDown);

    pressGoesTo(c.lblName, c, &C::lblName_MouseDown);
    movesGoTo(c.lblName, c, &C::lblName_MouseMove, &C::lblName_MouseUp);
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

    pressGoesTo(c.picShrink, c, &C::picShrink_MouseDown);
    movesGoTo(c.picShrink, c, &C::picShrink_MouseMove, nullptr);
    c.picShrink.DragOver = [&c](int i, forms::Control *, double, double, int) {
        c.shrunkDraggedOver(i);
    };

    pressGoesTo(c.ShrinkIcon, c, &C::ShrinkIcon_MouseDown);
    movesGoTo(c.ShrinkIcon, c, &C::ShrinkIcon_MouseMove, &C::ShrinkIcon_MouseUp);
    c.ShrinkIcon.DblClick = [&c](int i) { c.ShrinkIcon_DblClick(i); };
    c.ShrinkIcon.DragOver = [&c](int i, forms::Control *, double, double, int) {
        c.shrunkDraggedOver(i);
    };
    c.ShrinkIcon.OLEDragOver = [&c, &w](int i, forms::OleData &, int &, int b, int, double, double,
                                        int) {
        w.ArmShowTimer(b);
        c.shrunkDraggedOver(i);
    };

    pressGoesTo(c.Group, c, &C::Group_MouseDown);
    movesGoTo(c.Group, c, &C::Group_MouseMove, &C::Group_MouseUp);
    // Dropped on the body's frame: it lands in the inner area, at the same point.
    c.Group.DragDrop = [&c, &dd](int i, forms::Control *source, double x, double y) {
        if (!c.exists(i)) return;
        const forms::PictureBox &inner = c.grpBorder[i];
        dd.grpBorder_DragDrop(i, source, x - inner.Left(), y - inner.Top());
    };

    pressGoesTo(c.grpBorder, c, &C::grpBorder_MouseDown);
    c.grpBorder.DblClick = [&c](int i) { c.grpBorder_DblClick(i); };
    movesGoTo(c.grpBorder, s, &shortcuts::Shortcuts::grpBorder_MouseMove,
              &shortcuts::Shortcuts::grpBorder_MouseUp);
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

    pressGoesTo(c.txtNote, c, &C::txtNote_MouseDown);
    movesGoTo(c.txtNote, c, &C::txtNote_MouseMove, nullptr);
}

// A picture is moved by its image and sized by its frame; a reminder is moved by its face.
void Interaction::wirePictures()
{
    using P = items::Pictures;
    P &p = m_ws.pictures();
    pressGoesTo(p.m_imgPicture, p, &P::imgPicture_MouseDown);
    movesGoTo(p.m_imgPicture, p, &P::imgPicture_MouseMove, &P::imgPicture_MouseUp);
    p.m_imgPicture.DblClick = [&p](int i) { p.imgPicture_DblClick(i); };
    pressGoesTo(p.m_picTemp, p, &P::picTemp_MouseDown);
    movesGoTo(p.m_picTemp, p, &P::picTemp_MouseMove, &P::picTemp_MouseUp);
    p.m_picTemp.DblClick = [&p](int i) { p.picTemp_DblClick(i); };
    pressGoesTo(p.m_picPlaceholder, p, &P::picPlaceholder_MouseDown);
    movesGoTo(p.m_picPlaceholder, p, &P::picPlaceholder_MouseMove, &P::picPlaceholder_MouseUp);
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
