#include "appearance/frmProperties.h"

#include "appearance/ButtonSets.h"
#include "workspace/Services.h"

namespace appearance {

namespace {
constexpr double kTitleBarRowTop = 600;
constexpr double kContainerRowTop = 1080;

// The previews by slot: the image file, whether it lies in the container row, its left edge.
struct PreviewSlot {
    const char *file;
    bool containerRow;
    double left;
};
constexpr PreviewSlot kSlots[] = {
    {"shrinkall.gif", false, 1320}, // 0
    {"foldall.gif", false, 2760},   // 1
    {"lock.gif", false, 1680},      // 2
    {"unlock.gif", false, 2040},    // 3
    {"dock.gif", false, 2400},      // 4
    {"shrink.gif", true, 1320},     // 5
    {"folderon.gif", true, 1680},   // 6
    {"folderoff.gif", true, 3480},  // 7
    {"noteshow.gif", true, 2040},   // 8
    {"notehide.gif", true, 2400},   // 9
    {"fold.gif", true, 2760},       // 10
    {"unfold.gif", true, 3120},     // 11
    {"rss.gif", false, 3120},       // 12
};
constexpr int kSlotCount = static_cast<int>(std::size(kSlots));
} // namespace

// Two rows of previews: the workspace's title bar on the dialog's grey, the containers' buttons
// framed and on the container colour, as they are drawn in the workspace.
void frmProperties::buildButtonPreviews()
{
    lblTitleBarRow.Move(120, kTitleBarRowTop + 15, 1140, 255);
    lblTitleBarRow.setBackStyle(forms::vbTransparent);
    lblTitleBarRow.setCaption(QStringLiteral("Title Bar:"));
    lblContainerRow.Move(120, kContainerRowTop + 15, 1140, 255);
    lblContainerRow.setBackStyle(forms::vbTransparent);
    lblContainerRow.setCaption(QStringLiteral("Container:"));
    for (int i = 0; i < kSlotCount; ++i) {
        forms::PictureBox &box = PicButton.Load(i);
        const PreviewSlot &slot = kSlots[i];
        if (slot.containerRow) {
            box.setBorderStyle(forms::vbFixedSingle);
            box.Move(slot.left, kContainerRowTop, 255, 255);
        } else {
            box.setBorderStyle(forms::vbBSNone);
            box.setBackColor(BackColor());
            box.Move(slot.left, kTitleBarRowTop, 240, 240);
        }
        box.setVisible(true);
    }
}

void frmProperties::ResetButtonPreviewBacks()
{
    for (int i = 0; i < kSlotCount; ++i)
        if (kSlots[i].containerRow) PicButton[i].setBackColor(picConFor.BackColor());
}

// Each image on its own: one that is missing or unreadable leaves its preview as it was.
void frmProperties::LoadButtonPreviews(const QString &set)
{
    ResetButtonPreviewBacks();
    const QString folder = buttonSetFolder(m_ws.state().DataPath, set);
    for (int i = 0; i < kSlotCount; ++i)
        if (const std::optional<QPixmap> picture =
                loadButtonPicture(folder, QString::fromLatin1(kSlots[i].file)))
            PicButton[i].setPicture(*picture);
}

} // namespace appearance
