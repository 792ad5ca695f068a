// The card slips of the period by pay type: one line per payment with its tip and time, a
// subtotal and a count of slips per pay type, then the totals.
#include "reports/PaymentList.h"
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

// The slips of each card, in the order of their check's serial and their number.
class clsCreditCard : public PaymentList {
protected:
    QString ClassName() const override { return QStringLiteral("clsCreditCard"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        p.fontBeforeHeader = true;
        p.headline = QStringLiteral("Check#           Amount        Tips          Total      Pay Time \r\n"
                                    "--------   ------------  ------------  ------------  -------------");
        return p;
    }
    QString Statement() const override
    {
        // Only the columns the list prints or orders by; no order by (see PaymentList).
        return JoinFilter(QStringLiteral("select Id,PaymentMethod,CheckSerial,PaymentAmount,Tips,PayDate,PaymentId "
                                         "from qrptCreditCard"),
                          Criteria());
    }
    Form ListForm() const override
    {
        return {"CheckSerial", true, "PaymentId", false, QStringLiteral("Sub Total : "), QStringLiteral("    Slips : ")};
    }
    QString Heading(const Value& method) const override { return AsStored(method); }
};

} // namespace

std::unique_ptr<reportlib::IReport> NewCreditCard() { return std::make_unique<clsCreditCard>(); }

} // namespace qv::reports
