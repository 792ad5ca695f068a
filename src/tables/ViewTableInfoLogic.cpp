/*
 * Reads one table's data, the parties at it and its coming bookings into rows of text and a panel
 * for the screen to display. Load sets the mode and the label texts first, then reads the table,
 * the list of parties and the upcoming list. The panels are largely built from the cells of the
 * chosen row, so the rows and their column numbers are the state the methods share: SelectParty
 * and ViewCustomer turn a row number back into cells. Dining and visit details are looked up again
 * for each party shown. The caller must set VenueID, TableId and CalendarDate before Load.
 */
#include "tables/ViewTableInfoLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/CustomerDisplay.h"
#include "tables/TableTexts.h"
#include "tables/TablesHooks.h"

namespace qv::tables {

namespace {

const QString kModule = QStringLiteral("frmViewTableInfo");
// Joined into the SQL text, since one ? cannot stand for a list, so it must stay a constant.
// RefreshResvGrid and ShowResvDetails share it and must agree on which bookings count as being at
// the table.
const QString kAtTable = QStringLiteral("('ARRIVED','ORDERED','SEATED')");

QString Text(const Value& v) { return bas_common::NVL(v, QString()).toString(); }
// QStringList::value gives an empty text for a column the row does not have, so a short row cannot
// fail here.
QString Cell(const QStringList& row, int col) { return row.value(col); }
// Val reads the leading number and gives 0 for an empty text, so the callers can take 0 as "no
// id".
long Number(const QString& cell) { return static_cast<long>(vb::Val(cell)); }
QString YesNo(const Value& v, const char* yes, const char* no) { return QString::fromLatin1(v.toBool() ? yes : no); }

} // namespace

// ---- pure rules ----

QString ViewTableInfoLogic::DurationText(const QDateTime& start, const QDateTime& now, const QString& hours,
                                         const QString& minutes)
{
    if (!start.isValid() || !now.isValid()) return QString();
    // DateDiff counts minute boundaries, not full minutes: from 12:00:59 to 12:01:00 is already 1.
    const qint64 n = vb::DateDiff(QStringLiteral("n"), start, now).value_or(0);
    // Exactly 60 stays in minutes. For n = 125 the hours are 125 / 60 = 2 and the rest 125 % 60 =
    // 5; 120 gives 2 hours and 0 minutes.
    if (n > 60) return QStringLiteral("%1 %2 %3 %4").arg(n / 60).arg(hours).arg(n % 60).arg(minutes);
    return QStringLiteral("%1 %2").arg(n).arg(minutes);
}

bool ViewTableInfoLogic::Expired(const QDateTime& expiry, const QDate& today)
{
    // Only the dates are compared, so a membership still holds on the expiry day itself. An empty
    // or unreadable expiry date counts as not expired.
    return expiry.isValid() && expiry.date() < today;
}

void ViewTableInfoLogic::ShowMembership(Panel& panel, bool member, const QString& number, const QString& storedExpiry,
                                        const QDate& today)
{
    // The panel is reused from one party to the next, so each membership field has to be emptied
    // here, or a non-member would show the number and picture of the member selected before.
    if (!member) {
        panel.membershipNoPrompt.clear();
        panel.membershipNo.clear();
        panel.expiryPrompt.clear();
        panel.expiryDate.clear();
        panel.expiredVisible = false;
        panel.memberPicture = false;
        return;
    }
    // The expiry comes in as stored, not as shown, because both the shown date and the expiry test
    // are worked out from the parsed moment.
    const QDateTime expiry = FromDbDateTime(storedExpiry);
    panel.membershipNoPrompt = bas_common::GetLangText(240);
    panel.membershipNo = number;
    panel.expiryPrompt = bas_common::GetLangText(405);
    panel.expiryDate = ShowDate(expiry);
    panel.expiredVisible = Expired(expiry, today);
    panel.memberPicture = true;
}

QString ViewTableInfoLogic::SpecialDatesText(const QString& bookingDate, const QString& customerDate, bool birthday,
                                             const QString& birthdayText)
{
    QString text = bookingDate.trimmed();
    const QString customer = customerDate.trimmed();
    // Compared by name and without regard to case, so two different ids with the same description
    // also show once. "Anniversary" from both sides gives "Anniversary"; "Anniversary" and
    // "Jubilee" give "Anniversary, Jubilee".
    if (!customer.isEmpty() && customer.compare(text, Qt::CaseInsensitive) != 0) {
        if (!text.isEmpty()) text += QStringLiteral(", ");
        text += customer;
    }
    if (birthday) {
        if (!text.isEmpty()) text += u',';
        // The blank is added in either case, the comma only after a special date: "Anniversary"
        // becomes "Anniversary, " and the birthday text, while a birthday alone starts with the
        // blank.
        text += u' ' + birthdayText;
    }
    return text;
}

// ---- the screen ----

QDateTime ViewTableInfoLogic::Now() const { return g().gCurrentTime; }

// Measures against the application's current time from Now(), as the expiry test does, and not
// against the clock directly. The unit texts must have been loaded by Load.
QString ViewTableInfoLogic::DurationSoFar(const QDateTime& start) const
{
    return DurationText(start, Now(), hoursUnit_, minutesUnit_);
}

void ViewTableInfoLogic::Load()
{
    mode_ = ModeFor(g().gSystemType);
    // The label texts must be loaded before the lists are read: they are written into the kind
    // cell of each row, and the panels and ViewCustomer later compare that cell with memberLabel_
    // to tell a member. Texts 341 and 342 must therefore differ in every language.
    noName_ = bas_common::GetLangText(3441);
    memberLabel_ = bas_common::GetLangText(341);
    otherLabel_ = bas_common::GetLangText(342);
    hoursUnit_ = bas_common::GetLangText(90903);
    minutesUnit_ = bas_common::GetLangText(3299);
    // Start from an empty panel: when nobody is at the table, no later step fills it.
    panel_ = Panel();
    mealPeriodFilter_ = 0;
    mealPeriodCaption_ = bas_common::GetLangText(4388);
    venueName_ = Text(bas_common::GetSingleValue(QStringLiteral("SELECT VenueName FROM P_Venue WHERE id=?"), {VenueID}, kModule,
                                                 QStringLiteral("Form_Load")));
    ReadTable();
    if (mode_ == Mode::Booking) {
        // RefreshResvGrid has already filled the panel from the first booking through
        // ShowResvDetails. ShowArrivalDetails then goes over it from the row's cells and adds what
        // the first step does not set: visits, notes, smoking and special dates.
        if (RefreshResvGrid() && !parties_.empty()) ShowArrivalDetails(parties_.front());
    } else {
        RefreshCheckGrid();
    }
    RefreshUpcoming();
}

void ViewTableInfoLogic::ReadTable()
{
    table_ = TableData();
    // If the view holds several rows for the table, the one with the lowest FloorPlanid is taken.
    // When the read fails or finds nothing, table_.found stays false and the other fields stay
    // empty.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Table_id, tablename, notes, covers, smoke, MemberOnly FROM qryTables WHERE Table_id=? "
                       "ORDER BY FloorPlanid LIMIT 1"),
        {TableId}, kModule, QStringLiteral("getFieldValues"));
    if (!rs.IsOpen()) return; // reported by the data layer
    if (rs.eof()) {
        ui().ShowMsg(bas_common::GetLangText(3266), vbExclamation, QString(), 0);
        return;
    }
    table_.found = true;
    table_.name = Text(rs["tablename"]);
    table_.covers = Text(rs["covers"]);
    table_.notes = Text(rs["notes"]);
    table_.smoke = rs["smoke"].toBool();
    table_.memberOnly = rs["MemberOnly"].toBool();
}

