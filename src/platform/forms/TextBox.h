#pragma once

#include "platform/forms/Control.h"

#include <QBasicTimer>

#include <optional>
#include <utility>

class QPlainTextEdit;

namespace forms {

// A text box. Text, SelStart and SelLength count a line break as two characters (CR LF), as
// behaviour code expects. Change is raised whenever the text changes, by the user or by code.
// A long text set by code shows a step at a time on the event loop, each step well within a
// frame, and a text set while the box is hidden waits until it shows; Text() is the whole text
// at once, and whatever needs the rest (the user's first key, a selection set by code) finishes
// the showing first. A box loaded hidden by a control array makes its editor when it first
// shows or code asks for its widget.
// A box set to hold a window of long text (locked, multi-line) keeps in its editor only the
// paragraphs around what shows of a long text, moved as it scrolls: an editor's document of
// millions of characters costs the page faults of its growing storage while it loads.
class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(Holder &holder, const QString &name);
    ~TextBox() override;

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

    // Whether part of the text set last is still to be shown; finishLoading shows it all now
    // (what the window holds, for text held in a window).
    bool loading() const { return !m_pending.isEmpty(); }
    void finishLoading();

    // Off by default; takes effect at the next text set.
    void setHoldsWindowOfLongText(bool on);
    // Whether the editor holds only part of the text; the part's place in the text as set (in
    // "\n" line breaks).
    bool holdsWindow() const { return !m_whole.isEmpty(); }
    qsizetype windowFrom() const { return m_windowFrom; }
    qsizetype windowTo() const { return m_windowTo; }

protected:
    QWidget *makeWidget() override;
    void becameWindowed() override;
    void timerEvent(QTimerEvent *event) override;

private:
    friend class TextEditor;
    // The editor, made now when it is not yet.
    QPlainTextEdit *editor();
    // The editor when it is made; nothing is made.
    QPlainTextEdit *builtEditor();
    const QPlainTextEdit *builtEditor() const;
    void setUpEditor();
    void applyLocked();
    // Room left for typed text under MaxLength; -1 for no limit.
    int room() const;
    int toDocument(int position) const;
    int fromDocument(int position) const;
    void textEdited();
    // The text with "\n" line breaks, what is still to be shown included.
    QString documentText() const;
    void documentTextInto(QString &out) const;
    void startShowing();
    // The editor shows: a text set while it was hidden begins to show.
    void shown();
    void loadStep();
    void noteEdit(int position, int removed, int added);
    void tidyEdits();

    // Text held in a window.
    qsizetype loadEnd() const { return holdsWindow() ? m_windowTo : m_pending.size(); }
    qsizetype wholeIndex(int documentPosition) const;
    int documentPosition(qsizetype wholeIndex) const;
    // The selection's anchor and position in the whole text.
    std::pair<qsizetype, qsizetype> wholeSelection() const;
    void selectWhole(qsizetype anchor, qsizetype position);
    // Ends of the selection beyond the window are held at its edges; forgotten when the user
    // starts another selection.
    void forgetHeldSelection();
    void holdAllSelected();
    // The window after a scroll: moved when what shows comes near one of its ends.
    void followView();
    void moveWindow(qsizetype from, qsizetype to);
    // Around the given place of the whole text, at once.
    void windowAround(qsizetype at);
    void insertWhole(int documentPosition, qsizetype from, qsizetype to);
    // The whole text into the editor: what code's edits need.
    void leaveWindow();

    // Whether document text is the text as the last Change saw it.
    bool isLastText(const QString &document) const;

    // The text as the last Change saw it, in the document's form, unless it is the text as set
    // in the caller's own string; and a buffer kept for the next comparison: a note may hold
    // megabytes, and fresh buffers of that size cost page faults at every key.
    QString m_lastText, m_nextText;
    // The text code set, in its own line breaks, while nobody changed it: the caller's string,
    // or made from the last text when asked for.
    mutable std::optional<QString> m_textAsSet;
    bool m_unchangedSinceSet = false;
    bool m_multiLine = false;
    bool m_locked = false;
    int m_maxLength = 0;
    // The text set last, and how much of it shows.
    QString m_pending;
    qsizetype m_shown = 0;
    bool m_waitsForShow = false; // set while hidden: nothing of it is in the document yet
    QBasicTimer m_loadTimer;
    QBasicTimer m_followTimer;
    bool m_holdsWindowOfLongText = false;
    // Text held in a window: the whole text, and the part of it in the document, whole
    // paragraphs (a window that ends before the text's end ends after a line break, so the
    // document's last block is empty).
    QString m_whole;
    qsizetype m_windowFrom = 0, m_windowTo = 0;
    bool m_movingWindow = false;
    struct HeldEnd {
        int document;
        qsizetype whole;
    };
    std::optional<HeldEnd> m_heldAnchor, m_heldPosition;
    // What the user changed since the last tidying of the breaks between pieces.
    int m_editFrom = -1, m_editTo = -1;
    QBasicTimer m_tidyTimer;
    // Set while the box changes its own document: no Change, nothing to tidy.
    bool m_quiet = false;
    quint64 m_serial;                       // the order it was made in
    QPlainTextEdit *m_madeEditor = nullptr; // while makeWidget sets it up
};

} // namespace forms
