#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "core/items/ReminderMoment.h"
#include "dragdrop/Peer.h"
#include "feeds/FeedTest.h"
#include "feeds/Feeds.h"
#include "items/Reminders.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/system/Services.h"
#include "platform/system/X11Desktop.h"
#include "rss/clsReader.h"
#include "shortcuts/Shortcuts.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Session.h"
#include "support/X11Windows.h"
#include "support/XdoTool.h"
#include "support/http/TestHttpServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Every window of the program, opened the way its user opens it, against what its definition
// says of it on a real window manager: the frame and the buttons the window manager gives it,
// its place in the stacking order, its layout at the first show, its captions, which control
// has the keyboard, and the key that closes it.

namespace {

// The feed documents the feed tests serve.
struct FeedDocuments : FeedTest {
    using FeedTest::numbered;
};

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;
using testing_support::X11Session;
namespace x11 = testing_support::x11;

enum class Frame {
    Borderless,        // no frame of the window manager's: the program draws its own
    FixedNoControlBox, // a fixed tool window without control box: moved, never closed,
                       // minimised, maximised or resized by the window manager
    FixedDialog,       // a fixed tool window: a close button, nothing to minimise, maximise or
                       // resize it with
    Sizable,           // sized by the user
    Unstated,          // its definition says nothing of its frame
};

struct Row {
    const char *form;
    Frame frame;
    bool aboveWorkspace;  // a dialog, an alert or a window the user has just detached
    const char *focus;    // the control that has the keyboard once it shows; none: unstated
    const char *closeKey; // the key its definition closes it with; none: the test unloads it
    std::function<void(X11Session &)> prepare;
    std::function<void(X11Session &)> open;
    QStringList placedOutside;   // controls that the definition lays partly outside the window
    const char *label = nullptr; // the row's name where one form has several rows
};

void PrintTo(const Row &row, std::ostream *os)
{
    *os << (row.label ? row.label : row.form);
}

// --- what the program shows, read as the person sees it

// The control's rectangle in the form's window, in pixels; empty when it does not show.
QRect shownRect(const forms::Control &c, const QWidget *window)
{
    if (const QWidget *own = c.ownWidget()) {
        if (!own->isVisible()) return {};
        return QRect(own->mapTo(window, QPoint(0, 0)), own->size());
    }
    const QWidget *surface = c.surface();
    if (!c.Visible() || !surface || !surface->isVisible()) return {};
    return QRect(surface->mapTo(window, c.pixelRect().topLeft()), c.pixelRect().size());
}

bool isButton(const forms::Control &c)
{
    return qobject_cast<const forms::CommandButton *>(&c) ||
           qobject_cast<const forms::CheckBox *>(&c) ||
           qobject_cast<const forms::OptionButton *>(&c);
}

// Why the caption of a shown control does not fit where it is drawn; empty when it fits.
std::string clippedCaption(const forms::Control &c)
{
    auto tell = [&](const QString &text, int need, int have) {
        return c.Name().toStdString() + " \"" + text.toStdString() + "\" needs " +
               std::to_string(need) + " px, has " + std::to_string(have);
    };
    if (auto *button = qobject_cast<const QPushButton *>(c.ownWidget())) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect area =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect text =
            QFontMetrics(button->font())
                .boundingRect(area, Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
        if (text.width() > area.width()) return tell(button->text(), text.width(), area.width());
        if (text.height() > area.height())
            return tell(button->text(), text.height(), area.height()) + " (height)";
        return {};
    }
    if (auto *box = qobject_cast<const QAbstractButton *>(c.ownWidget())) {
        if (box->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const bool radio = qobject_cast<const forms::OptionButton *>(&c) != nullptr;
        const QRect area = box->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, box);
        const int need = QFontMetrics(box->font()).size(Qt::TextShowMnemonic, box->text()).width();
        return need > area.width() ? tell(box->text(), need, area.width()) : std::string();
    }
    if (auto *label = qobject_cast<const forms::Label *>(&c)) {
        const QString text = label->Caption();
        if (text.isEmpty() || label->AutoSize()) return {};
        const QFontMetrics fm(label->font());
        const QRect r = label->pixelRect();
        if (label->WordWrap()) {
            const int need =
                fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, text).height();
            return need > r.height() ? tell(text, need, r.height()) + " (height)" : std::string();
        }
        int need = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            need = std::max(need, fm.horizontalAdvance(line));
        return need > r.width() ? tell(text, need, r.width()) : std::string();
    }
    return {};
}

