/*
 * Builds synthetic workspaces for the benchmarks and the stress tool. makeStressWorkspace fills
 * the settings with pictures and loose shortcuts and lays out a grid of containers whose feed
 * flag, nesting, folding, notes and shortcuts vary with the index modulo small numbers.
 * makeFullWorkspace starts from that result, turns its feed containers into ordinary ones, points
 * file shortcuts into a real folder, appends feed containers and reminders, and hands out image
 * files. fileTargets then lists the file shortcut paths of such a workspace, so a caller can
 * create those files before loading it.
 */
#include "StressWorkspace.h"

#include <QDir>
#include <QFileInfo>

using namespace storage;
using namespace Qt::StringLiterals;

namespace stress {

namespace {
// Each field varies with k. Indices 0, 3, 6… are linkType 1 with a web address and the rest are
// linkType 2 with a file path. For k = 0, param is "--open", color is 255, bold is set, exclusive
// is "done" and tags stay empty. Shortcuts stack downwards 260 apart, so k = 3 sits at top 880.
LinkRecord shortcut(int container, int k)
{
    LinkRecord l;
    l.size = 10;
    l.left = 120;
    l.top = 100 + 260 * k;
    // The label holds non-ASCII characters, so any text encoding in storage is crossed.
    l.label = u"Shortcut %1.%2 – résumé"_s.arg(container).arg(k);
    l.linkType = k % 3 == 0 ? 1 : 2;
    l.path = k % 3 == 0 ? u"https://example.org/%1/%2"_s.arg(container).arg(k)
                        : u"/home/user/Documents/Project %1/file-%2.odt"_s.arg(container).arg(k);
    l.param = k % 5 == 0 ? u"--open"_s : QString();
    l.color = k % 4 == 0 ? 255 : -1;
    l.bold = k % 7 == 0;
    // Only odd k get tags. For workspace shortcuts the container is -1, and -1 % 10 is -1 in C++,
    // which gives "work,project-1".
    l.tags = k % 2 ? u"work,project%1"_s.arg(container % 10) : QString();
    l.exclusive = k % 11 == 0 ? u"done"_s : QString();
    return l;
}

// Repeats a CRLF-ended line numbered from 0 until the text reaches at least bytes characters, then
// cuts it to exactly that length. The count is in UTF-16 units, which equals bytes here because
// the text is ASCII. A bytes of zero or less gives an empty string.
QString note(int container, int bytes)
{
    QString text;
    // The extra 80 covers the last line, which overshoots before the truncate.
    text.reserve(bytes + 80);
    int line = 0;
    while (text.size() < bytes)
        text +=
            u"Note %1, line %2: remember to check the quarterly figures.\r\n"_s.arg(container).arg(
                line++);
    text.truncate(bytes);
    return text;
}
} // namespace

Workspace makeStressWorkspace(int containers, int shortcutsPerContainer, int noteBytes,
                              int workspaceShortcuts, int workspacePictures)
{
    Workspace w;
    SettingsData &s = w.settings;
    s.windowState = 0;
    s.x = 0;
    s.y = -100;
    s.w = 19200;
    s.h = 14400;
    s.mnuRSSSearchItem[1] = u"linux"_s;
    s.mnuRSSSearchItem[2] = u"qt 6"_s;
    for (int p = 0; p < workspacePictures; ++p) {
        PictureRecord r;
        r.locked = p % 2;
        r.left = 500 + 100 * p;
        r.top = 300.5 + 50 * p;
        r.width = 2400;
        r.height = 1800;
        r.path = u"/home/user/Pictures/picture-%1.png"_s.arg(p);
        s.pictures.append(r);
    }
    for (int k = 0; k < workspaceShortcuts; ++k)
        s.links.append(shortcut(-1, k));

    for (int i = 0; i < containers; ++i) {
        ContainerFileData c;
        // Containers 19, 39, 59… are feed containers.
        c.IsRSS = i % 20 == 19;
        // Containers 9, 19, 29… are nested in the one before them, for example 9 in 8. All others
        // have no parent (-1).
        c.parent = qint16(i % 10 == 9 ? i - 1 : -1);
        c.name = c.IsRSS ? u"Feed %1"_s.arg(i) : u"Container %1"_s.arg(i);
        c.backColor = 0x954815;
        c.foreColor = 0xFFFFFF;
        c.CopyPath = c.IsRSS ? u"https://example.org/feed/%1.xml"_s.arg(i) : QString();
        c.noteOn = i % 3 == 0;
        c.note = note(i, noteBytes);
        c.folded = i % 8 == 0;
        // Six columns 3200 apart and rows 3100 apart: i = 7 gives left 3500 and top 3500.
        c.left = 300 + 3200 * (i % 6);
        c.top = 400 + 3100 * (i / 6);
        c.width = 3000;
        c.height = 2800.5;
        // Feed containers get no shortcuts.
        if (!c.IsRSS)
            for (int k = 0; k < shortcutsPerContainer; ++k)
                c.links.append(shortcut(i, k));
        w.containers.append(c);
    }
    return w;
}

namespace {
// A few kinds of file, and folders, so that the shortcuts show several icons.
QString fileTarget(const QString &folder, int container, int k)
{
    // Picked by k % 4. The empty suffix leaves a path without an extension, which fileTargets
    // reports as a folder.
    static const char *const kinds[] = {".odt", ".txt", ".pdf", ""};
    return QDir(folder).filePath(
        u"Project %1/file-%2%3"_s.arg(container).arg(k).arg(QLatin1String(kinds[k % 4])));
}

void pointIntoFolder(QList<LinkRecord> &links, const QString &folder, int container)
{
    // Only linkType 2 entries are rewritten, and k is the position in the list. For example,
    // container 5 with k = 2 gets "Project 5/file-2.pdf" under folder.
    for (int k = 0; k < links.size(); ++k)
        if (links[k].linkType == 2) links[k].path = fileTarget(folder, container, k);
}

ContainerFileData feedContainer(int feed, const QString &address)
{
    ContainerFileData c;
    c.IsRSS = true;
    c.name = u"Feed %1"_s.arg(feed);
    c.backColor = 0x954815;
    c.foreColor = 0xFFFFFF;
    c.CopyPath = address;
    // Rows are 4000 apart from top 1000, so feed f = 7 lies at left 3500 and top 5000.
    c.left = 300 + 3200 * (feed % 6);
    c.top = 1000 + 4000 * (feed / 6);
    c.width = 3000;
    c.height = 3800;
    return c;
}
} // namespace

Workspace makeFullWorkspace(const FullOptions &o)
{
    // Note size and workspace shortcut count are fixed here. Only containers, shortcuts and
    // pictures come from the options.
    Workspace w = makeStressWorkspace(o.containers, o.shortcutsPerContainer, 2048, 50, o.pictures);
    w.settings.mnuRSSLoadOnStartup = true;
    pointIntoFolder(w.settings.links, o.filesFolder, -1);
    for (int i = 0; i < w.containers.size(); ++i) {
        ContainerFileData &c = w.containers[i];
        // Converted feed containers keep their parent but had no shortcuts, so they get a full set
        // before the folder rewrite below.
        if (c.IsRSS) {
            c.IsRSS = false;
            c.name = u"Container %1"_s.arg(i);
            c.CopyPath.clear();
            for (int k = 0; k < o.shortcutsPerContainer; ++k)
                c.links.append(shortcut(i, k));
        }
        pointIntoFolder(c.links, o.filesFolder, i);
    }
    for (int f = 0; f < o.feedContainers; ++f)
        w.containers.append(feedContainer(f, o.feedAddress ? o.feedAddress(f) : QString()));
    const auto image = [&](int n) {
        // Cycles through the list: with 3 images, item 4 gets image 1. An empty list gives an
        // empty path.
        return o.imageFiles.isEmpty() ? QString() : o.imageFiles[n % o.imageFiles.size()];
    };
    for (int p = 0; p < w.settings.pictures.size(); ++p)
        w.settings.pictures[p].path = image(p);
    for (int r = 0; r < o.reminders; ++r) {
        ReminderRecord m;
        // Reminders are placed in rows of 8.
        m.left = 600 + 2400 * (r % 8);
        m.top = 4000 + 2400 * (r / 8);
        m.date = u"Mar-14-2099"_s;
        m.time = u"08:15 AM"_s;
        m.text = u"Reminder %1\r\nCall about the figures"_s.arg(r);
        m.imagePath = image(r);
        w.settings.reminders.append(m);
    }
    return w;
}

// Workspace shortcuts come first, then each container's, in order. A path is marked as a folder
// when it has no suffix.
QList<FileTarget> fileTargets(const Workspace &w)
{
    QList<FileTarget> targets;
    const auto add = [&](const QList<LinkRecord> &links) {
        for (const LinkRecord &l : links)
            if (l.linkType == 2) targets.append({l.path, QFileInfo(l.path).suffix().isEmpty()});
    };
    add(w.settings.links);
    for (const ContainerFileData &c : w.containers)
        add(c.links);
    return targets;
}

} // namespace stress
