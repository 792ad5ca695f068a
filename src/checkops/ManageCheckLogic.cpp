#include "checkops/ManageCheckLogic.h"

#include "checkops/CheckOps.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/Value.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuHooks.h"
#include "printing/PrintRoutines.h"
#include "rules/Totals.h"
#include "rules/Voids.h"

#include <QHash>

namespace qv::checkops {

namespace {
const QString kModule = QStringLiteral("frmManageCheck");

QString DayStart(const QDate& d) { return ToDbDateTime(QDateTime(d, QTime(0, 0))); }

// The statuses listed, as the program's own constants. Nearly every check of a year is closed:
// once closed checks are listed, an index on the status would read the year, so the unary plus
// leaves the choice to the date, server or session terms. Open and void checks are few and
// keep the status index.
QString StatusCondition(bool open, bool closed, bool voided)
{
    QStringList codes;
    if (open) codes << QStringLiteral("'O'");
    if (closed) codes << QStringLiteral("'C'");
    if (voided) codes << QStringLiteral("'V'");
    if (codes.isEmpty()) return QStringLiteral("0=1");
    return QStringLiteral("%1k.CheckStatus IN (%2)").arg(closed ? QStringLiteral("+") : QString(), codes.join(QLatin1Char(',')));
}

// The display texts of one reload. A month of checks spans a few dozen days and repeats many
// totals, while reading a stored time as a local date-time and applying a display format cost
// more than reading the row: each distinct value is formatted once. A date format without time
// parts is keyed by the stored day ("yyyy-MM-dd" leads the stored form) alone.
class ShownTexts {
public:
    ShownTexts() : dateFormat_(g().gDateFormat)
    {
        const QDate probe(2001, 2, 3);
        dayOnly_ = vb::Format(QDateTime(probe, QTime(0, 0)), dateFormat_) ==
                   vb::Format(QDateTime(probe, QTime(13, 47, 59)), dateFormat_);
    }
    QString Date(const Value& stored)
    {
        if (stored.type() != Value::Type::Text) return vb::Format(stored.toDateTime(), dateFormat_);
        const QString& text = stored.toString();
        const bool storedForm = text.size() >= 10 && text[4] == u'-' && text[7] == u'-' &&
                                (text.size() == 10 || text[10] == u' ' || text[10] == u'T');
        const QString key = dayOnly_ && storedForm ? text.left(10) : text;
        auto it = dates_.constFind(key);
        if (it == dates_.cend()) it = dates_.insert(key, vb::Format(stored.toDateTime(), dateFormat_));
        return *it;
    }
    QString Amount(Currency amount)
    {
        auto it = amounts_.constFind(amount.raw());
        if (it == amounts_.cend()) it = amounts_.insert(amount.raw(), FormatAmount(amount));
        return *it;
    }

private:
    QString dateFormat_;
    bool dayOnly_ = false;
    QHash<QString, QString> dates_;
    QHash<qint64, QString> amounts_;
};

// One query for every list: the check, its server (left joined: blank when none) and the
// four totals; dateColumn is the column shown as the date.
std::vector<CheckListRow> LoadRows(const QString& dateColumn, const SqlFilter& filter, const QString& proc, bool& ok)
{
    std::vector<CheckListRow> rows;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT k.id, k.CheckSerial, k.%1 AS ShownDate, "
                       "d.AmountDue AS TotalPrice, e.EmployeeName, k.CheckStatus FROM P_Check k "
                       "JOIN qryCheckAmountDue d ON d.CheckId=k.id LEFT JOIN P_Employee e ON e.EmployeeId=k.ServerId "
                       "WHERE %2 ORDER BY CAST(k.CheckSerial AS INTEGER) DESC, k.%1")
            .arg(dateColumn, filter.where.isEmpty() ? QStringLiteral("1=1") : filter.where),
        filter.params, kModule, proc);
    ok = rs.IsOpen();
    if (!ok) return rows;
    const QString open = StatusText(QStringLiteral("O")), closed = StatusText(QStringLiteral("C")),
                  voided = StatusText(QStringLiteral("V"));
    ShownTexts texts;
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    // The columns by their place in the statement above.
    for (const auto& v : rs.Rows()) {
        CheckListRow r;
        r.id = static_cast<long>(v[0].toInt());
        r.serial = v[1].toString();
        r.dateText = texts.Date(v[2]);
        r.total = v[3].toCurrency();
        r.totalText = texts.Amount(r.total);
        r.employee = v[4].toString();
        r.status = v[5].toString().toUpper();
        r.statusText = r.status == QLatin1String("O") ? open : r.status == QLatin1String("C") ? closed : voided;
        rows.push_back(std::move(r));
    }
    return rows;
}

