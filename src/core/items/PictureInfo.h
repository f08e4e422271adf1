#pragma once

#include <QString>

namespace items {

// One picture slot: a picture, or a reminder whose face shows its alarm image. The record holds
// everything the saves write of it; its controls show it and never tell it.
struct PictureInfo {
    QString PicPath;      // the image file; a reminder's alarm-clock image
    QString ReminderDate; // as written: "Jan-5-2010", "Jan/05/2010"
    QString ReminderTime; // "03:05 PM"; empty: never due
    QString ReminderText; // may hold CR LF
    // The frame picPlaceholder(p) in twips of its holder, exactly as set. A reminder's face
    // lies on the frame's corner, a locked picture's painted copy 100 twips inside it.
    double Left = 0, Top = 0, Width = 0, Height = 0;
    // The container whose inner area holds frame and face; -1: the workspace surface.
    int Container = -1;
    bool IsReminder = false;
    // The painted copy picTemp(p) shows in place of the frame (a reminder's face always).
    bool Locked = false;
    // Neither frame nor face shows: a deleted slot, or a reminder whose face is not set yet.
    bool Hidden = false;

    bool operator==(const PictureInfo &) const = default;
};

} // namespace items
