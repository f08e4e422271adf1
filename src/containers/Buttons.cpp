#include "containers/Containers.h"

#include "workspace/ButtonPictures.h"
#include "workspace/Services.h"

namespace containers {

using forms::PictureBox;

// Every slot, deleted and hidden ones too, so that whatever shows later shows this set.
void Containers::SetButtonPictures(const appearance::ButtonPictures &p)
{
    const std::pair<forms::ControlArray<PictureBox> *, const std::optional<QPixmap> *> buttons[] = {
        {&picShrink, &p.shrink},    {&picCopy1, &p.folderOff}, {&picCopy2, &p.folderOn},
        {&picPinNote, &p.noteShow}, {&picPin, &p.noteHide},    {&chkFold, &p.fold},
        {&chkUnfold, &p.unfold},
    };
    for (const auto &[array, picture] : buttons)
        if (*picture) array->forEach([&](PictureBox &box) { box.setPicture(**picture); });
}

} // namespace containers