bool ViewTableInfoLogic::RefreshResvGrid()
{
    parties_.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT r.*, m.MealPeriodDesc FROM qryReserveCustomer r JOIN qryMealPeriod m "
                       "ON r.service_item_id = m.service_item_id WHERE r.table_id=? AND r.ReserveStatus IN ") +
            kAtTable + QStringLiteral(" ORDER BY r.TableReservedid"),
        {TableId}, kModule, QStringLiteral("RefreshResvGrid"));
    if (!rs.IsOpen()) return false;
    const QString& member = memberLabel_;
    const QString& other = otherLabel_;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList row;
        // All 17 cells are created first, so that each can be set by its column number. Columns 7
        // and 12 have no name in BookingColumn and stay empty.
        for (int i = 0; i < kBookingColumns; ++i) row << QString();
        row[kBkBookingId] = Text(rs["booking_id"]);
        row[kBkCovers] = Text(rs["ReservedCovers"]);
        row[kBkArrival] = TimeText(rs["arrival_time"]);
        row[kBkCustomerType] = Text(rs["ReserveCustomerType"]);
        // The customer type decides which set of name fields is read: 0 the member's, 1 the
        // non-member's. Any other type gets the text for a guest without a name and no customer
        // id, which ViewCustomer reads as 0 and ignores.
        switch (rs["ReserveCustomerType"].toInt()) {
        case 0:
            row[kBkKind] = member;
            row[kBkName] = rules::FormatCustName(Text(rs["title"]), Text(rs["cust_name"]), Text(rs["cust_lastname"]));
            row[kBkMembershipNo] = Text(rs["Membership_no"]);
            // Kept as stored, because ShowMembership parses it again when the row is selected.
            row[kBkExpiry] = Text(rs["Memb_Expiry_date"]);
            row[kBkCustId] = Text(rs["cust_id"]);
            break;
        case 1:
            row[kBkKind] = other;
            row[kBkName] =
                rules::FormatCustName(Text(rs["nonmbrtitle"]), Text(rs["nonmbrcustname"]), Text(rs["nonmbrcustlastname"]));
            row[kBkCustId] = QString::number(bas_common::NVL(rs["nonmember_id"], 0).toInt());
            break;
        default:
            row[kBkKind] = other;
            row[kBkName] = noName_;
            break;
        }
        row[kBkWalkin] = YesNo(rs["isWalkin"], "Y", "N");
        row[kBkRemark] = Text(rs["custremark"]);
        row[kBkSpecialDate] = QString::number(bas_common::NVL(rs["SpecialDateId"], 0).toInt());
        row[kBkCustSpecialDate] = QString::number(bas_common::NVL(rs["CustSpecialDateId"], 0).toInt());
        // ShowArrivalDetails compares this cell with "Y", so the letter must not be translated or
        // changed on one side only.
        row[kBkBirthday] = YesNo(rs["isBirthday"], "Y", "N");
        row[kBkMealPeriod] = Text(rs["MealPeriodDesc"]);
        parties_.push_back(row);
    }
    if (!parties_.empty()) ShowResvDetails();
    return true;
}

