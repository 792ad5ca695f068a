#pragma once
// The listing reports: the top customers of a period, employees and their login groups, time
// cards, bookings by meal period and day, waiting tickets per queue, tables by venue and floor
// plan, the order menus as button trees, food items with their sub-items. Each reads its list
// of the main database (db/main/26_reports.sql) through PagedReport's print cycle.
#include "reports/ReportRun.h"

namespace qv::reports {

// A date, a time or a date and time in the library formatter's default form (a date alone at
// midnight, a time alone on day zero); blank for Null. Never the stored text.
QString DefaultDateText(const Value& value);

// The report classes, each in its own file and made by its function.
std::unique_ptr<reportlib::IReport> NewTopCustomer();
std::unique_ptr<reportlib::IReport> NewListEmployee();
std::unique_ptr<reportlib::IReport> NewListEmplClockIO();
std::unique_ptr<reportlib::IReport> NewListReservation();
std::unique_ptr<reportlib::IReport> NewWaitingAnalysis();
std::unique_ptr<reportlib::IReport> NewListVenueFloorTable();
std::unique_ptr<reportlib::IReport> NewListMenu();
std::unique_ptr<reportlib::IReport> NewFoodItem();

} // namespace qv::reports
