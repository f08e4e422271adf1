#pragma once

// The tag rules of launching: which shortcuts "Start all with the same tag" starts, and which
// launch marks a launch ends.

#include <QList>
#include <QString>

namespace shortcuts {

struct TaggedLink {
    QString path; // LinkPath
    QString tags; // Tags
};

// The slots StartAllWithTag starts before the shortcut itself, in order. Each slot's tokens
// (between commas) are tried left to right; a token matches when it occurs, case-sensitively,
// anywhere in myTags. Tokens already tried are remembered in one running list, emptied only by
// a launch, and a token that occurs in that list is not tried again. Slots whose path is myPath
// and slots without tags are skipped; a slot starts at most once.
QList<int> linksSharingTag(const QString &myPath, const QString &myTags,
                           const QList<TaggedLink> &links);

// Whether launching a shortcut tagged launchedTags removes the launch frame of a shortcut whose
// mark tag is exclusive: the mark tag occurs in the tags, ignoring case.
bool endsLaunchMark(const QString &exclusive, const QString &launchedTags);

} // namespace shortcuts
