#pragma once
// The date-range dialog frmGetDateRange: a start and an end date, either of which the caller
// may make optional; the end may not lie before the start.
#include <QDate>
#include <optional>

namespace qv::reservations {

class GetDateRangeLogic {
public:
    // Preset by the caller; after OK the range entered (nullopt: the optional date left out).
    std::optional<QDate> fromDate, toDate;
    bool optionalFromDate = false;
    bool optionalToDate = false;
    bool cancelForm = true;

    // The dates the pickers start with: the preset ones, else today.
    QDate StartShown(const QDate& today) const { return fromDate.value_or(today); }
    QDate EndShown(const QDate& today) const { return toDate.value_or(today); }

    // OK with the dates as entered. False after telling the user (2006) that the end lies
    // before the start; the range is checked only when both dates are given.
    bool Ok(std::optional<QDate> from, std::optional<QDate> to);
    void Cancel() { cancelForm = true; }
};

} // namespace qv::reservations
