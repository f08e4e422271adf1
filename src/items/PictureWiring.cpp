/*
 * Hands the mouse and double-click events of the picture slots' three control arrays (the images,
 * the faces and the frames) to the matching Pictures handlers. Each lambda passes the slot index,
 * button, shift state and coordinates on unchanged.
 */
#include "items/Pictures.h"

namespace items {

void Pictures::wireEvents()
{
    // Every lambda captures this, so none may fire once the Pictures object is gone. Their i is
    // the slot index, which picks the same slot's record, frame, image and face.
    m_imgPicture.MouseDown = [this](int i, int b, int s, double x, double y) {
        imgPicture_MouseDown(i, b, s, x, y);
    };
    m_imgPicture.MouseMove = [this](int i, int b, int s, double x, double y) {
        imgPicture_MouseMove(i, b, s, x, y);
    };
    m_imgPicture.MouseUp = [this](int i, int b, int s, double x, double y) {
        imgPicture_MouseUp(i, b, s, x, y);
    };
    m_imgPicture.DblClick = [this](int i) { imgPicture_DblClick(i); };

    m_picTemp.MouseDown = [this](int i, int b, int s, double x, double y) {
        picTemp_MouseDown(i, b, s, x, y);
    };
    m_picTemp.MouseMove = [this](int i, int b, int s, double x, double y) {
        picTemp_MouseMove(i, b, s, x, y);
    };
    m_picTemp.MouseUp = [this](int i, int b, int s, double x, double y) {
        picTemp_MouseUp(i, b, s, x, y);
    };
    m_picTemp.DblClick = [this](int i) { picTemp_DblClick(i); };

    // The frames get mouse events only; unlike the images and faces, no double-click handler is
    // set for them.
    m_picPlaceholder.MouseDown = [this](int i, int b, int s, double x, double y) {
        picPlaceholder_MouseDown(i, b, s, x, y);
    };
    m_picPlaceholder.MouseMove = [this](int i, int b, int s, double x, double y) {
        picPlaceholder_MouseMove(i, b, s, x, y);
    };
    m_picPlaceholder.MouseUp = [this](int i, int b, int s, double x, double y) {
        picPlaceholder_MouseUp(i, b, s, x, y);
    };
}

} // namespace items
