#pragma once

#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "shortcuts/Printers.h"
#include "shortcuts/Shortcuts.h"

// A workspace with a surface of a known size, containers on demand and shortcuts made the way
// the program makes them. Saves are counted, not written.
class ShortcutTest : public ContainerTest {
protected:
    shortcuts::Shortcuts &s() { return ws.shortcuts(); }
    const shortcuts::LinkInfo &rec(int i) { return ws.records().links[i]; }

    // A file or folder shortcut for path in holder (the workspace surface by default), with its
    // icon laid out; its index.
    int addFile(const QString &path, forms::Holder *holder = nullptr, double x = 1000,
                double y = 500);
    // A web shortcut at (x, y); its index.
    int addWeb(const QString &address, forms::Holder *holder = nullptr, double x = 1000,
               double y = 500);
    // A command shortcut running commandLine; its index.
    int addCommand(const QString &commandLine);

    // A file below the temp program folder; executable ones are shell scripts.
    QString programFile(const QString &relative, bool executable = false);
};