// The control that holds the keyboard: the focus widget or the nearest control around it.
QString focusedControl()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (forms::Control *c = forms::controlOf(w)) return c->Name();
    return QString();
}

void checkFrame(const Row &row, forms::Form &f)
{
    const QWidget *w = f.widget();
    const QStringList actions = x11::allowedActions(w);
    const auto motif = x11::motifHints(w);
    const std::string where = std::string(row.form) + ": " + actions.join(' ').toStdString();
    auto decorations = [&] {
        return motif && (motif->flags & x11::MwmHintsDecorations) ? motif->decorations
                                                                  : x11::MwmDecorAll;
    };
    switch (row.frame) {
    case Frame::Borderless:
        EXPECT_EQ(decorations(), 0u) << where;
        break;
    case Frame::FixedNoControlBox:
        for (const char *action :
             {"CLOSE", "MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE", "FULLSCREEN"})
            EXPECT_FALSE(actions.contains(QLatin1String(action))) << where;
        EXPECT_TRUE(actions.contains(QLatin1String("MOVE"))) << where;
        // Only moving is left to the window manager; the caption is the program's own.
        ASSERT_TRUE(motif && (motif->flags & x11::MwmHintsFunctions)) << where;
        EXPECT_EQ(motif->functions, x11::MwmFuncMove) << where;
        EXPECT_EQ(decorations(), 0u) << where;
        EXPECT_EQ(x11::windowTypes(w).value(0), "SPLASH") << where;
        break;
    case Frame::FixedDialog:
        EXPECT_TRUE(actions.contains(QLatin1String("CLOSE"))) << where;
        for (const char *action : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
            EXPECT_FALSE(actions.contains(QLatin1String(action))) << where;
        EXPECT_NE(decorations() & (x11::MwmDecorAll | x11::MwmDecorTitle), 0u) << where;
        break;
    case Frame::Sizable:
        EXPECT_TRUE(actions.contains(QLatin1String("RESIZE"))) << where;
        EXPECT_TRUE(actions.contains(QLatin1String("CLOSE"))) << where;
        EXPECT_NE(decorations() & (x11::MwmDecorAll | x11::MwmDecorTitle), 0u) << where;
        break;
    case Frame::Unstated:
        break;
    }
}

void checkLayout(const Row &row, forms::Form &f)
{
    const QWidget *window = f.widget();
    const QRect client = window->rect();
    std::vector<std::pair<const forms::Control *, QRect>> buttons;
    for (const forms::Control *c : f.Controls()) {
        const QRect r = shownRect(*c, window);
        if (r.isEmpty()) continue;
        if (!row.placedOutside.contains(c->Name())) {
            EXPECT_TRUE(client.contains(r))
                << row.form << ": " << c->Name().toStdString() << " lies outside the window";
        }
        if (isButton(*c)) buttons.emplace_back(c, r);
        const std::string clipped = clippedCaption(*c);
        EXPECT_TRUE(clipped.empty()) << row.form << ": " << clipped;
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            // Buttons laid side by side in twips may share one pixel column when rounded.
            const QRect overlap = buttons[i].second.intersected(buttons[j].second);
            EXPECT_TRUE(overlap.width() <= 1 || overlap.height() <= 1)
                << row.form << ": " << buttons[i].first->Name().toStdString() << " and "
                << buttons[j].first->Name().toStdString() << " overlap";
        }
}

void checkContract(const Row &row, forms::Form &f, X11Session &session)
{
    const QPointer<QWidget> window = f.widget();
    checkFrame(row, f);
    if (row.aboveWorkspace) {
        auto above = [&] {
            return window && x11::stackedAbove(window, session.ws().main().widget());
        };
        EXPECT_TRUE(waitFor(above, kLoadedMachineMs)) << row.form << " opens below the workspace";
        // Still there once the program and the window manager have settled.
        QTest::qWait(800);
        EXPECT_TRUE(above()) << row.form << " goes below the workspace";
    }
    checkLayout(row, f);
    if (row.focus) {
        EXPECT_TRUE(
            waitFor([&] { return focusedControl() == QLatin1String(row.focus); }, kLoadedMachineMs))
            << row.form << ": the keyboard is with " << focusedControl().toStdString();
    }
    if (row.closeKey) {
        ASSERT_TRUE(testing_support::key(QString::fromLatin1(row.closeKey)));
        EXPECT_TRUE(waitFor([&] { return !window || !window->isVisible(); }, kLoadedMachineMs))
            << row.form << " stays open after " << row.closeKey;
    }
    if (window && window->isVisible() && &f != &session.ws().main()) f.Unload();
}

// --- how the person opens each window

auto keys(const char *k)
{
    return [k](X11Session &s) {
        ASSERT_TRUE(s.clickBackground(600, 2500));
        ASSERT_TRUE(testing_support::key(QString::fromLatin1(k)));
    };
}

// Right-clicks at a point and chooses the rows of a menu path.
void throughMenu(QPoint at, const QStringList &path)
{
    auto chosen = testing_support::chooseInMenus(path);
    ASSERT_TRUE(testing_support::clickAt(at, 3));
    EXPECT_TRUE(waitFor([&] { return *chosen; }, kLoadedMachineMs));
}

void noToolbar(X11Session &s)
{
    s.ws().options().set(workspace::Option::AddNewToolbar, false);
}

int addContainer(X11Session &s)
{
    noToolbar(s);
    containers::Containers &c = s.ws().containers();
    s.ws().state().LastClickX = 1200;
    s.ws().state().LastClickY = 900;
    c.mnuNew_Click();
    const int n = s.ws().records().ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, n);
    return n;
}

