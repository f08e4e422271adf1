#include "platform/forms/TextBox.h"

#include "platform/forms/Guard.h"
#include "platform/forms/LongLines.h"
#include "platform/forms/TextWindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimerEvent>

#include <climits>
#include <map>

namespace forms {

namespace {
// How long one step of showing a long text may take: well within a frame.
constexpr qint64 LoadStepMs = 4;
// A window of long text: some screens' worth of the largest box on each side of what shows, and
// each move of it takes a few milliseconds. Text up to twice its size is held whole.
constexpr qsizetype WindowChars = 96 * 1024;
constexpr qsizetype WindowStep = 32 * 1024;
constexpr qsizetype WindowMargin = 16 * 1024;

QString toDocumentText(const QString &text)
{
    if (!text.contains(QLatin1Char('\r'))) return text; // shared, not copied
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
// One pass: a note may hold megabytes, and this runs at every change of the text. A paragraph
// separator is a line break too, unless the text is one that code set.
QString toWindowsText(QStringView text, bool separatorBreaks = true)
{
    const QChar separator = separatorBreaks ? QChar(QChar::ParagraphSeparator) : QChar('\n');
    QString t;
    t.reserve(text.size() + text.count(QLatin1Char('\n')) +
              (separatorBreaks ? text.count(separator) : 0));
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\n') && text[i] != separator) continue;
        t += text.mid(from, i - from);
        t += QLatin1String("\r\n");
        from = i + 1;
    }
    t += text.mid(from);
    return t;
}
// Whether every line break of text is CR LF: then it reads back as it was set.
bool breaksAreCrLf(QStringView text)
{
    // Without a CR no LF may be: one early stop, not three passes over megabytes.
    if (!text.contains(QLatin1Char('\r'))) return !text.contains(QLatin1Char('\n'));
    for (qsizetype i = text.indexOf(QLatin1Char('\r')); i >= 0;
         i = text.indexOf(QLatin1Char('\r'), i + 2))
        if (i + 1 == text.size() || text[i + 1] != QLatin1Char('\n')) return false;
    // Each CR begins a pair: as many LF as CR leaves none alone.
    return text.count(QLatin1Char('\n')) == text.count(QLatin1Char('\r'));
}
// Whether document text (LF breaks) is the text as set (every break CR LF), without a copy.
bool sameText(QStringView document, QStringView asSet)
{
    if (document.size() != asSet.size() - asSet.count(QLatin1Char('\r'))) return false;
    qsizetype d = 0;
    for (qsizetype from = 0; from < asSet.size();) {
        qsizetype cr = asSet.indexOf(QLatin1Char('\r'), from);
        if (cr < 0) cr = asSet.size();
        if (document.mid(d, cr - from) != asSet.mid(from, cr - from)) return false;
        d += cr - from;
        from = cr + 1; // the LF after it is compared with the next part
    }
    return true;
}
} // namespace

class TextEditor : public QPlainTextEdit {
public:
    explicit TextEditor(TextBox *box) : m_box(box) {}
    TextBox *m_box;
    bool m_boxBuilt = false; // the box is shown while its base part is made

