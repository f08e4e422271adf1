#include "containers/Containers.h"

#include "core/containers/GridLines.h"
#include "platform/forms/LightLayer.h"
#include "workspace/Services.h"

#include <optional>

namespace containers {

using forms::Shape;

// Dotted lines, and the two solid indicators that mark the lines the container will snap to.
void Containers::buildGridTemplate()
{
    VerS[0].Move(0, 0, 15, 0);
    HorS[0].Move(0, 0, 0, 15);
    for (Shape *line : {&VerS[0], &HorS[0]})
        line->setBorderStyle(forms::vbBSDot);
    for (Shape *shape : {&VerS[0], &HorS[0], &VerSIndic, &HorSIndic})
        shape->setVisible(false);
}

// Lines once loaded stay loaded: a later grid shows them again in its own holder.
void Containers::ShowGrid(double DefX, double DefY, forms::Holder &TheControl)
{
    forms::Control *host = TheControl.asControl();
    if (!host) return;
    // The lines span the holder: repainted at once, around the containers over them.
    forms::LightLayer::Hold held(TheControl);
    const forms::WinColor color = host->ForeColor();
    for (Shape *shape : {&VerSIndic, &HorSIndic, &VerS[0], &HorS[0]}) {
        shape->setContainer(TheControl);
        shape->setBorderColor(color);
    }
    VerSIndic.setVisible(true);
    HorSIndic.setVisible(true);
    VerS[0].setHeight(host->Height());
    HorS[0].setWidth(host->Width());
    VerS[0].setVisible(true);
    HorS[0].setVisible(true);
    const int nX = gridLinesAfterFirst(host->Width(), DefX);
    const int nY = gridLinesAfterFirst(host->Height(), DefY);
    HorS[0].setTop(DefY);
    VerS[0].setLeft(DefX);

    auto showLines = [&](forms::ControlArray<Shape> &lines, int n, double stepX, double stepY) {
        const Shape &first = lines[0];
        for (int k = 1; k <= n; ++k) {
            Shape &line = lines.Load(k, TheControl);
            const Shape &before = lines[k - 1];
            line.Move(before.Left() + stepX, before.Top() + stepY, first.Width(), first.Height());
            line.setBorderColor(color);
            line.setVisible(true);
        }
        for (int k = 0; k <= n; ++k)
            lines[k].ZOrder(1);
    };
    showLines(VerS, nX, DefX, 0);
    VerSCount = nX + 1;
    showLines(HorS, nY, 0, DefY);
    HorSCount = nY + 1;
    // Behind the containers, like the lines, but over the wallpaper.
    VerSIndic.ZOrder(1);
    HorSIndic.ZOrder(1);
    if (&TheControl == &m_window.surface()) m_window.sendWallpaperBack();
}

void Containers::HideGrid()
{
    if (VerSCount < 1) return;
    std::optional<forms::LightLayer::Hold> held;
    if (forms::Holder *holder = VerS[0].Container()) held.emplace(*holder);
    for (int k = 1; k < HorSCount; ++k)
        HorS[k].setVisible(false);
    for (int k = 1; k < VerSCount; ++k)
        VerS[k].setVisible(false);
    for (Shape *shape : {&VerS[0], &HorS[0], &VerSIndic, &HorSIndic})
        shape->setVisible(false);
    HorSCount = 0;
    VerSCount = 0;
}

std::vector<double> Containers::gridLineLefts() const
{
    std::vector<double> lefts;
    lefts.reserve(size_t(std::max(0, VerSCount)));
    for (int k = 0; k < VerSCount; ++k)
        lefts.push_back(VerS[k].Left());
    return lefts;
}

std::vector<double> Containers::gridLineTops() const
{
    std::vector<double> tops;
    tops.reserve(size_t(std::max(0, HorSCount)));
    for (int k = 0; k < HorSCount; ++k)
        tops.push_back(HorS[k].Top());
    return tops;
}

// The indicators mark the lines just left of and just above the container; where there is no
// such pair of lines they stay where they were.
void Containers::moveGridIndicators(int Index)
{
    const ContainerInfo &g = m_records[Index];
    std::optional<forms::LightLayer::Hold> held;
    if (forms::Holder *holder = VerSIndic.Container()) held.emplace(*holder);
    const int k = gridLineBefore(g.Left, gridLineLefts());
    if (k >= 0) VerSIndic.Move(VerS[k].Left(), VerS[k].Top(), VerS[k].Width(), VerS[k].Height());
    const int m = gridLineBefore(g.Top, gridLineTops());
    if (m >= 0) HorSIndic.Move(HorS[m].Left(), HorS[m].Top(), HorS[m].Width(), HorS[m].Height());
}

} // namespace containers
