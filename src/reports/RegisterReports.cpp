#include "reports/RegisterReports.h"

#include "reportlib/clsReport.h"
#include "reports/SalesReports.h"

namespace qv::reports {

using reportlib::ReportCreators;

namespace {
template <class T>
void Enter(int number)
{
    reportlib::ReportCreators()[number] = [] { return std::make_unique<T>(); };
}
} // namespace

void RegisterReports()
{
    // A number without a class answers "not available".
    ReportCreators()[0] = NewCashierReport;
    ReportCreators()[1] = NewCheckDiscount;
    ReportCreators()[3] = NewCreditCard;
    ReportCreators()[4] = NewDailySales;
    ReportCreators()[5] = NewDetailItem;
    ReportCreators()[6] = NewDiscountVoid;
    ReportCreators()[7] = NewItemDiscount;
    ReportCreators()[9] = NewPaymentHistory;
    ReportCreators()[18] = NewDailyCheck;
    ReportCreators()[20] = NewHourSalesBreakDown;
    Enter<clsPeriodSalesBreakdown>(11);
    Enter<clsSalesHistory>(12);
    Enter<clsSurCharge>(13);
    Enter<clsVoidCheck>(14);
    Enter<clsVoidItem>(15);
    Enter<clsVoidPayment>(16);
    Enter<clsCheckByPayType>(17);
    Enter<clsServerPerformance>(29);
    Enter<clsPayOut>(32);
}

} // namespace qv::reports
