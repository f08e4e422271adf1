#include "platform/forms/Guard.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
// A handler that throws out of an event fails the test that is running.
void failRunningTest(const char *where, const char *what)
{
    ADD_FAILURE() << "unhandled exception in a " << where << ": " << what;
}
} // namespace

int main(int argc, char **argv)
{
    // Window tests run without a display unless a test is labelled for a real X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::setUnhandledExceptionReporter(&failRunningTest);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
