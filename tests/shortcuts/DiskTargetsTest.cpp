/*
 * Tests two disk queries against a temporary tree. placeInsideFolder resolves the folder, and each
 * directory step of the target, through links and dot segments. It keeps the target's last name as
 * given and returns the canonical path only when that path lies strictly inside the folder.
 * targetMissing reports a path as missing only when the file system says it does not exist. The
 * fixture builds the tree fresh for each test: linked/ with files, a sub folder and two links
 * pointing out; outside/; and via, a link to linked. QTemporaryDir removes the tree afterwards.
 */
#include "core/shortcuts/DiskTargets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "shortcuts/Printers.h"

using shortcuts::placeInsideFolder;
using shortcuts::targetMissing;

namespace {

// linked/ is the folder of a folder-link container; outside/ lies beside it.
class DiskTargets : public ::testing::Test {
protected:
    DiskTargets()
    {
        QDir(root()).mkpath("linked/sub");
        QDir(root()).mkpath("outside");
        // Opening for writing creates each empty file.
        for (const char *f : {"linked/a.txt", "linked/sub/b.txt", "outside/secret.txt"}) {
            QFile file(at(f));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QFile::link(at("outside"), at("linked/escape"));               // a folder link out
        QFile::link(at("outside/secret.txt"), at("linked/alias.txt")); // a file link out
        QFile::link(at("linked"), at("via"));                          // a link to the folder
    }
    QString root() const { return m_dir.path(); }
    QString at(const QString &relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
};

TEST_F(DiskTargets, OnlyPlacesInsideTheResolvedFolderMayBeDeleted)
{
    struct Case {
        const char *target;
        const char *folder;
        // A null place means the target must be rejected.
        const char *place; // nullptr: not inside
    };
    // sub/../a.txt collapses to a path inside the folder, but sub/.. and . collapse to the folder
    // itself, which is rejected. linkedness only shares a prefix with linked, so it is outside. A
    // folder that is missing, or that is a file, rejects every target.
    const Case cases[] = {
        {"linked/a.txt", "linked", "linked/a.txt"},
        {"linked/sub/b.txt", "linked", "linked/sub/b.txt"},
        {"linked/sub", "linked/", "linked/sub"},
        {"linked/sub/", "linked", "linked/sub"},
        {"linked/missing.txt", "linked", "linked/missing.txt"},
        {"linked/sub/../a.txt", "linked", "linked/a.txt"},
        {"linked/../outside/secret.txt", "linked", nullptr},
        {"linked/sub/../../outside/secret.txt", "linked", nullptr},
        {"linked/escape/secret.txt", "linked", nullptr},    // through a folder link
        {"linked/alias.txt", "linked", "linked/alias.txt"}, // the link itself, not its target
        {"linked/escape", "linked", "linked/escape"},
        {"via/a.txt", "linked", "linked/a.txt"},
        {"linked/a.txt", "via", "linked/a.txt"},
        {"linked", "linked", nullptr}, // the folder itself
        {"linked/.", "linked", nullptr},
        {"linked/sub/..", "linked", nullptr},
        {"outside/secret.txt", "linked", nullptr},
        {"linkedness/x", "linked", nullptr},
        {"linked/a.txt", "missing-folder", nullptr},
        {"linked/a.txt", "linked/a.txt", nullptr}, // a file is no folder
    };
    // Expected places are built on the canonical root, because the temporary path may itself pass
    // through links.
    const QString canonicalRoot = QDir(root()).canonicalPath();
    for (const Case &c : cases) {
        const std::optional<QString> place = placeInsideFolder(at(c.target), at(c.folder));
        if (!c.place) {
            EXPECT_FALSE(place) << c.target << " in " << c.folder << ": " << qPrintable(*place);
        } else {
            ASSERT_TRUE(place) << c.target << " in " << c.folder;
            EXPECT_EQ(*place, canonicalRoot + "/" + c.place) << c.target;
        }
    }
    // A relative target, an empty folder and an empty target are all rejected.
    EXPECT_FALSE(placeInsideFolder("relative/a.txt", at("linked")));
    EXPECT_FALSE(placeInsideFolder(at("linked/a.txt"), ""));
    EXPECT_FALSE(placeInsideFolder("", at("linked")));
}

TEST_F(DiskTargets, OnlyWhatTheSystemSaysIsNotThereIsMissing)
{
    EXPECT_FALSE(targetMissing(at("linked/a.txt")));
    EXPECT_FALSE(targetMissing(at("linked/sub")));
    QFile hidden(at("linked/.hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    // A dot-named file counts as present.
    EXPECT_FALSE(targetMissing(at("linked/.hidden")));
    EXPECT_TRUE(targetMissing(at("linked/gone.txt")));
    // A name below a regular file does not exist, and neither does the target of a dangling link.
    EXPECT_TRUE(targetMissing(at("linked/a.txt/below")));
    QFile::link(at("nowhere"), at("dangling"));
    EXPECT_TRUE(targetMissing(at("dangling")));
    // A 5000-character name cannot be looked up, and failing to look it up is not the same as
    // hearing that it does not exist.
    EXPECT_FALSE(targetMissing(at("linked/") + QString(5000, 'x')))
        << "a name the system cannot look at is not judged missing";
}

} // namespace
