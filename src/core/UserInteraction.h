#pragma once
// The generic questions a routine below the forms asks the user: a message, yes or no, a
// login, a number, a text, a pick from a list, the typed confirmation. The forms layer answers
// with real dialogs, tests with scripted answers. A question only one subsystem asks is a hook
// of that subsystem's library instead (core/Hook.h).
#include <QString>

namespace qv {

// ShowMsg answers.
enum MsgAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };
// ShowMsg styles (combinable as in the original program).
enum MsgStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256
};

class IUserInteraction {
public:
    virtual ~IUserInteraction() = default;
    // A message box; timeoutSec 0 means the box's default time-out. Returns a MsgAnswer.
    virtual int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) = 0;
    // Ends the program at once, without the exit steps.
    virtual void EndProgram(int exitCode) = 0;

    // ---- login ----
    // Login id and password on the number pad (digits only, the password masked); each
    // prompt is shown on its own pad. False when either pad is cancelled.
    virtual bool AskLogin(const QString& loginPrompt, const QString& passwordPrompt, QString& loginId, QString& password)
    {
        (void)loginPrompt, (void)passwordPrompt, (void)loginId, (void)password;
        return false;
    }
    // The same with the prompts given by their text numbers: the language button of the login
    // pad shows them (and the password pad after it) in the language it switched to.
    virtual bool AskLoginTexts(long loginPromptText, long passwordPromptText, QString& loginId, QString& password);
    // One masked password on the number pad. False when cancelled.
    virtual bool AskPassword(const QString& prompt, QString& password)
    {
        (void)prompt, (void)password;
        return false;
    }

    // ---- lists, numbers and texts ----
    // A pick list over `queryString` (first column the id, second the text shown), as
    // frmPickSelection. False when cancelled; otherwise idSelected holds the chosen id.
    virtual bool PickSelection(const QString& queryString, const QString& caption, long& idSelected)
    {
        (void)queryString, (void)caption, (void)idSelected;
        return false;
    }
    // The number pad (frmNumPad) with the caller's limits. False when cancelled; otherwise
    // numberEntered holds the typed text.
    struct NumPadRequest {
        int maxLength = 0;
        int maxDecimal = 0;
        bool allowDecimal = false;
        bool allowZero = false;
        bool allowNegative = false;
        bool allowEmpty = false;
        bool password = false;
        QString displayPrompt;
        QString formCaption;
    };
    virtual bool NumPadEntry(const NumPadRequest& request, QString& numberEntered)
    {
        (void)request, (void)numberEntered;
        return false;
    }
    // The standard input box: a prompt, a title and a default text. The typed text, or an
    // empty text when the box is cancelled (as the standard box gives it).
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
    {
        (void)prompt, (void)title, (void)defaultText;
        return QString();
    }

    // The typed confirmation before a destructive set-up step (frmSafeConfirm). False when cancelled.
    virtual bool SafeConfirm(const QString& prompt)
    {
        (void)prompt;
        return false;
    }
};

// The interaction in force. Until the forms install theirs, a console fallback answers
// every question with its default (No, Cancel or OK) and writes the message to stderr.
IUserInteraction& ui();
// Installs an interaction; nullptr restores the fallback. The caller keeps ownership.
void SetUserInteraction(IUserInteraction* impl);

} // namespace qv
