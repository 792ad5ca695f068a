#include "payment/CashierLogic.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "payment/PaymentHooks.h"

namespace qv::payment {

namespace {
const QString kModule = QStringLiteral("frmCashier");
const QString kCash = QStringLiteral("CASH");
} // namespace

std::vector<PayMethod> ReadPayMethods()
{
    std::vector<PayMethod> out;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,PaymentMethod,ImageName,isSystem,isCreditCard FROM P_PaymentMethod WHERE rec_status='A' "
                       "ORDER BY isSystem DESC,id"),
        {}, kModule, QStringLiteral("InitPaymentButtons"));
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext())
        out.push_back({static_cast<long>(rs["id"].toInt()), rs["PaymentMethod"].toString(), rs["ImageName"].toString(),
                       rs["isSystem"].toBool(), rs["isCreditCard"].toBool()});
    return out;
}

CashierLogic::CashierLogic(long checkId, Currency netPrice, int mntMode)
    // The amount due is held as the tenders are, so a settlement can always reach it exactly.
    : checkId_(checkId), net_(RoundTender(netPrice)), mode_(mntMode)
{}

bool CashierLogic::Load()
{
    session_ = 0;
    // What a check owes the guest is no payment: settled here, it showed as change to hand out
    // of the drawer while the drawer recorded nothing paid out, and the register came up short.
    if (net_ < Currency()) {
        ui().ShowMsg(bas_common::GetLangText(95008), vbExclamation, QString(), 0);
        return false;
    }
    // Mode 1 keeps the payments in the session they were taken into.
    if (mode_ == 1 && RefreshPaymentList()) return session_ > 0;
    if (mode_ == 1 && g().gCashRegisterId < 1 && (!hooks().SelectCashRegister() || g().gCashRegisterId < 1)) return false;
    session_ = hooks().GetCashRegHistId(g().gCashRegisterId);
    return session_ > 0;
}

bool CashierLogic::ChooseSession()
{
    session_ = 0;
    if (!hooks().SelectCashRegister()) return false;
    session_ = hooks().GetCashRegHistId(g().gCashRegisterId);
    return session_ > 0;
}

bool CashierLogic::RefreshPaymentList()
{
    lines_.clear();
    loadedIds_.clear();
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT CashRegHistId,id,PayMethodId,PayMethod,Amount,TenderedAmount,"
                                                            "isCreditCard FROM qryValidPayment WHERE PaymentStatus<>'V' AND "
                                                            "CheckID=? ORDER BY id"),
                                             {checkId_}, kModule, QStringLiteral("RefreshPaymentList"));
    if (!rs.IsOpen() || rs.eof()) {
        RecalcPayments();
        return false;
    }
    session_ = static_cast<long>(rs["CashRegHistId"].toInt());
    for (; !rs.eof(); rs.MoveNext()) {
        TenderLine line;
        line.methodId = static_cast<long>(rs["PayMethodId"].toInt());
        line.name = line.methodId == 0 ? kCash : rs["PayMethod"].toString();
        line.paymentId = static_cast<long>(rs["id"].toInt());
        loadedIds_.push_back(line.paymentId);
        // A cash row holds what was applied; the list shows what was handed over.
        const Value tendered = rs["TenderedAmount"];
        line.paid = RoundTender(line.isCash() && !tendered.isNothing() ? tendered.toCurrency() : rs["Amount"].toCurrency());
        line.isCreditCard = rs["isCreditCard"].toBool();
        lines_.push_back(line);
    }
    RecalcPayments();
    return true;
}

bool CashierLogic::AddTender(const TenderLine& line)
{
    TenderLine l = line;
    l.paid = RoundTender(l.paid);
    if (l.paid < Currency()) {
        ui().ShowMsg(bas_common::GetLangText(35502), vbExclamation, QString(), 0);
        return false;
    }
    if (l.isCash()) {
        l.name = kCash;
        l.isCreditCard = false;
        for (auto& existing : lines_)
            if (existing.isCash()) {
                existing.paid = l.paid;
                RecalcPayments();
                return true;
            }
    } else if (l.paid > Remaining() && !(l.isCreditCard && !HasCash())) {
        // What a card pays above the due is the guest's tip. Beside cash, though, the surplus
        // would be handed back as change the drawer never received: due 80, cash 10 and a card
        // of 100 would record 10 in cash while 30 goes back to the guest. A voucher's surplus is
        // no tip and no change either.
        const Currency left = Remaining() > Currency() ? Remaining() : Currency();
        ui().ShowMsg(bas_common::GetLangText(35501).replace(QStringLiteral("%s1"), FormatAmount(left)), vbExclamation,
                     QString(), 0);
        return false;
    }
    lines_.push_back(l);
    RecalcPayments();
    return true;
}

bool CashierLogic::AddCash(Currency amount) { return AddTender({kCash, amount, 0, 0, false}); }

bool CashierLogic::AddMethod(const PayMethod& method, Currency amount)
{
    if (method.id < 1) return false;
    return AddTender({method.name, amount, method.id, 0, method.isCreditCard});
}