bool ViewTableInfoLogic::RefreshCheckGrid()
{
    parties_.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT * FROM qryTableCheckStatus WHERE table_id=? AND CheckStatus='O' ORDER BY id"), {TableId}, kModule,
        QStringLiteral("RefreshfxgGrid"));
    // A failed read has been told once; the list stays empty and nothing more is asked of it.
    if (!rs.IsOpen()) return false;
    const QString& member = memberLabel_;
    const QString& other = otherLabel_;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < kCheckColumns; ++i) row << QString();
        row[kCkId] = Text(rs["id"]);
        row[kCkSerial] = Text(rs["CheckSerial"]);
        row[kCkGuests] = Text(rs["NumberOfGuest"]);
        row[kCkServer] = Text(rs["ServerName"]);
        row[kCkTotal] = AmountText(rs["TotalPrice"].toCurrency());
        const QString memberName = Text(rs["MemberCustomer"]);
        const QString otherName = Text(rs["NonMemberCustomer"]);
        // The member's name wins when both are filled. The remark comes from a different field for
        // each kind, and stays empty for a check without a name.
        if (!memberName.isEmpty()) {
            row[kCkName] = memberName;
            row[kCkKind] = member;
            row[kCkRemark] = Text(rs["remark"]);
        } else if (otherName.isEmpty()) {
            row[kCkName] = noName_;
            row[kCkKind] = other;
        } else {
            row[kCkName] = otherName;
            row[kCkKind] = other;
            row[kCkRemark] = Text(rs["notes"]);
        }
        row[kCkDuration] = Text(rs["ExpectedDuration"]) + QStringLiteral("min");
        row[kCkRequest] = YesNo(rs["RequestCheck"], "Yes", "No");
        // The stored creation time stays unformatted, since ShowCheckDetails works out both the
        // shown opening time and the duration from it.
        row[kCkCreated] = Text(rs["CheckCreationTime"]);
        row[kCkMembershipNo] = Text(rs["Membership_No"]);
        row[kCkExpiry] = Text(rs["memb_expiry_date"]);
        // A missing booking or customer becomes 0, the value on which ShowCheckDetails and
        // ViewCustomer decide that there is none.
        row[kCkBookingId] = QString::number(bas_common::NVL(rs["booking_id"], 0).toInt());
        row[kCkCustId] = QString::number(bas_common::NVL(rs["cust_id"], 0).toInt());
        parties_.push_back(row);
    }
    // Without an open check the panels show the party at the table, if a booking is there.
    if (parties_.empty())
        ShowResvDetails();
    else
        ShowCheckDetails(parties_.front());
    return true;
}

