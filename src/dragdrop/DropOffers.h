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

} // namespace dragdrop
