#pragma once

#include "core/shortcuts/RareText.h"

#include <QString>
#include <QtGlobal>

namespace shortcuts {

// One record per shortcut, indexed like the shortcut's label Link(j). A fresh slot is empty;
// AddLink and AddURL give it its start values. The label shows Caption, Left, Top, Size and
// Holder; it follows the record. Fields are grouped by size to keep the record small.
struct LinkInfo {
    QString LinkPath;   // the target; "@" form relative to the program's drive; "" emptied
    QString LinkParam;  // arguments; for a command shortcut the whole command line
    QString Caption;    // the label's text, shared with it
    RareText Icon;      // a file whose icon is shown instead of the target's
    RareText Tags;      // comma-separated
    RareText Exclusive; // the mark-on-launch tag
    float LinkType = 0; // 1 web address; 2 file, folder or command
    qint32 Color = 0;   // caption colour; -1 follows the container's text colour
    // The label's place in its holder, in twips, and its font size in points: Single, as the
    // files keep them.
    float Left = 0, Top = 0;
    float Size = 0;       // 0 until the label has been given one
    qint16 IconIndex = 0; // the icon box PicIcon(IconIndex), equal to the shortcut's own index
    qint16 FontSize = 0;  // the label's font size rounded, refreshed by MoveLinkIcon
    qint16 Command = 0;   // 1: LinkParam runs through the command interpreter
    qint16 Holder = -1;   // the container whose inner area holds the label; -1 the workspace
    bool Bold = false;
    bool Confirm = false;

    bool operator==(const LinkInfo &) const = default;
};

} // namespace shortcuts
