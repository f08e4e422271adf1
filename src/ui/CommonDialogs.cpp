/*
 * Wrappers over the platform dialogs reached through sys::services(). When no dialogs service is
 * available, each returns an empty result: an empty string, or a ColorChoice with chosen false.
 */
#include "ui/CommonDialogs.h"

#include "core/ui/DialogFilter.h"
#include "platform/system/Services.h"

#include <QColorDialog>

QString BrowseForFolder(const QString &Title)
{
    sys::Dialogs *dialogs = sys::services().dialogs;
    return dialogs ? dialogs->browseForFolder(Title, QString()) : QString();
}

namespace MainModule {

ColorChoice ShowColor(const forms::Form *owner, forms::WinColor current)
{
    // Each call sets every QColorDialog custom slot to black.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::black));
    sys::Dialogs *dialogs = sys::services().dialogs;
    if (!dialogs) return {};
    const std::optional<std::int32_t> color = dialogs->chooseColor(current);
    if (!color) return {};
    // The owner is handed back only together with a chosen colour.
    return {owner, *color, true};
}

} // namespace MainModule

namespace CommonDialog {

QString ShowOpenFileDialog(const forms::Form *form, const QString &title, const QString &filter,
                           const QString &initialFolder)
{
    Q_UNUSED(form);
    sys::Dialogs *dialogs = sys::services().dialogs;
    // The NUL-separated filter goes through dialogFilter; form is not used.
    return dialogs ? dialogs->openFile(title, dialogFilter(filter), initialFolder) : QString();
}

} // namespace CommonDialog