auto containerMenu(const char *row)
{
    return [row](X11Session &s) {
        const int n = s.ws().records().ContainerCount - 1;
        throughMenu(X11Session::screenAt(s.ws().containers().lblName[n], 600, 90),
                    {QString::fromLatin1(row)});
    };
}

auto backgroundMenu(QStringList path)
{
    return [path](X11Session &s) {
        throughMenu(X11Session::screenAt(s.ws().main().picBack, 6000, 3000), path);
    };
}

void dueReminder(X11Session &s)
{
    noToolbar(s);
    const QDateTime past = QDateTime::currentDateTime().addSecs(-120);
    s.ws().reminders().AddReminder(
        600, 2500, QStringLiteral("Call the harbour"), items::timeText(past),
        items::snoozeDateText(past),
        QDir(forms::App().Path()).filePath(QString::fromLatin1(items::AlarmImages[0].file)));
}

void shortcutOnSurface(X11Session &s)
{
    noToolbar(s);
    s.ws().state().LastClickX = 900;
    s.ws().state().LastClickY = 2000;
    QString path = QStringLiteral("/etc/hosts");
    s.ws().shortcuts().AddLink(path, s.ws().main().picBack);
}

// A feed container whose feed holds three headlines, served on this machine.
void servedFeed(X11Session &s)
{
    noToolbar(s);
    // Serves on for the rest of the run: the viewer may ask again.
    static auto *server = new testhttp::TestHttpServer;
    testhttp::Response response;
    response.body = FeedDocuments::numbered(3);
    server->route(QStringLiteral("/harbour.rss"), response);
    s.ws().state().LastClickX = 600;
    s.ws().state().LastClickY = 600;
    QString url = server->url(QStringLiteral("/harbour.rss"));
    ASSERT_TRUE(s.ws().feeds().AddRSS(url, -1));
    ASSERT_TRUE(waitFor(
        [&] {
            const rss::clsReader *r = s.ws().feeds().reader(0);
            return r && r->Count() == 3 && !s.ws().feeds().downloading(0);
        },
        kLoadedMachineMs));
}

