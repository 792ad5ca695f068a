#pragma once
// The program's notion of "now". Tests pin it so date rules can be checked at the edges.
#include <QDateTime>
#include <optional>

namespace qv::clock {

QDateTime Now();                                  // local time, whole seconds
void SetOverride(std::optional<QDateTime> fixed); // tests only

} // namespace qv::clock