QString RegisterName(long id)
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT CashRegisterName FROM P_CashRegister WHERE CashRegisterId=?"), {id},
                                      kModule, QStringLiteral("cmdCashRegisterClick"))
        .toString();
}

// The register picker with the all-registers button; false when left without a choice.
bool PickRegister(long& id)
{
    menu::SelectRegisterRequest req;
    req.FormCaption = bas_common::GetLangText(3695);
    req.CashIOMode = 2;
    req.ShowAllBtn = true;
    return menu::hooks().SelectRegister(req, id);
}

// The check as stored now, or empty after saying it is gone.
QString ReRead(long checkId)
{
    const QString status = StoredStatus(checkId);
    if (status.isEmpty()) Say(kTextCheckGone);
    return status;
}

} // namespace

void SqlFilter::add(const QString& condition, const Params& values)
{
    if (!where.isEmpty()) where += QStringLiteral(" AND ");
    where += condition;
    params.insert(params.end(), values.begin(), values.end());
}

SqlFilter GetCheckCriteria(const CheckCriteria& c)
{
    SqlFilter f;
    f.add(StatusCondition(c.showOpen, c.showClosed, c.showVoid));
    // With a session the few checks paid in it lead; the unary plus keeps the planner from
    // reading a year of creation times for a bound that every check meets.
    const QString created =
        c.cashRegHistoryId > 0 ? QStringLiteral("+k.CheckCreationTime") : QStringLiteral("k.CheckCreationTime");
    if (c.fromDate) f.add(created + QStringLiteral(">=?"), {DayStart(*c.fromDate)});
    if (c.toDate) f.add(created + QStringLiteral("<?"), {DayStart(c.toDate->addDays(1))});
    if (!c.allServers) f.add(QStringLiteral("k.ServerId=?"), {c.employeeId});
    if (c.cashRegisterId > 0)
        f.add(QStringLiteral("k.id IN (SELECT a.CheckID FROM P_Payment a JOIN P_CashRegHistory b ON a.CashRegHistId=b.id "
                             "WHERE b.CashRegisterId=?)"),
              {c.cashRegisterId});
    if (c.cashRegHistoryId > 0)
        f.add(QStringLiteral("k.id IN (SELECT p.CheckID FROM P_Payment p WHERE p.CashRegHistId=?)"), {c.cashRegHistoryId});
    return f;
}

