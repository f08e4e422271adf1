#pragma once

#include "platform/forms/Events.h"

namespace dragdrop {

// What a drop from another program offers. A file manager offers the paths as text as well:
// files come first.
inline bool offersFiles(const forms::OleData &Data)
{
    return Data.GetFormat(forms::vbCFFiles);
}
inline bool offersText(const forms::OleData &Data)
{
    return !offersFiles(Data) && Data.GetFormat(forms::vbCFText);
}
// Over a drop target: text is taken as a copy and what offers neither files nor text not at
// all. True when files are offered, whose effect the target decides.
inline bool filesToDecide(const forms::OleData &Data, int &Effect)
{
    if (offersText(Data)) {
        Effect = forms::vbDropEffectCopy;
        return false;
    }
    if (!offersFiles(Data)) {
        Effect = forms::vbDropEffectNone;
        return false;
    }
    return true;
}

} // namespace dragdrop
