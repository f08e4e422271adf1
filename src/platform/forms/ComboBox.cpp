#include "platform/forms/ComboBox.h"

#include "platform/forms/Guard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace forms {

namespace {
// Raises DropDown before the list opens, so that the handler can fill it.
class DropDownCombo : public QComboBox {
public:
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

// Enter and Esc in the open list are the list's: the key that takes an item or closes the list
// would otherwise reach the window's default or cancel button as soon as the list is gone.
class OpenListKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) e->accept();
        }
        return false;
    }
};
} // namespace

ComboBox::ComboBox(Holder &holder, const QString &name) : Control(holder, new DropDownCombo, name)
{
    setNativeInput(true);
    QComboBox *c = combo();
    static_cast<DropDownCombo *>(c)->beforePopup = [this] {
        if (events.DropDown) runGuarded("combo box drop-down", events.DropDown);
        // The list opens on the item the box shows, without choosing it.
        if (combo()->currentIndex() < 0)
            selectSilently(combo()->findText(Text(), Qt::MatchFixedString));
    };
    // A plain list of texts: thousands of items come and go at once without an item object
    // each.
    c->setModel(new QStringListModel(c));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setCurrentIndex(-1);
    c->view()->installEventFilter(new OpenListKeys(c->view()));
    // Only a choice from the list selects an item: leaving the box (opening its list too) with
    // an item's text in it selects nothing, so a set shown at opening is not chosen again.
    disconnect(c->lineEdit(), &QLineEdit::editingFinished, c, nullptr);
    addInputWidget(c->lineEdit());
    setBackColor(vbWindowBackground);
    setForeColor(vbWindowText);
    connect(c, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_updating && events.Click) runGuarded("combo box click", events.Click);
    });
    connect(c->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        const int current = combo()->currentIndex();
        if (current >= 0 && combo()->itemText(current) != text) {
            selectSilently(-1);
            combo()->lineEdit()->setText(text);
        }
        if (events.Change) runGuarded("combo box change", events.Change);
    });
}

QComboBox *ComboBox::combo()
{
    return static_cast<QComboBox *>(widget());
}

const QComboBox *ComboBox::combo() const
{
    return static_cast<const QComboBox *>(widget());
}

// Changes the selection without raising Click and without touching the typed text.
void ComboBox::selectSilently(int index)
{
    QComboBox *c = combo();
    const QString text = c->lineEdit()->text();
    const int cursor = c->lineEdit()->cursorPosition();
    m_updating = true;
    c->setCurrentIndex(index);
    m_updating = false;
    c->lineEdit()->setText(text);
    c->lineEdit()->setCursorPosition(cursor);
}

void ComboBox::AddItem(const QString &item, int index)
{
    QComboBox *c = combo();
    if (!c) return;
    const int selected = c->currentIndex();
    const QString text = c->lineEdit()->text();
    const int at = index < 0 || index > c->count() ? c->count() : index;
    m_updating = true;
    c->insertItem(at, item);
    // Qt selects the first item added to an empty list; the selection stays as it was.
    c->setCurrentIndex(selected < 0 ? -1 : (at <= selected ? selected + 1 : selected));
    m_updating = false;
    c->lineEdit()->setText(text);
}

QStringListModel *ComboBox::list() const
{
    return combo() ? qobject_cast<QStringListModel *>(combo()->model()) : nullptr;
}

QStringList ComboBox::Items() const
{
    return list() ? list()->stringList() : QStringList();
}

// The whole list replaced at once, the typed text, the caret and the selection kept.
void ComboBox::replaceItems(const QStringList &items, int selected)
{
    QComboBox *c = combo();
    const QString text = c->lineEdit()->text();
    const int cursor = c->lineEdit()->cursorPosition();
    m_updating = true;
    list()->setStringList(items);
    c->setCurrentIndex(selected);
    m_updating = false;
    c->lineEdit()->setText(text);
    c->lineEdit()->setCursorPosition(cursor);
}

void ComboBox::AddItems(const QStringList &items)
{
    if (!list() || items.isEmpty()) return;
    replaceItems(Items() + items, combo()->currentIndex());
}

void ComboBox::RemoveItemsWhere(const std::function<bool(const QString &)> &remove)
{
    if (!list()) return;
    const QStringList items = Items();
    const int current = combo()->currentIndex();
    QStringList kept;
    int selected = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (remove(items[i])) continue;
        if (i == current) selected = static_cast<int>(kept.size());
        kept << items[i];
    }
    if (kept.size() != items.size()) replaceItems(kept, selected);
}

void ComboBox::RemoveItem(int index)
{
    QComboBox *c = combo();
    if (!c || index < 0 || index >= c->count()) return;
    const int selected = c->currentIndex();
    const QString text = c->lineEdit()->text();
    m_updating = true;
    c->removeItem(index);
    c->setCurrentIndex(selected == index ? -1 : (index < selected ? selected - 1 : selected));
    m_updating = false;
    c->lineEdit()->setText(text);
}

void ComboBox::Clear()
{
    if (!combo()) return;
    m_updating = true;
    combo()->clear();
    m_updating = false;
    combo()->lineEdit()->clear();
}

QString ComboBox::List(int index) const
{
    return combo() && index >= 0 && index < combo()->count() ? combo()->itemText(index) : QString();
}

int ComboBox::ListCount() const
{
    return combo() ? combo()->count() : 0;
}
int ComboBox::ListIndex() const
{
    return combo() ? combo()->currentIndex() : -1;
}

void ComboBox::setListIndex(int index)
{
    if (!combo() || index < -1 || index >= combo()->count()) return;
    combo()->setCurrentIndex(index);
}

QString ComboBox::Text() const
{
    return combo() ? combo()->lineEdit()->text() : QString();
}

void ComboBox::setText(const QString &text)
{
    if (!combo() || text == Text()) return;
    const int current = combo()->currentIndex();
    if (current >= 0 && combo()->itemText(current) != text) selectSilently(-1);
    combo()->lineEdit()->setText(text);
    if (events.Change) events.Change();
}

int ComboBox::SelStart() const
{
    if (!combo()) return 0;
    const QLineEdit *e = combo()->lineEdit();
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (combo()) combo()->lineEdit()->setCursorPosition(std::max(0, start));
}

void ComboBox::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const ComboBox *>(&other)) combo()->lineEdit()->setText(o->Text());
}

} // namespace forms
