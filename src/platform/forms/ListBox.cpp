/*
 * Wraps a single-selection QListWidget as a list control whose Click fires only when the selected
 * row really changes. m_lastIndex remembers the last reported selection, and the selection-change
 * handler compares against it. The item-editing helpers set m_updating and resync m_lastIndex, so
 * content changes made by code raise no Click, while setListIndex does raise one. ListBox adds the
 * public add, remove and clear calls on top of those helpers.
 */
#include "platform/forms/ListBox.h"

#include "platform/forms/Guard.h"

#include <QListWidget>

namespace forms {

ListControl::ListControl(Holder &holder, const QString &name)
    : Control(holder, new QListWidget, name)
{
    setNativeInput(true);
    QListWidget *l = list();
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addInputWidget(l->viewport());
    setBackColor(vbWindowBackground);
    setForeColor(vbWindowText);
    // The selection counts, not Qt's current row: focus alone makes the first row current.
    connect(l, &QListWidget::itemSelectionChanged, this, [this] {
        const int now = ListIndex();
        // Qt can report a selection change that leaves the same row selected; comparing with
        // m_lastIndex filters those out, so each Click means a new row.
        if (now == m_lastIndex) return;
        m_lastIndex = now;
        if (!m_updating && events.Click) runGuarded("list box click", events.Click);
    });
}

QListWidget *ListControl::list()
{
    return static_cast<QListWidget *>(widget());
}

const QListWidget *ListControl::list() const
{
    return static_cast<const QListWidget *>(widget());
}

QString ListControl::List(int index) const
{
    const QListWidgetItem *item = list() ? list()->item(index) : nullptr;
    return item ? item->text() : QString();
}

int ListControl::ListCount() const
{
    return list() ? list()->count() : 0;
}

int ListControl::ListIndex() const
{
    if (!list()) return -1;
    const QList<QListWidgetItem *> selected = list()->selectedItems();
    return selected.isEmpty() ? -1 : list()->row(selected.first());
}

void ListControl::setListIndex(int index)
{
    // -1 clears the selection. Anything outside -1..count-1 is ignored, so index 5 on a 3-item
    // list changes nothing.
    if (!list() || index < -1 || index >= list()->count()) return;
    if (index < 0)
        list()->clearSelection();
    else
        list()->setCurrentRow(index);
}

bool ListControl::Selected(int index) const
{
    const QListWidgetItem *item = list() ? list()->item(index) : nullptr;
    return item && item->isSelected();
}

void ListControl::setSelected(int index, bool selected)
{
    QListWidgetItem *item = list() ? list()->item(index) : nullptr;
    if (!item) return;
    // Selecting goes through setListIndex: the list allows one row, so choosing item i deselects
    // the old one and raises Click if the row changed.
    if (selected)
        setListIndex(index);
    else
        item->setSelected(false);
}

QString ListControl::Text() const
{
    return List(ListIndex());
}

void ListControl::insertItem(int index, const QString &item)
{
    QListWidget *l = list();
    if (!l) return;
    m_updating = true;
    // An out-of-range index, including the default -1, appends: with 3 items, both index 7 and
    // index -1 insert at 3.
    l->insertItem(index < 0 || index > l->count() ? l->count() : index, item);
    m_lastIndex = ListIndex();
    m_updating = false;
}

void ListControl::removeItem(int index)
{
    QListWidget *l = list();
    if (!l || index < 0 || index >= l->count()) return;
    const int selected = ListIndex();
    m_updating = true;
    delete l->takeItem(index);
    // Removing the selected item leaves none selected rather than moving to a neighbour.
    if (selected == index) l->clearSelection();
    m_lastIndex = ListIndex();
    m_updating = false;
}

void ListControl::setItems(const QStringList &items)
{
    QListWidget *l = list();
    if (!l) return;
    m_updating = true;
    l->clear();
    l->addItems(items);
    l->clearSelection();
    m_lastIndex = -1;
    m_updating = false;
}

ListBox::ListBox(Holder &holder, const QString &name) : ListControl(holder, name) {}

void ListBox::AddItem(const QString &item, int index)
{
    insertItem(index, item);
}

void ListBox::RemoveItem(int index)
{
    removeItem(index);
}

void ListBox::Clear()
{
    setItems({});
}

} // namespace forms
