#pragma once
// A member's or a guest's bookings, their statistics and checks, as the member and the guest
// screens show them: the history newest day first, sorted again by a touch on a heading (the
// two date columns by their hidden sortable keys), the booking delete, and the checks. Each
// read finds the customer's rows through an index.
#include "core/ListOrder.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::customers {

enum class CustKind { Member, NonMember };

struct ReserveStats {
    long upcoming = 0, served = 0, noshow = 0, cancelled = 0;
    long Total() const { return upcoming + served + noshow + cancelled; }
};

class CustHistoryLogic {
public:
    // The history's columns, in the order the grid shows them. The ones without a heading
    // (internet booking id, the two sort keys) are hidden.
    enum Col {
        kId,
        kIBookStatus,
        kStatus,
        kIBookingId,
        kCovers,
        kDate,
        kTime,
        kIndicator,
        kMealPeriod,
        kBookedAt,
        kSortCalDate,
        kSortBookDate,
        kReminder,
        kNotification,
        kColumns
    };
    struct Booking {
        long bookingId = 0;
        QString statusCode; // handle_status as stored (or the expired mark of an internet booking)
        QStringList cells;  // kColumns texts
    };
    struct Check {
        long checkId = 0;
        QStringList cells; // id, number, opened at, guests, server, amount, status, duration
    };

    // key: cust_id of a member, id of a guest; 0 or below (a new customer) finds nothing.
    CustHistoryLogic(CustKind kind, long key);

    // Reads the bookings (newest day first, by time within a day; deleted ones are not
    // history) and the statistics; the sort returns to the date column, descending.
    bool Load();
    const std::vector<Booking>& Rows() const { return rows_; }
    const ReserveStats& Stats() const { return stats_; }
    // Text 260 with the number of bookings.
    QString CountCaption() const;

    // Headings with the sort mark ("v" ascending, "^" descending) on the sorted column.
    QStringList Headings() const;
    // A touch on a heading: the sorted column again switches to descending when it was
    // ascending, anything else sorts ascending. The date and booked-at columns sort by their
    // hidden keys, not by the shown text.
    void SortBy(int column);
    int SortColumn() const { return sort_.column; }
    bool Ascending() const { return sort_.ascending; }
    // The row of a booking after a sort; -1 when it is not listed.
    int RowOf(long bookingId) const;

    // Delete is offered with the right to change, on a booking not yet ordered.
    bool CanDelete(int row, bool allowEdit) const;
    enum class DeleteOutcome { Deleted, NotConfirmed, Refused, Failed };
    // Asks the typed confirmation, then marks the booking deleted and frees its tables
    // (rules::RemoveReservation) in one transaction, after checking in it that the stored
    // booking is still this customer's and not ordered or deleted meanwhile (told: nothing
    // written). Deleted and Refused read the history again.
    DeleteOutcome Delete(int row, bool allowEdit);

    // The customer's checks, newest first.
    std::vector<Check> LoadChecks() const;
    // The checks grid's format string (text 3911).
    static QString CheckFormat();

    // The statements the screen runs, for the plan check of their indexes: history,
    // statistics, checks; each takes the key as its only parameter.
    QStringList Statements() const;

private:
    QString HistorySql() const;
    QString StatsSql() const;
    QString ChecksSql() const;
    bool LoadStats();

    CustKind kind_;
    long key_;
    std::vector<Booking> rows_;
    ReserveStats stats_;
    ListSortState sort_{kDate, false};
};

} // namespace qv::customers
