#pragma once
// The rush: workstations as processes on one database file, each touching checks at random
// intervals with the mix of a busy evening. What a workstation does and what it reports.
#include <QString>

#include <cstdint>

namespace rush {

// The kinds of touch, in the order of the report.
enum Kind { kOpenTable, kPress, kQuantity, kDiscount, kSplit, kCombine, kTableMove, kSettle, kPaymentVoid, kKindCount };
const char* KindName(int kind);

enum class Outcome {
    Done,
    Refused, // changed at another workstation meanwhile, said, nothing written
    GaveUp,  // the database stayed locked for the whole busy timeout
    Failed,  // any other failure
};
const char* OutcomeName(Outcome o);

// One workstation's part of the rush.
struct WorkerOptions {
    QString database;
    int workstation = 0;
    int workstations = 16;
    double rate = 2; // touches a second on average, at random intervals; 0: one after the other
    double seconds = 60;
    uint64_t seed = 1;
    long employeeId = 1;
    long sessionId = 1;
};

// Runs the workstation; each touch is printed on its own line ("T kind outcome microseconds").
int RunWorker(const WorkerOptions& options);

} // namespace rush
