#pragma once
// Fixtures shared by the logic tests: a scripted user, and databases built from db/.
#include "core/AppState.h"
#include "core/UserInteraction.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <thread>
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

    // ---- login ----
    // The next login pads answer this pair; ScriptLoginCancel makes them cancel. Without a
    // scripted login the pads are cancelled.
    void ScriptLogin(const QString& loginId, const QString& password) { logins_.push_back({loginId, password, true}); }
    void ScriptLoginCancel() { logins_.push_back({QString(), QString(), false}); }
    // The next password pad answers this; ScriptPasswordCancel cancels it.
    void ScriptPassword(const QString& password) { passwords_.push_back({password, QString(), true}); }
    void ScriptPasswordCancel() { passwords_.push_back({QString(), QString(), false}); }
    // The next login-group chooser presses the button of this id (0: closed without a choice).
    void ScriptLoginGroup(long id) { groupPicks_.push_back(id); }
    bool AskLogin(const QString& loginPrompt, const QString& passwordPrompt, QString& loginId, QString& password) override;
    bool AskPassword(const QString& prompt, QString& password) override;
    // The answers of the login-group chooser and the lock screen, which the staff and menu
    // fixtures install as those hooks.
    long PickLoginGroup(const std::vector<std::pair<long, QString>>& groups);
    // Presses the unlock button while scripted logins remain, until it unlocks.
    void ShowLockScreen(const std::function<bool()>& tryUnlock);

    int loginsAsked = 0;
    std::vector<QString> passwordPrompts;
    std::vector<std::vector<std::pair<long, QString>>> groupsOffered;
    int lockScreensShown = 0;
    bool lastLockScreenUnlocked = false;

    // ---- check rules (installed as the rules' hooks by their fixture) ----
    // Scripted dialogs: each call takes the next answer; with none left the dialog is cancelled.
    struct TableInfoAnswer {
        bool ok;
        int covers;
        int duration;
    };
    std::deque<TableInfoAnswer> tableInfoAnswers;
    std::vector<long> tableInfoAsked; // meal period of each covers question
    bool AskOpenTableInfo(long mealPeriodId, int& covers, int& duration)
    {
        tableInfoAsked.push_back(mealPeriodId);
        if (tableInfoAnswers.empty()) return false;
        const TableInfoAnswer a = tableInfoAnswers.front();
        tableInfoAnswers.pop_front();
        if (a.ok) {
            covers = a.covers;
            duration = a.duration;
        }
        return a.ok;
    }
    std::deque<long> pickAnswers;   // id picked; a negative id cancels
    std::vector<QString> pickAsked; // query of each pick list
    bool PickSelection(const QString& queryString, const QString&, long& idSelected) override
    {
        pickAsked.push_back(queryString);
        if (pickAnswers.empty()) return false;
        const long id = pickAnswers.front();
        pickAnswers.pop_front();
        if (id < 0) return false;
        idSelected = id;
        return true;
    }
    std::deque<QString> numPadAnswers; // text typed; a null QString cancels
    std::vector<NumPadRequest> numPadAsked;
    bool NumPadEntry(const NumPadRequest& request, QString& numberEntered) override
    {
        numPadAsked.push_back(request);
        if (numPadAnswers.empty()) return false;
        const QString a = numPadAnswers.front();
        numPadAnswers.pop_front();
        if (a.isNull()) return false;
        numberEntered = a;
        return true;
    }
    // Input boxes answer these in turn; without one a box answers the empty text (cancelled).
    struct InputAsked {
        QString prompt, title, defaultText;
    };
    std::deque<QString> inputAnswers;
    std::vector<InputAsked> inputAsked;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        inputAsked.push_back({prompt, title, defaultText});
        if (inputAnswers.empty()) return QString();
        const QString a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }

    // ---- table rules (installed as the rules' hooks by their fixture) ----
    // Each register choice takes the next id and binds it (gCashRegisterId); with none left,
    // or a negative id, the choice is cancelled.
    std::deque<long> cashRegisterChoices;
    int cashRegisterAsked = 0;
    bool ChangeCashRegister()
    {
        ++cashRegisterAsked;
        if (cashRegisterChoices.empty()) return false;
        const long id = cashRegisterChoices.front();
        cashRegisterChoices.pop_front();
        if (id < 0) return false;
        qv::g().gCashRegisterId = id;
        return true;
    }
    std::deque<bool> safeConfirmAnswers;
    std::vector<QString> safeConfirmAsked;
    bool SafeConfirm(const QString& prompt) override
    {
        safeConfirmAsked.push_back(prompt);
        if (safeConfirmAnswers.empty()) return false;
        const bool a = safeConfirmAnswers.front();
        safeConfirmAnswers.pop_front();
        return a;
    }

    std::vector<Shown> shown;

private:
    std::deque<int> answers_;
    struct ScriptedEntry {
        QString a, b;
        bool ok;
    };
    std::deque<ScriptedEntry> logins_;
    std::deque<ScriptedEntry> passwords_;
    std::deque<long> groupPicks_;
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

// The local time zone of the test (a tz database name such as "Africa/Cairo") until the scope
// ends, when the zone the run began with comes back.
class LocalZoneScope {
public:
    explicit LocalZoneScope(const char* zone);
    ~LocalZoneScope();
    LocalZoneScope(const LocalZoneScope&) = delete;
    LocalZoneScope& operator=(const LocalZoneScope&) = delete;

private:
    QByteArray before_;
    bool hadZone_;
};

// Another workstation on the same database file, working on a thread of its own: it takes
// the write lock before the constructor returns, and after `delay` runs its statements and
// commits. Code of the test that writes meanwhile waits on the lock (the busy timeout), so
// the other workstation's change lands between what the test's code may have read before
// its transaction and what it reads inside it.
class OtherWorkstation {
public:
    OtherWorkstation(const QString& dbPath, QStringList statements,
                     std::chrono::milliseconds delay = std::chrono::milliseconds(300));
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

private:
    std::thread thread_;
    QString error_;
};

// Another workstation reading the database file: it holds a read from the constructor on, so
// no other connection may replace or write the file, until Release(), its end, or at the latest
// `longest`, so that a test of code that would wait for it for ever cannot hang.
class ReadingWorkstation {
public:
    explicit ReadingWorkstation(const QString& dbPath, std::chrono::milliseconds longest = std::chrono::seconds(10));
    ~ReadingWorkstation();
    ReadingWorkstation(const ReadingWorkstation&) = delete;
    ReadingWorkstation& operator=(const ReadingWorkstation&) = delete;
    void Release();

private:
    std::atomic<bool> over_{false};
    std::thread thread_;
    QString error_;
};

} // namespace qvtest