// Replaces the upcoming list alone, so a changed meal-period filter leaves the parties and the
// panels as they are.
void ViewTableInfoLogic::RefreshUpcoming()
{
    upcoming_.clear();
    QString sql = QStringLiteral(
        "SELECT r.booking_id, r.Calendar_Date, r.schedule_time, r.ReserveCustomerType, r.title AS MemberTitle, "
        "r.nonmbrtitle AS NonMemberTitle, r.cust_name AS Member, r.nonmbrcustname AS NonMember, r.cust_lastname AS "
        "MemberLastName, "
        "r.nonmbrcustlastname AS NonMemberLastName, r.duration, r.ReservedCovers, r.ReservedTables, m.MealPeriodDesc "
        "FROM qryReserveCustomer r JOIN qryMealPeriod m ON r.service_item_id = m.service_item_id "
        "WHERE r.table_id=? AND r.Calendar_Date >= ? AND r.ReserveStatus IN ('SET','KEEP','PAST')");
    // Midnight at the start of CalendarDate, so bookings on that day itself are included. The
    // values must stand in the order of the question marks: table, date, then the meal period if
    // it is added below.
    Params p{TableId, ToDbDateTime(QDateTime(CalendarDate, QTime(0, 0)))};
    // Filter 0 means all meal periods and adds no condition.
    if (mealPeriodFilter_ > 0) {
        sql += QStringLiteral(" AND r.service_item_id=?");
        p.emplace_back(mealPeriodFilter_);
    }
    // By the time of day alone, latest first: the date takes no part in the order.
    sql += QStringLiteral(" ORDER BY r.schedule_time DESC");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("RefreshFxgReserveDtl"));
    for (; !rs.eof(); rs.MoveNext()) {
        QString name;
        // The names decide here: a member's name first, then a non-member's, then the text for a
        // guest without a name.
        if (!Text(rs["Member"]).isEmpty())
            name = rules::FormatCustName(Text(rs["MemberTitle"]), Text(rs["Member"]), Text(rs["MemberLastName"]));
        else if (Text(rs["NonMember"]).isEmpty())
            name = noName_;
        else
            name = rules::FormatCustName(Text(rs["NonMemberTitle"]), Text(rs["NonMember"]), Text(rs["NonMemberLastName"]));
        // The order of these seven cells is the order of the columns in kUpcomingWidths; a change
        // to one needs the same change to the other.
        upcoming_.push_back({
            Text(rs["booking_id"]),
            ShowDate(FromDbDateTime(Text(rs["Calendar_Date"]))) + u' ' + TimeText(rs["schedule_time"]),
            name,
            QString::number(bas_common::NVL(rs["ReservedCovers"], 0).toInt()),
            Text(rs["duration"]),
            Text(rs["ReservedTables"]),
            Text(rs["MealPeriodDesc"]),
        });
    }
}

void ViewTableInfoLogic::SelectParty(int row)
{
    // A row outside the list, such as -1 for no selection, leaves the panels as they are.
    if (row < 0 || row >= static_cast<int>(parties_.size())) return;
    if (mode_ == Mode::Booking)
        ShowArrivalDetails(parties_[static_cast<size_t>(row)]);
    else
        ShowCheckDetails(parties_[static_cast<size_t>(row)]);
}

