#pragma once

#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "dragdrop/DragDrop.h"
#include "platform/forms/ControlDrag.h"

// Shortcuts in containers, driven through their mouse handlers as the mouse drives them: a
// press at a point of the label, moves that report the pointer in the label's coordinates
// (the label follows, so each move is measured from the press point again), a release.
class LinkDragTest : public ShortcutTest {
protected:
    static constexpr int Ctrl = forms::vbCtrlMask, Shift = forms::vbShiftMask;

    ~LinkDragTest() override { forms::ControlDrag::instance().cancel(); }

    dragdrop::DragDrop &dd() { return ws.dragDrop(); }
    forms::Label &link(int i) { return s().Link[i]; }
    forms::PictureBox &icon(int i) { return s().PicIcon[rec(i).IconIndex]; }
    forms::PictureBox &inner(int k) { return c().grpBorder[k]; }
    static QPointF at(const forms::Control &ctl) { return {ctl.Left(), ctl.Top()}; }
    bool selected(int i) { return s().GetSelection(link(i)); }
    bool dragging(const forms::Control &ctl)
    {
        return forms::ControlDrag::instance().source() == &ctl;
    }

    // A container at (x, y) whose inner area is 3000 x 3000.
    int container(double x, double y)
    {
        const int k = add(x, y);
        c().setBodyGeometry(k, x, y, 3030, 3030);
        TestAccess::SetObjectRelativeSize(c(), k);
        return k;
    }
    void press(int i, int shift = 0, int button = 1)
    {
        TestAccess::Link_MouseDown(s(), i, button, shift, PressX, PressY);
    }
    void moveBy(int i, double dx, double dy, int shift = 0)
    {
        TestAccess::Link_MouseMove(s(), i, 1, shift, PressX + dx, PressY + dy);
    }
    void release(int i, int shift = 0)
    {
        TestAccess::Link_MouseUp(s(), i, 1, shift, PressX, PressY);
    }
    // A press, one move by (dx, dy) and the release.
    void drag(int i, double dx, double dy, int shift = 0)
    {
        press(i, shift);
        moveBy(i, dx, dy, shift);
        release(i, shift);
    }

    static constexpr double PressX = 100, PressY = 60;
};
