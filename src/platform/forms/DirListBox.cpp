/*
 * Keeps the folder's sub-folder names as list items and their full paths at the same positions, so
 * List(i) answers for item i; setPath and copyLookFrom both end in a re-read through Refresh.
 */
#include "platform/forms/DirListBox.h"

#include <QDir>

namespace forms {

DirListBox::DirListBox(Holder &holder, const QString &name) : ListControl(holder, name) {}

void DirListBox::setPath(const QString &path)
{
    // An empty path stays empty, and Refresh then lists nothing.
    m_path = path.isEmpty() ? path : QDir::cleanPath(path);
    Refresh();
}

void DirListBox::Refresh()
{
    m_folders.clear();
    QStringList names;
    if (!m_path.isEmpty()) {
        const QDir dir(m_path);
        if (dir.exists()) {
            names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
            for (const QString &n : names)
                m_folders << dir.filePath(n);
        }
    }
    setItems(names);
}

QString DirListBox::List(int index) const
{
    // Out-of-range indexes other than -1 give an empty string.
    if (index == -1) return m_path;
    return index >= 0 && index < m_folders.size() ? m_folders[index] : QString();
}

void DirListBox::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const DirListBox *>(&other)) setPath(o->m_path);
}

} // namespace forms
