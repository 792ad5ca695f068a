/*
 * Carries out the cash register functions of the menu, testing the state of a register in the
 * database before a count or pay-out screen opens or a session row is changed. The workstation's
 * own register is shared through gCashRegisterId in qv::g(); sign-in and sign-out take a value of
 * 0 or below as no register and ask for one first. Where that binding or its session may have
 * changed, ShowLoginInfo follows so that the display keeps up. Screens are reached through
 * menu::hooks(), and the session rows are in P_CashRegHistory.
 */
#include "menu/RegisterFunctions.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CashRegisterBinding.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuHooks.h"
#include "rules/Settlement.h"

namespace SysFunction {

namespace {

const QString kModule = QStringLiteral("SysFunction");

int Msg(long textNo, int style) { return qv::ui().ShowMsg(bas_common::GetLangText(textNo), style, QString(), 0); }

// The chooser every register function shows, with the caller's settings; 0 when cancelled.
long ChooseRegister(const QString& caption, long cashIOMode, bool ignoreSaved, bool logOff = false)
{
    menu::SelectRegisterRequest r;
    r.FormCaption = caption;
    r.CashIOMode = cashIOMode;
    r.IgnoreSaved = ignoreSaved;
    // The log-off case sets both flags together; the other callers leave logOff at false.
    r.AllEnable = logOff;
    r.isLogOff = logOff;
    long id = 0;
    // A false result and an id left at 0 look the same to the callers, which test only for an id
    // of 0 or below.
    if (!menu::hooks().SelectRegister(r, id)) return 0;
    return id;
}

} // namespace

bool ChangeCashRegister()
{
    const long id = ChooseRegister(bas_common::GetLangText(3696), 2, false);
    if (id <= 0) return false;
    auto& s = qv::g();
    // The binding changes only when MyRegister accepts the register for this session; after a
    // refusal the assignment is skipped, yet the function still returns true.
    if (CommonRoutines::MyRegister(id, s.gSessionId)) {
        s.gCashRegisterId = id;
        CommonRoutines::ShowLoginInfo();
    }
    return true;
}

void CashierSignIn()
{
    auto& s = qv::g();
    // Both 0 and the -1 stored below count as no register, so the press after a failed gate starts
    // with the selection again.
    if (s.gCashRegisterId <= 0 && !CommonRoutines::SelectCashRegister(1)) return;
    if (qv::rules::ValidCashierIn(0) == -1) {
        s.gCashRegisterId = -1;
        Msg(3639, qv::vbExclamation);
        CommonRoutines::ShowLoginInfo();
        return;
    }
    menu::hooks().ShowCashIn();
    CommonRoutines::ShowLoginInfo();
}

void CashierSignOut()
{
    auto& s = qv::g();
    if (s.gCashRegisterId <= 0 && !CommonRoutines::SelectCashRegister(0)) return;
    const int gate = qv::rules::ValidCashierIn(1);
    // A gate of -1 drops the binding, so the next sign-out has to select a register before it gets
    // this far.
    if (gate == -1) {
        Msg(3640, qv::vbExclamation);
        s.gCashRegisterId = -1;
        CommonRoutines::ShowLoginInfo();
        return;
    }
    // A gate of -2 is a question and not a refusal: No ends here with the binding kept, Yes goes
    // on to the test for open checks.
    if (gate == -2 && Msg(3641, qv::vbYesNo | qv::vbQuestion) == qv::vbNo) {
        CommonRoutines::ShowLoginInfo();
        return;
    }
    // Comes after the selection and the gate, so the id bound here is the register about to be
    // counted. One open check on it keeps the count screen closed and leaves the register bound.
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE CheckStatus='O' AND CashRegisterId=?"),
                             {s.gCashRegisterId}, kModule, QStringLiteral("CashierSignOut"))) {
        Msg(91102, qv::vbExclamation);
        return;
    }
    menu::hooks().ShowCashOut();
    CommonRoutines::ShowLoginInfo();
}

void PayOutEntry()
{
    const auto& s = qv::g();
    if (s.gCashRegisterId == 0) {
        Msg(3324, qv::vbExclamation);
        return;
    }
    // If several sessions were open, the highest id wins. The pay-out screen is given this session
    // id, not the register id.
    const qv::Value id = bas_common::GetSingleValue(
        QStringLiteral("SELECT id FROM P_CashRegHistory WHERE CashOutDate IS NULL AND CashRegisterId=? ORDER BY id DESC LIMIT 1"),
        {s.gCashRegisterId}, kModule, QStringLiteral("SetListValues"));
    if (id.isNothing()) {
        Msg(3642, qv::vbInformation);
        return;
    }
    menu::hooks().ShowPayOut(static_cast<long>(id.toInt()));
}

