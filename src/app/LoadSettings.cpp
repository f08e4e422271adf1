#include "app/MainModule.h"
#include "app/SettingsMapping.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "core/shortcuts/IconPlacement.h"
#include "core/ui/DockingRules.h"
#include "feeds/Feeds.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "platform/forms/Globals.h"
#include "platform/forms/TextSizeLookAhead.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "storage/DataFolder.h"
#include "ui/MdlHook.h"
#include "ui/Screens.h"
#include "ui/ShellIcon.h"
#include "workspace/Attempt.h"

#include <QFileInfo>
#include <QPixmap>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace app {

namespace {
// Loading ends on every way out of LoadSettings.
struct LoadingEnds {
    AppState &state;
    ~LoadingEnds() { state.Loading = false; }
};
} // namespace

void frmMain::LoadSettings()
{
    LoadingEnds loadingEnds{m_state};
    m_state.setLinkFontSize(10);
    m_state.setLargeIconSize(32);
    m_state.setLinkFontName(QStringLiteral("Verdana"));
    m_state.setButtonSet(QStringLiteral("Plain White on Blue"));
    if (m_state.DataPath.isEmpty()) m_state.DataPath = MainModule::GetDataFolder();
    storage::DataFolder &folder = m_ws.dataFolder();

    attempt([&] {
        if (!folder.hasRecoveryFile()) return;
        const int answer = sys::MsgBox(
            QStringLiteral("RECOVERY: Quillfern was not closed properly. Load the newer backed-up "
                           "recovery file?\r\n\r\nThe file name is Quillfern.REC"),
            sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
            QStringLiteral("Quillfern - Recover Last Session"));
        if (answer != sys::vbYes) {
            folder.discardRecovery();
            return;
        }
        const storage::SaveResult accepted = folder.acceptRecovery();
        if (!accepted.ok())
            sys::MsgBox(QStringLiteral("The recovery could not be carried out:\n") +
                            accepted.errors.join('\n'),
                        sys::vbExclamation | sys::vbSystemModal);
    });

    storage::SettingsData s;
    // The current values stand for keys the file lacks.
    collectSettings(m_ws, s);
    m_ws.appearance().collectSettings(s);
    bool haveSettings = false;
    attempt([&] {
        if (QFileInfo::exists(folder.settingsFile()))
            SetSplashStatus(QStringLiteral("Loading Settings..."));
        haveSettings = folder.loadSettings(s);
    });
    if (haveSettings) {
        attempt([&] { applySettings(m_ws, s); });
        attempt([&] { m_ws.appearance().applySettings(s); });
    } else {
        attempt([&] { applyFirstStart(); });
    }
    attempt([&] { sizeSurfaceForSavedBounds(s, haveSettings); });
    if (haveSettings) {
        // The items of the workspace: pictures, then reminders, then shortcuts.
        for (const storage::PictureRecord &picture : s.pictures)
            attempt([&] { m_ws.pictures().loadPicture(picture, picBack); });
        for (const storage::ReminderRecord &reminder : s.reminders)
            attempt([&] { m_ws.reminders().loadReminder(reminder); });
        // What the workspace's pictures share is not held while the containers load.
        m_ws.pictures().forgetLoadDecodes();
        for (const storage::LinkRecord &link : s.links)
            attempt([&] { m_ws.shortcuts().loadLink(link, picBack); });
    }

    bool anyContainerFile = false;
    // Other threads look at the shortcuts' files and measure their captions ahead of the
    // window's thread, which makes the shortcuts; held until the icons are drawn at the end.
    std::optional<MainModule::ShellIconLookAhead> iconFiles;
    std::optional<forms::TextSizeLookAhead> captions;
    attempt([&] {
        storage::ContainerSet set = folder.loadContainers();
        anyContainerFile = set.anyFile;
        {
            // Held only while the look-aheads are made (they keep what they need): tens of
            // thousands of shortcuts make them megabytes.
            const shortcuts::Shortcuts &links = m_ws.shortcuts();
            qsizetype count = 0;
            for (const storage::ContainerFileData &c : set.containers)
                count += c.links.size();
            QStringList files;
            QList<std::pair<QFont, QString>> texts;
            files.reserve(count);
            texts.reserve(count);
            for (const storage::ContainerFileData &c : set.containers) {
                files += links.iconFilesOf(c.links);
                texts += links.captionsOf(c.links);
            }
            captions.emplace(texts);
            iconFiles.emplace(files);
        }
        m_ws.containers().loadContainers(std::move(set));
    });
    attempt([&] {
        if (anyContainerFile) m_ws.containers().RestoreNestedContainers();
    });
    m_ws.pictures().forgetLoadDecodes();
    // Files that could not be read, or only in part, and what becomes of them: said once.
    attempt([&] {
        const QStringList notices = folder.takeNotices() + m_ws.pictures().takeNotices();
        if (!notices.isEmpty())
            sys::MsgBox(notices.join(QStringLiteral("\n\n")),
                        sys::vbExclamation | sys::vbSystemModal);
    });
    attempt([&] {
        if (m_ws.options().value(Option::DropShadow)) DropShadow();
    });
    attempt([&] { SetTranslucency(!m_ws.options().value(Option::Translucent)); });
    attempt([&] { mnuDeleteConfirmation.Checked = m_state.ConfirmDelete; });
    attempt([&] {
        if (haveSettings && s.locked) {
            PicLockToolbar.setVisible(true);
            m_ws.options().set(Option::Lock, true);
        } else {
            PicUnLockToolbar.setVisible(true);
        }
    });
    attempt([&] { applySavedBounds(s, haveSettings); });
    // Saved on screens that are gone, it comes back onto the present ones.
    attempt([&] {
        const ui::ScreenList screens = ui::presentScreens();
        KeepOnScreen(screens, screens);
    });
    // The window comes back at the edge it was saved at; Esc and the Dock menu follow it.
    attempt([&] {
        if (const int edge = ui::edgeOfPlace(bounds(), dockArea())) DockWhere = edge;
    });
    // A stretched wallpaper lays the shortcuts out when it is painted.
    attempt([&] {
        if (shortcuts::iconsDrawnAtLoadEnd(!m_state.Wallpaper.isEmpty(), m_state.WallpaperStretch))
            m_ws.shortcuts().RefreshLinks();
    });
    iconFiles.reset();
    captions.reset();
    m_ws.containers().forgetAutoUnfolded();
    attempt([&] {
        m_ws.appearance().installDefaultButtonSet();
        m_ws.appearance().InitButtons(m_state.ButtonSet);
    });
    attempt([&] { ResizeForm(true); });
    attempt([&] {
        if (Visible() || (haveSettings && s.hidden)) return;
        m_autoHideWaits = true;
        m_pointerAtStart = sys::services().cursor->pos();
        Show();
    });
    containers::Containers &c = m_ws.containers();
    for (int i = 0; i <= c.Group.UBound() && i < c.records().size(); ++i) {
        const containers::ContainerInfo &r = c.records()[i];
        if (r.Detached) attempt([&] { c.DetachContainer(i, r.DetachedX, r.DetachedY); });
    }
    // The feeds download one after the other, the window already usable meanwhile.
    attempt([&] {
        if (m_ws.options().value(Option::RSSLoadOnStartup)) m_ws.feeds().mnuRSSRefreshAll_Click();
    });
    m_state.Loading = false;
    // The model now holds what the files hold: nothing to save until it changes.
    m_ws.changes().markSaved();
    attempt([&] { RegisterHotkeyIfEnabled(); });
    attempt([&] { hookWheel(); });
}

