#pragma once
// The user interaction of the running program: every message a routine shows is the touch
// message box with its countdown; numbers come from the number pad, picks from the pickers.
#include "core/UserInteraction.h"

#include <QString>

class QtUserInteraction : public qv::IUserInteraction {
public:
    // A fresh box per call; it answers by itself after its time-out (15 s for 0).
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override;
    // Ends the program at once, without the exit steps.
    void EndProgram(int exitCode) override;
    bool AskLogin(const QString& loginPrompt, const QString& passwordPrompt, QString& loginId,
                  QString& password) override;
    bool AskPassword(const QString& prompt, QString& password) override;
    long PickLoginGroup(const std::vector<std::pair<long, QString>>& groups) override;
    bool PickSelection(const QString& queryString, const QString& caption, long& idSelected) override;
    bool NumPadEntry(const NumPadRequest& request, QString& numberEntered) override;

    // Makes the one instance the interaction in force.
    static void Install();
};

// The standard-module form of the message box: 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowMsg(const QString& message, int style = 0, const QString& title = QString(), int timeoutSec = 0);
