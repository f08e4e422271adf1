#pragma once

// The tag lists of shortcuts: free words separated by commas ("Work, Mail"). The list is read
// with its outer blanks trimmed and a comma appended when it does not end with one, so
// "a,b" and "a,b," read alike; each tag is the text between two commas.

#include <QString>
#include <QStringList>

namespace shortcuts {

// The tags between the commas as they stand, blanks kept, empty ones included; none for a
// list that is blank.
QStringList rawTagTokens(const QString &tags);

// The tags as shown: each trimmed, empty ones skipped, duplicates and order kept.
QStringList tagsOf(const QString &tags);

// The items of the Tags menu from every shortcut's list, in index order: a raw tag is listed
// (trimmed) only when it does not occur, case-sensitively, anywhere in the raw tags listed
// before it (with their commas), so "art" after "party" is left out.
QStringList tagsMenuItems(const QStringList &tagLists);

// Whether the tag filter keeps a shortcut with these tags: the tag occurs anywhere in the
// list, ignoring case ("work" keeps "Homework").
bool keptByTagFilter(const QString &tags, const QString &tag);

} // namespace shortcuts
