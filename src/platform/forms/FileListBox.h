#pragma once

#include "platform/forms/ListBox.h"

namespace forms {

// The files of a folder that match Pattern ("*.txt;*.ico", case-insensitive), by name,
// without hidden and system files. A missing folder lists nothing.
class FileListBox : public ListControl {
    Q_OBJECT
public:
    FileListBox(Holder &holder, const QString &name);

    QString Path() const { return m_path; }
    void setPath(const QString &path);
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    // Reads the folder again.
    void Refresh();

    void copyLookFrom(const Control &other) override;

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};

} // namespace forms
