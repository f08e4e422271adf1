#include "appearance/Appearance.h"

#include "appearance/ButtonSets.h"
#include "appearance/frmProperties.h"
#include "appearance/frmToolbar.h"
#include "core/appearance/DisplayRules.h"
#include "core/appearance/SkinPaths.h"
#include "platform/forms/LightLayer.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "storage/Records.h"
#include "ui/Screens.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cmath>

using workspace::Option;

namespace appearance {

namespace {
// The hourglass over the whole screen while the workspace is redrawn; back in every case.
struct BusyPointer {
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// A picture file as a pixmap; a null one when it cannot be read as a picture.
QPixmap readPicture(const QString &path)
{
    // A regular file only: opening a FIFO would wait for a writer.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return QPixmap();
    QImageReader reader(path);
    return QPixmap::fromImage(reader.read());
}
} // namespace

Appearance::Appearance(workspace::Services &ws, const AppearanceMenus &menus)
    : m_ws(ws), m_window(ws.window()), m_menus(menus), m_state(ws.state())
{
}

Appearance::~Appearance()
{
    m_toolbar.reset();
}

// --- the settings file

void Appearance::collectSettings(storage::SettingsData &s) const
{
    s.ButtonSet = m_state.ButtonSet;
    s.LinkFontSize = static_cast<qint16>(m_state.LinkFontSize);
    s.LinkFontName = m_state.LinkFontName;
    s.LargeIconSize = static_cast<qint16>(m_state.LargeIconSize);
    s.picBackBackColor = m_state.SurfaceBackColor;
    s.picBackForeColor = m_state.SurfaceForeColor;
    s.picPlaceholderBackColor = m_state.PictureBorderColor;
    s.ContainerFor = m_state.ContainerFor;
    s.ContainerLabel = m_state.ContainerLabel;
    s.DockingColor = m_state.DockingColor;
    s.txtNoteBackColor = m_state.NoteBackColor;
    s.txtNoteForeColor = m_state.NoteForeColor;
    s.Wallpaper = m_state.Wallpaper;
    s.WallpaperStretch = m_state.WallpaperStretch;
}

void Appearance::applySettings(const storage::SettingsData &s)
{
    m_state.setButtonSet(s.ButtonSet);
    m_state.setLinkFontSize(s.LinkFontSize);
    m_state.setLinkFontName(s.LinkFontName);
    // A size no icon can have (a hand-edited file) keeps the default.
    if (isIconSize(s.LargeIconSize)) m_state.setLargeIconSize(s.LargeIconSize);
    m_window.ApplyDisplayProperties(s.picBackBackColor, s.picBackForeColor);
    m_state.setPictureBorderColor(s.picPlaceholderBackColor);
    m_state.setContainerFor(s.ContainerFor);
    m_state.setContainerLabel(s.ContainerLabel);
    m_state.setDockingColor(s.DockingColor);
    m_state.setNoteBackColor(s.txtNoteBackColor);
    m_state.setNoteForeColor(s.txtNoteForeColor);
    m_state.setWallpaper(s.Wallpaper);
    m_state.setWallpaperStretch(s.WallpaperStretch);
    // The wallpaper waits in imgBack to be stretched over the surface, or is the surface's
    // own picture at its natural size.
    workspace::attempt([&] {
        if (!s.wallpaperLine || s.wallpaperLine->isEmpty() || m_state.Wallpaper.isEmpty()) return;
        const QPixmap picture = readPicture(m_state.Wallpaper);
        if (m_state.WallpaperStretch)
            m_window.setWallpaper(picture);
        else
            m_window.setSurfacePicture(picture);
    });
}

void Appearance::applyFirstStart()
{
    const QString wallpaper =
        m_state.DataPath + QStringLiteral("/Skin/Wallpaper/PlainWhiteOnBlue.jpg");
    m_state.setWallpaper(QString());
    if (QFileInfo(wallpaper).isFile()) {
        m_state.setWallpaper(wallpaper);
        m_window.setWallpaper(readPicture(wallpaper));
    }
    m_state.setWallpaperStretch(true);
    m_window.ApplyDisplayProperties(0x290700, 0xFFFFFF);
    m_state.setPictureBorderColor(0x800000);
    m_state.GroupBackColor = 0x954815;
    m_state.setContainerFor(0x290700);
    m_state.setContainerLabel(0xFFFFFF);
    m_state.setNoteBackColor(0xE1FDFF);
    m_state.setNoteForeColor(0);
}

// --- button sets

void Appearance::installDefaultButtonSet()
{
    const QString data = m_state.DataPath;
    if (data.isEmpty() || QDir(data).isRoot()) return;
    const QStringList setPath{QStringLiteral("Skin"), QStringLiteral("Buttons"),
                              QString::fromLatin1(DefaultButtonSet)};
    if (!findIgnoringCase(data, setPath).isEmpty()) return;
    const QString from = findIgnoringCase(sys::programFilesFolder(), setPath);
    if (from.isEmpty()) return;
    const QString to = QDir(data).filePath(setPath.join(QLatin1Char('/')));
    if (!QDir().mkpath(to)) return;
    for (const QString &file : buttonSetFiles()) {
        const QString source = findIgnoringCase(from, {file});
        if (!source.isEmpty()) QFile::copy(source, QDir(to).filePath(file));
    }
}

void Appearance::InitButtons(const QString &Path)
{
    const ButtonPictures pictures = loadButtonPictures(buttonSetFolder(m_state.DataPath, Path));
    workspace::attempt([&] { m_window.SetButtonPictures(pictures); });
    workspace::attempt([&] { m_ws.containers().SetButtonPictures(pictures); });
}

// --- the wallpaper

void Appearance::StretchWallpaper()
{
    if (m_state.Wallpaper.isEmpty() || !m_state.WallpaperStretch) return;
    const forms::PictureBox &surface = m_window.surfaceBox();
    m_window.fitWallpaperToSurface();
    const QPixmap picture = m_window.wallpaper();
    const QSize size(forms::twipsToPixelsX(surface.ScaleWidth()),
                     forms::twipsToPixelsY(surface.ScaleHeight()));
    // A wallpaper whose file could not be read leaves the surface plain.
    m_window.setSurfacePicture(
        picture.isNull() || size.isEmpty()
            ? QPixmap()
            : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_ws.shortcuts().RefreshLinks(); // the icons are drawn again over the new background
}

void Appearance::TimerResizePic_Timer()
{
    if (m_state.Loading) return;
    StretchWallpaper();
    m_window.setTimerEnabled(workspace::WindowTimer::ResizeWallpaper, false);
}

// --- Apply

void Appearance::ApplyDisplayProperties(const DisplayProperties &p, bool recolourContainers)
{
    {
        BusyPointer busy;
        // Every control that changes is repainted once, with the others, when the command ends.
        const forms::LightLayer::Batch oneRepaint;
        m_state.setContainerFor(p.ContainerBackground);
        m_state.setContainerLabel(p.ContainerForeground);
        // The icons are drawn at the new size with the shortcuts below.
        if (const std::optional<int> size = iconSizeFrom(p.IconSize))
            m_state.setLargeIconSize(*size);
        m_state.setWallpaper(p.WallpaperPath);
        workspace::attempt([&] { m_window.ApplyDisplayProperties(p.Background, p.Foreground); });
        m_state.setDockingColor(p.DockBorder);
        m_state.setButtonSet(p.ButtonSet);
        workspace::attempt([&] { InitButtons(m_state.ButtonSet); });
        m_state.setNoteBackColor(p.NoteBackground);
        m_state.setNoteForeColor(p.NoteForeground);
        workspace::attempt([&] { m_ws.containers().ApplyDisplayProperties(recolourContainers); });
        workspace::attempt([&] { m_ws.feeds().ApplyDisplayProperties(recolourContainers); });
        m_state.setPictureBorderColor(p.PictureBorder);
        workspace::attempt([&] { m_ws.pictures().ApplyDisplayProperties(); });
        workspace::attempt([&] { applyWallpaper(p); });
        workspace::attempt([&] { m_ws.shortcuts().ApplyDisplayProperties(); });
    }
    m_ws.changes().changed();
}

void Appearance::applyWallpaper(const DisplayProperties &p)
{
    if (!p.WallpaperOn) {
        m_state.setWallpaper(QString());
        m_window.setWallpaper(QPixmap());
        // Repainted with the rest of the command, not at once.
        m_window.setSurfacePicture(QPixmap());
        return;
    }
    if (m_state.Wallpaper.isEmpty()) return;
    // A file that cannot be read as a picture leaves the surface plain.
    const QPixmap picture = readPicture(m_state.Wallpaper);
    m_state.setWallpaperStretch(p.Stretch);
    if (p.Stretch) {
        m_window.setWallpaper(picture);
    } else {
        m_window.setWallpaper(QPixmap());
        m_window.setSurfacePicture(picture);
    }
    m_window.ResizeForm(true);
}

// --- commands

// The dialog opens on the timer's first tick, once the menu that chose the command has closed.
void Appearance::mnuProperties_Click()
{
    m_window.setTimerEnabled(workspace::WindowTimer::ShowProperties, true);
}

// One enabling opens one dialog: the timer stops before the dialog opens, and a tick while the
// dialog is open (its modal loop runs timers) opens no second one.
void Appearance::TimerShowProperties_Timer()
{
    m_window.setTimerEnabled(workspace::WindowTimer::ShowProperties, false);
    if (m_propertiesOpen) return;
    m_propertiesOpen = true;
    workspace::attempt([&] { m_ws.shortcuts().HideLinkToolbar(true); });
    m_window.EnableDisableTimerHide(false);
    workspace::attempt([&] {
        frmProperties dialog(m_ws, *this, m_menus);
        dialog.Load();
        dialog.Show(forms::vbModal, &m_window.form());
        if (dialog.Loaded()) dialog.Unload();
    });
    m_window.EnableDisableTimerHide(true);
    m_propertiesOpen = false;
}

void Appearance::mnuDropShadow_Click()
{
    m_window.EnableDisableTimerHide(false);
    m_ws.options().toggle(Option::DropShadow);
    sys::MsgBox(
        QStringLiteral("You will need to restart the program for this setting to take effect"),
        sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

// --- the floating toolbar

void Appearance::ShowFloatingToolbarAt(double X, double Y)
{
    // The pointer moved between press and release: a drag, not a click.
    if (std::lround(X) != m_window.bandAnchorX() || std::lround(Y) != m_window.bandAnchorY())
        return;
    if (!m_toolbar) m_toolbar = std::make_unique<frmToolbar>(m_ws, m_menus);
    m_toolbar->ShowAt(X, Y);
}

void Appearance::KeepToolbarOnScreen(const ui::ScreenList &now)
{
    if (!m_toolbar || !m_toolbar->Loaded()) return;
    frmToolbar &t = *m_toolbar;
    const bool atPlace = t.Left() == t.ToolbarX && t.Top() == t.ToolbarY;
    if (!ui::keepOnScreen(t, now) || !atPlace) return;
    t.ToolbarX = t.Left();
    t.ToolbarY = t.Top();
}

void Appearance::FadeOutFloatingToolbar()
{
    if (m_toolbar) m_toolbar->FadeOut();
}

} // namespace appearance
