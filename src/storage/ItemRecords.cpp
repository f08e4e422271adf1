/*
 * Writes and reads the picture, reminder and link records line by line through LineWriter and
 * LineReader. Writers always emit every label and value in the newest layout. Readers skip each
 * label with pair(), take the value line after it, and use the RecordLayout from layoutForVersion
 * to know which trailing pairs an older file lacks. A value that does not convert leaves its field
 * at the default or as an empty optional. Because labels are never checked, one missing line
 * shifts every later field.
 */
#include "storage/ItemRecords.h"

#include "storage/ValueForms.h"

namespace storage {

RecordLayout layoutForVersion(const QString &v)
{
    RecordLayout l;
    // "[1.01]" gives all four flags false; "[1.02]" sets only confirmCommandIcon; "[1.04]" adds
    // group and the note block. An unknown string such as "[2.0]" gets confirmCommandIcon only.
    l.confirmCommandIcon = v != u"[1.01]";
    l.group = v == u"[1.04]" || v == u"[1.05]";
    l.exclusive = v == u"[1.05]";
    l.reminderTextBlock = v == u"[1.03]" || v == u"[1.04]" || v == u"[1.05]";
    return l;
}

void writePictureRecord(LineWriter &out, const PictureRecord &r)
{
    out.ascii("[Picture]");
    out.ascii("[Locked]");
    out.flag(r.locked);
    out.ascii("[PicX]");
    // An unset optional is written as 0.
    out.single(r.left.value_or(0));
    out.ascii("[PicY]");
    out.single(r.top.value_or(0));
    out.ascii("[PicW]");
    out.single(r.width.value_or(0));
    out.ascii("[PicH]");
    out.single(r.height.value_or(0));
    out.ascii("[PicPath]");
    out.value(r.path);
    // Four filler lines close the record.
    for (int i = 0; i < 4; ++i)
        out.ascii("TEMP");
}

void writeReminderRecord(LineWriter &out, const ReminderRecord &r)
{
    out.ascii("[Reminder]");
    out.ascii("[PicX]");
    out.single(r.left.value_or(0));
    out.ascii("[PicY]");
    out.single(r.top.value_or(0));
    out.ascii("[Date]");
    out.value(r.date);
    out.ascii("[Time]");
    out.value(r.time);
    out.ascii("[Note]");
    // The note is written as lines between [Note] and [END Note], the layout readReminderRecord
    // takes for "[1.03]" and later.
    out.textLines(r.text);
    out.ascii("[END Note]");
    out.ascii("[PicPath]");
    out.value(r.imagePath);
    for (int i = 0; i < 4; ++i)
        out.ascii("TEMP");
}

void writeLinkRecord(LineWriter &out, const LinkRecord &r)
{
    out.ascii("[Link]");
    out.ascii("[Size]");
    out.single(r.size.value_or(0));
    out.ascii("[LinkX]");
    out.single(r.left.value_or(0));
    out.ascii("[LinkY]");
    out.single(r.top.value_or(0));
    out.ascii("[LinkLabel]");
    out.value(r.label);
    out.ascii("[LinkType]");
    out.single(r.linkType.value_or(0));
    out.ascii("[LinkPath]");
    out.value(r.path);
    out.ascii("[LinkParam]");
    out.value(r.param);
    out.ascii("[Color]");
    // The default -1 is written as literal text, which readLinkRecord matches before trying a
    // number.
    if (r.color == -1)
        out.ascii("-1");
    else
        out.integer(r.color);
    out.ascii("[Bold]");
    out.flag(r.bold);
    out.ascii("[Confirm]");
    out.flag(r.confirm);
    out.ascii("[Command]");
    out.integer(r.command);
    out.ascii("[Icon]");
    out.value(r.icon);
    // [GROUP] and [EXCLUSIVE] are always written, matching the "[1.05]" layout.
    out.ascii("[GROUP]");
    out.value(r.tags);
    out.ascii("[EXCLUSIVE]");
    out.value(r.exclusive);
}

namespace {

// A label line and its value line; the label is not checked.
QString pair(LineReader &in)
{
    in.nextRaw();
    return in.nextValue();
}

std::optional<double> asWhole(const QString &v)
{
    const auto l = toLong(trimBlanks(v));
    // Parses the trimmed text as a whole number: "1440" gives 1440.0. Text that does not parse
    // gives no value, so the field stays unset.
    return l ? std::optional<double>(*l) : std::nullopt;
}

} // namespace

QString readTextBlock(LineReader &in)
{
    QString text;
    for (;;) {
        const QString line = in.nextRaw();
        // Stops on the end marker, compared raw before unescaping, or when the reader runs out.
        // The marker itself is consumed and not added.
        if (in.ranOut() || line == u"[END Note]") break;
        text += unescapeLine(line);
        // Every line gets CR LF, the last one too: lines a and b give a CR LF b CR LF.
        text += u"\r\n";
    }
    // Kept as long as the note is: without the room that growing it line by line left over.
    text.squeeze();
    return text;
}

PictureRecord readPictureRecord(LineReader &in)
{
    PictureRecord r;
    // Only a trimmed "1" locks; any other text unlocks.
    r.locked = trimBlanks(pair(in)) == u"1";
    r.left = toSingleAsDouble(pair(in));
    r.top = toSingleAsDouble(pair(in));
    r.width = toSingleAsDouble(pair(in));
    r.height = toSingleAsDouble(pair(in));
    r.path = pair(in);
    return r;
}

ReminderRecord readReminderRecord(LineReader &in, const RecordLayout &layout)
{
    ReminderRecord r;
    r.left = asWhole(pair(in));
    r.top = asWhole(pair(in));
    r.date = pair(in);
    r.time = pair(in);
    in.nextRaw(); // "[Note]"
    // Older files hold the note as one value line with no [PicPath] pair, so defaultImage is set
    // instead.
    if (layout.reminderTextBlock) {
        r.text = trimTextBlock(readTextBlock(in));
        r.imagePath = trimBlanks(pair(in));
    } else {
        r.text = in.nextValue();
        r.defaultImage = true;
    }
    return r;
}

LinkRecord readLinkRecord(LineReader &in, const RecordLayout &layout)
{
    LinkRecord r;
    r.size = asWhole(pair(in));
    r.left = asWhole(pair(in));
    r.top = asWhole(pair(in));
    r.label = pair(in);
    r.linkType = toSingle(pair(in));
    r.path = pair(in);
    r.param = pair(in);
    const QString color = trimBlanks(pair(in));
    // Text that is neither -1 nor a number keeps the default -1.
    if (color == u"-1")
        r.color = -1;
    else if (const auto c = toLong(color))
        r.color = *c;
    // A [Bold] value that does not convert reads as false.
    r.bold = toFlag(trimBlanks(pair(in))).value_or(false);
    if (layout.confirmCommandIcon) {
        r.confirm = toFlag(trimBlanks(pair(in))).value_or(false);
        r.command = toInteger(pair(in)).value_or(0);
        r.icon = pair(in);
        // The filler TEMP reads as no icon.
        if (trimBlanks(r.icon) == u"TEMP") r.icon.clear();
    }
    if (layout.group) r.tags = trimBlanks(pair(in));
    if (layout.exclusive) {
        const QString exclusive = trimBlanks(pair(in));
        // "0" stands for none and leaves the field empty.
        if (exclusive != u"0") r.exclusive = exclusive;
    }
    return r;
}

} // namespace storage
