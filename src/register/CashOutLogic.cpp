/*
 * Closes a register's session, or saves its sign-out for later, from three inputs: the counted
 * drawer, the ticked card and slip payments, and the figures in stored_. Load reads them and keeps
 * a signature of the session's payments; the screen then changes only the count and the ticks, and
 * Figures derives the actual amounts from these on demand. Save compares session, pay-out and
 * signature with the database inside one transaction before it writes. When that gives Changed,
 * Reload reads the session again and puts the cashier's unsaved work back.
 */
#include "register/CashOutLogic.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "menu/CashRegisterBinding.h"

#include <map>

namespace qv::cashreg {

namespace {
const QString kModule = QStringLiteral("CashOutLogic");
}

bool CashOutLogic::Load(long cashRegisterId)
{
    registerId_ = cashRegisterId;
    registerName_ = qv::cashreg::RegisterName(cashRegisterId);
    // Everything tied to the previous session is reset before the first early return, so a
    // register without an open session is left with sessionId_ 0 and empty lists, and CanSave() is
    // false.
    sessionId_ = 0;
    cards_.clear();
    slips_.clear();
    stored_ = CashRegFigures();
    paymentsUnread_ = false;
    closedElsewhere_ = false;
    tooManyUnits_ = !count_.LoadUnits();
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id, CashInDate FROM P_CashRegHistory WHERE CashOutDate IS NULL "
                                                 "AND CashRegisterId=? ORDER BY id DESC LIMIT 1"),
                                  {cashRegisterId}, kModule, QStringLiteral("Load"));
    if (rs.eof()) return false;
    sessionId_ = static_cast<long>(rs["id"].toInt());
    cashInDate_ = rs["CashInDate"].toString();
    stored_.LoadSession(sessionId_);
    if (!tooManyUnits_) count_.LoadSaved(cashRegisterId, u'O');

    // The view's row supplies what a tick needs: the payment's id, its amount, the method's name
    // and the Verified flag stored by an earlier save.
    Recordset p = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,PayMethodId,Amount,Verified,PayMethod,isCreditCard FROM qryValidPayment "
                       "WHERE PaymentStatus<>'V' AND CashRegHistId=? ORDER BY id"),
        {sessionId_}, kModule, QStringLiteral("setListValues"));
    CommonRoutines::CashRegPayments pay;
    // IsOpen() tells a failed read from a session that has no payments, which is valid and simply
    // gives empty lists. On failure sessionId_ stays set, so NoSession() is false and
    // paymentsUnread_ alone blocks the save.
    if (!p.IsOpen() || !CommonRoutines::CalcCashRegPayments(sessionId_, pay)) {
        // A sign-out on figures of 0 would close the session as if nothing had been taken.
        paymentsUnread_ = true;
        return false;
    }
    for (const auto& row : p.Rows()) {
        const auto tender = CommonRoutines::TenderOf(row[1], row[5]);
        // Cash has no tick of its own: it is checked through the denomination count.
        if (tender == CommonRoutines::Tender::Cash) continue;
        TickedPayment t{static_cast<long>(row[0].toInt()), row[2].toCurrency(), row[4].toString(), row[3].toBool()};
        (tender == CommonRoutines::Tender::Card ? cards_ : slips_).push_back(t);
    }
    // The sums just calculated replace the payment figures LoadSession took from the row; the
    // float and the pay-out stay. This has to follow LoadSession, which would otherwise overwrite
    // them.
    stored_.SetPayments(pay);
    signature_ = PaymentsSignature();
    return !tooManyUnits_;
}

