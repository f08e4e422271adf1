#pragma once

#include <QString>
#include <QtGlobal>

namespace shortcuts {

// One record per shortcut, indexed like the shortcut's label Link(j). A fresh slot is empty;
// AddLink and AddURL give it its start values.
struct LinkInfo {
    float LinkType = 0;   // 1 web address; 2 file, folder or command
    qint16 IconIndex = 0; // the icon box PicIcon(IconIndex), equal to the shortcut's own index
    QString LinkPath;     // the target; "@" form relative to the program's drive; "" emptied
    QString LinkParam;    // arguments; for a command shortcut the whole command line
    bool Bold = false;
    qint32 Color = 0;    // caption colour; -1 follows the container's text colour
    qint16 FontSize = 0; // the label's font size rounded, refreshed by MoveLinkIcon
    bool Confirm = false;
    qint16 Command = 0; // 1: LinkParam runs through the command interpreter
    QString Icon;       // a file whose icon is shown instead of the target's
    QString Tags;       // comma-separated
    QString Exclusive;  // the mark-on-launch tag

    bool operator==(const LinkInfo &) const = default;
};

} // namespace shortcuts
