#pragma once
// The check lists: the check management screen (frmManageCheck) with its register check
// summary, the check finder (frmListCheck) and the open-check picker (frmListCheck2). The
// filters are typed values turned into bound SQL here; texts and display formats are applied to
// the rows in C++, never inside a statement.
#include "checkops/CheckOpsHooks.h"
#include "core/Currency.h"
#include "core/Db.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qv::checkops {

// One check of a list.
struct CheckListRow {
    long id = 0;
    QString serial;
    QString dateText; // creation time or business date, in gDateFormat
    Currency total;   // item subtotal + surcharges + discounts + extras
    QString employee; // blank when the check has no server on file
    QString status;   // stored code: "O", "C", "V"
    QString statusText;
    QString totalText;
};

// A condition with its bound values, to follow "WHERE ..." of a statement on P_Check k.
struct SqlFilter {
    QString where;
    Params params;
    void add(const QString& condition, const Params& values = {});
};

// The filters of the management list and its summary.
struct CheckCriteria {
    std::optional<QDate> fromDate; // unticked: no lower bound
    std::optional<QDate> toDate;
    bool showOpen = true;
    bool showClosed = false;
    bool showVoid = false;
    bool allServers = false;
    long employeeId = 0;       // the server whose checks are listed without allServers
    long cashRegisterId = 0;   // above 0: checks with a payment in a session of that register
    long cashRegHistoryId = 0; // above 0: checks with a payment in that session
};
SqlFilter GetCheckCriteria(const CheckCriteria& criteria);

// The lines of a check as the management screen lists them.
struct ManageLine {
    long id = 0;
    QString quantity; // empty when 0
    QString item;
    QString price; // the line's amount (rules::LineCharge), formatted; empty when it is 0
    QString type;
    long groupKey = 0;
};
std::vector<ManageLine> ManageLines(long checkId);

struct PaymentLine {
    QString method;
    Currency amount;
    QString amountText;
    QString status;
    QString registerName;
    bool voided = false;
};
std::vector<PaymentLine> CheckPayments(long checkId);

// The register check summary of one session.
struct CRSummary {
    long closedCount = 0;
    Currency closedAmount;
    long voidedCount = 0;
    Currency voidedAmount;
    Currency payments; // the session's payments that are not void
    Currency tips;     // payments minus the closed checks' amount
};

class ManageCheckLogic {
public:
    ManageCheckRequest request;

    // The start filters for the mode, the register shown, then the first list.
    void Load();
    CheckCriteria criteria;
    bool AllServersEnabled() const { return allServersEnabled_; }
    bool RegisterFixed() const { return request.CashRegisterId > 0; }
    QString RegisterCaption() const;
    bool QuickService() const;

    // The list (and in summary mode the figures, computed afresh). False when the query failed
    // (said by the data layer); the list is then empty.
    bool RefreshList();
    const std::vector<CheckListRow>& Rows() const { return rows_; }
    const CRSummary& Summary() const { return summary_; }

    // The server box changed: true when the list should be reloaded. Ticking it needs
    // VIEWSERVER; refused, every server stays off and the box is to be cleared.
    bool SetAllServers(bool on);
    // The register button: the right, the picker; the list is reloaded in any case.
    void ChooseRegister();

    // ---- actions on the row as listed; each re-reads the check first ----
    // Void, or revert when the stored status is void. Returns true when anything changed.
    bool VoidOrRevert(const CheckListRow& row);
    bool ChangePayment(const CheckListRow& row);
    bool PrintInvoice(const CheckListRow& row);
    bool PrintReceipt(const CheckListRow& row);
    bool PrintKitchenTicket(const CheckListRow& row);

    CRSummary ShowCRSummary(const SqlFilter& filter) const;

private:
    void SetRegister(long id);
    std::vector<CheckListRow> rows_;
    CRSummary summary_;
    bool allServersEnabled_ = false;
};

// The check finder: one business day's checks of one type.
class ListCheckLogic {
public:
    QString CheckType;
    long CashRegisterId = 0;
    bool ShowAllServers = false;
    bool ShowOpenedChecks = false;
    bool ShowClosedChecks = false;
    bool ShowVoidedChecks = false;
    bool EnableOpenCheck = false;
    bool EnableCloseCheck = false;
    bool ShowCR = false;

    void Load();
    QDate checkDate;
    bool showOpen = false, showClosed = false, showVoid = false, allServers = false;
    long registerFilter = 0; // the register chosen; 0 none
    bool RegisterEnabled() const { return registerEnabled_; }
    QString RegisterCaption() const;
    const QString& EmployeeName() const { return employeeName_; }

    SqlFilter GetCheckCriteria() const;
    bool RefreshList();
    const std::vector<CheckListRow>& Rows() const { return rows_; }
    bool SetAllServers(bool on);
    void ChooseRegister();

private:
    std::vector<CheckListRow> rows_;
    bool registerEnabled_ = false;
    QString employeeName_;
};

// The open-check picker: the open checks of one type, without the excluded check.
class ListCheck2Logic {
public:
    QString CheckType;
    long ExcludeCheckId = 0;
    bool RefreshList();
    const std::vector<CheckListRow>& Rows() const { return rows_; }

private:
    std::vector<CheckListRow> rows_;
};

} // namespace qv::checkops
