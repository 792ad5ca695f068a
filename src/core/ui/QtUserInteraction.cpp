/*
 * Answers the program's requests for user input with modal Qt dialogs. Each dialog is built on the
 * stack, set up, run with exec() and then read; an output argument is written only when the dialog
 * that supplies it was not cancelled. Install() registers one shared instance, and the free
 * ShowMsg calls whatever object qv::ui() returns. The dialog frmSafeConfirm, which is accepted
 * only when the word YES is typed, is built here too.
 */
#include "core/ui/QtUserInteraction.h"

#include "core/ui/ListPickers.h"
#include "core/ui/TextEntryDialogs.h"
#include "core/ui/frmNumPad.h"
#include "core/ui/frmShowMsg.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* Owner() { return QApplication::activeWindow(); }

// A prompt as it stands, or by its text number (shown anew after a switch of language).
struct Prompt {
    QString text;
    long textId = 0;
};

// Both forms are passed on each time; the one not in use is an empty text or the number 0.
void SetPrompt(frmNumPad& pad, const Prompt& prompt)
{
    pad.SetDisplayPrompt(prompt.text);
    pad.SetDisplayPromptText(prompt.textId);
}

// A password is a string of digits, not an amount: "0000" is a password like any other.
bool PasswordPad(const Prompt& prompt, bool isLogin, QString& password)
{
    frmNumPad pad(Owner());
    SetPrompt(pad, prompt);
    pad.SetIsLogin(isLogin);
    pad.SetPassword(true);
    pad.SetAllowZero(true);
    pad.exec();
    if (pad.CancelForm()) return false;
    password = pad.NumberEntered();
    return true;
}

// Asks for the id and then the password on two pads in turn. If the second is cancelled the result
// is false, but loginId already holds the number entered, so callers must go by the return value.
bool Login(const Prompt& loginPrompt, const Prompt& passwordPrompt, QString& loginId, QString& password)
{
    {
        // The inner block destroys this pad before the password pad opens, so Owner() is not asked
        // while it still exists.
        frmNumPad pad(Owner());
        pad.SetMaxLength(8);
        pad.SetIsLogin(true);
        pad.SetAllowZero(true);
        SetPrompt(pad, loginPrompt);
        pad.exec();
        if (pad.CancelForm()) return false;
        loginId = pad.NumberEntered();
    }
    return PasswordPad(passwordPrompt, true, password);
}

} // namespace

int QtUserInteraction::ShowMsg(const QString& message, int style, const QString& title, int timeoutSec)
{
    frmShowMsg box(Owner());
    box.SetMsg(message.trimmed().isEmpty() ? QString() : message);
    box.SetMsgStyle(style);
    box.SetTitle(title);
    box.SetIntSecTimeOut(timeoutSec);
    box.exec();
    const int result = box.MsgResult();
    // A result of 0 means no button was chosen, so the answer is the timeout answer for the
    // buttons of this style.
    return result ? result : qv::MsgBoxLogic::TimeoutAnswer(qv::MsgBoxLogic::ButtonsForStyle(style));
}

// _Exit skips static destructors and atexit handlers and does not unwind the stack. The C streams
// are flushed first, since their buffered output could otherwise be lost.
void QtUserInteraction::EndProgram(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

bool QtUserInteraction::AskLogin(const QString& loginPrompt, const QString& passwordPrompt, QString& loginId, QString& password)
{
    // Only the text is given; textId keeps its default of 0.
    return Login({loginPrompt}, {passwordPrompt}, loginId, password);
}

bool QtUserInteraction::AskLoginTexts(long loginPromptText, long passwordPromptText, QString& loginId, QString& password)
{
    return Login({QString(), loginPromptText}, {QString(), passwordPromptText}, loginId, password);
}

bool QtUserInteraction::AskPassword(const QString& prompt, QString& password) { return PasswordPad({prompt}, false, password); }

bool QtUserInteraction::PickSelection(const QString& queryString, const QString& caption, long& idSelected)
{
    frmPickSelection pick(Owner());
    pick.SetQueryString(queryString);
    pick.SetFormCaption(caption);
    pick.exec();
    if (pick.CancelForm()) return false;
    idSelected = pick.IdSelected();
    return true;
}

bool QtUserInteraction::NumPadEntry(const NumPadRequest& request, QString& numberEntered)
{
    frmNumPad pad(Owner());
    pad.SetMaxLength(request.maxLength);
    pad.SetMaxDecimal(request.maxDecimal);
    pad.SetAllowDecimal(request.allowDecimal);
    pad.SetAllowZero(request.allowZero);
    pad.SetAllowNegative(request.allowNegative);
    pad.SetAllowEmpty(request.allowEmpty);
    pad.SetPassword(request.password);
    pad.SetDisplayPrompt(request.displayPrompt);
    pad.SetFormCaption(request.formCaption);
    pad.exec();
    if (pad.CancelForm()) return false;
    numberEntered = pad.NumberEntered();
    return true;
}

// Cancelling and accepting an empty box both give an empty string, so a caller testing isEmpty()
// treats them alike.
QString QtUserInteraction::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    frmInputBox box(Owner());
    box.SetFormCaption(title);
    box.lbpPrompt()->setText(prompt);
    box.SetInputValue(defaultText);
    box.exec();
    return box.CancelForm() ? QString() : box.InputValue();
}

