// The payments of the period grouped by pay type: each payment's amount, tips, their sum and the
// time of payment; a subtotal and a count per pay type, then the report's.
#include "reports/PaymentList.h"
#include "reports/SalesReports.h"

#include "reportlib/RptContext.h"

namespace qv::reports {

namespace {

// The payments of the period by pay type, each pay type's in the order of their time and check.
class clsCheckByPayType : public PaymentList {
protected:
    QString ClassName() const override { return QStringLiteral("clsCheckByPayType"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.orientation = 1;
        p.bodyFontSize = 11;
        p.headMargin = 1.0;
        p.headline = QStringLiteral("Check#           Amount        Tips          Total      Pay Time \r\n"
                                    "--------   ------------  ------------  ------------  -------------");
        return p;
    }
    QString Statement() const override
    {
        // Only the columns the list prints or orders by; no order by (see PaymentList).
        return JoinFilter(QStringLiteral("select Id,PaymentMethod,CheckSerial,PaymentAmount,Tips,PayDate,CheckId "
                                         "from qrptCheckListingByPayType"),
                          Criteria());
    }
    Form ListForm() const override
    {
        return {"PayDate", false, "CheckId", true, QStringLiteral("Sub Total  : "), QStringLiteral("# of Checks: ")};
    }
    QString Heading(const Value& method) const override
    {
        return reportlib::RptNVL(method, QStringLiteral("Cash")).toString();
    }
};

} // namespace

std::unique_ptr<reportlib::IReport> NewCheckByPayType() { return std::make_unique<clsCheckByPayType>(); }

} // namespace qv::reports
