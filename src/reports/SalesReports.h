#pragma once
// The sales and check reports: voided checks, items and payments, periodic sales, daily sales
// and surcharges, payments by pay type, takings per server, pay-outs per register. Each reads
// its list of the main database (db/main/25_reports.sql) through PagedReport's print cycle.
#include "reports/ReportRun.h"

namespace qv::reports {

// The text that names the venue of checks without a table.
inline constexpr long kNoTableVenueText = 53000;
// The text that names a payment without a pay method: cash.
inline constexpr long kCashText = 3210;

// The report classes, each in its own file and made by its function.
std::unique_ptr<reportlib::IReport> NewVoidCheck();
std::unique_ptr<reportlib::IReport> NewVoidItem();
std::unique_ptr<reportlib::IReport> NewVoidPayment();
std::unique_ptr<reportlib::IReport> NewPeriodSalesBreakdown();
std::unique_ptr<reportlib::IReport> NewSalesHistory();
std::unique_ptr<reportlib::IReport> NewSurCharge();
std::unique_ptr<reportlib::IReport> NewCheckByPayType();
std::unique_ptr<reportlib::IReport> NewServerPerformance();
std::unique_ptr<reportlib::IReport> NewPayOut();
std::unique_ptr<reportlib::IReport> NewCashierReport();
std::unique_ptr<reportlib::IReport> NewCheckDiscount();
std::unique_ptr<reportlib::IReport> NewCreditCard();
std::unique_ptr<reportlib::IReport> NewItemDiscount();
std::unique_ptr<reportlib::IReport> NewPaymentHistory();
std::unique_ptr<reportlib::IReport> NewDailyCheck();
std::unique_ptr<reportlib::IReport> NewHourSalesBreakDown();
std::unique_ptr<reportlib::IReport> NewDetailItem();
std::unique_ptr<reportlib::IReport> NewDiscountVoid();
std::unique_ptr<reportlib::IReport> NewDailySales();
std::unique_ptr<reportlib::IReport> NewItemSalesAnalysis();
std::unique_ptr<reportlib::IReport> NewHistoryOnItem();

} // namespace qv::reports