bool ViewTableInfoLogic::ChooseMealPeriod()
{
    // The picker works on copies, so the filter and its caption change together, and only after a
    // choice was made.
    long id = mealPeriodFilter_;
    QString name = mealPeriodCaption_;
    if (!hooks().SelectPeriod(true, id, name)) return false;
    mealPeriodFilter_ = id;
    mealPeriodCaption_ = name;
    RefreshUpcoming();
    return true;
}

void ViewTableInfoLogic::ViewCustomer(int row)
{
    if (row < 0 || row >= static_cast<int>(parties_.size())) return;
    const QStringList& cells = parties_[static_cast<size_t>(row)];
    const bool booking = mode_ == Mode::Booking;
    // The mode decides which column layout the row has, and the customer id sits at 11 in a
    // booking row but at 14 in a check row. The casts give both enum values one type for the
    // choice.
    const long id = Number(Cell(cells, booking ? int(kBkCustId) : int(kCkCustId)));
    if (id <= 0) return;
    const bool member = Cell(cells, booking ? int(kBkKind) : int(kCkKind)) == memberLabel_;
    hooks().ShowCustomerDetail(id, member);
}

// ---- the panels ----

void ViewTableInfoLogic::ShowResvDetails()
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT r.*, m.MealPeriodDesc FROM qryReserveCustomer r JOIN qryMealPeriod m "
                       "ON r.service_item_id = m.service_item_id WHERE r.table_id=? AND r.ReserveStatus IN ") +
            kAtTable + QStringLiteral(" ORDER BY r.TableReservedid LIMIT 1"),
        {TableId}, kModule, QStringLiteral("ShowResvDetails"));
    // Nobody is seated at the table, so the panel keeps what it had.
    if (rs.eof()) return;
    panel_.assocTables = Text(rs["ReservedTables"]);
    panel_.covers = Text(rs["ReservedCovers"]);
    panel_.arrivalTime = DateTimeText(rs["ArrivalTime"]);
    panel_.arrivalPeriod = Text(rs["MealPeriodDesc"]);
    panel_.preference = Text(rs["Preference"]);
    if (!Text(rs["arrival_time"]).isEmpty()) panel_.duration = DurationSoFar(FromDbDateTime(Text(rs["arrival_time"])));
    const QDate today = Now().date();
    // This panel is filled straight from the record, without a row or its kind cell, so a filled
    // member name is what marks the party as a member.
    if (!Text(rs["cust_name"]).isEmpty()) {
        ShowMembership(panel_, true, Text(rs["Membership_no"]), Text(rs["Memb_Expiry_date"]), today);
        panel_.customerName = rules::FormatCustName(Text(rs["title"]), Text(rs["cust_name"]), Text(rs["cust_lastname"]));
    } else {
        ShowMembership(panel_, false, QString(), QString(), today);
        panel_.customerName =
            Text(rs["nonmbrcustname"]).isEmpty()
                ? noName_
                : rules::FormatCustName(Text(rs["nonmbrtitle"]), Text(rs["nonmbrcustname"]), Text(rs["nonmbrcustlastname"]));
    }
}

void ViewTableInfoLogic::ShowArrivalDetails(const QStringList& row)
{
    if (Number(Cell(row, kBkBookingId)) == 0) return;
    const bool member = Cell(row, kBkKind) == memberLabel_;
    ShowMembership(panel_, member, Cell(row, kBkMembershipNo), Cell(row, kBkExpiry), Now().date());
    panel_.customerName = Cell(row, kBkName).trimmed().isEmpty() ? noName_ : Cell(row, kBkName);
    ShowVisitInfo(Number(Cell(row, kBkCustId)), member);
    panel_.covers = Cell(row, kBkCovers);
    panel_.notes = Cell(row, kBkRemark);
    panel_.arrivalPeriod = Cell(row, kBkMealPeriod);
    ShowDiningInfo(Number(Cell(row, kBkBookingId)));
    // Type 2 has no customer record to open, as its row carries no customer id.
    panel_.viewCustomerEnabled = Number(Cell(row, kBkCustomerType)) != 2;

    // The booking's special date and the customer's own, each named once; the picture for
    // either and for a birthday.
    const long bookingDate = Number(Cell(row, kBkSpecialDate));
    const long customerDate = Number(Cell(row, kBkCustSpecialDate));
    const bool birthday = Cell(row, kBkBirthday) == QLatin1String("Y");
    const QString bookingName = bookingDate > 0 ? SpecialDateName(bookingDate) : QString();
    // The same id on both sides is looked up once: with 3 and 3 only the booking's name is read,
    // with 3 and 5 both are. SpecialDatesText then drops a second name that reads the same.
    const QString customerName = customerDate > 0 && customerDate != bookingDate ? SpecialDateName(customerDate) : QString();
    panel_.specialDatePicture = bookingDate > 0 || customerDate > 0 || birthday;
    panel_.specialDates = SpecialDatesText(bookingName, customerName, birthday, bas_common::GetLangText(4611));
}

