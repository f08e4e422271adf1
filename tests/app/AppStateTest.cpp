/*
 * Tests that each setter of a value kept in the settings file stores it and emits settingsChanged
 * exactly once, and emits nothing when the same value is set again. A table pairs each setter,
 * called with a fixed value, with a predicate that checks the value is held. Each row runs on a
 * fresh AppState.
 */
#include "core/workspace/AppState.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using workspace::AppState;

// Each value the settings file keeps is announced once when it changes, and not at all when
// it is set to what it already holds (the saver would write for nothing).
TEST(AppState, EachSavedValueAnnouncesARealChangeOnce)
{
    // Captureless lambdas turn into these plain function pointers, so every row has the same type;
    // `what` names the row in failure messages.
    const struct {
        const char *what;
        void (*set)(AppState &);
        bool (*holds)(const AppState &);
    } cases[] = {
        {"ConfirmDelete", [](AppState &s) { s.setConfirmDelete(false); },
         [](const AppState &s) { return !s.ConfirmDelete; }},
        {"DockingColor", [](AppState &s) { s.setDockingColor(0x00FF00); },
         [](const AppState &s) { return s.DockingColor == 0x00FF00; }},
        {"ContainerFor", [](AppState &s) { s.setContainerFor(0x123456); },
         [](const AppState &s) { return s.ContainerFor == 0x123456; }},
        {"ContainerLabel", [](AppState &s) { s.setContainerLabel(0x654321); },
         [](const AppState &s) { return s.ContainerLabel == 0x654321; }},
        {"LinkFontSize", [](AppState &s) { s.setLinkFontSize(14); },
         [](const AppState &s) { return s.LinkFontSize == 14; }},
        {"LargeIconSize", [](AppState &s) { s.setLargeIconSize(48); },
         [](const AppState &s) { return s.LargeIconSize == 48; }},
        {"LinkFontName", [](AppState &s) { s.setLinkFontName(QStringLiteral("DejaVu Sans")); },
         [](const AppState &s) { return s.LinkFontName == QStringLiteral("DejaVu Sans"); }},
        {"ButtonSet", [](AppState &s) { s.setButtonSet(QStringLiteral("Amber")); },
         [](const AppState &s) { return s.ButtonSet == QStringLiteral("Amber"); }},
        {"Wallpaper", [](AppState &s) { s.setWallpaper(QStringLiteral("/pictures/sea.jpg")); },
         [](const AppState &s) { return s.Wallpaper == QStringLiteral("/pictures/sea.jpg"); }},
        {"WallpaperStretch", [](AppState &s) { s.setWallpaperStretch(true); },
         [](const AppState &s) { return s.WallpaperStretch; }},
        {"SurfaceBackColor", [](AppState &s) { s.setSurfaceBackColor(0x290700); },
         [](const AppState &s) { return s.SurfaceBackColor == 0x290700; }},
        {"SurfaceForeColor", [](AppState &s) { s.setSurfaceForeColor(0); },
         [](const AppState &s) { return s.SurfaceForeColor == 0; }},
        {"PictureBorderColor", [](AppState &s) { s.setPictureBorderColor(0x0000FF); },
         [](const AppState &s) { return s.PictureBorderColor == 0x0000FF; }},
        {"NoteBackColor", [](AppState &s) { s.setNoteBackColor(0xFFFFFF); },
         [](const AppState &s) { return s.NoteBackColor == 0xFFFFFF; }},
        {"NoteForeColor", [](AppState &s) { s.setNoteForeColor(0x808080); },
         [](const AppState &s) { return s.NoteForeColor == 0x808080; }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        // A new state per row means every row starts from the defaults, whatever the rows before
        // it set.
        AppState state;
        // The setter must change the default. Otherwise the single announcement could not be told
        // apart from an unchanged value. For example, SurfaceForeColor set to 0 holds only if its
        // default is not 0.
        ASSERT_FALSE(k.holds(state)) << "the case must change the start value";
        // The spy is made after construction, so it counts only the calls below.
        QSignalSpy announced(&state, &AppState::settingsChanged);
        k.set(state);
        EXPECT_TRUE(k.holds(state));
        EXPECT_EQ(announced.count(), 1);
        // The same value again must leave the count at 1.
        k.set(state);
        EXPECT_EQ(announced.count(), 1) << "the same value again is no change";
    }
}
