#pragma once

#include <QSharedData>
#include <QString>

namespace shortcuts {

// A text most records leave empty (a shortcut's own icon file, its tags, its launch mark): one
// pointer, null while empty, instead of a whole string in each of thousands of records. Copies
// of a record share the text; setting it makes a new one. Reads as a QString.
class RareText {
public:
    RareText() = default;
    RareText(const QString &text) { *this = text; }
    RareText(const char *text) : RareText(QString::fromUtf8(text)) {}
    RareText &operator=(const QString &text)
    {
        m_text = text.isEmpty() ? nullptr : new Shared{{}, text};
        return *this;
    }

    RareText &operator=(const char *text) { return *this = QString::fromUtf8(text); }

    const QString &str() const { return m_text ? m_text->text : empty(); }
    operator const QString &() const { return str(); }
    bool isEmpty() const { return !m_text; }
    void clear() { m_text.reset(); }
    int compare(const QString &other, Qt::CaseSensitivity cs) const
    {
        return str().compare(other, cs);
    }

    friend bool operator==(const RareText &a, const RareText &b) { return a.str() == b.str(); }
    friend bool operator==(const RareText &a, const QString &b) { return a.str() == b; }
    friend bool operator==(const RareText &a, const char *b)
    {
        return a.str() == QString::fromUtf8(b);
    }

private:
    struct Shared : QSharedData {
        QString text;
    };
    static const QString &empty()
    {
        static const QString none;
        return none;
    }
    QExplicitlySharedDataPointer<const Shared> m_text;
};

} // namespace shortcuts
