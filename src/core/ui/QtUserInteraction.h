#pragma once
// The user interaction of the running program: every message a routine shows is the touch
// message box with its countdown; numbers come from the number pad, picks from the pickers.
#include "core/UserInteraction.h"
#include "core/ui/TouchUi.h"

#include <QString>

class QLabel;
class QLineEdit;

class QtUserInteraction : public qv::IUserInteraction {
public:
    // A fresh box per call; it answers by itself after its time-out (15 s for 0).
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override;
    // Ends the program at once, without the exit steps.
    void EndProgram(int exitCode) override;
    // Login id (at most 8 digits) and password on two number pads, one after the other.
    bool AskLogin(const QString& loginPrompt, const QString& passwordPrompt, QString& loginId, QString& password) override;
    bool AskLoginTexts(long loginPromptText, long passwordPromptText, QString& loginId, QString& password) override;
    bool AskPassword(const QString& prompt, QString& password) override;
    bool PickSelection(const QString& queryString, const QString& caption, long& idSelected) override;
    bool NumPadEntry(const NumPadRequest& request, QString& numberEntered) override;
    // frmInputBox with the prompt, the title as its caption and the default text.
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    // frmSafeConfirm: true only after YES was typed and OK pressed.
    bool SafeConfirm(const QString& prompt) override;

    // Makes the one instance the interaction in force.
    static void Install();
};

// The standard-module form of the message box: 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowMsg(const QString& message, int style = 0, const QString& title = QString(), int timeoutSec = 0);

// The typed-YES confirmation before a step that deletes data. The caller sets the prompt,
// shows the dialog modally and goes ahead only when CancelForm() is false.
class frmSafeConfirm : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSafeConfirm(QWidget* parent = nullptr);
    void SetPrompt(const QString& prompt) { prompt_ = prompt; }

protected:
    void Load() override;
    // Esc is not Cancel here: a slip of the finger must not answer a delete question.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnOk();

    QString prompt_;
    QString hint_;
    QLabel* lblPromptMsg_;
    QLineEdit* txtYes_;
    QLabel* lblPrompt2_;
};