// The lambda judges and writes in one transaction and shows nothing itself: it leaves a text
// number in refusal and returns false, so the message box waits until the transaction is over.
// Three results follow: a refusal shows its text, a plain false ends silently, and true shows 3644
// or 3645.
void RevertCashInOut(int mode)
{
    const QString proc = QStringLiteral("RevertCashInOut");
    const QString caption =
        bas_common::FillAmpMark(bas_common::GetLangText(3964), bas_common::GetLangText(mode == 0 ? 3390 : 3391));
    const long reg = ChooseRegister(caption, mode, true);
    if (reg <= 0) return;
    long refusal = 0;
    const bool done = bas_common::RunInTransaction(kModule, proc, [&] {
        // Read inside the write transaction: the row judged is the row changed.
        qv::Recordset rs = bas_common::OpenRecordset(
            QStringLiteral(
                "SELECT id,CashOutDate,SignIOStatus FROM P_CashRegHistory WHERE CashRegisterId=? ORDER BY id DESC LIMIT 1"),
            {reg}, kModule, proc);
        if (!rs.IsOpen()) return false;
        if (rs.eof()) return false; // the register never had a session: nothing to do
        const long h = static_cast<long>(rs["id"].toInt());
        // A null date and a blank one both count as an open session.
        const bool open = rs["CashOutDate"].isNothing() || rs["CashOutDate"].toString().trimmed().isEmpty();
        if (mode == 0) {
            if (!open || rs["SignIOStatus"].toString().compare(QLatin1String("C"), Qt::CaseInsensitive) != 0) {
                refusal = 91103;
                return false;
            }
            // Payments and pay-outs refer to the session by CashRegHistId; deleting the row under
            // them would leave them pointing at nothing.
            if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Payment WHERE CashRegHistId=?"), {h}, kModule, proc) ||
                bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_PayOut WHERE CashRegHistId=?"), {h}, kModule, proc)) {
                refusal = 3643;
                return false;
            }
            // DeleteRecord reports success as 0, hence the comparison.
            return modDBRtn::DeleteRecord(QStringLiteral("P_CashRegHistory"), QStringLiteral("id=?"), {h}) == 0;
        }
        if (open) {
            refusal = 91104;
            return false;
        }
        // Clears the closing count and sets the status back to 'C', the status that mode 0 asks
        // for. A reverted sign-out can therefore be followed by a revert of the sign-in, provided
        // no money was booked on the session.
        QString sql = QStringLiteral(
            "UPDATE P_CashRegHistory SET CashOutCashierID=NULL,CashOutDate=NULL,CashOutAmount=0,CalCashPaymentReceived=0,"
            "CalSlipsPaymentReceived=0,CalSlipsCount=0,CalCCPaymentReceived=0,CalCCCount=0,ActSlipsPaymentReceived=0,"
            "ActCCPaymentReceived=0,ActSlipsCount=0,ActCCCount=0,SignIOStatus='C',&s1 WHERE id=? AND CashOutDate IS NOT NULL");
        const auto saved = modDBRtn::SaveRecord(sql, {h}, kModule, proc);
        // The WHERE clause repeats the test for a closed session, so a statement that ran but
        // changed no row counts as not done.
        return saved.ok() && saved.rows == 1;
    });
    if (refusal != 0) {
        Msg(refusal, qv::vbExclamation);
        return;
    }
    if (!done) return;
    Msg(mode == 0 ? 3644 : 3645, qv::vbInformation);
    // With register 3 bound here, reverting register 5 leaves the login display alone.
    if (reg == qv::g().gCashRegisterId) CommonRoutines::ShowLoginInfo();
}

void RevertCashIn() { RevertCashInOut(0); }
void RevertCashOut() { RevertCashInOut(1); }

void ShowRegisterStatus()
{
    const long reg = ChooseRegister(bas_common::GetLangText(3697), 2, true);
    if (reg <= 0) return;
    menu::hooks().ShowStatusCR(reg, 0);
}

void LogOffRegister()
{
    const long reg = ChooseRegister(bas_common::GetLangText(3696), 2, false, true);
    auto& s = qv::g();
    if (reg > 0) {
        QString sql = QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=NULL,&s1 WHERE CashRegisterId=?");
        if (modDBRtn::SaveRecord(sql, {reg}, kModule, QStringLiteral("LogOffRegister")).ok()) {
            Msg(3578, qv::vbInformation);
            // Another workstation's register freed here is not this workstation's business.
            if (reg == s.gCashRegisterId) s.gCashRegisterId = 0;
        } else {
            Msg(91105, qv::vbExclamation);
        }
    }
    // Reached on every path, also after a cancelled choice or a failed update.
    CommonRoutines::ShowLoginInfo();
}

// The id goes into exactly one field of the request: id 40 with kind 1 means session 40, with kind
// 2 register 40. The other field keeps its default.
void PreviewPrnList(long id, long kind)
{
    menu::PreviewPrnListRequest r;
    r.ListName = 1;
    if (kind == 1)
        r.CashRegHistoryId = id;
    else
        r.CashRegisterId = id;
    menu::hooks().ShowPreviewPrnList(r);
}

} // namespace SysFunction
