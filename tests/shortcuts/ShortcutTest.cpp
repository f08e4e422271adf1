/*
 * Helpers that make shortcuts through the program's own Shortcuts calls instead of filling records
 * by hand. Each helper takes the last record's index as the new shortcut's, so it relies on each
 * add appending exactly one record.
 */
#include "shortcuts/ShortcutTest.h"

#include <QDir>
#include <QFile>

int ShortcutTest::addFile(const QString &path, forms::Holder *holder, double x, double y)
{
    forms::Holder &in = holder ? *holder : main->picBack;
    QString p = path;
    s().AddLink(p, in);
    // AddLink appends, so the new shortcut is the last record; its label is placed and then its
    // icon is moved beside it.
    const int n = records.LinkCount - 1;
    s().placeLink(n, x, y);
    s().MoveLinkIcon(in, n);
    return n;
}

int ShortcutTest::addWeb(const QString &address, forms::Holder *holder, double x, double y)
{
    // AddURL is given no position, so x and y reach it only as the last click point.
    state.LastClickX = float(x);
    state.LastClickY = float(y);
    QString a = address;
    s().AddURL(a, QString(), holder ? *holder : main->picBack);
    return records.LinkCount - 1;
}

int ShortcutTest::addCommand(const QString &commandLine)
{
    // The path only gives the record a target; the record is then turned into a command shortcut.
    const int n = addFile(QStringLiteral("/nowhere/last target.txt"));
    ws.records().links.edit(n)->Command = 1;
    ws.records().links.edit(n)->LinkParam = commandLine;
    return n;
}

QString ShortcutTest::programFile(const QString &relative, bool executable)
{
    writeProgramFile(relative, executable ? QByteArray("#!/bin/sh\nexit 0\n") : QByteArray("text"));
    const QString path = QDir(programPath()).filePath(relative);
    // A shell script runs only with the owner's execute bit set.
    if (executable) QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}