bool CashOutLogic::Reload()
{
    // Session id, count and ticks are copied first because Load clears the lists and replaces the
    // count. Ticks are kept by payment id, since positions can shift when payments are added or
    // voided.
    const long before = sessionId_;
    const CashCount counted = count_;
    std::map<long, bool> ticks;
    for (const auto* items : {&cards_, &slips_})
        for (const auto& i : *items) ticks[i.id] = i.ticked;
    const bool ok = Load(registerId_);
    // Example: the screen was on session 41. If Load now finds 42, or none, 41 is no longer the
    // open one and everything Load read for the other session is dropped.
    if (before != 0 && sessionId_ != before) {
        // A session signed in since is another sign-in's, to be signed out through the sign-out
        // command and its questions; this screen's count was never meant for it.
        closedElsewhere_ = true;
        sessionId_ = 0;
        cards_.clear();
        slips_.clear();
        stored_ = CashRegFigures();
        cashInDate_.clear();
        count_ = counted;
        return false;
    }
    if (sessionId_ == 0) return ok;
    // The count on screen takes precedence over the saved one Load has just read. A payment that
    // was not listed before has no entry in ticks and keeps its stored Verified state.
    count_ = counted;
    for (auto* items : {&cards_, &slips_})
        for (auto& i : *items)
            if (const auto t = ticks.find(i.id); t != ticks.end()) i.ticked = t->second;
    return ok;
}

CashRegFigures CashOutLogic::Figures() const
{
    // The actual card and slip figures are set to zero before adding, because stored_ already
    // holds the sums of the payments verified in the database. Example: cards of 10.00 and 25.00
    // ticked and 5.00 not ticked give 35.00 and a count of 2.
    CashRegFigures f = stored_;
    f.CashOutAmount = count_.Total();
    f.ActCCPaymentReceived = Currency();
    f.ActCCCount = 0;
    f.ActSlipsPaymentReceived = Currency();
    f.ActSlipsCount = 0;
    // The ticks move the figures by each payment's own amount, never by its shown text.
    for (const auto& c : cards_)
        if (c.ticked) {
            f.ActCCPaymentReceived += c.amount;
            ++f.ActCCCount;
        }
    for (const auto& s : slips_)
        if (s.ticked) {
            f.ActSlipsPaymentReceived += s.amount;
            ++f.ActSlipsCount;
        }
    return f;
}

void CashOutLogic::SetTicked(List list, int index, bool ticked)
{
    auto& items = list == Cards ? cards_ : slips_;
    // An index outside the list is ignored, so a selection of -1 does nothing.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    items[index].ticked = ticked;
}

void CashOutLogic::Toggle(List list, int index)
{
    const auto& items = Items(list);
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    SetTicked(list, index, !items[index].ticked);
}

void CashOutLogic::VerifyAll(List list)
{
    for (auto& i : list == Cards ? cards_ : slips_) i.ticked = true;
}

QString CashOutLogic::PaymentsSignature() const
{
    // One text holds id, method, amount and status of each payment, in id order so that equal data
    // gives equal text. It reads P_Payment without a status filter, so a payment that turns void
    // shows as a difference. Verified is left out: a tick stored elsewhere does not make the save
    // end as Changed.
    QString sig;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, PayMethodId, Amount, PaymentStatus FROM P_Payment WHERE CashRegHistId=? ORDER BY id"),
        {sessionId_}, kModule, QStringLiteral("PaymentsSignature"));
    for (const auto& row : rs.Rows())
        sig += QStringLiteral("%1/%2/%3/%4;")
                   .arg(row[0].toString(), row[1].toString(), row[2].toCurrency().toString(), row[3].toString());
    return sig;
}