    QTextBlock topBlock() const { return firstVisibleBlock(); }

protected:
    // A one-line box leaves Enter to its window, whose Default button takes it.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride && m_box && !m_box->m_multiLine) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                e->ignore();
                return true;
            }
        }
        return QPlainTextEdit::event(e);
    }

    void showEvent(QShowEvent *e) override
    {
        QPlainTextEdit::showEvent(e);
        if (m_box && m_boxBuilt) m_box->shown();
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_box) m_box->finishLoading();
        const bool windowed = m_box && m_box->holdsWindow();
        if (windowed) {
            // The text's ends are beyond the window: it moves there first.
            if (e->matches(QKeySequence::MoveToStartOfDocument) ||
                e->matches(QKeySequence::SelectStartOfDocument))
                m_box->windowAround(0);
            else if (e->matches(QKeySequence::MoveToEndOfDocument) ||
                     e->matches(QKeySequence::SelectEndOfDocument))
                m_box->windowAround(m_box->m_whole.size());
        }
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
        stepOverPieceBreak(e);
        const QTextCursor was = textCursor();
        const int before = textCursor().position();
        QPlainTextEdit::keyPressEvent(e);
        // The two sides of a break between pieces are one place in the text: one press of Left
        // or Right goes past it.
        if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) &&
            !(e->modifiers() & Qt::ControlModifier) && crossedPieceBreak(before, e->key()))
            QPlainTextEdit::keyPressEvent(e);
        // A selection the key began or ended has no end beyond the window.
        const QTextCursor now = textCursor();
        if (windowed && e->matches(QKeySequence::SelectAll))
            m_box->holdAllSelected();
        else if (windowed && !(e->modifiers() & Qt::ShiftModifier) &&
                 (now.anchor() != was.anchor() || now.position() != was.position()))
            m_box->forgetHeldSelection();
        if (m_box) m_box->tidyEdits();
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        if (m_box && !(e->modifiers() & Qt::ShiftModifier)) m_box->forgetHeldSelection();
        QPlainTextEdit::mousePressEvent(e);
    }

    void inputMethodEvent(QInputMethodEvent *e) override
    {
        if (m_box) m_box->finishLoading();
        QPlainTextEdit::inputMethodEvent(e);
        if (m_box) m_box->tidyEdits();
    }

    void contextMenuEvent(QContextMenuEvent *e) override
    {
        if (m_box) m_box->finishLoading();
        if (!m_box || !m_box->holdsWindow()) {
            QPlainTextEdit::contextMenuEvent(e);
            return;
        }
        // Its Select All selects the whole text, as Ctrl+A does, not the window.
        QMenu *menu = createStandardContextMenu(e->pos());
        if (auto *all = menu->findChild<QAction *>(QStringLiteral("select-all"))) {
            disconnect(all, &QAction::triggered, nullptr, nullptr);
            connect(all, &QAction::triggered, this, [this] {
                selectAll();
                if (m_box && m_box->holdsWindow()) m_box->holdAllSelected();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }

    QMimeData *createMimeDataFromSelection() const override
    {
        auto *mime = new QMimeData;
        if (m_box && m_box->holdsWindow()) {
            const auto [anchor, position] = m_box->wholeSelection();
            const qsizetype from = std::min(anchor, position);
            mime->setText(m_box->m_whole.mid(from, std::max(anchor, position) - from));
            return mime;
        }
        const QTextCursor c = textCursor();
        mime->setText(longlines::text(*document(), c.selectionStart(), c.selectionEnd()));
        return mime;
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source->hasText()) return;
        if (m_box) m_box->finishLoading();
        QString text = source->text();
        if (m_box && !m_box->m_multiLine) text = text.section(QLatin1Char('\n'), 0, 0).remove('\r');
        const int room = m_box ? m_box->room() : -1;
        if (room >= 0) text = toWindowsText(toDocumentText(text)).left(room);
        if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.removeSelectedText();
        longlines::insert(c, toDocumentText(text), 0, {}, !m_box || m_box->m_multiLine);
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        if (m_box) m_box->tidyEdits();
    }

private:
    // Backspace at the start of a piece, or Delete at the end of the one before it, is meant
    // for the character beyond the break.
    void stepOverPieceBreak(const QKeyEvent *e)
    {
        QTextCursor c = textCursor();
        if (c.hasSelection() || (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return;
        if ((e->key() == Qt::Key_Backspace && c.atBlockStart() && longlines::isPiece(c.block())) ||
            (e->key() == Qt::Key_Delete && c.atBlockEnd() &&
             longlines::isPiece(c.block().next()))) {
            c.movePosition(e->key() == Qt::Key_Backspace ? QTextCursor::PreviousCharacter
                                                         : QTextCursor::NextCharacter,
                           QTextCursor::MoveAnchor);
            setTextCursor(c);
        }
    }

    bool crossedPieceBreak(int before, int key) const
    {
        const QTextCursor c = textCursor();
        if (key == Qt::Key_Left)
            return c.position() == before - 1 && c.atBlockEnd() &&
                   longlines::isPiece(c.block().next());
        return c.position() == before + 1 && c.atBlockStart() && longlines::isPiece(c.block());
    }
};

namespace {
// Every text box by the order it was made in, so that a box whose editor is made late takes
// its place in the tab order among the others as if it had been made with them.
std::map<quint64, TextBox *> &boxesInOrder()
{
    static std::map<quint64, TextBox *> boxes;
    return boxes;
}
quint64 s_lastSerial = 0;
} // namespace

// An element loaded by a control array starts hidden: its editor is made when it first shows
// (a note or rename box of each of thousands of containers costs no editor until used).
TextBox::TextBox(Holder &holder, const QString &name)
    : Control(holder, Control::loadingHidden() ? nullptr : new TextEditor(this), name),
      m_serial(++s_lastSerial)
{
    boxesInOrder().emplace(m_serial, this);
    setNativeInput(true);
    if (builtEditor()) setUpEditor();
    setMultiLine(false);
    setBackColor(vbWindowBackground);
    setForeColor(vbWindowText);
}

TextBox::~TextBox()
{
    boxesInOrder().erase(m_serial);
}

void TextBox::setUpEditor()
{
    QPlainTextEdit *e = builtEditor();
    addInputWidget(e->viewport());
    // Drops from other programs are the box's only with its OLE drop mode on, as for any
    // control; without it they go to its holder.
    e->viewport()->setAcceptDrops(false);
    e->setTabChangesFocus(true);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode(m_multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (m_locked) applyLocked();
    // A text set before the editor was made shows when it shows, undone as a whole.
    if (loading()) e->document()->setUndoRedoEnabled(false);
    connect(e, &QPlainTextEdit::textChanged, this, &TextBox::textEdited);
    connect(e->document(), &QTextDocument::contentsChange, this, &TextBox::noteEdit);
    // A window follows on the next pass, out of whatever scrolled it (a drag selecting, say).
    const auto follow = [this] {
        if (holdsWindow() && !m_movingWindow) m_followTimer.start(0, this);
    };
    connect(e->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(e->verticalScrollBar(), &QScrollBar::rangeChanged, this, follow);
    // Paging scrolls with the bar's signals blocked.
    connect(e, &QPlainTextEdit::updateRequest, this, [follow](const QRect &, int dy) {
        if (dy != 0) follow();
    });
    static_cast<TextEditor *>(e)->m_boxBuilt = true;
}

QWidget *TextBox::makeWidget()
{
    auto *e = new TextEditor(this);
    // The widget is the control's from here on: setUpEditor reaches it as builtEditor.
    m_madeEditor = e;
    setUpEditor();
    m_madeEditor = nullptr;
    return e;
}

// After the closest box made before it that has its editor, as it would lie had its editor
// been made with it.
void TextBox::becameWindowed()
{
    QWidget *own = ownWidget();
    const auto &boxes = boxesInOrder();
    auto it = boxes.find(m_serial);
    while (it != boxes.begin()) {
        --it;
        QWidget *before = it->second->ownWidget();
        if (before && before->window() == own->window()) {
            QWidget::setTabOrder(before, own);
            return;
        }
    }
}

QPlainTextEdit *TextBox::builtEditor()
{
    if (m_madeEditor) return m_madeEditor;
    return static_cast<QPlainTextEdit *>(ownWidget());
}

const QPlainTextEdit *TextBox::builtEditor() const
{
    if (m_madeEditor) return m_madeEditor;
    return static_cast<const QPlainTextEdit *>(ownWidget());
}

QPlainTextEdit *TextBox::editor()
{
    return static_cast<QPlainTextEdit *>(widget());
}

QString TextBox::documentText() const
{
    QString text;
    documentTextInto(text);
    return text;
}

void TextBox::documentTextInto(QString &out) const
{
    if (holdsWindow()) {
        out = m_whole;
        return;
    }
    out.resize(0);
    const QPlainTextEdit *e = builtEditor();
    if (!e) {
        out += m_pending;
        return;
    }
    if (loading()) out.reserve(e->document()->characterCount() + m_pending.size() - m_shown);
    longlines::appendText(*e->document(), out);
    if (loading()) out += QStringView(m_pending).mid(m_shown);
}

QString TextBox::Text() const
{
    // While nobody changed the text since code set it, it is that text: a paragraph separator
    // in it cannot be told from a line break in the document. Made when first asked for where
    // it is not the caller's own: the text set may run to megabytes (search results), and
    // nobody may ask.
    if (m_unchangedSinceSet) {
        if (!m_textAsSet) m_textAsSet = toWindowsText(m_lastText, false);
        return *m_textAsSet;
    }
    return toWindowsText(documentText());
}

void TextBox::setText(const QString &text)
{
    const QString document = toDocumentText(text);
    const bool same = isLastText(document);
    // Before the document changes: its Change event reads the text as set. The caller's own
    // string where it reads back as set, else the document's text, from which it is made when
    // asked for: one copy kept besides the document's, as a note may hold megabytes.
    m_unchangedSinceSet = true;
    if (breaksAreCrLf(text)) {
        m_textAsSet = text;
        m_lastText.clear();
    } else {
        m_textAsSet.reset();
        m_lastText = document;
    }
    // What the last Change saw is the text: every change of it ends in textEdited.
    if (same) return;
    {
        const QScopedValueRollback quiet(m_quiet, true);
        m_loadTimer.stop();
        m_pending = document;
        m_shown = 0;
        m_whole.clear();
        m_windowFrom = m_windowTo = 0;
        forgetHeldSelection();
        if (m_holdsWindowOfLongText && m_multiLine && m_locked &&
            document.size() > 2 * WindowChars) {
            m_whole = document;
            m_windowTo = textwindow::paragraphStartFrom(document, WindowChars);
        }
        if (QPlainTextEdit *e = builtEditor()) {
            // Shown in steps, not undone in steps: the undo history starts with the whole text.
            e->document()->setUndoRedoEnabled(false);
            // The document alone: the editor's own way costs a layout of the old text, which
            // may run to megabytes (search results).
            e->document()->clear();
            // A box that does not show lays nothing out yet: a hidden note among hundreds
            // would cost its layout at every start.
            m_waitsForShow = !document.isEmpty() && !e->isVisible();
            if (!m_waitsForShow) startShowing();
        } else {
            m_waitsForShow = !document.isEmpty();
        }
    }
    if (events.Change) runGuarded("text box change", events.Change);
}

void TextBox::startShowing()
{
    loadStep();
    editor()->setTextCursor(QTextCursor(editor()->document()));
}

void TextBox::shown()
{
    if (!m_waitsForShow || !builtEditor()) return;
    m_waitsForShow = false;
    const QScopedValueRollback quiet(m_quiet, true);
    startShowing();
}

void TextBox::loadStep()
{
    if (!builtEditor()) return;
    QTextDocument *doc = editor()->document();
    const QScopedValueRollback quiet(m_quiet, true);
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    QElapsedTimer clock;
    clock.start();
    m_shown = longlines::insert(
        end, QStringView(m_pending).first(loadEnd()), m_shown,
        [&] { return clock.elapsed() < LoadStepMs; }, m_multiLine);
    if (m_shown < loadEnd()) {
        m_loadTimer.start(0, this);
        return;
    }
    m_pending.clear();
    m_shown = 0;
    // A window's moves are no edits to undo.
    if (!holdsWindow()) doc->setUndoRedoEnabled(true);
}

void TextBox::finishLoading()
{
    if (!loading() || !builtEditor()) return;
    m_loadTimer.stop();
    const QScopedValueRollback quiet(m_quiet, true);
    QTextCursor end(editor()->document());
    end.movePosition(QTextCursor::End);
    longlines::insert(end, QStringView(m_pending).first(loadEnd()), m_shown, {}, m_multiLine);
    m_pending.clear();
    m_shown = 0;
    if (!holdsWindow()) editor()->document()->setUndoRedoEnabled(true);
    // Nothing was shown yet: the cursor goes to the start, as after a text shown at once.
    if (m_waitsForShow) editor()->setTextCursor(QTextCursor(editor()->document()));
    m_waitsForShow = false;
}

// The next step of showing a long text, and the tidying after an edit, each once.
void TextBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_loadTimer.timerId()) {
        m_loadTimer.stop();
        runGuarded("text box", [this] { loadStep(); });
    } else if (event->timerId() == m_followTimer.timerId()) {
        m_followTimer.stop();
        runGuarded("text box", [this] { followView(); });
    } else if (event->timerId() == m_tidyTimer.timerId()) {
        m_tidyTimer.stop();
        runGuarded("text box", [this] { tidyEdits(); });
    } else {
        Control::timerEvent(event);
    }
}

void TextBox::noteEdit(int position, int, int added)
{
    if (m_quiet) return;
    m_editFrom = m_editFrom < 0 ? position : std::min(m_editFrom, position);
    m_editTo = std::max(m_editTo, position + added);
    m_tidyTimer.start(0, this);
}

// Edits that the box did not make itself (the user's, or Qt's own commands such as Delete in
// the context menu) may leave a break between pieces beside an empty line.
void TextBox::tidyEdits()
{
    if (m_editFrom < 0 || !builtEditor()) return;
    const int from = m_editFrom, to = m_editTo;
    m_editFrom = m_editTo = -1;
    m_tidyTimer.stop();
    const QScopedValueRollback quiet(m_quiet, true);
    longlines::tidy(*editor()->document(), from, to);
}

void TextBox::textEdited()
{
    if (m_quiet) return;
    documentTextInto(m_nextText);
    if (isLastText(m_nextText)) return; // format-only changes
    std::swap(m_nextText, m_lastText);
    m_unchangedSinceSet = false;
    m_textAsSet.reset(); // no longer the text
    if (events.Change) runGuarded("text box change", events.Change);
}

bool TextBox::isLastText(const QString &document) const
{
    return m_unchangedSinceSet && m_textAsSet ? sameText(document, *m_textAsSet)
                                              : document == m_lastText;
}

void TextBox::setMultiLine(bool on)
{
    if (!on) leaveWindow();
    m_multiLine = on;
    if (QPlainTextEdit *e = builtEditor())
        e->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TextBox::setLocked(bool on)
{
    if (!on) leaveWindow();
    m_locked = on;
    if (builtEditor()) applyLocked();
}

void TextBox::applyLocked()
{
    QPlainTextEdit *e = builtEditor();
    e->setReadOnly(m_locked);
    // Locked text can still be selected and copied.
    if (m_locked)
        e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

int TextBox::room() const
{
    if (m_maxLength <= 0) return -1;
    return std::max(0, m_maxLength - static_cast<int>(Text().size() - SelText().size()));
}

int TextBox::fromDocument(int position) const
{
    return longlines::countedPosition(*builtEditor()->document(), position, 2);
}

int TextBox::toDocument(int position) const
{
    return longlines::documentPosition(*builtEditor()->document(), position, 2);
}

int TextBox::SelStart() const
{
    if (holdsWindow() && builtEditor()) {
        const auto [anchor, position] = wholeSelection();
        return int(textwindow::counted(m_whole, std::min(anchor, position)));
    }
    const QPlainTextEdit *e = builtEditor();
    return e ? fromDocument(e->textCursor().selectionStart()) : 0;
}

void TextBox::setSelStart(int start)
{
    if (!editor()) return;
    finishLoading();
    if (holdsWindow()) {
        const qsizetype at = textwindow::indexOfCounted(m_whole, std::max(0, start));
        forgetHeldSelection();
        if (at < m_windowFrom || at > m_windowTo) windowAround(at);
        selectWhole(at, at);
        return;
    }
    QTextCursor c = editor()->textCursor();
    c.setPosition(toDocument(std::max(0, start)));
    editor()->setTextCursor(c);
}

int TextBox::SelLength() const
{
    const QPlainTextEdit *e = builtEditor();
    if (!e) return 0;
    if (holdsWindow()) {
        const auto [anchor, position] = wholeSelection();
        return int(textwindow::counted(m_whole, std::max(anchor, position)) -
                   textwindow::counted(m_whole, std::min(anchor, position)));
    }
    const QTextCursor c = e->textCursor();
    return fromDocument(c.selectionEnd()) - fromDocument(c.selectionStart());
}

void TextBox::setSelLength(int length)
{
    if (!editor()) return;
    finishLoading();
    if (holdsWindow()) {
        const qsizetype start =
            textwindow::counted(m_whole, std::min(wholeSelection().first, wholeSelection().second));
        const qsizetype from = textwindow::indexOfCounted(m_whole, start);
        forgetHeldSelection();
        if (from < m_windowFrom || from > m_windowTo) windowAround(from);
        selectWhole(from, textwindow::indexOfCounted(m_whole, start + std::max(0, length)));
        return;
    }
    QTextCursor c = editor()->textCursor();
    const int start = fromDocument(c.selectionStart());
    c.setPosition(toDocument(start));
    c.setPosition(toDocument(start + std::max(0, length)), QTextCursor::KeepAnchor);
    editor()->setTextCursor(c);
}

QString TextBox::SelText() const
{
    const QPlainTextEdit *e = builtEditor();
    if (!e) return QString();
    if (holdsWindow()) {
        const auto [anchor, position] = wholeSelection();
        const qsizetype from = std::min(anchor, position);
        return toWindowsText(QStringView(m_whole).mid(from, std::max(anchor, position) - from));
    }
    const QTextCursor c = e->textCursor();
    return toWindowsText(longlines::text(*e->document(), c.selectionStart(), c.selectionEnd()));
}

void TextBox::setSelText(const QString &text)
{
    if (!editor()) return;
    leaveWindow();
    finishLoading();
    QTextCursor c = editor()->textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    longlines::insert(c, toDocumentText(text), 0, {}, m_multiLine);
    c.endEditBlock();
    editor()->setTextCursor(c);
    tidyEdits();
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

void TextBox::setHoldsWindowOfLongText(bool on)
{
    if (!on) leaveWindow();
    m_holdsWindowOfLongText = on;
}

qsizetype TextBox::wholeIndex(int documentPosition) const
{
    return m_windowFrom +
           longlines::countedPosition(*builtEditor()->document(), documentPosition, 1);
}

int TextBox::documentPosition(qsizetype wholeIndex) const
{
    const qsizetype held = holdsWindow() ? m_windowTo - m_windowFrom : INT_MAX;
    return longlines::documentPosition(
        *builtEditor()->document(), int(std::clamp<qsizetype>(wholeIndex - m_windowFrom, 0, held)),
        1);
}

std::pair<qsizetype, qsizetype> TextBox::wholeSelection() const
{
    const QTextCursor c = builtEditor()->textCursor();
    const auto whole = [&](int at, const std::optional<HeldEnd> &held) {
        return held && held->document == at ? held->whole : wholeIndex(at);
    };
    return {whole(c.anchor(), m_heldAnchor), whole(c.position(), m_heldPosition)};
}

void TextBox::selectWhole(qsizetype anchor, qsizetype position)
{
    const auto place = [&](qsizetype at, std::optional<HeldEnd> &held) {
        const int at_ = documentPosition(at);
        if (at < m_windowFrom || at > m_windowTo)
            held = HeldEnd{at_, at};
        else
            held.reset();
        return at_;
    };
    QTextCursor c(editor()->document());
    c.setPosition(place(anchor, m_heldAnchor));
    c.setPosition(place(position, m_heldPosition), QTextCursor::KeepAnchor);
    editor()->setTextCursor(c);
}

void TextBox::forgetHeldSelection()
{
    m_heldAnchor.reset();
    m_heldPosition.reset();
}

void TextBox::holdAllSelected()
{
    const QTextCursor c = editor()->textCursor();
    m_heldAnchor = HeldEnd{c.anchor(), 0};
    m_heldPosition = HeldEnd{c.position(), m_whole.size()};
}

void TextBox::followView()
{
    if (!holdsWindow() || loading() || m_movingWindow || !builtEditor()) return;
    QPlainTextEdit *e = editor();
    const QWidget *view = e->viewport();
    const int top = e->cursorForPosition(QPoint(0, 0)).position();
    const int bottom = e->cursorForPosition(QPoint(view->width(), view->height())).position();
    const int end = e->document()->characterCount() - 1;
    using namespace textwindow;
    if (m_windowTo < m_whole.size() && end - bottom < WindowMargin) {
        const qsizetype to = paragraphStartFrom(m_whole, m_windowTo + WindowStep);
        // Never past what shows.
        const qsizetype from =
            std::min(std::max(paragraphStartFrom(m_whole, to - WindowChars), m_windowFrom),
                     paragraphStartBefore(m_whole, wholeIndex(top)));
        moveWindow(from, to);
    } else if (m_windowFrom > 0 && top < WindowMargin) {
        const qsizetype from = paragraphStartBefore(m_whole, m_windowFrom - WindowStep);
        const qsizetype to = std::min(std::max(paragraphStartFrom(m_whole, from + WindowChars),
                                               paragraphStartFrom(m_whole, wholeIndex(bottom) + 1)),
                                      m_windowTo);
        moveWindow(from, to);
    }
}

void TextBox::windowAround(qsizetype at)
{
    if (!holdsWindow()) return;
    finishLoading();
    using namespace textwindow;
    const qsizetype from =
        paragraphStartBefore(m_whole, std::min(at - WindowChars / 2, m_whole.size() - WindowChars));
    moveWindow(from, paragraphStartFrom(m_whole, from + WindowChars));
}

void TextBox::insertWhole(int documentPosition, qsizetype from, qsizetype to)
{
    QTextCursor c(editor()->document());
    c.setPosition(documentPosition);
    longlines::insert(c, QStringView(m_whole).first(to), from, {}, m_multiLine);
}

// The view keeps its top line and the selection its ends, wherever they are in the text.
void TextBox::moveWindow(qsizetype from, qsizetype to)
{
    if (from == m_windowFrom && to == m_windowTo) return;
    auto *e = static_cast<TextEditor *>(editor());
    QTextDocument *doc = e->document();
    const QScopedValueRollback moving(m_movingWindow, true);
    const QScopedValueRollback quiet(m_quiet, true);
    QScrollBar *bar = e->verticalScrollBar();
    const QTextBlock top = e->topBlock();
    const qsizetype topWhole = wholeIndex(top.position());
    const int topLine = bar->value() - top.firstLineNumber();
    const auto [anchor, position] = wholeSelection();

    if (to <= m_windowFrom || from >= m_windowTo) {
        doc->clear();
        m_windowFrom = m_windowTo = from;
    }
    if (to < m_windowTo) {
        QTextCursor c(doc);
        c.setPosition(documentPosition(to));
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        m_windowTo = to;
    }
    if (from > m_windowFrom) {
        QTextCursor c(doc);
        c.setPosition(documentPosition(from), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        m_windowFrom = from;
    }
    if (to > m_windowTo) {
        insertWhole(doc->characterCount() - 1, m_windowTo, to);
        m_windowTo = to;
    }
    if (from < m_windowFrom) {
        insertWhole(0, from, m_windowFrom);
        m_windowFrom = from;
    }

    selectWhole(anchor, position);
    if (topWhole >= m_windowFrom && topWhole <= m_windowTo)
        bar->setValue(doc->findBlock(documentPosition(topWhole)).firstLineNumber() + topLine);
}

void TextBox::leaveWindow()
{
    if (!holdsWindow()) return;
    if (!builtEditor()) {
        m_whole.clear();
        m_windowFrom = m_windowTo = 0;
        return;
    }
    const auto [anchor, position] = wholeSelection();
    const QScopedValueRollback quiet(m_quiet, true);
    m_loadTimer.stop();
    QTextDocument *doc = editor()->document();
    doc->clear();
    m_pending = std::exchange(m_whole, QString());
    m_shown = 0;
    m_windowFrom = m_windowTo = 0;
    forgetHeldSelection();
    finishLoading();
    QTextCursor c(doc);
    c.setPosition(documentPosition(anchor));
    c.setPosition(documentPosition(position), QTextCursor::KeepAnchor);
    editor()->setTextCursor(c);
}

} // namespace forms