const Row kRows[] = {
    {"frmMain", Frame::Borderless, false, nullptr, nullptr, nullptr, nullptr},
    {"frmReminder", Frame::FixedNoControlBox, true, nullptr, nullptr, noToolbar, keys("ctrl+r")},
    {"frmShowReminder",
     Frame::FixedNoControlBox,
     true,
     "cmdSnooze",
     "Return",
     dueReminder,
     nullptr,
     {}},
    {"frmConColors", Frame::FixedDialog, true, nullptr, "Escape", addContainer,
     containerMenu("Choose colors")},
    {"frmContainer", Frame::Borderless, true, nullptr, nullptr, addContainer,
     containerMenu("Detach...")},
    {"frmContainer",
     Frame::Borderless,
     true,
     nullptr,
     nullptr,
     servedFeed,
     containerMenu("Detach..."),
     {},
     "frmContainerOfAFeed"},
    {"frmProperties", Frame::Borderless, true, nullptr, "Escape", noToolbar, keys("F4")},
    {"frmToolbar",
     Frame::Borderless,
     true,
     nullptr,
     "Escape",
     nullptr,
     [](X11Session &s) { ASSERT_TRUE(s.clickBackground(600, 2500)); },
     // The close mark and the frame of the hovered button reach past the edge, as designed.
     {"Label1", "ShapeSel"}},
    {"frmSplash", Frame::Borderless, true, nullptr, "Escape", noToolbar, backgroundMenu({"About"})},
    {"frmInternetShortcut", Frame::Unstated, true, "txtAddress", "Escape", noToolbar,
     keys("ctrl+w")},
    {"frmEditLink", Frame::Unstated, true, "txtLabel", "Escape", shortcutOnSurface,
     [](X11Session &s) {
         throughMenu(X11Session::screenAt(s.ws().shortcuts().Link[0], 90, 90), {"Properties"});
     }},
    {"frmInput", Frame::Unstated, true, "txtInput", nullptr, noToolbar,
     backgroundMenu({"Settings", "RSS News Feeds", "Proxy Server"})},
    {"frmAddRSS", Frame::Unstated, true, "txtRSS", "Escape", noToolbar, keys("ctrl+e")},
    {"frmRSSSearch", Frame::Sizable, true, "txtSearch", "Escape", noToolbar, keys("ctrl+s")},
    {"frmRSSView", Frame::Sizable, false, "Web", "Escape", servedFeed, keys("F12")},
};

class WindowContract : public ::testing::TestWithParam<Row> {};

TEST_P(WindowContract, AsItsDefinitionGivesIt)
{
    const Row &row = GetParam();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    X11Session session;
    ASSERT_TRUE(session.ready()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(session.start());
    if (row.prepare) row.prepare(session);
    x11::WhenListed shown(
        QString::fromLatin1(row.form), [&](forms::Form &f) { checkContract(row, f, session); },
        kLoadedMachineMs);
    if (row.open) row.open(session);
    shown.finish();
}

INSTANTIATE_TEST_SUITE_P(EveryForm, WindowContract, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) {
                             return std::string(info.param.label ? info.param.label
                                                                 : info.param.form);
                         });

// --- a detached window against another program's window that has just taken the keys

// The moment the detached window is shown but not yet mapped, the user clicks into another
// program's window, and that window takes the keys before the mapping goes on.
class ClickElsewhereBeforeTheMap : public QObject {
public:
    ClickElsewhereBeforeTheMap(QPoint at, quint32 other) : m_at(at), m_other(other)
    {
        qApp->installEventFilter(this);
    }
    ~ClickElsewhereBeforeTheMap() override { qApp->removeEventFilter(this); }

    void arm()
    {
        m_armed = true;
        m_ran = false;
        m_tookKeys = false;
    }
    bool ran() const { return m_ran; }
    bool tookKeys() const { return m_tookKeys; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends a window its show event before it asks the X server to map it.
        if (!m_armed || event->type() != QEvent::Show) return false;
        const forms::Form *f = forms::findLoadedForm(QStringLiteral("frmContainer"));
        if (!f || watched != f->widget()) return false;
        m_armed = false;
        m_ran = true;
        // The closed menu lets go of the pointer first, or the click would come back to us.
        sys::x11::flush();
        if (!testing_support::xdotool(
                {"mousemove", QString::number(m_at.x()), QString::number(m_at.y()), "click", "1"}))
            return false;
        // No event of ours runs meanwhile: the window stays unmapped until the other one is
        // active.
        m_tookKeys = testing_support::pollFor([&] { return sys::x11::activeWindow() == m_other; },
                                              kLoadedMachineMs);
        return false;
    }

private:
    QPoint m_at;
    quint32 m_other;
    bool m_armed = false;
    bool m_ran = false;
    bool m_tookKeys = false;
};

bool isOurs(quint32 window)
{
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->internalWinId() == window) return true;
    return false;
}

QRgb screenPixel(QPoint p)
{
    return QGuiApplication::primaryScreen()
               ->grabWindow(0, p.x(), p.y(), 1, 1)
               .toImage()
               .pixel(0, 0) &
           RGB_MASK;
}

