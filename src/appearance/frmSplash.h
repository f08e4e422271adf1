#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"

#include <QElapsedTimer>
#include <QString>

namespace workspace {
class Services;
}

// The start-up splash and the About window: one rounded borderless window used two ways.
class frmSplash : public forms::Form {
    Q_OBJECT
public:
    explicit frmSplash(workspace::Services &ws);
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

    // Shows text as the loading progress, on the screen at once.
    void showProgress(const QString &text);
    // Shows "done/total". Loading counts every shortcut: the count is repainted at most once a
    // frame, and the latest count shows at the next repaint.
    void showCount(int done, int total);
    static constexpr int kFrameMilliseconds = 16;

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
    workspace::Services &m_ws;
    QElapsedTimer m_progressShown; // since the progress was last repainted
    void restoreDesignState();
    void openPage(const QString &address);
};
