#pragma once

#include "platform/forms/Control.h"

class QPlainTextEdit;

namespace forms {

// A text box. Text, SelStart and SelLength count a line break as two characters (CR LF), as
// behaviour code expects. Change is raised whenever the text changes, by the user or by code.
class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(Holder &holder, const QString &name);

    QString Text() const;
    void setText(const QString &text);
    bool MultiLine() const { return m_multiLine; }
    void setMultiLine(bool on);
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    // 0 is no limit. Limits what the user types or pastes, not what code sets.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = std::max(0, length); }

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);

    void copyLookFrom(const Control &other) override;

private:
    friend class TextEditor;
    QPlainTextEdit *editor() const;
    // Room left for typed text under MaxLength; -1 for no limit.
    int room() const;
    int toDocument(int position) const;
    int fromDocument(int position) const;
    void textEdited();

    QString m_lastText;
    QString m_textAsSet, m_rawAsSet; // the text code set, and the document's raw text then
    bool m_multiLine = false;
    bool m_locked = false;
    int m_maxLength = 0;
};

} // namespace forms
