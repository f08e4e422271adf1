/*
 * Keeps a list of the forms made always on top, so that when one of them is taken off the top, the
 * others are put on top again. Before each use, the list drops entries whose window was destroyed
 * or whose form is unloaded.
 */
#include "ui/TopmostRegistry.h"

#include "platform/forms/Form.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace ui {

namespace {
struct Entry {
    forms::Form *form;
    QPointer<QWidget> widget; // turns null when the window is destroyed
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

void dropClosed()
{
    auto &r = registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [](const Entry &e) { return !e.widget || !e.form->Loaded(); }),
            r.end());
}

bool contains(const forms::Form *form)
{
    const auto &r = registry();
    return std::any_of(r.begin(), r.end(), [form](const Entry &e) { return e.form == form; });
}
} // namespace

void SetOnTop(forms::Form *frmMe, bool bAlwaysOnTop, bool bCleanup, bool StartingUp)
{
    if (!frmMe || !frmMe->widget()) return;
    dropClosed();
    if (bAlwaysOnTop) {
        // Cleanup calls only re-apply topmost and register nothing; a form already listed is not
        // added twice.
        if (!bCleanup && !contains(frmMe)) registry().push_back({frmMe, frmMe->widget()});
        frmMe->setAlwaysOnTop(true);
        // A hidden frmMain that is made topmost outside start-up is shown without taking focus;
        // the attribute is reset afterwards so later shows activate as usual.
        if (!StartingUp && frmMe->Name() == QLatin1String("frmMain") && !frmMe->Visible()) {
            frmMe->widget()->setAttribute(Qt::WA_ShowWithoutActivating, true);
            frmMe->Show();
            frmMe->widget()->setAttribute(Qt::WA_ShowWithoutActivating, false);
        }
        return;
    }
    auto &r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [frmMe](const Entry &e) { return e.form == frmMe; }),
            r.end());
    frmMe->setAlwaysOnTop(false);
    if (bCleanup) return;
    // The loop runs over a copy, because each recursive call runs dropClosed, which may erase from
    // the registry.
    for (const Entry &e : std::vector<Entry>(r))
        SetOnTop(e.form, true, true, false);
}

int topmostCount()
{
    dropClosed();
    return static_cast<int>(registry().size());
}

bool isRegisteredOnTop(const forms::Form *form)
{
    dropClosed();
    return contains(form);
}

} // namespace ui
