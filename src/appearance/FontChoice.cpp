#include "appearance/frmProperties.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace appearance {

// The shortcut font is chosen at once, not at Apply: new shortcuts take it from now on, the
// existing ones take its name with the next Apply. Cancelling leaves Apply enabled all the same.
void frmProperties::CmdFont_Click()
{
    cmdApply.setEnabled(true);
    workspace::AppState &g = m_ws.state();
    FontChoice choice;
    choice.Name = g.LinkFontName;
    choice.Size = g.LinkFontSize;
    choice.Color = PicLinkColor.BackColor();
    if (ShowFontDialog(choice)) {
        g.setLinkFontName(choice.Name);
        if (choice.Size != 0) g.setLinkFontSize(choice.Size);
        lblWallpaper.setFontName(g.LinkFontName);
    }
    ShowFontLabel();
}

// The desktop's font dialog, starting from the choice's font; true when a font was chosen,
// the choice then holding it. The size comes back in points, from a font given in pixels too.
bool frmProperties::ShowFontDialog(FontChoice &choice)
{
    sys::Dialogs *dialogs = sys::services().dialogs;
    if (!dialogs) return false;
    QFont seed(choice.Name);
    if (choice.Size > 0) seed.setPointSize(choice.Size);
    seed.setBold(choice.Bold);
    seed.setItalic(choice.Italic);
    seed.setUnderline(choice.Underline);
    seed.setStrikeOut(choice.StrikeOut);
    const std::optional<QFont> chosen = dialogs->chooseFont(seed);
    if (!chosen) return false;
    choice.Name = chosen->family();
    if (chosen->pointSizeF() > 0) {
        choice.Size = static_cast<int>(std::nearbyint(chosen->pointSizeF()));
    } else {
        const QScreen *screen = widget() ? widget()->screen() : nullptr;
        const double ppi = screen ? screen->logicalDotsPerInchY() : 96.0;
        choice.Size = static_cast<int>(std::nearbyint(chosen->pixelSize() * 72.0 / ppi));
    }
    choice.Weight = chosen->weight();
    choice.Bold = choice.Weight > QFont::Normal;
    choice.Italic = chosen->italic();
    choice.Underline = chosen->underline();
    choice.StrikeOut = chosen->strikeOut();
    return true;
}

// The shortcut font's name and size, written in that font.
void frmProperties::ShowFontLabel()
{
    const workspace::AppState &g = m_ws.state();
    QFont font(g.LinkFontName);
    font.setPointSize(std::max(1, g.LinkFontSize));
    txtFontNameSize.setFont(font);
    txtFontNameSize.setText(QStringLiteral("Font and Size: ") + g.LinkFontName + QLatin1Char(' ') +
                            QString::number(g.LinkFontSize));
}

} // namespace appearance
