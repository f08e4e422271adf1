#pragma once

#include <QString>
#include <QWidget>

namespace MultiLineTooltips {

// The window that shows a control's tooltip: plain text, line breaks kept, wrapped at the
// maximum width, aligned as the text's "<c>" or "<r>" prefix asks.
class TipPopup : public QWidget {
    Q_OBJECT
public:
    TipPopup();
    QString text() const { return m_text; }
    Qt::Alignment alignment() const { return m_alignment; }
    // Sizes the window for raw (prefix included) at the wrap width.
    void setTipText(const QString &raw, int maxWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

// Replaces the tooltips of the program's controls by TipPopup. False when they already were
// (or there is no application to install into).
bool InstallMultiLineTooltips();
// Wrap width in pixels; until set, lines are not wrapped.
void SetTooltipMaxWidth(int width);
int TooltipMaxWidth();
// Back to the standard tooltips; the wrap width is kept.
void RemoveMultiLineTooltips();
// The tooltip window while one exists.
TipPopup *TipWindow();

} // namespace MultiLineTooltips