void CashierLogic::RemoveLine(int index)
{
    if (index < 0 || index >= static_cast<int>(lines_.size())) return;
    lines_.erase(lines_.begin() + index);
    RecalcPayments();
}

void CashierLogic::RecalcPayments()
{
    paid_ = Currency();
    card_ = Currency();
    cash_ = Currency();
    for (const auto& l : lines_) {
        paid_ += l.paid;
        if (l.isCreditCard) card_ += l.paid;
        if (l.isCash()) cash_ += l.paid;
    }
}

CashierLogic::DueLine CashierLogic::Outstanding() const
{
    if (!ReachedDue()) return {kTextBalanceDue, Balance()};
    return {kTextChange, Change()};
}

Currency CashierLogic::Tip() const
{
    // The surplus the non-cash tenders pay over the due, as far as cards pay it. Counting the
    // cards alone against the whole due would leave the rest of that surplus as change out of
    // the drawer: due 80, a voucher of 50 and a card of 100 would keep a tip of 20 and hand
    // back 50 in cash that was never paid in.
    const Currency surplus = paid_ - cash_ - net_;
    const Currency tip = surplus < card_ ? surplus : card_;
    return tip > Currency() ? tip : Currency();
}

bool CashierLogic::HasCash() const
{
    return std::any_of(lines_.begin(), lines_.end(), [](const TenderLine& t) { return t.isCash(); });
}

int CashierLogic::PageCount() const
{
    const int n = static_cast<int>(methods_.size());
    return n == 0 ? 1 : (n + kButtonsPerPage - 1) / kButtonsPerPage;
}

SettleResult CashierLogic::UpdateDB(bool byMember)
{
    if (lines_.empty() || !ReachedDue() || net_ < Currency()) return SettleResult::Failed;
    SettleResult result = SettleResult::Failed;
    const QString proc = QStringLiteral("UpdateDB");
    HeldMessages held;
    const bool done = bas_common::RunInTransaction(kModule, proc, [&] {
        // Tested here, not before: another workstation may sign the session out or add to the
        // check between a test outside and the first write.
        result = CheckBeforeSettle(checkId_, session_, net_);
        if (result != SettleResult::Ok) return false;
        result = SettleResult::Failed;
        std::vector<long> sessions{session_};
        if (mode_ == 1) {
            Recordset rs = bas_common::OpenRecordset(
                QStringLiteral("SELECT id,CashRegHistId FROM P_Payment WHERE CheckID=? AND PaymentStatus<>'V' ORDER BY id"),
                {checkId_}, kModule, proc);
            if (!rs.IsOpen()) return false;
            std::vector<long> current;
            for (; !rs.eof(); rs.MoveNext()) {
                current.push_back(static_cast<long>(rs[0].toInt()));
                sessions.push_back(static_cast<long>(rs[1].toInt()));
            }
            // The list replaces the payments this screen read. Had another workstation changed
            // them since (its own change of payments, or a void and a new settlement), replacing
            // them would throw away what was taken there unseen.
            std::vector<long> loaded = loadedIds_;
            std::sort(loaded.begin(), loaded.end());
            if (current != loaded) {
                result = SettleResult::CheckChanged;
                return false;
            }
            // Void payments stay as the check's history; only the current ones are replaced.
            if (modDBRtn::DeleteRecord(QStringLiteral("P_Payment"), QStringLiteral("CheckID=? AND PaymentStatus<>'V'"),
                                       {checkId_}) != 0)
                return false;
        }
        const Currency tip = Tip();
        const Currency change = Change() > Currency() ? Change() : Currency();
        bool tipWritten = false;
        for (const auto& l : lines_) {
            PaymentRow row;
            row.methodId = l.methodId;
            row.byMember = byMember;
            row.amount = l.paid;
            row.tendered = l.paid;
            if (l.isCash()) {
                // The drawer keeps the cash less the change handed back, and nothing when the
                // other tenders already paid the due: a card of 80 on a due of 80 and cash of 20
                // keyed to settle a change of payments hands all 20 back.
                const Currency applied = l.paid - change;
                row.amount = applied > Currency() ? applied : Currency();
            } else if (l.isCreditCard && !tipWritten) {
                row.withTips = true;
                row.tips = tip;
                tipWritten = true;
            }
            if (!InsertPayment(checkId_, session_, row, kModule)) return false;
        }
        result = CloseCheck(checkId_, tip, mode_ == 1 ? QStringLiteral("C") : QStringLiteral("O"), mode_ == 0 && DepleteAtClose(),
                            kModule);
        if (result != SettleResult::Ok) return false;
        if (!RecalcSessions(sessions)) {
            result = SettleResult::Failed;
            return false;
        }
        return true;
    });
    held.Release();
    if (!done && result == SettleResult::Ok) result = SettleResult::Failed;
    return done ? SettleResult::Ok : result;
}

} // namespace qv::payment
