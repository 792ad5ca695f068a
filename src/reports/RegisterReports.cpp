/*
 * Ties report numbers to the functions that create the reports. Each assignment stores the
 * function itself without calling it, so filling the table builds no report.
 */
#include "reports/RegisterReports.h"

#include "reportlib/clsReport.h"
#include "reports/InventoryReports.h"
#include "reports/ListingReports.h"
#include "reports/SalesReports.h"

namespace qv::reports {

using reportlib::ReportCreators;

// Each number is assigned once here, so the order of the lines has no effect; a second line with
// the same number would silently replace the first. Running it again stores the same functions in
// the same places.
void RegisterReports()
{
    // A number without a class answers "not available".
    ReportCreators()[0] = NewCashierReport;
    ReportCreators()[1] = NewCheckDiscount;
    ReportCreators()[2] = NewHistoryOnItem;
    ReportCreators()[3] = NewCreditCard;
    ReportCreators()[4] = NewDailySales;
    ReportCreators()[5] = NewDetailItem;
    ReportCreators()[6] = NewDiscountVoid;
    ReportCreators()[7] = NewItemDiscount;
    ReportCreators()[8] = NewItemSalesAnalysis;
    ReportCreators()[9] = NewPaymentHistory;
    // The numbers stop being consecutive here: 10 and 19 are given no creator anywhere in this
    // function.
    ReportCreators()[18] = NewDailyCheck;
    ReportCreators()[20] = NewHourSalesBreakDown;
    ReportCreators()[11] = NewPeriodSalesBreakdown;
    ReportCreators()[12] = NewSalesHistory;
    ReportCreators()[13] = NewSurCharge;
    ReportCreators()[14] = NewVoidCheck;
    ReportCreators()[15] = NewVoidItem;
    ReportCreators()[16] = NewVoidPayment;
    ReportCreators()[17] = NewCheckByPayType;
    ReportCreators()[29] = NewServerPerformance;
    ReportCreators()[32] = NewPayOut;
    ReportCreators()[21] = NewFoodItem;
    ReportCreators()[22] = NewListMenu;
    ReportCreators()[25] = NewListEmployee;
    ReportCreators()[28] = NewListEmplClockIO;
    ReportCreators()[30] = NewTopCustomer;
    ReportCreators()[31] = NewWaitingAnalysis;
    ReportCreators()[33] = NewListReservation;
    ReportCreators()[34] = NewListVenueFloorTable;
    // The index alone ties a class to its number, so 23 may follow 34; moving a line is harmless,
    // renumbering it is not.
    ReportCreators()[23] = NewCustomerList;
    ReportCreators()[24] = NewListMealPeriod;
    ReportCreators()[26] = NewListFoodPrice;
    ReportCreators()[27] = NewListFormula;
    ReportCreators()[35] = NewInventoryCount;
    ReportCreators()[36] = NewRecipeCostList;
    ReportCreators()[37] = NewInventoryLevel;
    ReportCreators()[38] = NewInventoryUsage;
    ReportCreators()[39] = NewPurchaseOrder;
}

} // namespace qv::reports
