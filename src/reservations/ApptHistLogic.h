#pragma once
// The rules of the booking history frmApptHist: the criteria made into one bound query, the
// rows read a page at a time as the list scrolls, the cells and headings made by the program,
// the shown columns and their widths, the sort by a heading, the row buttons and the actions
// on a row.
#include "core/Db.h"
#include "reservations/BookingRead.h"
#include "reservations/MakeReservationLogic.h"
#include "reservations/TimeList.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv::reservations {

// The special-date entry that stands for the guest's birthday.
constexpr long kBirthdayEntry = 9999;

struct HistCriteria {
    long custId = 0; // 0: every customer
    bool custIsMember = false;
    long mealPeriodId = 0;
    long referralId = 0;
    long specialDateId = 0; // kBirthdayEntry: bookings marked as a birthday
    long tableId = 0;
    QString tableName; // the chosen table's name, matched as a whole entry of the names column
    std::optional<QDate> bookedAfter, reservedFrom, reservedTo;
    int reservationType = 2; // 0 walk-ins, 1 bookings, 2 both
    bool membersOnly = false;
    QString status; // "" every status; else a booking status code (walk-ins excluded)
    bool internetOnly = false;
    int confirmed = 0; // 0 either, 1 confirmed, 2 not confirmed
};

// One row of the list, as read; the cells are made from it.
struct HistRow {
    long bookingId = 0;
    bool internet = false;
    bool walkIn = false;
    QString statusCode;
    QString membershipNo;
    QString custName;
    QDate calendarDate;
    std::optional<QTime> time;
    QString mealPeriod;
    long covers = 0;
    QString tables;
    QDateTime bookDate;
    QString specialDate; // the guest's special date, else the booking's
    bool birthday = false;
    QString referral;
    QDateTime reminderSent, notificationSent;
    long custId = 0;
    long customerType = 0;
    bool confirmed = false;
    bool IsReservation() const { return !walkIn && customerType != 2; }
};

class ApptHistLogic {
public:
    // Columns of the list, in their order.
    enum Column {
        kColId,
        kColInternet,
        kColStatus,
        kColMemberNo,
        kColCustName,
        kColDate,
        kColTime,
        kColDateIndicator,
        kColMealPeriod,
        kColCovers,
        kColTables,
        kColBookDate,
        kColSpecialDate,
        kColReferral,
        kColReminder,
        kColNotification,
        kColSortDate,
        kColSortBookDate,
        kColCustId,
        kColIsReservation,
        kColConfirmed,
        kColCustType,
        kColumnCount
    };
    static constexpr int kPageSize = 200;

    explicit ApptHistLogic(NowFunction now = DatabaseNow);

    // ---- criteria lists ----
    QString AllCaption() const;
    std::vector<ListEntry> MealPeriodList() const;
    std::vector<ListEntry> SpecialDateList() const;
    std::vector<ListEntry> ReferralList() const;
    std::vector<ListEntry> TableList() const;
    // The status entries: the all entry (empty code) and SET, ARRIVED, CANCEL, NOSHOW.
    struct StatusEntry {
        QString caption, code;
    };
    std::vector<StatusEntry> StatusList() const;
    QStringList ConfirmedList() const;
    // The customer search; the chosen customer's name for the customer line.
    bool ChooseCustomer();
    void AllCustomers();
    QString CustomerCaption() const;

    // ---- the query ----
    HistCriteria criteria;
    struct Query {
        QString sql;
        Params params;
    };
    // The filter of the criteria, appended to the base query's WHERE.
    Query CriteriaClause(const HistCriteria& c) const;
    Query PageQuery(int offset, int limit) const;
    Query CountQuery() const;
    // Counts the rows of the criteria and forgets the rows read before; false when the count failed.
    bool Run();
    long Total() const { return total_; }
    // Rows from offset on, read with the criteria and the sort in force.
    std::vector<HistRow> Fetch(int offset, int limit) const;

    // ---- cells and headings ----
    QString Cell(const HistRow& row, int column) const;
    QStringList Headings() const;
    // A heading click: re-sorts (ascending, then descending on a second click); false when the
    // list is empty and nothing was done.
    bool SortBy(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }

    // ---- columns ----
    void LoadDisplayColumns();
    bool GetColumnShown(const QString& key) const;
    // The column's width in twips as the layout in force shows it (0 hidden).
    int ColumnWidth(int column) const;
    bool ShowAllCols() const { return showAllCols_; }
    // Toggles every column against the chosen ones; the button's caption text.
    long ToggleAllCols();
    long AllColsCaption() const { return showAllCols_ ? 191 : 190; }
    // The column chooser; true when its choice was taken.
    bool ChooseColumns();

    // ---- buttons and actions ----
    struct Buttons {
        bool view = false, showCust = false, details = false, del = false;
    };
    Buttons ButtonsFor(const HistRow* current) const;
    // The booking form's properties to show the row read-only; nullopt for a walk-in.
    std::optional<BookingFormProps> ViewProps(const HistRow& row) const;
    void ShowCustomer(const HistRow& row) const;
    void ViewDetails(const HistRow& row) const;
    // The right, the question, then the booking and its table rows in one transaction.
    bool Delete(const HistRow& row);

private:
    QString From() const;
    QString OrderBy(Params& params) const;

    NowFunction now_;
    long total_ = 0;
    int sortColumn_ = kColDate;
    bool sortAscending_ = false;
    bool showAllCols_ = false;
    std::vector<std::pair<QString, bool>> displayColumns_;
    QString custCaption_;
    QString birthdayMark_;
};

} // namespace qv::reservations
