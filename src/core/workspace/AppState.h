#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

namespace workspace {

// The program-wide values every window reads: start values of a fresh workspace, later
// overwritten by the settings file. One object, owned by the application.
// Everyone reads the fields; the ones the settings file keeps change only through their setters,
// which announce the change so that the views follow and the saver knows.
struct AppState : public QObject {
    Q_OBJECT
public:
    bool PortableMode = false;
    bool Loading = true;
    QString DataPath;
    bool ConfirmDelete = true;
    float LastClickX = 600, LastClickY = 200;
    // The container whose inner area LastClickX/Y are measured in; -1 the workspace surface.
    int LastClickContainer = -1;
    int ExpandedContainer = -1;
    std::int32_t DockingColor = 0xFF0000;
    bool ReminderPending = false;
    std::int32_t ContainerFor = 0, ContainerLabel = 0;
    int LinkFontSize = 10;
    int LargeIconSize = 32;
    QString LinkFontName = QStringLiteral("Verdana");
    QString ButtonSet = QStringLiteral("Plain White on Blue");
    bool ToolbarShown = false;
    QString Wallpaper;
    bool WallpaperStretch = false;
    // The workspace surface's colours, the display properties' Background and Foreground: the
    // surface and the frame show them, and the Foreground is the text colour of what lies on it.
    std::int32_t SurfaceBackColor = 0;
    std::int32_t SurfaceForeColor = 0xFFFFFF;
    // Colours of the template items (picture frame, note box, container body) that new items
    // copy; the subsystems that own those controls apply them.
    std::int32_t PictureBorderColor = 0x800000;
    std::int32_t NoteBackColor = 0xE1FDFF;
    std::int32_t NoteForeColor = 0;
    std::int32_t GroupBackColor = 0x954815;
    int IconCount = 0; // icon boxes used; grows with the shortcuts' slots in use
    int CurrentContainer = 0, CurrentLink = 0, CurrentPicture = 0;

    void setConfirmDelete(bool v) { assign(ConfirmDelete, v); }
    void setDockingColor(std::int32_t v) { assign(DockingColor, v); }
    void setContainerFor(std::int32_t v) { assign(ContainerFor, v); }
    void setContainerLabel(std::int32_t v) { assign(ContainerLabel, v); }
    void setLinkFontSize(int v) { assign(LinkFontSize, v); }
    void setLargeIconSize(int v) { assign(LargeIconSize, v); }
    void setLinkFontName(const QString &v) { assign(LinkFontName, v); }
    void setButtonSet(const QString &v) { assign(ButtonSet, v); }
    void setWallpaper(const QString &v) { assign(Wallpaper, v); }
    void setWallpaperStretch(bool v) { assign(WallpaperStretch, v); }
    void setSurfaceBackColor(std::int32_t v) { assign(SurfaceBackColor, v); }
    void setSurfaceForeColor(std::int32_t v) { assign(SurfaceForeColor, v); }
    void setPictureBorderColor(std::int32_t v) { assign(PictureBorderColor, v); }
    void setNoteBackColor(std::int32_t v) { assign(NoteBackColor, v); }
    void setNoteForeColor(std::int32_t v) { assign(NoteForeColor, v); }

signals:
    // One of the values the settings file keeps changed; only for a real change.
    void settingsChanged();

private:
    template <typename T> void assign(T &field, const T &v)
    {
        if (field == v) return;
        field = v;
        emit settingsChanged();
    }
};

} // namespace workspace
