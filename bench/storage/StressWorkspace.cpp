#include "StressWorkspace.h"

using namespace storage;
using namespace Qt::StringLiterals;

namespace stress {

namespace {
LinkRecord shortcut(int container, int k)
{
    LinkRecord l;
    l.size = 10;
    l.left = 120;
    l.top = 100 + 260 * k;
    l.label = u"Shortcut %1.%2 – résumé"_s.arg(container).arg(k);
    l.linkType = k % 3 == 0 ? 1 : 2;
    l.path = k % 3 == 0 ? u"https://example.org/%1/%2"_s.arg(container).arg(k)
                        : u"/home/user/Documents/Project %1/file-%2.odt"_s.arg(container).arg(k);
    l.param = k % 5 == 0 ? u"--open"_s : QString();
    l.color = k % 4 == 0 ? 255 : -1;
    l.bold = k % 7 == 0;
    l.tags = k % 2 ? u"work,project%1"_s.arg(container % 10) : QString();
    l.exclusive = k % 11 == 0 ? u"done"_s : QString();
    return l;
}

QString note(int container, int bytes)
{
    QString text;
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
        c.IsRSS = i % 20 == 19;
        c.parent = qint16(i % 10 == 9 ? i - 1 : -1);
        c.name = c.IsRSS ? u"Feed %1"_s.arg(i) : u"Container %1"_s.arg(i);
        c.backColor = 0x954815;
        c.foreColor = 0xFFFFFF;
        c.CopyPath = c.IsRSS ? u"https://example.org/feed/%1.xml"_s.arg(i) : QString();
        c.noteOn = i % 3 == 0;
        c.note = note(i, noteBytes);
        c.folded = i % 8 == 0;
        c.left = 300 + 3200 * (i % 6);
        c.top = 400 + 3100 * (i / 6);
        c.width = 3000;
        c.height = 2800.5;
        if (!c.IsRSS)
            for (int k = 0; k < shortcutsPerContainer; ++k)
                c.links.append(shortcut(i, k));
        w.containers.append(c);
    }
    return w;
}

} // namespace stress
