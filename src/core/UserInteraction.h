#pragma once
// Everything a routine below the forms asks the user goes through this interface:
// the forms layer answers with real dialogs, tests with scripted answers.
#include <QString>

namespace qv {

// ShowMsg answers.
enum MsgAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };
// ShowMsg styles (combinable as in the original program).
enum MsgStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbYesNo = 4, vbCritical = 16, vbQuestion = 32,
    vbExclamation = 48, vbInformation = 64, vbDefaultButton2 = 256
};

class IUserInteraction {
public:
    virtual ~IUserInteraction() = default;
    // A message box; timeoutSec 0 means the box's default time-out. Returns a MsgAnswer.
    virtual int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) = 0;
    // Ends the program at once, without the exit steps.
    virtual void EndProgram(int exitCode) = 0;
};

// The interaction in force. Until the forms install theirs, a console fallback answers
// every question with its default (No, Cancel or OK) and writes the message to stderr.
IUserInteraction& ui();
// Installs an interaction; nullptr restores the fallback. The caller keeps ownership.
void SetUserInteraction(IUserInteraction* impl);

} // namespace qv
