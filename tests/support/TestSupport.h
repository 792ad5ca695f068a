#pragma once
// Fixtures shared by the logic tests: a scripted user, and databases built from db/.
#include "core/AppState.h"
#include "core/UserInteraction.h"

#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace qvtest {

// Thrown by EndProgram so a test sees that the program would have ended there.
struct ProgramEnded {
    int code;
};

// Answers questions from a script and records every message it was shown.
class ScriptedInteraction : public qv::IUserInteraction {
public:
    struct Shown {
        QString message;
        int style;
        QString title;
    };
    // The next ShowMsg answers this; without a scripted answer a box gives its default.
    void Answer(int answer) { answers_.push_back(answer); }
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override;
    void EndProgram(int exitCode) override { throw ProgramEnded{exitCode}; }

    std::vector<Shown> shown;

private:
    std::deque<int> answers_;
};

// A fresh program state for each test: a temporary program folder, a private registry, the
// scripted user, and (on request) the three databases built from the sources in db/.
class QvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Main database in memory, language and system databases in memory.
    void OpenDatabases();
    // Main database as a file in the program folder, so several connections can share it.
    QString CreateMainDbFile(const QString& name = QStringLiteral("Quorvane134.mdb"));
    // Whole text of the error log ("" when there is none).
    QString ErrorLog() const;

    QTemporaryDir dir;
    ScriptedInteraction user;
};

QString DbSourceDir();

} // namespace qvtest
