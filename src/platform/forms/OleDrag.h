#pragma once

#include "platform/forms/Events.h"

#include <QStringList>
#include <functional>

class QDrag;

namespace forms {

class Control;

// Drags files out of source to other programs (text/uri-list). Returns when the drag ends,
// after raising source's OLECompleteDrag with the effect: 0 none, 1 copy, 2 move.
int OLEDragFiles(Control &source, const QStringList &paths,
                 int allowedEffects = vbDropEffectCopy | vbDropEffectMove);

// Carries out the drag and returns the action the drop took. Tests put a scripted drop in
// place of the system's drag; an empty runner restores it.
using DragRunner = std::function<Qt::DropAction(QDrag &drag, Qt::DropActions actions)>;
void setDragRunner(DragRunner runner);

} // namespace forms
