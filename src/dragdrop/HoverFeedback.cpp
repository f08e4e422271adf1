#include "dragdrop/DragDrop.h"

#include "core/dragdrop/LinkDragRules.h"
#include "core/ui/FileText.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QFileInfo>

using workspace::Option;

namespace dragdrop {

namespace {

// A plain file's length as text; empty for a folder, a missing target or one that cannot be
// read.
QString sizeText(const QString &path)
{
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    return FormatFileSize(double(info.size()));
}

} // namespace

// Only the label under the pointer is underlined. The pointer is the program's own in
// single-click mode without modifiers (a click starts the shortcut) and the arrow otherwise,
// which also ends the hourglass of a launch. The tooltip is read again on every move, so that
// it tells the target's size now.
void DragDrop::showHoverFeedback(int Index, int Button, int Shift)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    s.RemoveUnderlines(Index);
    s.hideTagButton();
    s.showLinkPointer(Index, !m_ws.options().value(Option::DblClick) && Shift == 0,
                      m_window.dragPointer());
    if (Button == 1) return;

    const shortcuts::LinkInfo &r = s.links()[Index];
    QString path = r.LinkPath;
    QString size;
    if (r.LinkType != 1) {
        if (path.startsWith(QLatin1Char('@'))) path = s.ResolveAppDrivePath(path);
        size = sizeText(path);
    }
    s.showLinkHovered(Index, m_window.clickPointer(), hoverTooltip(r.LinkType, path, size));
}

} // namespace dragdrop
