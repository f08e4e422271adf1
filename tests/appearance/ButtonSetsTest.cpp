#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "support/WorkspaceTest.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

class ButtonSets : public ContainerTest {
protected:
    QString defaultSet() const { return QStringLiteral("Skin/Buttons/Plain White on Blue/"); }
    appearance::Appearance &a() { return ws.appearance(); }
    // A set in the data folder holding one picture, a 16 x 15 square of one colour.
    void writeSet(const QString &set, const QString &file, Qt::GlobalColor colour)
    {
        QImage image(16, 15, QImage::Format_ARGB32);
        image.fill(colour);
        const QString folder = QDir(dataPath()).filePath("Skin/Buttons/" + set);
        QDir().mkpath(folder);
        ASSERT_TRUE(image.save(QDir(folder).filePath(file), "png"));
    }
};

TEST_F(ButtonSets, AFirstStartInstallsTheDefaultSetAndLoadsIt)
{
    ASSERT_TRUE(QFileInfo::exists(QDir(programPath()).filePath(defaultSet() + "fold.gif")))
        << "the assets beside the program (QUILLFERN_BIN_DIR)";
    state.Loading = true;
    main->LoadSettings();
    for (const char *file : {"shrinkall.gif", "foldall.gif", "rss.gif", "lock.gif", "unlock.gif",
                             "dock.gif", "shrink.gif", "folderoff.gif", "folderon.gif",
                             "noteshow.gif", "notehide.gif", "fold.gif", "unfold.gif"})
        EXPECT_TRUE(dataFileExists(defaultSet() + file)) << file;
    const QImage fold(QDir(dataPath()).filePath(defaultSet() + "fold.gif"));
    EXPECT_EQ(c().foldButtons()[0].Picture().toImage().convertToFormat(QImage::Format_ARGB32),
              fold.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(main->ImgLock.Picture().cacheKey(), main->PicLockToolbar.Picture().cacheKey());
}

// Each picture loads on its own into every slot, hidden and folded ones too; a set that lacks
// a picture or does not exist leaves those buttons as they were.
TEST_F(ButtonSets, PicturesLoadOneByOneIntoEverySlot)
{
    const int a1 = add(), a2 = add(5000, 200);
    c().chkFold_MouseDown(a2, 1, 0, 1, 1);
    c().Group[a1].setVisible(false);
    ws.records().containers.edit(a1)->Deleted = true;
    writeSet("Mine", "Fold.GIF", Qt::red);
    const qint64 unfoldBefore = c().unfoldButtons()[a2].Picture().cacheKey();
    const qint64 lockBefore = main->PicLockToolbar.Picture().cacheKey();

    a().InitButtons("MINE"); // looked up ignoring case
    for (int i : {a1, a2})
        EXPECT_EQ(c().foldButtons()[i].Picture().toImage().pixel(3, 3), qRgb(255, 0, 0)) << i;
    EXPECT_EQ(c().unfoldButtons()[a2].Picture().cacheKey(), unfoldBefore);
    EXPECT_EQ(main->PicLockToolbar.Picture().cacheKey(), lockBefore);

    a().InitButtons("No such set");
    EXPECT_EQ(c().foldButtons()[a2].Picture().toImage().pixel(3, 3), qRgb(255, 0, 0));
    // A container made later shows the current set.
    const int a3 = add(9000, 200);
    EXPECT_EQ(c().foldButtons()[a3].Picture().toImage().pixel(3, 3), qRgb(255, 0, 0));
}

// Only the lock picture: the lock button and the lock sign change, nothing else.
TEST_F(ButtonSets, ASetWithOnlyTheLockChangesTheLockAndItsSign)
{
    add();
    writeSet("Locks", "lock.gif", Qt::green);
    const qint64 dockBefore = main->PicDock.Picture().cacheKey();
    const qint64 foldBefore = c().foldButtons()[0].Picture().cacheKey();
    a().InitButtons("Locks");
    EXPECT_EQ(main->PicLockToolbar.Picture().toImage().pixel(3, 3), qRgb(0, 255, 0));
    EXPECT_EQ(main->ImgLock.Picture().cacheKey(), main->PicLockToolbar.Picture().cacheKey());
    EXPECT_EQ(main->PicDock.Picture().cacheKey(), dockBefore);
    EXPECT_EQ(c().foldButtons()[0].Picture().cacheKey(), foldBefore);
}

// A set's name never leads out of the button sets' folder.
TEST_F(ButtonSets, ASetNameThatLeavesTheFolderLoadsNothing)
{
    add();
    writeSet("Mine", "fold.gif", Qt::red);
    QDir().mkpath(QDir(dataPath()).filePath("Outside"));
    QFile::copy(QDir(dataPath()).filePath("Skin/Buttons/Mine/fold.gif"),
                QDir(dataPath()).filePath("Outside/fold.gif"));
    const qint64 before = c().foldButtons()[0].Picture().cacheKey();
    for (const char *name : {"../../Outside", "Mine/..", "..", "."}) {
        a().InitButtons(name);
        EXPECT_EQ(c().foldButtons()[0].Picture().cacheKey(), before) << name;
    }
}

} // namespace
