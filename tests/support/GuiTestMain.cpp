#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Window tests run without a display unless a test is labelled for a real X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
