#include "reports/RegisterReports.h"

#include "reportlib/clsReport.h"

namespace qv::reports {

void RegisterReports()
{
    // Each report class enters its number here as it is built, for example
    //   reportlib::ReportCreators()[21] = [] { return std::make_unique<clsFoodItem>(); };
    // A number without a class answers "not available".
    (void)reportlib::ReportCreators();
}

} // namespace qv::reports
