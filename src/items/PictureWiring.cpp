#include "items/Pictures.h"

#include "app/frmMain.h"

namespace items {

void Pictures::wireEvents()
{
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

void Pictures::wireMenus()
{
    const std::pair<forms::MenuItem *, void (Pictures::*)()> commands[] = {
        {&m_main.mnuAddPicture, &Pictures::mnuAddPicture_Click},
        {&m_main.mnuPicLock, &Pictures::mnuPicLock_Click},
        {&m_main.mnuPicOriginalSize, &Pictures::mnuPicOriginalSize_Click},
        {&m_main.mnuPicDelete, &Pictures::mnuPicDelete_Click},
        {&m_main.mnuPicReplace, &Pictures::mnuPicReplace_Click},
        {&m_main.mnuPicFroward, &Pictures::mnuPicFroward_Click},
        {&m_main.mnuPicSendToBack, &Pictures::mnuPicSendToBack_Click},
    };
    for (const auto &[item, handler] : commands)
        item->onClick = [this, h = handler] { (this->*h)(); };
}

} // namespace items
