#pragma once

namespace forms {
class Control;
class Form;
} // namespace forms

// Gives obj a rounded-rectangle region with corner ellipses lCorner pixels across over its
// size less WidthHeight pixels, then clears its drawing. The region stays as it is when obj
// is resized later; callers round again after a resize.
void MakeControlRound(forms::Control &obj, long lCorner, int WidthHeight, int nWidth, int nHeight);
void MakeControlRound(forms::Form &obj, long lCorner, int WidthHeight, int nWidth, int nHeight);
