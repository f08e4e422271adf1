#include "ui/core/ShellIconNames.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MainModule;

namespace {

class ShellIconNamesTest : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes,
                  QFile::Permissions extra = QFile::Permissions())
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        f.setPermissions(f.permissions() | extra);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ShellIconNamesTest, NothingOnDiskHasNoIcon)
{
    EXPECT_TRUE(shellIconNames(QString()).isEmpty());
    EXPECT_TRUE(shellIconNames(QDir(m_dir.path()).filePath("missing.txt")).isEmpty());
}

TEST_F(ShellIconNamesTest, FolderFileProgramAndDesktopEntry)
{
    EXPECT_EQ(shellIconNames(m_dir.path()).value(0), "folder");

    const QStringList page = shellIconNames(write("page.html", "<html></html>"));
    EXPECT_TRUE(page.contains("text-html")) << page.join(',').toStdString();

    const QStringList tool =
        shellIconNames(write("quilltool", "#!/bin/sh\n", QFile::ExeOwner | QFile::ExeUser));
    EXPECT_EQ(tool.value(0), "quilltool");

    const QStringList entry = shellIconNames(
        write("editor.desktop", "[Desktop Entry]\nName=Editor\nIcon=accessories-text-editor\n"));
    EXPECT_EQ(entry.value(0), "accessories-text-editor");
}

TEST(DesktopEntryIcon, OnlyTheEntryGroupsOwnKey)
{
    struct Case {
        const char *contents;
        const char *icon;
    } cases[] = {
        {"[Desktop Entry]\nIcon=editor\n", "editor"},
        {"[Desktop Entry]\r\nIcon = /opt/app/app.png \r\n", "/opt/app/app.png"},
        {"[Desktop Entry]\nIcon[de]=de-icon\nIcon=editor\n", "editor"},
        {"[Desktop Action New]\nIcon=action\n[Desktop Entry]\nName=x\n", ""},
        {"Icon=outside\n", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(desktopEntryIcon(c.contents), QString::fromUtf8(c.icon)) << c.contents;
}

} // namespace
