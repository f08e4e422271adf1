#include "platform/forms/Form.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillfern"));
    forms::Form workspace(QStringLiteral("frmMain"));
    workspace.Move(1500, 1500, 10065, 5265);
    workspace.setBackColor(0);
    workspace.Show();
    return app.exec();
}
