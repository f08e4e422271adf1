#include "dragdrop/DragDrop.h"

#include "platform/forms/PictureBox.h"

#include <initializer_list>

namespace dragdrop {

void DragDrop::placeDragMarkers(forms::Holder *holder, const forms::PictureBox *iconBox,
                                qint32 colour)
{
    if (holder) {
        for (forms::Control *marker :
             std::initializer_list<forms::Control *>{&ShapeIconFiller, &ShapeMovingIcon, &LinkLine})
            if (marker->Container() != holder) marker->setContainer(*holder);
    }
    if (iconBox)
        ShapeMovingIcon.Move(iconBox->Left(), iconBox->Top(), iconBox->Width(), iconBox->Height());
    if (holder) ShapeMovingIcon.setBorderColor(colour);
}

void DragDrop::hideMoveFrame()
{
    ShapeMove.setVisible(false);
}

void DragDrop::fitMoveFrameTo(forms::PictureBox &box)
{
    // Hidden, it waits where it is: moving it through thousands of boxes while the workspace
    // loads would only cost time, and a drag shows it just before it lays out the dragged icon.
    if (!ShapeMove.Visible()) return;
    if (ShapeMove.Container() != &box) ShapeMove.setContainer(box);
    ShapeMove.Move(0, 0, box.ScaleWidth(), box.ScaleHeight());
}

} // namespace dragdrop
