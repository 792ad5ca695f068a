// The report library as one shared library: the report frame, picker and page engine with the
// report classes, for programs that load it rather than link it.
#include "reportlib/clsReport.h"
#include "reports/RegisterReports.h"

extern "C" {

// Enters the report classes in the factory; a loader calls it once.
__attribute__((visibility("default"))) void Rapportel134_RegisterReports() { qv::reports::RegisterReports(); }

// Runs one report by number with no filter, on the program's open databases; 1 when it ran.
__attribute__((visibility("default"))) int Rapportel134_PrintReport(int number)
{
    qv::reportlib::clsReport report;
    return report.PrintReport(number) ? 1 : 0;
}
}