// openbox refuses a new window the keys while the user works in another program's window:
// when the user clicked there within a second before the mapping. It then stacks the new
// window below the focused one of its layer; the window the user has just detached comes on
// top all the same. Whether openbox refuses depends on how long the mapping takes after the
// click, so the scenario runs again until it did.
TEST(DetachedContainerX11, ComesAboveAnotherProgramsWindowThatTookTheKeysAsItOpened)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    X11Session session;
    ASSERT_TRUE(session.ready()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(session.start());
    const int n = addContainer(session);
    containers::Containers &c = session.ws().containers();
    const QPoint caption = X11Session::screenAt(c.lblName[n], 600, 90);
    // The other window lies over the lower half of the container, where the detached window
    // opens, and leaves its caption free.
    const QPoint top = X11Session::screenAt(c.Group[n], 0, 0);
    const QPoint bottom = X11Session::screenAt(c.Group[n], c.Group[n].Width(), c.Group[n].Height());
    Peer other({QStringLiteral("target"), QString::number((top.x() + bottom.x()) / 2),
                QString::number((top.y() + bottom.y()) / 2)});
    ASSERT_TRUE(other.ready());
    ASSERT_GT(other.window().top(), caption.y() + 10) << "the other window covers the caption";
    const QPoint inOther = other.window().bottomRight() - QPoint(20, 20);
    ASSERT_TRUE(testing_support::clickAt(inOther));
    quint32 otherId = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            otherId = sys::x11::activeWindow();
            return otherId && !isOurs(otherId);
        },
        kLoadedMachineMs))
        << "the other program's window does not take the keys";

    ClickElsewhereBeforeTheMap clickElsewhere(inOther, otherId);
    constexpr int kTries = 8;
    int tookKeys = 0;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        clickElsewhere.arm();
        throughMenu(caption, {QStringLiteral("Detach...")});
        ASSERT_TRUE(waitFor([&] { return clickElsewhere.ran(); }, kLoadedMachineMs))
            << "Detach opens no window";
        forms::Form *f = forms::findLoadedForm(QStringLiteral("frmContainer"));
        ASSERT_TRUE(f);
        const QPointer<QWidget> window = f->widget();
        const auto id = static_cast<quint32>(window->winId());
        // openbox either gives the new window the keys or refuses them and marks it as asking
        // for attention.
        bool refused = false;
        ASSERT_TRUE(waitFor(
            [&] {
                if (!window || x11::stackPosition(window) < 0) return false;
                refused = x11::windowStates(window).contains(QLatin1String("DEMANDS_ATTENTION"));
                return refused || sys::x11::activeWindow() == id;
            },
            kLoadedMachineMs))
            << "openbox neither activates the detached window nor marks it";
        if (clickElsewhere.tookKeys()) ++tookKeys;
        if (refused && sys::x11::activeWindow() == otherId) {
            auto above = [&] {
                const int mine = x11::stackPosition(window), theirs = x11::stackPosition(otherId);
                return mine >= 0 && theirs >= 0 && mine > theirs;
            };
            ASSERT_TRUE(waitFor(above, kLoadedMachineMs))
                << "the detached window opens below the other program's window (try " << attempt
                << ")";
            // Where the two overlap, the screen shows the detached window.
            const QPoint place = x11::screenPlace(window);
            const QRect both = QRect(place, window->size()).intersected(other.window());
            ASSERT_FALSE(both.isEmpty());
            const QPoint p = both.center();
            const QRgb drawn =
                window->grab(QRect(p - place, QSize(1, 1))).toImage().pixel(0, 0) & RGB_MASK;
            EXPECT_TRUE(waitFor([&] { return screenPixel(p) == drawn; }, kLoadedMachineMs))
                << "the screen shows " << std::hex << screenPixel(p) << " at " << p.x() << ","
                << p.y() << ", the detached window draws " << drawn;
            return;
        }
        TestAccess::AttachAllContainers(c);
        ASSERT_TRUE(waitFor([&] { return !window || !window->isVisible(); }, kLoadedMachineMs));
    }
    FAIL() << "openbox gave the detached window the keys in all " << kTries
           << " tries; the other window had taken them before the mapping in " << tookKeys;
}

} // namespace
