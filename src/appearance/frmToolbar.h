#pragma once

#include "appearance/Appearance.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Shape.h"
#include "platform/forms/Timer.h"

namespace workspace {
class Services;
}

namespace appearance {

// The floating toolbar: eleven buttons for the commands that create things, the display
// properties, saving and transparency. It fades in where the workspace's background was
// clicked, fades out once the pointer leaves it, and stays where the user drags it.
class frmToolbar : public forms::Form {
    Q_OBJECT
public:
    frmToolbar(workspace::Services &ws, const AppearanceMenus &menus);
    ~frmToolbar() override;

    forms::Label lblTip; // the hovered button's name and key; dragging it moves the toolbar
    forms::Label Label1; // "x": stop showing the toolbar
    forms::Shape ShapeSel;
    forms::ControlArray<forms::Image> ImgToolbar;
    forms::Timer TimerFadeIn, TimerFadeOut, TimerHideToolbar;

    // The opacity steps of the fades; 0 while idle.
    int FadeInCounter = 0, FadeOutCounter = 0;
    // Where the toolbar was last placed, in screen twips: still there, it was not dragged.
    double ToolbarX = 0, ToolbarY = 0;

    // Shows the toolbar with the pointer over its first buttons: X, Y are a point of the
    // workspace surface. A toolbar already up moves there and goes on as it was.
    void ShowAt(double X, double Y);
    // Starts the fade-out of a toolbar that is up.
    void FadeOut();

    void Form_Load();
    void Form_KeyDown(int &KeyCode, int Shift);
    void ImgToolbar_MouseMove(int Index);
    void ImgToolbar_Click(int Index);
    void lblTip_MouseMove(int Button);
    void Label1_Click();
    void TimerFadeIn_Timer();
    void TimerFadeOut_Timer();
    void TimerHideToolbar_Timer();

    // The tip of button k.
    static QString tipText(int Index);

private:
    void buildControls();
    void wireEvents();
    void close();
    workspace::Services &m_ws;
    AppearanceMenus m_menus;
    // The user took the toolbar by its tip since it was placed: the window manager moves it,
    // and its numbers learn the new place only after the move.
    bool m_draggedByTip = false;
};

} // namespace appearance