void ViewTableInfoLogic::ShowCheckDetails(const QStringList& row)
{
    panel_.checkNo = Cell(row, kCkSerial);
    const bool member = Cell(row, kCkKind) == memberLabel_;
    ShowMembership(panel_, member, Cell(row, kCkMembershipNo), Cell(row, kCkExpiry), Now().date());
    panel_.customerName = Cell(row, kCkName);
    panel_.covers = Cell(row, kCkGuests);
    panel_.server = Cell(row, kCkServer);
    panel_.checkOpenTime = DateTimeText(Value(Cell(row, kCkCreated)));
    panel_.notes = Cell(row, kCkRemark);
    panel_.checkPrice = Cell(row, kCkTotal);
    // The dining details are the selected party's alone: a check without a booking (or whose
    // booking holds no table) shows none, not those of the check selected before it.
    panel_.arrivalTime.clear();
    panel_.duration.clear();
    panel_.preference.clear();
    panel_.smoke.clear();
    panel_.assocTables.clear();
    const long booking = Number(Cell(row, kCkBookingId));
    // Without a booking the guests count as having arrived when the check was opened: a check
    // opened at 18:00 shows 1 hour and 5 minutes at 19:05.
    if (booking > 0) {
        ShowDiningInfo(booking);
    } else {
        panel_.arrivalTime = panel_.checkOpenTime;
        panel_.duration = DurationSoFar(FromDbDateTime(Cell(row, kCkCreated)));
    }
    ShowVisitInfo(Number(Cell(row, kCkCustId)), member);
}

void ViewTableInfoLogic::ShowDiningInfo(long bookingId)
{
    if (bookingId <= 0) return;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT t.TableName, tr.ArrivalTime, r.Preference, r.Smoke FROM P_TableReserved tr "
                       "JOIN P_Tables t ON tr.table_id = t.id JOIN P_Reservation r ON tr.booking_id = r.booking_id "
                       "WHERE tr.booking_id=? ORDER BY tr.id"),
        {bookingId}, kModule, QStringLiteral("ShowDiningInfo"));
    QStringList names;
    // The query gives one row for each table the booking holds. Arrival, preference, smoking and
    // duration come from the first row alone, while the table names are collected from every row
    // and joined, such as "12,13".
    for (bool first = true; !rs.eof(); rs.MoveNext(), first = false) {
        if (first) {
            panel_.arrivalTime = DateTimeText(rs["ArrivalTime"]);
            panel_.preference = Text(rs["Preference"]);
            panel_.smoke = bas_common::GetLangText(rs["Smoke"].toBool() ? 4370 : 4371);
            panel_.duration = DurationSoFar(FromDbDateTime(Text(rs["ArrivalTime"])));
        }
        names << rs["TableName"].toString();
    }
    panel_.assocTables = names.join(u',');
}

void ViewTableInfoLogic::ShowVisitInfo(long custId, bool isMember)
{
    QDateTime last;
    int visits = 0;
    rules::GetLastVisitCount(custId, isMember, last, visits);
    panel_.visits = QString::number(visits);
    // The date of the last visit means something only when at least one visit was counted.
    panel_.lastVisit = visits >= 1 ? ShowDateTime(last) : QString();
}

QString ViewTableInfoLogic::SpecialDateName(long id) const
{
    return Text(bas_common::GetSingleValue(QStringLiteral("SELECT SpecialDateDesc FROM P_SpecialDate WHERE id=?"), {id}, kModule,
                                           QStringLiteral("ShowArrivalDetails")));
}

} // namespace qv::tables
