#pragma once

// The picture, reminder and shortcut records inside the settings file and the
// container files. Writers write the record name line and every pair; readers are called
// right after the record name line and take the following lines by position.

#include "storage/Records.h"
#include "storage/TextLines.h"

namespace storage {

// What a file version holds, decided by the trimmed version line alone.
struct RecordLayout {
    bool confirmCommandIcon = true; // every version but "[1.01]", unknown ones too
    bool group = true;              // "[1.04]", "[1.05]"
    bool exclusive = true;          // "[1.05]"
    bool reminderTextBlock = true;  // "[1.03]".."[1.05]": text up to "[END Note]", then [PicPath]
};
RecordLayout layoutForVersion(const QString &trimmedVersion);

void writePictureRecord(LineWriter &out, const PictureRecord &r);
void writeReminderRecord(LineWriter &out, const ReminderRecord &r);
void writeLinkRecord(LineWriter &out, const LinkRecord &r);

PictureRecord readPictureRecord(LineReader &in);
ReminderRecord readReminderRecord(LineReader &in, const RecordLayout &layout);
LinkRecord readLinkRecord(LineReader &in, const RecordLayout &layout);

// Reads a text block up to the line "[END Note]" (compared before unescaping) or the end of
// the file, each line followed by CR LF. A block the file ends in leaves the reader ranOut().
QString readTextBlock(LineReader &in);

} // namespace storage