// A first start: no settings file at all.
void frmMain::applyFirstStart()
{
    setWidth(10065);
    CenterWindow();
    setTop(-100);
    m_ws.appearance().applyFirstStart();
}

// The items load before the window takes its saved bounds, and the surface follows the window
// only once loading ends: it takes the size those bounds give it first, so that what is kept
// inside it (a shrunk container) is kept inside the surface the user left, not the design size.
void frmMain::sizeSurfaceForSavedBounds(const storage::SettingsData &s, bool haveSettings)
{
    double width = Width(), height = Height();
    if (haveSettings && s.windowState) {
        switch (*s.windowState) {
        case 0:
            width = s.w.value_or(width);
            height = s.h.value_or(height);
            break;
        case 1:
        case 2: // maximized: at most the screen
            width = forms::Screen::Width();
            height = forms::Screen::Height();
            break;
        default:
            break;
        }
    }
    picBack.Move(50, 50, std::max(0.0, width - 100), std::max(0.0, height - 100));
}

// The window bounds by the saved window state; nothing without one. Bounds that would leave
// the workspace unusable (too small, larger than the screen, off it) are brought back.
void frmMain::applySavedBounds(const storage::SettingsData &s, bool haveSettings)
{
    if (!haveSettings || !s.windowState) return;
    auto bound = [](const std::optional<double> &v, double fallback) { return v ? *v : fallback; };
    auto usable = [&](double w, double h) {
        moveTo(ui::usableFrameOn({bound(s.x, Left()), bound(s.y, Top()), w, h}, bounds(),
                                 ui::presentScreens()));
    };
    switch (*s.windowState) {
    case 1:
        usable(bound(s.w, Width()), bound(s.h, Height()));
        Hide();
        setWindowState(forms::vbMaximized);
        break;
    case 0:
        usable(bound(s.w, Width()), bound(s.h, Height()));
        setWindowState(forms::vbNormal);
        break;
    case 2:
        usable(10290, 7560);
        setWindowState(forms::vbMaximized);
        break;
    default:
        break;
    }
    if (s.hidden) Hide();
}

} // namespace app
