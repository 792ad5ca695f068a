#pragma once
// The internet sync log: the rows the booking-change upload writes (Internet_log, log type
// "ULRESV") and those of the download's records it could not apply ("DLRESV"), newest first,
// the bookings the download brought in under a row's batch number, and how many days log rows
// are kept (1 to 180; the exit housekeeping deletes older ones).
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::comms {

class ListIBLogLogic {
public:
    static constexpr int kMinDays = 1;
    static constexpr int kMaxDays = 180;

    struct LogRow {
        QString logDate; // date format of the settings, then " hh:mm am/pm"
        QString status;
        QString message;
        long batch = 0;
    };
    struct Booking {
        QString downloaded; // as the log date; empty when none
        long bookingId = 0;
        QString date;        // date format of the settings
        QString time;        // "hh:mm am/pm"
        QString customer;    // the member's name, else the non-member's
        QString mealPeriod;
        QString handleStatus;
        QString ibookStatus; // the text of "A" accepted, "R" rejected, anything else pending
    };

    // The upload's and the download's rows, newest first.
    static std::vector<LogRow> LogRows();
    // The bookings of the batch that are not deleted, by booking number.
    static std::vector<Booking> Bookings(long batch);
    // Their statement, one bound value: the batch number. It reads qryResvCustPeriod, whose
    // bookings a batch finds through the index on the batch number.
    static QString BookingsSql();

    // The days shown when the dialog opens: the setting's number held within 1 to 180.
    static int StoredRetentionDays();
    // One step of the arrows, held within 1 to 180.
    static int Step(int days, bool up);
    // Stores the days (settings "SYS"/"APPT_UPLOAD_LOG_RETENTION_DAYS") and the program takes
    // them. False, and nothing stored, outside 1 to 180.
    static bool SaveRetentionDays(int days);
};

} // namespace qv::comms
