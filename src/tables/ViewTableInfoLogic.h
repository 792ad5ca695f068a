#pragma once
// Table information (frmViewTableInfo): one table's own data, the parties at it now (its open
// checks in the dine-in edition, its arrived, seated or ordered bookings otherwise) with the
// customer, dining and check panels of the selected one, and the table's bookings still to
// come. The screen writes nothing.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qv::tables {

class ViewTableInfoLogic {
public:
    enum class Mode {
        Booking, // reservation and quick-service editions: the bookings at the table
        Check,   // dine-in edition: the open checks of the table
    };
    static Mode ModeFor(long systemType) { return systemType == 0 ? Mode::Check : Mode::Booking; }

    // Columns of the lists; the panels and the customer button read the cells back by number.
    // Parties in booking mode (format string 4364).
    enum BookingColumn {
        kBkBookingId = 0,
        kBkCovers = 1,
        kBkArrival = 2,
        kBkName = 3,
        kBkCustomerType = 4,
        kBkWalkin = 5,
        kBkKind = 6,
        kBkMembershipNo = 8,
        kBkExpiry = 9,
        kBkRemark = 10,
        kBkCustId = 11,
        kBkSpecialDate = 13,
        kBkCustSpecialDate = 14,
        kBkBirthday = 15,
        kBkMealPeriod = 16,
        kBookingColumns = 17
    };
    // Parties in check mode (format string 3270).
    enum CheckColumn {
        kCkId = 0,
        kCkSerial = 1,
        kCkCreated = 2,
        kCkGuests = 3,
        kCkServer = 4,
        kCkTotal = 5,
        kCkName = 6,
        kCkKind = 7,
        kCkDuration = 8,
        kCkRequest = 9,
        kCkMembershipNo = 10,
        kCkExpiry = 11,
        kCkRemark = 12,
        kCkBookingId = 13,
        kCkCustId = 14,
        kCheckColumns = 15
    };
    // Upcoming bookings (format string 3271).
    static constexpr int kUpcomingColumns = 7;
    // Column widths in twips; -1 keeps the width the format string gives, 0 hides a key.
    static constexpr std::array<int, kBookingColumns> kBookingWidths = {0, 500, 1000, 2000, 0,  0,  0,  0, 0,
                                                                        0, 0,   0,    -1,   -1, -1, -1, 0};
    static constexpr std::array<int, kCheckColumns> kCheckWidths = {0, 1100, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static constexpr std::array<int, kUpcomingColumns> kUpcomingWidths = {500, 1600, 1500, 500, 600, 1400, 2000};

    struct TableData {
        bool found = false;
        QString name, covers, notes;
        bool smoke = false;
        bool memberOnly = false;
    };

    // The three panels beside the list of parties.
    struct Panel {
        // customer
        QString customerName;
        QString membershipNoPrompt, membershipNo, expiryPrompt, expiryDate;
        bool expiredVisible = false;
        bool memberPicture = false;
        QString visits, lastVisit, notes;
        bool viewCustomerEnabled = true;
        // dining
        QString arrivalTime, arrivalPeriod, covers, assocTables, duration, preference, smoke;
        bool specialDatePicture = false;
        QString specialDates;
        // check (check mode)
        QString checkNo, checkOpenTime, server, checkPrice;
    };

    // ---- properties the caller sets before Load ----
    long VenueID = 0;
    long TableId = 0;
    QDate CalendarDate;
    long ServiceItemId = 0; // kept; nothing here depends on it
    bool CancelForm() const { return false; }

    // Reads everything for the table: venue, table data (text 3266 when the table is not
    // found), the parties with the panels of the first, and the upcoming bookings.
    void Load();
    Mode GetMode() const { return mode_; }
    const QString& VenueName() const { return venueName_; }
    const TableData& Table() const { return table_; }
    const std::vector<QStringList>& Parties() const { return parties_; }
    const std::vector<QStringList>& Upcoming() const { return upcoming_; }
    const Panel& GetPanel() const { return panel_; }

    // The selection of the parties list moved to `row` (from 0): the panels show it.
    void SelectParty(int row);

    // The meal-period filter of the upcoming list: the period picker with its "all" choice.
    // False when it was left without a choice (nothing changes).
    bool ChooseMealPeriod();
    long MealPeriodFilter() const { return mealPeriodFilter_; }
    const QString& MealPeriodCaption() const { return mealPeriodCaption_; }
    void RefreshUpcoming();

    // The customer maintenance of the party on `row`, for viewing; nothing for a walk-in.
    void ViewCustomer(int row);

    // ---- the panels' rules, without the database ----
    // "45 min", "60 min", "1 hr 1 min", "2 hr 5 min" with the units given: minute boundaries
    // crossed up to now; "" without a start.
    static QString DurationText(const QDateTime& start, const QDateTime& now, const QString& hours, const QString& minutes);
    // A membership has expired when its expiry date is before today, whatever the time.
    static bool Expired(const QDateTime& expiry, const QDate& today);
    // Member: number, prompts, expiry date and its expired mark, picture; anyone else: all
    // empty and hidden.
    static void ShowMembership(Panel& panel, bool member, const QString& number, const QString& storedExpiry, const QDate& today);
    // The booking's and the customer's special dates, each once, joined by ", ", then the
    // birthday text after "," and a blank.
    static QString SpecialDatesText(const QString& bookingDate, const QString& customerDate, bool birthday,
                                    const QString& birthdayText);

private:
    void ReadTable();
    bool RefreshResvGrid();
    bool RefreshCheckGrid();
    void ShowResvDetails();
    void ShowArrivalDetails(const QStringList& row);
    void ShowCheckDetails(const QStringList& row);
    void ShowDiningInfo(long bookingId);
    void ShowVisitInfo(long custId, bool isMember);
    QString SpecialDateName(long id) const;
    QDateTime Now() const;
    // The time since `start`, in the units of the screen's language.
    QString DurationSoFar(const QDateTime& start) const;

    Mode mode_ = Mode::Booking;
    QString noName_;      // text 3441, a guest without a name
    QString memberLabel_; // text 341 marks a member's row, 342 anyone else's
    QString otherLabel_;
    QString hoursUnit_; // the units of the duration so far, in the screen's language
    QString minutesUnit_;
    QString venueName_;
    TableData table_;
    std::vector<QStringList> parties_;
    std::vector<QStringList> upcoming_;
    Panel panel_;
    long mealPeriodFilter_ = 0;
    QString mealPeriodCaption_;
};

} // namespace qv::tables
