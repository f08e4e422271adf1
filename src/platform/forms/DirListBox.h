#pragma once

#include "platform/forms/ListBox.h"

namespace forms {

// The sub-folders of Path as full paths, by name, without hidden ones; List(-1) is Path
// itself. A missing folder lists nothing.
class DirListBox : public ListControl {
    Q_OBJECT
public:
    DirListBox(Holder &holder, const QString &name);

    QString Path() const { return m_path; }
    void setPath(const QString &path);
    // Reads the folder again.
    void Refresh();

    QString List(int index) const override;

    void copyLookFrom(const Control &other) override;

private:
    QString m_path;
    QStringList m_folders;
};

} // namespace forms
