#pragma once

#include <QProcess>

namespace testing_support {

// openbox on the test's display for the lifetime of the object.
class Openbox {
public:
    Openbox();
    ~Openbox();
    Openbox(const Openbox &) = delete;
    Openbox &operator=(const Openbox &) = delete;
    bool running() const { return m_running; }

private:
    QProcess m_process;
    bool m_running = false;
};

} // namespace testing_support
