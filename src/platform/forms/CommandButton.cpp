/*
 * Binds a Qt push button to the control's Click and gives it the window-wide Default and Cancel
 * keys through three window shortcuts. These start disabled until setDefault or setCancel turns
 * them on, and each one presses the button only while it is enabled and visible. Enter on a
 * focused button is claimed by that button first, so it wins over the Default shortcut. The
 * caption is fitted again on each caption, geometry or font change, wrapped at blanks and shrunk
 * in half-point steps down to five points.
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/Guard.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>

namespace forms {

namespace {
bool isEnter(const QKeyEvent *e)
{
    // The keypad flag is masked off so that keypad Enter with no other modifier counts as plain
    // Enter.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Enter presses the button that has the focus, before the window's Default button can take it.
class PushButton : public QPushButton {
protected:
    bool event(QEvent *e) override
    {
        // Accepting the override makes Qt deliver Enter to this button as a key press instead of
        // firing the window's Enter shortcut.
        if (e->type() == QEvent::ShortcutOverride && isEnter(static_cast<QKeyEvent *>(e))) {
            e->accept();
            return true;
        }
        return QPushButton::event(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (isEnter(e)) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};
} // namespace

CommandButton::CommandButton(Holder &holder, const QString &name)
    : Control(holder, new PushButton, name)
{
    setNativeInput(true);
    // With auto-default off, a focused button does not make itself Qt's default; the default is
    // set only through setDefault.
    button()->setAutoDefault(false);
    connect(button(), &QPushButton::clicked, this, [this] {
        if (events.Click) runGuarded("button click", events.Click);
    });
    // Each shortcut works anywhere in the button's window.
    auto make = [this](QKeySequence key) {
        auto *s = new QShortcut(
            key, button(), [this] { press(); }, Qt::WindowShortcut);
        s->setEnabled(false);
        return s;
    };
    m_enter = make(QKeySequence(Qt::Key_Return));
    m_keypadEnter = make(QKeySequence(Qt::Key_Enter));
    m_escape = make(QKeySequence(Qt::Key_Escape));
}

QPushButton *CommandButton::button()
{
    return static_cast<QPushButton *>(widget());
}

const QPushButton *CommandButton::button() const
{
    return static_cast<const QPushButton *>(widget());
}

void CommandButton::press()
{
    // A hidden or disabled Default or Cancel button ignores its key.
    if (button() && button()->isEnabled() && button()->isVisible()) button()->click();
}

void CommandButton::setCaption(const QString &caption)
{
    m_caption = caption;
    fitCaption();
}

void CommandButton::applyGeometry()
{
    Control::applyGeometry();
    fitCaption();
}

void CommandButton::applyFont()
{
    Control::applyFont();
    fitCaption();
}

namespace {

// The caption broken at blanks into lines no wider than `width`; empty when a word alone is
// wider.
QString wrapped(const QString &caption, const QFontMetrics &fm, int width)
{
    QStringList lines;
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A single word wider than the room fails the wrap, which makes fitCaption try a smaller
        // font. With room for "Save" but not "Save all", the result is "Save\nall".
        if (fm.size(Qt::TextShowMnemonic, word).width() > width) return {};
        const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() && fm.size(Qt::TextShowMnemonic, longer).width() <= width)
            lines.last() = longer;
        else
            lines << word;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void CommandButton::fitCaption()
{
    QPushButton *b = button();
    if (!b) return;
    QStyleOptionButton option;
    option.initFrom(b);
    // The room is the content rectangle the style reports, inside the frame and margins.
    const QSize room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).size();
    constexpr double kSmallestPoints = 5.0, kStep = 0.5;
    // As set when nothing fits at all.
    QFont chosen = font();
    QString shown = m_caption;
    QFont f = font();
    const bool measurable = !m_caption.isEmpty() && !room.isEmpty();
    // Tries the set size first, then each half point down to 5: 8pt tries 8, 7.5, 7 and so on. At
    // each size the caption stays on one line if it fits, and is wrapped otherwise.
    for (double points = f.pointSizeF(); measurable && points >= kSmallestPoints; points -= kStep) {
        f.setPointSizeF(points);
        const QFontMetrics fm(f);
        auto fits = [&](const QString &t) {
            const QSize need = fm.size(Qt::TextShowMnemonic, t);
            return need.width() <= room.width() && need.height() <= room.height();
        };
        const QString lines = fits(m_caption) ? m_caption : wrapped(m_caption, fm, room.width());
        if (!lines.isEmpty() && fits(lines)) {
            // At the set size the control's own font is kept, rather than a copy whose point size
            // was set explicitly.
            chosen = points == font().pointSizeF() ? font() : f;
            shown = lines;
            break;
        }
    }
    // Only the shown text and font change; the caption and the control's font stay as set.
    if (b->font() != chosen) b->setFont(chosen);
    // Compared first so that an unchanged fit leaves the button untouched.
    if (b->text() != shown) b->setText(shown);
}

void CommandButton::forEachSibling(const std::function<void(CommandButton &)> &f)
{
    if (!button()) return;
    // Scans every push button in the same top-level window and calls f for those that belong to
    // another CommandButton.
    for (QPushButton *b : button()->window()->findChildren<QPushButton *>()) {
        auto *other = qobject_cast<CommandButton *>(controlOf(b));
        if (other && other != this) f(*other);
    }
}

void CommandButton::setDefault(bool on)
{
    if (on)
        forEachSibling([](CommandButton &b) {
            // The recursive call also disables that button's Enter shortcuts and its Qt default
            // flag, so one Default remains.
            if (b.m_default) b.setDefault(false);
        });
    m_default = on;
    m_enter->setEnabled(on);
    m_keypadEnter->setEnabled(on);
    if (button()) button()->setDefault(on);
}

void CommandButton::setCancel(bool on)
{
    if (on)
        forEachSibling([](CommandButton &b) {
            if (b.m_cancel) b.setCancel(false);
        });
    m_cancel = on;
    // Unlike Default, Cancel has no Qt flag; only the Escape shortcut carries it.
    m_escape->setEnabled(on);
}

void CommandButton::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    // Default and Cancel are not copied, only the caption along with the common look.
    if (auto *o = qobject_cast<const CommandButton *>(&other)) setCaption(o->m_caption);
}

} // namespace forms