std::vector<ManageLine> ManageLines(long checkId)
{
    std::vector<ManageLine> lines;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, Quantity, ItemName, Price, Adjustment, ItemType, itemLevel, "
                       "CASE WHEN ItemType IN ('X','Z','S') THEN NULL ELSE COALESCE(ParentId, id) END AS GroupKey "
                       "FROM qryCheckDtls WHERE CheckId=? "
                       "ORDER BY CASE WHEN ItemType IN ('X','Z','S') THEN 1 ELSE 0 END, GroupKey, "
                       "CASE WHEN ItemType='D' THEN 1 ELSE 0 END, id"),
        {checkId}, kModule, QStringLiteral("ShowCheckContents"));
    for (; !rs.eof(); rs.MoveNext()) {
        ManageLine l;
        l.id = static_cast<long>(rs["id"].toInt());
        const double qty = rs["Quantity"].toDouble();
        l.quantity = qty > 0 ? QString::number(qty) : QString();
        const int level = static_cast<int>(rs["itemLevel"].toDouble());
        l.item = QString(3 * std::max(level, 0), QLatin1Char(' ')) + rs["ItemName"].toString().left(30);
        l.type = rs["ItemType"].toString().toUpper();
        // The line's amount, so the column adds up to the check's total.
        const Currency amount = rules::LineCharge(l.type, qty, rs["Price"].toCurrency() + rs["Adjustment"].toCurrency());
        l.price = amount == Currency() ? QString() : FormatAmount(amount);
        l.groupKey = static_cast<long>(rs["GroupKey"].toInt());
        lines.push_back(l);
    }
    return lines;
}

std::vector<PaymentLine> CheckPayments(long checkId)
{
    std::vector<PaymentLine> payments;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT c.CashRegisterName, a.PayMethod, a.Amount, a.PaymentStatus FROM qryValidPayment a "
                       "LEFT JOIN P_CashRegHistory b ON a.CashRegHistId=b.id "
                       "LEFT JOIN P_CashRegister c ON b.CashRegisterId=c.CashRegisterId WHERE a.CheckID=? ORDER BY a.id"),
        {checkId}, kModule, QStringLiteral("SyncPayment"));
    const QString cash = bas_common::GetLangText(3210);
    for (; !rs.eof(); rs.MoveNext()) {
        PaymentLine p;
        p.registerName = rs["CashRegisterName"].toString();
        p.method = rs["PayMethod"].isNothing() ? cash : rs["PayMethod"].toString();
        p.amount = rs["Amount"].toCurrency();
        p.amountText = FormatAmount(p.amount);
        p.status = rs["PaymentStatus"].toString().toUpper();
        p.voided = p.status == QLatin1String("V");
        payments.push_back(p);
    }
    return payments;
}

// ---- the management screen ----

bool ManageCheckLogic::QuickService() const { return g().gSystemType == 1; }

void ManageCheckLogic::Load()
{
    criteria = CheckCriteria();
    criteria.employeeId = g().gLoginEmployeeId;
    criteria.toDate = g().gCurrentTime.date();
    criteria.cashRegHistoryId = request.CashRegHistoryId;
    allServersEnabled_ = g().gIsSuperUser || CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWSERVER"), false, false);
    if (QuickService()) criteria.showClosed = true;
    if (request.ShowCRStatusOnly) {
        criteria.allServers = true;
        criteria.showClosed = true;
        criteria.showOpen = false;
    } else {
        criteria.showOpen = request.ShowOpenCheck;
        criteria.showClosed = criteria.showClosed || request.ShowClosedCheck;
        // As the box itself: every server only for whom the box is enabled.
        criteria.allServers = request.ShowAllServers && allServersEnabled_;
    }
    SetRegister(request.CashRegisterId);
    RefreshList();
}

void ManageCheckLogic::SetRegister(long id) { criteria.cashRegisterId = id > 0 ? id : 0; }

QString ManageCheckLogic::RegisterCaption() const
{
    return criteria.cashRegisterId < 1 ? bas_common::GetLangText(3413) : RegisterName(criteria.cashRegisterId);
}

bool ManageCheckLogic::RefreshList()
{
    bool ok = false;
    const SqlFilter filter = GetCheckCriteria(criteria);
    rows_ = LoadRows(QStringLiteral("CheckCreationTime"), filter, QStringLiteral("RefreshList"), ok);
    // Figures are those of this reload alone: a status without checks now shows none.
    summary_ = request.ShowCRStatusOnly ? ShowCRSummary(filter) : CRSummary();
    return ok;
}

