#pragma once
// The rules of the reservation manager frmManageReserve: the filters made into one bound query
// over qryResResWaiting, the rows read once per refresh, the cells of the list's 39 columns and
// the marks of each row, the sort by a heading, the shown columns and their widths from
// bk_disp_cols, the states of the action buttons, and the actions on the selected booking.
// The screen keeps a row by its booking id and type; the column numbers only place cells.
#include "core/Db.h"
#include "menu/MenuHooks.h"
#include "reservations/MakeReservationLogic.h"
#include "reservations/ManageFilter.h"
#include "reservations/TimeList.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv::reservations {

// One booking (resType 0) or future waiting entry (1) of the list.
struct ManageRow {
    int resType = 0;
    long bookingId = 0;
    QString bookType;
    QString status;
    long customerType = 0;
    long custId = 0;
    long venueId = 0;
    long serviceItemId = 0;
    long tableId = 0; // the first table; 0 none
    QString title, membershipNo, custName, custLastName, zip;
    QDate calendarDate;
    std::optional<QTime> time;
    QDateTime bookDate;
    long covers = 0;
    QString reservedTables, tableName, venueName, mealPeriod;
    long duration = 0;
    QString preference, specialInstruction;
    bool smoke = false;
    float markFlag = 0;
    QDateTime flagDate;
    bool confirmed = false;
    QString confirmByEmpId, confirmByName;
    QDateTime confirmDate;
    QString cancelByEmpId, cancelByName;
    QDateTime cancelDate;
    QString takenBy, ibookStatus;
    QDateTime lastUpload, reminderSent, notificationSent;
    QString phone1, phone2;
    bool specialDate = false; // a special date of the guest or the booking, or a birthday

    bool IsWaiting() const { return resType == 1; }
    bool NoTableStar() const { return tableName.isEmpty() && resType == 0 && status != QLatin1String("NOSHOW"); }
};

// How a row is drawn.
struct RowMarks {
    QString flagIcon;      // column 1 ("" none)
    bool star = false;     // column 1: "*" for a booking without tables
    bool notes = false;    // column 2
    bool internet = false; // column 3
    bool struck = false;   // columns 3 on
    bool bold = false;
    enum class Colour { Normal, DarkRed, Grey, DarkBlue } colour = Colour::Normal;
    bool seat = false;      // column 0: a waiting entry
    bool confirmed = false; // column 0, in place of the seat
    bool smoke = false;     // column 12
    bool exclaim = false;   // column 5
    bool member = false;    // column 4
};

class ManageReserveLogic {
public:
    static constexpr int kColumnCount = 39;
    enum Column {
        kColId = 0,
        kColFlag = 1,
        kColNotes = 2,
        kColName = 3,
        kColMemberNo = 4,
        kColDateTime = 5,
        kColIndicator = 6,
        kColMealPeriod = 7,
        kColPhone1 = 8,
        kColPhone2 = 9,
        kColZip = 10,
        kColCovers = 11,
        kColTables = 12,
        kColDuration = 13,
        kColVenue = 14,
        kColReminder = 15,
        kColNotification = 16,
        kColPreference = 17,
        kColTakenBy = 18,
        kColBookDate = 19,
        kColCancelDate = 20,
        kColCancelBy = 21,
        kColSortDate = 22,
        kColSortBookDate = 23,
        kColStatusCaption = 31,
        kColStatus = 32,
    };
    // Delete modes of the Remove button.
    enum DeleteMode { kErase = 0, kCancelRestore = 1 };

    explicit ManageReserveLogic(NowFunction now = DatabaseNow);

    // ---- filter lists ----
    QString AllCaption() const;
    std::vector<ListEntry> MealPeriodList() const;
    std::vector<ListEntry> TableList() const;

    // ---- the query ----
    ManageFilter filter;
    struct Query {
        QString sql;
        Params params;
    };
    Query Condition() const;
    Query ListQuery() const;
    // Reads the rows of the filters; false (and an empty list) when the query failed.
    bool Refresh();
    const std::vector<ManageRow>& Rows() const { return rows_; }
    // The row of a booking id and type; -1 when the list holds none.
    int IndexOf(long bookingId, int resType) const;
    const ManageRow* RowOf(long bookingId, int resType) const;

