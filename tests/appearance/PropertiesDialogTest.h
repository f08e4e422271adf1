#pragma once

#include "appearance/Appearance.h"
#include "appearance/frmProperties.h"
#include "support/ControlInput.h"
#include "support/WhenShown.h"
#include "support/WorkspaceTest.h"

#include "platform/forms/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <functional>

namespace appearance_testing {

constexpr qint32 Navy = 0x800000, White = 0xFFFFFF, Red = 0x0000FF, Yellow = 0x00FFFF,
                 Green = 0x00FF00, Black = 0, Grey = 0x808080, Teal = 0x808000, Purple = 0x800080,
                 Olive = 0x008080, Orange = 0x0080FF;

// A workspace with known display values, and the display properties dialog opened as F4 opens
// it.
class PropertiesDialogTest : public ContainerTest {
protected:
    PropertiesDialogTest()
    {
        main->Move(0, 0, 12000, 9000);
        main->ApplyDisplayProperties(Black, White);
        state.ContainerFor = Navy;
        state.ContainerLabel = White;
        state.NoteBackColor = White;
        state.NoteForeColor = Black;
        state.PictureBorderColor = Grey;
        state.DockingColor = 0xFF0000;
    }
    appearance::Appearance &a() { return ws.appearance(); }

    // Opens the dialog as F4 does; step acts on it once it is up. Returns once it closed.
    // A dialog that never opened fails the test here: the checks in the step never ran.
    void open(const std::function<void(appearance::frmProperties &)> &step)
    {
        testing_support::WhenShown<appearance::frmProperties> shown(step);
        a().mnuProperties_Click();
        a().TimerShowProperties_Timer();
        EXPECT_TRUE(shown.finish()) << "the display properties did not open";
    }
    // Picks colour in box through the colour dialog, by a click on the box.
    void pick(forms::PictureBox &box, qint32 colour)
    {
        fakes.dialogs.color = colour;
        controlinput::click(box, 100, 100);
    }
    // A small picture file in the data folder: red, its bottom-right pixel blue.
    QString picturePath(const QString &name, QSize size = QSize(2, 1))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.setPixel(size.width() - 1, size.height() - 1, qRgb(0, 0, 255));
        const QString path = QDir(dataPath()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        image.save(path, "png");
        return path;
    }
};

} // namespace appearance_testing
