#pragma once
// Expected durations by meal period and party size (frmSetExpDuration): one row per active meal
// period with its twelve size classes (12 stands for 12 covers or more), the saved minutes over
// the period's default, edits in steps of 15 minutes, a reset to the defaults, a fill from the
// averages of past visits, and the save of the changed cells in one transaction.
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace qv::reservations {

struct DurationRow {
    long serviceItemId = 0;
    QString desc;
    int defaultMinutes = 0;
    std::array<int, 12> minutes{};   // index 0 = 1 cover ... 11 = 12 covers or more
    std::array<bool, 12> modified{}; // shown red; only these are saved
};

class SetExpDurationLogic {
public:
    static constexpr int kMin = 15, kMax = 1440, kStep = 15;

    std::vector<DurationRow> rows;
    bool edited = false; // changed through the up-down (asked about on Cancel)

    // The defaults of the active meal periods, then the saved minutes; false when a query failed.
    bool Load();
    // Every cell back to its period default; cells that differed are marked.
    void ResetToPeriodDefault();
    // The index of a meal period's row; -1 when it has none.
    int FindServiceRow(long serviceItemId) const;
    // The grid as saved, then the averages of past visits over it (marked).
    bool CalWithStatistics();
    // Minutes of an average: down to a multiple of 15, at most 1440; nullopt under 15.
    static std::optional<int> StatMinutes(double average);
    // A cell set by the up-down (covers 1..12).
    void SetCell(int row, int covers, int minutes);
    // The changed cells, in one transaction; false (reported, nothing written) on a failure.
    bool SaveDB() const;
};

} // namespace qv::reservations
