#include "platform/forms/TextBox.h"

#include "platform/forms/Guard.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace forms {

namespace {
QString toDocumentText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
QString toWindowsText(const QString &text)
{
    QString t = text;
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}
} // namespace

class TextEditor : public QPlainTextEdit {
public:
    explicit TextEditor(TextBox *box) : m_box(box) {}
    TextBox *m_box;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (m_box && !m_box->m_multiLine && enter) {
            e->ignore();
            return;
        }
        const QString typed = e->text();
        const bool inserts = enter || (!typed.isEmpty() && typed.at(0).isPrint());
        if (m_box && inserts && !(e->modifiers() & Qt::ControlModifier)) {
            const int room = m_box->room();
            if (room >= 0 && room < (enter ? 2 : typed.size())) {
                e->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (!m_box || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
        QString text = source->text();
        if (!m_box->m_multiLine) text = text.section(QLatin1Char('\n'), 0, 0).remove('\r');
        const int room = m_box->room();
        if (room >= 0) text = toWindowsText(toDocumentText(text)).left(room);
        if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
        insertPlainText(toDocumentText(text));
    }
};

TextBox::TextBox(Holder &holder, const QString &name) : Control(holder, new TextEditor(this), name)
{
    setNativeInput(true);
    QPlainTextEdit *e = editor();
    addInputWidget(e->viewport());
    e->setTabChangesFocus(true);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMultiLine(false);
    setBackColor(vbWindowBackground);
    setForeColor(vbWindowText);
    connect(e, &QPlainTextEdit::textChanged, this, &TextBox::textEdited);
}

QPlainTextEdit *TextBox::editor() const
{
    return static_cast<QPlainTextEdit *>(widget());
}

QString TextBox::Text() const
{
    if (!editor()) return QString();
    // The raw text keeps no-break spaces and line separators, which the plain text turns into
    // spaces and line breaks. While nobody changed the text since code set it, it is that
    // text: a paragraph separator in it cannot be told from a line break in the document.
    const QString raw = editor()->document()->toRawText();
    if (raw == m_rawAsSet) return m_textAsSet;
    return toWindowsText(raw);
}

void TextBox::setText(const QString &text)
{
    if (!editor()) return;
    const QString document = toDocumentText(text);
    QString raw = document;
    raw.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    // Before the document changes: its Change event reads the text as set.
    m_textAsSet = QString(document).replace(QLatin1String("\n"), QLatin1String("\r\n"));
    m_rawAsSet = raw;
    if (raw != editor()->document()->toRawText()) editor()->setPlainText(document);
}

void TextBox::textEdited()
{
    const QString now = Text();
    if (now == m_lastText) return; // format-only changes
    m_lastText = now;
    if (events.Change) runGuarded("text box change", events.Change);
}

void TextBox::setMultiLine(bool on)
{
    m_multiLine = on;
    if (editor())
        editor()->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TextBox::setLocked(bool on)
{
    m_locked = on;
    if (!editor()) return;
    editor()->setReadOnly(on);
    // Locked text can still be selected and copied.
    if (on)
        editor()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

int TextBox::room() const
{
    if (m_maxLength <= 0) return -1;
    return std::max(0, m_maxLength - static_cast<int>(Text().size() - SelText().size()));
}

int TextBox::fromDocument(int position) const
{
    const QString plain = editor()->toPlainText();
    position = std::clamp(position, 0, static_cast<int>(plain.size()));
    return position + static_cast<int>(QStringView(plain).left(position).count(QLatin1Char('\n')));
}

int TextBox::toDocument(int position) const
{
    const QString plain = editor()->toPlainText();
    int windows = 0;
    for (int i = 0; i < plain.size(); ++i) {
        const int width = plain[i] == QLatin1Char('\n') ? 2 : 1;
        if (windows + width > position) return i;
        windows += width;
    }
    return static_cast<int>(plain.size());
}

int TextBox::SelStart() const
{
    return editor() ? fromDocument(editor()->textCursor().selectionStart()) : 0;
}

void TextBox::setSelStart(int start)
{
    if (!editor()) return;
    QTextCursor c = editor()->textCursor();
    c.setPosition(toDocument(std::max(0, start)));
    editor()->setTextCursor(c);
}

int TextBox::SelLength() const
{
    if (!editor()) return 0;
    const QTextCursor c = editor()->textCursor();
    return fromDocument(c.selectionEnd()) - fromDocument(c.selectionStart());
}

void TextBox::setSelLength(int length)
{
    if (!editor()) return;
    QTextCursor c = editor()->textCursor();
    const int start = fromDocument(c.selectionStart());
    c.setPosition(toDocument(start));
    c.setPosition(toDocument(start + std::max(0, length)), QTextCursor::KeepAnchor);
    editor()->setTextCursor(c);
}

QString TextBox::SelText() const
{
    return editor() ? toWindowsText(editor()->textCursor().selectedText()) : QString();
}

void TextBox::setSelText(const QString &text)
{
    if (!editor()) return;
    QTextCursor c = editor()->textCursor();
    c.insertText(toDocumentText(text));
    editor()->setTextCursor(c);
}

void TextBox::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const TextBox *>(&other)) {
        setMultiLine(o->m_multiLine);
        setLocked(o->m_locked);
        m_maxLength = o->m_maxLength;
    }
}

} // namespace forms
