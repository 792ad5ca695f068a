#include "core/ui/QtUserInteraction.h"

#include "core/ui/ListPickers.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/frmNumPad.h"
#include "core/ui/frmShowMsg.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

QWidget* Owner() { return QApplication::activeWindow(); }

// A password is a string of digits, not an amount: "0000" is a password like any other.
bool PasswordPad(const QString& prompt, bool isLogin, QString& password)
{
    frmNumPad pad(Owner());
    pad.SetDisplayPrompt(prompt);
    pad.SetIsLogin(isLogin);
    pad.SetPassword(true);
    pad.SetAllowZero(true);
    pad.exec();
    if (pad.CancelForm()) return false;
    password = pad.NumberEntered();
    return true;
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
    return result ? result : qv::MsgBoxLogic::TimeoutAnswer(qv::MsgBoxLogic::ButtonsForStyle(style));
}

void QtUserInteraction::EndProgram(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

bool QtUserInteraction::AskLogin(const QString& loginPrompt, const QString& passwordPrompt, QString& loginId,
                                 QString& password)
{
    {
        frmNumPad pad(Owner());
        pad.SetMaxLength(8);
        pad.SetIsLogin(true);
        pad.SetAllowZero(true);
        pad.SetDisplayPrompt(loginPrompt);
        pad.exec();
        if (pad.CancelForm()) return false;
        loginId = pad.NumberEntered();
    }
    return PasswordPad(passwordPrompt, true, password);
}

bool QtUserInteraction::AskPassword(const QString& prompt, QString& password)
{
    return PasswordPad(prompt, false, password);
}

long QtUserInteraction::PickLoginGroup(const std::vector<std::pair<long, QString>>& groups)
{
    std::vector<frmSelectPanel::Entry> rows;
    for (const auto& [id, name] : groups) rows.push_back({static_cast<int32_t>(id), name});
    frmSelectPanel panel(Owner());
    panel.SetRows(std::move(rows));
    panel.exec();
    return panel.CancelForm() ? 0 : panel.IdSelected();
}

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

void QtUserInteraction::Install()
{
    static QtUserInteraction instance;
    qv::SetUserInteraction(&instance);
}

int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec)
{
    return qv::ui().ShowMsg(message, style, title, timeoutSec);
}
