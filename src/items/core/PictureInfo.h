#pragma once

#include <QString>

namespace items {

// One picture slot: a picture, or a reminder whose face shows its alarm image.
struct PictureInfo {
    QString PicPath; // the image file; a reminder's alarm-clock image
    bool IsReminder = false;
    QString ReminderDate; // as written: "Jan-5-2010", "Jan/05/2010"
    QString ReminderTime; // "03:05 PM"; empty: never due
    QString ReminderText; // may hold CR LF

    bool operator==(const PictureInfo &) const = default;
};

} // namespace items
