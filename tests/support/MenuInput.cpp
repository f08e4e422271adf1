#include "support/MenuInput.h"

#include "app/frmMain.h"
#include "support/ControlInput.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace menuinput {

QString readCaption(const QString &text)
{
    QString caption = text.section(QLatin1Char('\t'), 0, 0);
    caption.replace(QLatin1String("&&"), QString(QChar(1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(1), QLatin1Char('&'));
    return caption;
}

namespace {

// A right button went down on a control and its release has not been delivered yet.
bool releasePending = false;

QStringList offered(const QMenu &menu)
{
    QStringList out;
    for (const QAction *a : menu.actions())
        if (!a->isSeparator() && a->isEnabled()) out << readCaption(a->text());
    return out;
}

QAction *actionNamed(const QMenu &menu, const QString &caption)
{
    for (QAction *a : menu.actions())
        if (!a->isSeparator() && a->isEnabled() && readCaption(a->text()) == caption) return a;
    return nullptr;
}

// The pointer goes to the item, presses and lets go, as a person's click.
void clickItem(QMenu &menu, QAction &action)
{
    const QPoint at = menu.actionGeometry(&action).center();
    QTest::mouseMove(&menu, at);
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, at);
}

// Walks the steps of a choice through the menu and its submenus once they show; a step that
// cannot be taken closes every menu.
void choose(QMenu *menu, QStringList steps, QStringList *missed, const QString &choice)
{
    if (!menu->isVisible()) {
        QTimer::singleShot(10, menu, [=] { choose(menu, steps, missed, choice); });
        return;
    }
    QAction *action = steps.isEmpty() ? nullptr : actionNamed(*menu, steps.first());
    if (!action) {
        if (!choice.isEmpty()) *missed << choice;
        QTest::keyClick(menu, Qt::Key_Escape);
        if (QMenu *top = qobject_cast<QMenu *>(menu->parent())) top->close();
        return;
    }
    steps.removeFirst();
    QMenu *sub = action->menu();
    clickItem(*menu, *action);
    if (sub) choose(sub, steps, missed, choice);
}

} // namespace

void rightClick(const forms::Control &control, double x, double y)
{
    releasePending = true;
    controlinput::press(control, x, y, Qt::RightButton);
    if (!releasePending) return;
    releasePending = false;
    controlinput::release(control, x, y, Qt::RightButton);
}

Chooser::Chooser(QStringList choices) : m_choices(std::move(choices)), m_installed(*this) {}

Chooser::~Chooser() = default;

void Chooser::popup(forms::MenuItem &menu, forms::MenuItem *defaultItem)
{
    show(menu, defaultItem, QCursor::pos());
}

void Chooser::popupAt(forms::MenuItem &menu, const QPoint &screenPixels)
{
    show(menu, nullptr, screenPixels);
}

void Chooser::show(forms::MenuItem &menu, forms::MenuItem *defaultItem, const QPoint &at)
{
    QMenu popup;
    forms::fillPopupMenu(&popup, menu, defaultItem);
    shown << offered(popup).join(QLatin1Char('|'));
    const QString choice = m_choices.isEmpty() ? QString() : m_choices.takeFirst();
    QStringList steps = choice.split(QLatin1String(" > "), Qt::SkipEmptyParts);
    // The release of the right press that opened the menu goes to the menu, which ignores it:
    // the control under it never sees that release.
    releasePending = false;
    QTimer::singleShot(0, &popup,
                       [&popup, steps, choice, this] { choose(&popup, steps, &missed, choice); });
    popup.exec(at);
}

void workspaceCommand(app::frmMain &main, const char *menuPath, QKeyCombination key, double x,
                      double y)
{
    if (menuPath) {
        Chooser menus({QString::fromUtf8(menuPath)});
        rightClick(main.picBack, x, y);
        ASSERT_EQ(menus.shown.size(), 1);
        EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown[0].toStdString();
        return;
    }
    main.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.widget()));
    main.picBack.SetFocus();
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

} // namespace menuinput
