#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>

namespace sys {

// How a copy meets a file or folder of the same name in the target folder.
enum class Collision { Replace, Skip, KeepBoth };

// Shared between the copying thread and the window that shows it.
struct CopyProgress {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancel{false};
};

// The name a second copy of `name` takes in folder: "name (2).ext", "name (3).ext", ... the
// first one free there.
QString keepBothTarget(const QString &folder, const QString &name);

// Whether folder is source itself or lies anywhere below it: copying source there would copy
// the copy again, without end.
bool isInsideOf(const QString &folder, const QString &source);

// Whether anything (a dangling link included) has that path.
bool pathTaken(const QString &path);

// The bytes of a file, or of every file in a folder tree.
qint64 treeSize(const QString &source);

// Copies a file, or a folder with everything in it, to target, which must not exist yet. Links
// are copied as links. Checks progress.cancel between blocks: a cancelled or failed copy
// removes what it wrote (never anything else) and leaves the source untouched. 0, ECANCELED
// when cancelled, else the system's error number.
int copyTree(const QString &source, const QString &target, CopyProgress &progress);

} // namespace sys
