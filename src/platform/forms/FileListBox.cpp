/*
 * Lists the files of m_path that match the semicolon-separated m_pattern. Setting either property,
 * or copying another FileListBox's look, reads the folder again through Refresh.
 */
#include "platform/forms/FileListBox.h"

#include <QDir>

namespace forms {

FileListBox::FileListBox(Holder &holder, const QString &name) : ListControl(holder, name) {}

void FileListBox::setPath(const QString &path)
{
    m_path = path;
    Refresh();
}

void FileListBox::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    Refresh();
}

void FileListBox::Refresh()
{
    QStringList filters;
    // Blank parts are dropped: " *.txt ; ;*.ico" gives the filters *.txt and *.ico.
    for (const QString &part : m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString f = part.trimmed();
        // "*.*" also matches names without an extension, as on Windows.
        if (!f.isEmpty()) filters << (f == QLatin1String("*.*") ? QStringLiteral("*") : f);
    }
    QStringList names;
    // An empty path, no filters or a missing folder each replace the old items with an empty list.
    if (!m_path.isEmpty() && !filters.isEmpty()) {
        const QDir dir(m_path);
        if (dir.exists())
            names = dir.entryList(filters, QDir::Files | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase);
    }
    setItems(names);
}

void FileListBox::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const FileListBox *>(&other)) {
        m_path = o->m_path;
        m_pattern = o->m_pattern;
        Refresh();
    }
}

} // namespace forms
