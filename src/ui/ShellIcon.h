#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

namespace forms {
class PictureBox;
}

namespace MainModule {

// What the caller owns for drawing shell icons.
struct ShellIconStock {
    // Shown over the whole box when a large or small icon is missing. Their drawings are kept
    // for boxes alike by the pictures' identity: keep the same pictures from call to call.
    QPixmap NoIconBig;
    QPixmap NoIconSmall;
    int largeSize = 32; // pixels of a large icon; a small one is 16
    // The surface that shows through a box lying directly on it (the workspace passes its
    // background while no drag marker is up).
    const forms::PictureBox *backdrop = nullptr;
};

// While one lasts, each file is looked at on disk once: its icon is drawn as when first looked
// at. Passes may nest; the outermost ends them.
class ShellIconPass {
public:
    ShellIconPass();
    ~ShellIconPass();
    ShellIconPass(const ShellIconPass &) = delete;
    ShellIconPass &operator=(const ShellIconPass &) = delete;
};

// While one lasts, the files of icons about to be drawn are looked at on other threads, in the
// order given, ahead of the drawing (see FileLookAhead): a drawing takes what they found as its
// look at the file. Only one lasts at a time.
class ShellIconLookAhead {
public:
    explicit ShellIconLookAhead(const QStringList &paths);
    // The paths, about `count` of them, are made by `paths` on one of the other threads (it may
    // read only what it holds).
    ShellIconLookAhead(std::function<QStringList()> paths, qsizetype count);
    ~ShellIconLookAhead();
    // Waits until every file is looked at.
    void finish();
    // Whether the file at path, one of those given, is still to be looked at: its icon drawn
    // now would look at it on the caller's thread.
    bool stillLooking(const QString &path) const;
    ShellIconLookAhead(const ShellIconLookAhead &) = delete;
    ShellIconLookAhead &operator=(const ShellIconLookAhead &) = delete;
};

// How many kinds of file the icon theme was asked about; each kind is asked once.
int shellIconTypesLookedUp();
// How many drawings of icons over a plain colour are kept for boxes alike to share.
int shellIconDrawingsKept();

// Clears box and draws the desktop's icon for the file, folder or program at path at its
// top-left corner, transparently.
void DrawShellIcon(const QString &path, forms::PictureBox &box, bool Large,
                   const ShellIconStock &stock);

} // namespace MainModule
