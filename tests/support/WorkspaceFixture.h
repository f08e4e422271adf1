#pragma once

#include "support/Fakes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

// A temp data folder and a temp program folder (with the assets that live beside the
// program), the fakes installed, and 15 twips per pixel.
class WorkspaceFixture : public ::testing::Test {
protected:
    WorkspaceFixture();
    ~WorkspaceFixture() override;

    QString dataPath() const { return m_data.path(); }
    QString programPath() const { return m_program.path(); }
    // Writes a file (creating folders) below the data or program folder.
    void writeDataFile(const QString &relative, const QByteArray &bytes) const;
    void writeProgramFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readDataFile(const QString &relative) const;
    bool dataFileExists(const QString &relative) const;

    Fakes fakes;

private:
    QTemporaryDir m_data;
    QTemporaryDir m_program;
};

// Path of a file below tests/data.
QString testDataPath(const QString &relative);

} // namespace testing_support
