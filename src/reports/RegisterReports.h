#pragma once
// The report classes of the library, entered in the report library's factory by number.

namespace qv::reports {

// Fills the factory's creator table with every report class built so far.
void RegisterReports();

} // namespace qv::reports