bool QtUserInteraction::SafeConfirm(const QString& prompt)
{
    frmSafeConfirm confirm(Owner());
    confirm.SetPrompt(prompt);
    confirm.exec();
    return !confirm.CancelForm();
}

void QtUserInteraction::Install()
{
    // Static, because the registered pointer must stay valid after this call returns; a second
    // Install() registers the same object.
    static QtUserInteraction instance;
    qv::SetUserInteraction(&instance);
}

int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec)
{
    return qv::ui().ShowMsg(message, style, title, timeoutSec);
}

frmSafeConfirm::frmSafeConfirm(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSafeConfirm"));
    setMinimumSize(qvui::Px(5850) * 3 / 2, qvui::Px(1860) * 3 / 2);
    auto* grid = new QGridLayout(this);
    lblPromptMsg_ = new QLabel(this);
    lblPromptMsg_->setObjectName(QStringLiteral("lblPromptMsg"));
    lblPromptMsg_->setWordWrap(true);
    lblPromptMsg_->setBackgroundRole(QPalette::ToolTipBase);
    lblPromptMsg_->setForegroundRole(QPalette::ToolTipText);
    lblPromptMsg_->setAutoFillBackground(true);
    txtYes_ = new QLineEdit(this);
    txtYes_->setObjectName(QStringLiteral("txtYes"));
    txtYes_->setMinimumHeight(qvui::kMinTouch);
    // Room for six wide letters plus 12 pixels, so the width follows the font.
    txtYes_->setFixedWidth(txtYes_->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWW")) + 12);
    txtYes_->installEventFilter(this);
    lblPrompt2_ = new QLabel(this);
    lblPrompt2_->setObjectName(QStringLiteral("lblPrompt2"));
    lblPrompt2_->setWordWrap(true);
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), qvui::Text(13003), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    // As the default button it also takes Enter pressed in the text box.
    ok->setDefault(true);
    // The box to type in stands on the line that asks for it, beside the keys that act on it.
    grid->addWidget(lblPromptMsg_, 0, 0, 1, 2);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(lblPrompt2_, 1, 0);
    grid->addWidget(txtYes_, 1, 1);
    grid->addWidget(cancel, 1, 2);
    grid->setColumnStretch(0, 1);
    setTabOrder(txtYes_, ok);
    setTabOrder(ok, cancel);

    connect(ok, &QPushButton::clicked, this, &frmSafeConfirm::OnOk);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// Needs the prompt to be set beforehand. The hint is kept in hint_ because OnOk shows the same
// words again after a wrong entry.
void frmSafeConfirm::Load()
{
    hint_ = qvui::Text(542);
    setWindowTitle(qvui::Text(450));
    // The button is a local of the constructor, so it is found by its object name; the two names
    // must match, or this would dereference null.
    findChild<QPushButton*>(QStringLiteral("CancelButton"))->setText(qvui::Text(3164));
    lblPromptMsg_->setText(prompt_);
    lblPrompt2_->setText(hint_);
    txtYes_->setFocus();
}

// Swallows Escape, which a Qt dialog would otherwise take as a rejection; refusing takes the
// cancel button.
void frmSafeConfirm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    TouchDialog::keyPressEvent(e);
}

// Turns the entry into capitals when the box loses focus. The event is still passed on, as the
// line edit needs it too.
bool frmSafeConfirm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtYes_ && e->type() == QEvent::FocusOut) txtYes_->setText(txtYes_->text().toUpper());
    return TouchDialog::eventFilter(watched, e);
}

// Case is ignored, so "yes" is accepted, while "YES " with a trailing blank is not. A wrong entry
// leaves the dialog open.
void frmSafeConfirm::OnOk()
{
    // Blanks count: " YES" is not the word asked for.
    if (txtYes_->text().toUpper() == QStringLiteral("YES")) {
        Finish(false);
        return;
    }
    qv::ui().ShowMsg(hint_, qv::vbInformation, QString(), 0);
    // After the message, focus returns with the old entry selected, so the next typing replaces
    // it.
    txtYes_->setFocus();
    txtYes_->selectAll();
}
