/*
 * Reads a settings or container file line by line into a header of keys and a list of records.
 * Each key's value is the line after it.
 */
#include "TwinFiles.h"

#include <QFile>
#include <QTextStream>

namespace startup {

TwinFile readTwinFile(const QString &path, bool container)
{
    TwinFile file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return file;
    QTextStream in(&f);
    QStringList lines;
    while (!in.atEnd())
        lines.append(in.readLine());

    // A container then has its [RSS] line, which is consumed whether or not it matches, then a
    // feed's address and title, then its parent's number.
    qsizetype i = 1; // after the version line
    if (container && i < lines.size()) {
        file.rss = lines[i++] == QLatin1String("[RSS]");
        if (file.rss && i + 1 < lines.size()) {
            file.address = lines[i];
            i += 2; // the address and the title
        }
        if (i < lines.size()) file.parent = lines[i++].trimmed().toInt();
    }
    TwinRecord *current = &file.header;
    while (i < lines.size()) {
        const QString &line = lines[i++];
        if (line == QLatin1String("[Link]") || line == QLatin1String("[Picture]") ||
            line == QLatin1String("[Reminder]")) {
            file.records.append({line, {}});
            current = &file.records.last();
        } else if (line == QLatin1String("[START Note]") || line == QLatin1String("[Note]")) {
            QString note;
            while (i < lines.size() && lines[i] != QLatin1String("[END Note]"))
                note += lines[i++] + QLatin1String("\r\n");
            // Skips the [END Note] line. Each note line is kept with CRLF after it.
            ++i;
            current->values.insert(QStringLiteral("[Note]"), note);
        } else if (i < lines.size()) {
            // A later duplicate key overwrites the earlier one, and a key on the last line, with
            // no value, is dropped.
            current->values.insert(line, lines[i++]);
        }
    }
    return file;
}

} // namespace startup