CRSummary ManageCheckLogic::ShowCRSummary(const SqlFilter& filter) const
{
    CRSummary s;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT k.CheckStatus, COUNT(*) AS Cnt, "
                       "SUM(d.AmountDue) AS CheckAmt FROM P_Check k JOIN qryCheckAmountDue d ON d.CheckId=k.id "
                       "WHERE k.CheckStatus IN ('V','C') AND %1 GROUP BY k.CheckStatus")
            .arg(filter.where.isEmpty() ? QStringLiteral("1=1") : filter.where),
        filter.params, kModule, QStringLiteral("ShowCRSummary"));
    for (; !rs.eof(); rs.MoveNext()) {
        const bool closed = rs["CheckStatus"].toString().toUpper() == QLatin1String("C");
        (closed ? s.closedCount : s.voidedCount) = static_cast<long>(rs["Cnt"].toInt());
        (closed ? s.closedAmount : s.voidedAmount) = rs["CheckAmt"].toCurrency();
    }
    // A voided payment was never taken: it counts neither in the payments nor in the tips.
    s.payments = bas_common::GetSingleValue(QStringLiteral("SELECT SUM(Amount) FROM qryValidPayment WHERE CashRegHistId=? "
                                                           "AND PaymentStatus<>'V'"),
                                            {request.CashRegHistoryId}, kModule, QStringLiteral("ShowCRSummary"))
                     .toCurrency();
    s.tips = s.payments - s.closedAmount;
    return s;
}

bool ManageCheckLogic::SetAllServers(bool on)
{
    // Kept only with the right: a tick kept after a refusal would list every server on the
    // next reload of any kind.
    const bool allowed = !on || CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWSERVER"), true, true);
    criteria.allServers = on && allowed;
    return allowed;
}

void ManageCheckLogic::ChooseRegister()
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWALLRG"), true, true)) return;
    long id = 0;
    if (PickRegister(id)) SetRegister(id);
    RefreshList();
}

bool ManageCheckLogic::VoidOrRevert(const CheckListRow& row)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("VOIDCHECK"), true, true)) return false;
    if (row.id == 0) return false;
    bool changed = false;
    // The question and the kitchen offer follow the check as stored, not as the list showed it.
    const QString status = ReRead(row.id);
    if (status == QLatin1String("V")) {
        if (ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(3432), {row.serial}), vbYesNo | vbQuestion,
                         QString(), 0) == vbYes &&
            rules::RevertVoidCheckProc(row.id)) {
            changed = true;
            ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(3431), {row.serial}), vbInformation, QString(), 0);
        }
    } else if (status == QLatin1String("O") || status == QLatin1String("C")) {
        if (ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(3433), {row.serial}), vbYesNo | vbQuestion,
                         QString(), 0) == vbYes)
            changed = rules::VoidCheckProc(row.id, status == QLatin1String("O"));
    }
    RefreshList();
    return changed;
}

bool ManageCheckLogic::ChangePayment(const CheckListRow& row)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("CHGPAYMENT"), true, true)) return false;
    if (row.id == 0) return false;
    const QString status = ReRead(row.id);
    if (status.isEmpty()) {
        RefreshList();
        return false;
    }
    if (status != QLatin1String("C")) {
        Say(kTextNotClosed);
        RefreshList();
        return false;
    }
    // The check's own amount due, read now: the row's total may be stale, and the tender form
    // re-pays exactly what the check owes (its surcharge once).
    Currency due;
    if (!rules::ReadAmountDue(row.id, due)) {
        RefreshList();
        return false;
    }
    hooks().ChangePayment(row.id, due);
    RefreshList();
    return true;
}

bool ManageCheckLogic::PrintInvoice(const CheckListRow& row)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("PRNINVOICE"), true, true) || row.id == 0) return false;
    if (ReRead(row.id).isEmpty()) return false;
    PrintRoutines::PrintCheckInvoice(row.id);
    return true;
}