    // ---- cells, marks, sort ----
    QString Cell(const ManageRow& row, int column) const;
    RowMarks Marks(const ManageRow& row) const;
    QStringList Headings() const;
    // A heading click: sorts by the column's key (5 by its date and time, 19 by the booking
    // date), ascending, then descending on a second click. False when the list is empty.
    bool SortBy(int column);
    int SortMarkColumn() const { return sortMark_; }
    bool SortAscending() const { return sortAscending_; }

    // ---- columns ----
    void LoadDispCols();
    bool IsColDisplayed(const QString& name) const;
    int ColumnWidth(int column) const;
    bool showAllCols = false;

    // ---- buttons ----
    struct Buttons {
        bool edit = false;
        bool resAction = false; // assign table, confirm
        long removeCaption = 3443;
        QString removeIcon = QStringLiteral("ERASE");
    };
    Buttons ButtonsFor(const ManageRow* row) const;
    int deleteMode = kErase;
    void ToggleDeleteMode() { deleteMode = deleteMode == kCancelRestore ? kErase : kCancelRestore; }

    // ---- actions (each true when the list should be read again) ----
    BookingFormProps NewBookingProps() const;
    BookingFormProps EditProps(const ManageRow& row) const;
    // Cancels, restores or erases as the mode and the row's status say; erasing asks for the
    // typed confirmation, and a booking with an open check is neither cancelled nor erased.
    // True when the list should be read again.
    bool Remove(const ManageRow* row);
    bool Confirm(const ManageRow& row);
    // The quick note as the text dialog returned it.
    bool SaveNote(const ManageRow& row, const QString& note);
    bool SaveFlag(const ManageRow& row, float flag);
    // The flag picker of the manager's flags, then SaveFlag; false when it was cancelled.
    bool ChooseFlag(const ManageRow& row);
    // The floor plan's chooser for the booking's tables; the chosen set replaces its rows.
    bool AssignTable(const ManageRow& row);
    // The calendar date the floor plan opens on for a booking (the day before when its meal
    // period ran past midnight into the booking's time).
    static QDate ChooserDate(long mealPeriodId, const QDate& date, const QTime& time);
    // The table-chooser request of a booking.
    menu::TableLayoutRequest AssignRequest(const ManageRow& row) const;
    // Reminder (0) and notification (1) mails, under their right.
    void SendMail(int type) const;
    // The manual sync; true when it ran (the list is then read again).
    bool ManualSync() const;
    void ShowCustomer(const ManageRow& row) const;
    void Print() const;
    // The from-date check: a date three days back or more asks, once as the date comes there
    // from a later one (`shownBefore`, the date accepted last); No gives today.
    QDate CheckFromDate(const QDate& picked, const QDate& shownBefore) const;
    bool ChooseCustomer();
    void AllCustomers();
    QString CustomerCaption() const { return custCaption_; }
    bool ChooseColumns();

private:
    // The row's status again from the database; false when it changed or the booking is gone.
    bool StillAsShown(const ManageRow& row) const;
    void ChangedElsewhere() const;
    // The tables of a cancelled booking about to be restored, tested against the bookings made
    // since for an overlapping time; false when the user declined a clash. `shown` holds the
    // bookings the questions knew of, so one made while a question stood open is found under
    // the write.
    bool RestoredTablesFree(long bookingId, std::optional<ChoiceSnapshot>& shown) const;
    // The display text of a day in the date format, and of a time of day, each made once.
    QString DayText(const QDate& day) const;
    QString TimeText(const QTime& time) const;

    NowFunction now_;
    std::vector<ManageRow> rows_;
    std::vector<std::pair<QString, bool>> dispCols_;
    int sortMark_ = -1;
    int sortKey_ = -1;
    bool sortAscending_ = false;
    QString custCaption_;
    mutable QString nobodyText_; // text 3201: a cancellation without an employee on file
    mutable QString dayFormat_;
    mutable QHash<QDate, QString> dayTexts_;
    mutable QHash<int, QString> timeTexts_;
};

} // namespace qv::reservations
