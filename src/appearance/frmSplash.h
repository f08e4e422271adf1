#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"

#include <QString>

namespace app {
class Workspace;
}

// The start-up splash and the About window: one rounded borderless window used two ways.
class frmSplash : public forms::Form {
    Q_OBJECT
public:
    explicit frmSplash(app::Workspace &ws);
    ~frmSplash() override;

    forms::PictureBox picFrame; // the white frame; the controls below lie in it
    forms::Image Image1;
    forms::Label lblLogo;
    forms::Line Line1;
    forms::Label lblVersion;
    forms::Label lblVostrimark;
    forms::Label lblDonate;
    forms::Label lblLoad;
    forms::Label lblUpdate;
    forms::Label Label2;
    forms::Image ImgRSS;

    // The start-up form: translucent, no Close, progress in lblLoad, not modal.
    void showSplash();
    // The About form: no progress, "Check for updates..." and "Close"; returns once closed.
    void showAbout(forms::Form *owner = nullptr);

    void CheckForUpdate();
    void MakeRoundedSplash();

    void Form_Load();
    void Form_KeyPress(int &keyAscii);
    void lblDonate_Click();
    void lblVostrimark_Click();
    void lblUpdate_Click();
    void Label2_Click();

    // The maker's pages, fixed when the program is built.
    static QString homeUrl();
    static QString helpUrl();
    static QString updateUrl();

private:
    app::Workspace &m_ws;
    void restoreDesignState();
    void openPage(const QString &address);
};