bool ManageCheckLogic::PrintReceipt(const CheckListRow& row)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("PRNRECEIPT"), true, true) || row.id == 0) return false;
    if (ReRead(row.id).isEmpty()) return false;
    PrintRoutines::PreviewRequest req;
    req.printName = 0;
    req.checkId = row.id;
    PrintRoutines::PrintOrPreview(req, g().gDinePrintPreviewReceipt);
    return true;
}

bool ManageCheckLogic::PrintKitchenTicket(const CheckListRow& row)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("PRNKTICKET"), true, true) || row.id == 0) return false;
    if (ReRead(row.id).isEmpty()) return false;
    PrintRoutines::PreviewRequest req;
    req.printName = 6;
    req.checkId = row.id;
    req.printAll = false;
    PrintRoutines::PrintOrPreview(req, g().gDinePrintPreviewOrderList);
    return true;
}

// ---- the check finder ----

void ListCheckLogic::Load()
{
    checkDate = bas_common::GetAccountDate();
    registerFilter = CashRegisterId > 0 ? CashRegisterId : 0;
    // The register choice is only tested where it is offered, and silently: a refusal there
    // only leaves the button disabled.
    registerEnabled_ = ShowCR && CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWALLRG"), false, false);
    if (!ShowCR) registerFilter = 0;
    employeeName_ = bas_common::GetSingleValue(QStringLiteral("SELECT EmployeeName FROM P_Employee WHERE EmployeeID=?"),
                                               {g().gLoginEmployeeId}, kModule, QStringLiteral("Form_Load"))
                        .toString();
    showOpen = ShowOpenedChecks;
    showClosed = ShowClosedChecks;
    showVoid = ShowVoidedChecks;
    allServers = ShowAllServers;
    RefreshList();
}

QString ListCheckLogic::RegisterCaption() const
{
    return registerFilter < 1 ? bas_common::GetLangText(3413) : RegisterName(registerFilter);
}

SqlFilter ListCheckLogic::GetCheckCriteria() const
{
    SqlFilter f;
    f.add(QStringLiteral("k.CheckDate>=? AND k.CheckDate<? AND k.CheckType=?"),
          {DayStart(checkDate), DayStart(checkDate.addDays(1)), CheckType});
    f.add(StatusCondition(showOpen, showClosed, showVoid));
    if (!allServers) f.add(QStringLiteral("k.ServerId=?"), {g().gLoginEmployeeId});
    if (registerFilter > 0) {
        if (CheckType.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            f.add(QStringLiteral("k.CashRegisterId=?"), {registerFilter});
        else
            f.add(QStringLiteral("k.id IN (SELECT a.CheckID FROM P_Payment a JOIN P_CashRegHistory b ON "
                                 "a.CashRegHistId=b.id WHERE b.CashRegisterId=?)"),
                  {registerFilter});
    }
    return f;
}

bool ListCheckLogic::RefreshList()
{
    bool ok = false;
    rows_ = LoadRows(QStringLiteral("CheckDate"), GetCheckCriteria(), QStringLiteral("RefreshList"), ok);
    return ok;
}

bool ListCheckLogic::SetAllServers(bool on)
{
    // As in check management: the tick stays only with the right.
    const bool allowed = !on || CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWSERVER"), true, true);
    allServers = on && allowed;
    return allowed;
}

void ListCheckLogic::ChooseRegister()
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWALLRG"), true, true)) return;
    long id = 0;
    if (PickRegister(id)) registerFilter = id > 0 ? id : 0;
    RefreshList();
}

// ---- the open-check picker ----

bool ListCheck2Logic::RefreshList()
{
    SqlFilter f;
    f.add(QStringLiteral("k.CheckStatus='O' AND k.CheckType=?"), {CheckType});
    if (ExcludeCheckId != 0) f.add(QStringLiteral("k.id<>?"), {ExcludeCheckId});
    bool ok = false;
    rows_ = LoadRows(QStringLiteral("CheckDate"), f, QStringLiteral("RefreshList"), ok);
    return ok;
}

} // namespace qv::checkops