SaveOutcome CashOutLogic::Save(bool done, long employeeId)
{
    // Cleared on entry so that OpenCheck() speaks of this save only, even when the next line
    // refuses it.
    openCheck_ = false;
    if (!CanSave()) return SaveOutcome::Refused;
    const QString proc = QStringLiteral("SaveDB");
    bool changed = false;
    // Taken once from the count and ticks in memory, so the figures stored at the close agree with
    // the count and the Verified flags written below.
    const CashRegFigures f = Figures();
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        Recordset open = bas_common::OpenRecordset(
            QStringLiteral("SELECT id, PayOut FROM P_CashRegHistory WHERE CashRegisterId=? AND CashOutDate IS NULL "
                           "ORDER BY id DESC LIMIT 1"),
            {registerId_}, kModule, proc);
        // A failed read ends as Failed; only a read that worked may conclude that the session
        // changed.
        if (!open.IsOpen()) return false;
        // A pay-out entered, changed or deleted since the screen was read moves the expected cash
        // the cashier confirmed: the session must not close on a discrepancy nobody saw.
        if (open.eof() || open["id"].toInt() != sessionId_ || open["PayOut"].toCurrency() != stored_.PayOut ||
            PaymentsSignature() != signature_) {
            changed = true;
            return false;
        }
        // Only Done asks for open checks; a sign-out can be saved for later while checks of the
        // register are still open.
        if (done && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE CashRegisterId=? AND CheckStatus='O'"),
                                         {registerId_}, kModule, proc)) {
            openCheck_ = true;
            return false;
        }
        if (!count_.Write(registerId_, u'O')) return false;
        // Unticked payments are written too, otherwise a tick taken back after an earlier save
        // would stay in the database.
        for (const auto* items : {&cards_, &slips_})
            for (const auto& i : *items) {
                const QString sql = QStringLiteral("UPDATE P_Payment SET Verified=?,VerifiedDate=%1,VerifiedBy=?,&s1 WHERE id=?")
                                        .arg(modSQLConv::SQLNow());
                if (!modDBRtn::SaveRecord(sql, {i.ticked, employeeId, i.id}, kModule, proc).ok()) return false;
            }
        // The figures and the cash-out time are written only on Done. A save for later changes the
        // status alone, so CashOutDate stays NULL and the session is still found as open.
        modDBRtn::Columns c;
        if (done) {
            c.add("CashOutCashierID", employeeId);
            c.addExpr("CashOutDate", modSQLConv::SQLNow());
            c.add("CashOutAmount", f.CashOutAmount);
            c.add("CalCashPaymentReceived", f.CalCashPaymentReceived);
            c.add("CalSlipsPaymentReceived", f.CalSlipsPaymentReceived);
            c.add("CalSlipsCount", f.CalSlipsCount);
            c.add("ActSlipsPaymentReceived", f.ActSlipsPaymentReceived);
            c.add("ActSlipsCount", f.ActSlipsCount);
            c.add("CalCCPaymentReceived", f.CalCCPaymentReceived);
            c.add("CalCCCount", f.CalCCCount);
            c.add("ActCCPaymentReceived", f.ActCCPaymentReceived);
            c.add("ActCCCount", f.ActCCCount);
            c.add("SignIOStatus", QStringLiteral("C"));
        } else {
            c.add("SignIOStatus", QStringLiteral("O"));
        }
        qv::Params p = c.values;
        p.push_back(sessionId_);
        const auto r = modDBRtn::SaveRecord(
            c.updateSql(QStringLiteral("P_CashRegHistory"), QStringLiteral("id=? AND CashOutDate IS NULL")), p, kModule, proc);
        if (!r.ok()) return false;
        // No row matched although the update itself worked: the session was closed after the check
        // above. Returning false also takes back the count and ticks already written.
        if (r.rows != 1) {
            changed = true;
            return false;
        }
        if (!done) return true;
        // The register's status setting is emptied with the close.
        return modDBRtn::SaveRecord(QStringLiteral("UPDATE sysinfo SET ParaValue='',&s1 WHERE ParaType='REST' AND "
                                                   "ParaName='CASHREGISTRY_STATUS'"),
                                    {}, kModule, proc)
            .ok();
    });
    if (ok) return SaveOutcome::Saved;
    // The open check is tested first because it also made the transaction return false, and would
    // otherwise be reported as Failed.
    if (openCheck_) return SaveOutcome::Refused;
    return changed ? SaveOutcome::Changed : SaveOutcome::Failed;
}

} // namespace qv::cashreg
