/*
 * Holds the bookings of one member or guest as rows of ready-made texts and lets a screen sort
 * them, count them and delete one. Load fills the rows and the statistics; the headings, the sort
 * and the delete then work on what it left, so it runs first. A row number holds good only until
 * the next sort or load, while the booking id stays the same. Delete asks the database again
 * inside its transaction instead of relying on the loaded rows, then loads anew unless the write
 * failed. Checks are read afresh at each call and not kept.
 */
#include "customers/CustHistoryLogic.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/ListOrder.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "rules/TableColors.h"

#include <algorithm>

namespace qv::customers {

namespace {
const QString kProc = QStringLiteral("LoadBookingHistory");
constexpr long kTextOrdered = 60400;
constexpr long kTextChangedElsewhere = 39001;
constexpr long kTextNoRight = 3878;

// Fixed width, largest unit first, so text order is time order: 5 March 2024, 18:30 becomes
// 20240305183000. An invalid date gives an empty key.
QString Key(const Value& v)
{
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
}

QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }
} // namespace

CustHistoryLogic::CustHistoryLogic(CustKind kind, long key) : kind_(kind), key_(key) {}

QString CustHistoryLogic::HistorySql() const
{
    // The status expression reads its columns under the table's name.
    const QString owner = kind_ == CustKind::Member
                              ? QStringLiteral("P_Reservation.cust_id = ? AND P_Reservation.reserveCustomerType = 0")
                              : QStringLiteral("P_Reservation.nonmember_id = ? AND P_Reservation.reserveCustomerType = 1");
    // Load reads these columns by position (status_code is 2, calendar_date 5, book_date 8), so a
    // column added in the middle shifts its indexes. The alias gives the view the table's name,
    // which the owner condition needs too.
    return QStringLiteral("SELECT P_Reservation.booking_id, ibook_status, ") + rules::GetResvStatusSqlExpr() +
           QStringLiteral(" AS status_code, ibooking_id, reservedcovers, calendar_date, schedule_time, mealperioddesc, "
                          "book_date, last_reminder_send_date, last_notification_send_date "
                          "FROM qryReservationMealPeriod AS P_Reservation WHERE ") +
           owner +
           QStringLiteral(" AND P_Reservation.handle_status <> 'DELETED' "
                          "ORDER BY P_Reservation.calendar_date DESC, P_Reservation.schedule_time");
}

QString CustHistoryLogic::StatsSql() const
{
    return kind_ == CustKind::Member
               ? QStringLiteral("SELECT upcoming, served, noshow, cancelled FROM qryCustReserveCount WHERE cust_id = ?")
               : QStringLiteral(
                     "SELECT upcoming, served, noshow, cancelled FROM qryNonMbrReserveCount WHERE nonmember_id = ?");
}

QString CustHistoryLogic::ChecksSql() const
{
    return QStringLiteral("SELECT id, CheckSerial, CheckCreationTime, CloseCheckTime, NumberOfGuest, ServerName, TotalPrice, "
                          "CheckStatus FROM qryTableCheckStatus WHERE ") +
           (kind_ == CustKind::Member ? QStringLiteral("cust_id") : QStringLiteral("nonmember_id")) +
           QStringLiteral(" = ? ORDER BY CheckCreationTime DESC, id DESC");
}

QStringList CustHistoryLogic::Statements() const { return {HistorySql(), StatsSql(), ChecksSql()}; }

bool CustHistoryLogic::Load()
{
    rows_.clear();
    // Matches the ORDER BY of HistorySql, so the heading mark is right without sorting here.
    sort_ = {kDate, false};
    // A new customer has no key yet: an empty list with zero statistics counts as success, and no
    // query runs.
    if (key_ <= 0) {
        stats_ = {};
        return true;
    }
    const auto rs = bas_common::OpenRecordset(HistorySql(), {key_}, QStringLiteral("CustHistory"), kProc);
    if (!rs.IsOpen()) return false;
    // Read once, so that a load running over midnight measures each row against the same day.
    const QDate today = clock::Now().date();
    const QString todayText = bas_common::GetLangText(304), pastText = bas_common::GetLangText(303);
    for (const auto& r : rs.Rows()) {
        Booking b;
        b.bookingId = static_cast<long>(r[0].toInt());
        b.statusCode = Text(r[2]);
        QStringList& c = b.cells;
        for (int i = 0; i < kColumns; ++i) c << QString();
        const QDateTime day = r[5].toDateTime();
        c[kId] = QString::number(b.bookingId);
        c[kIBookStatus] = Text(r[1]);
        c[kStatus] = rules::GetResvStatusCaption(b.statusCode);
        c[kIBookingId] = Text(r[3]);
        c[kCovers] = Text(r[4]);
        c[kDate] = ShowDate(day);
        c[kTime] = ShowTime(r[6].toDateTime());
        // With today at 5 March, a booking of the 5th gets text 304, one of the 4th text 303 and
        // one of the 6th stays blank, as does a row without a valid date.
        if (day.isValid()) c[kIndicator] = day.date() == today ? todayText : day.date() < today ? pastText : QString();
        c[kMealPeriod] = Text(r[7]);
        c[kBookedAt] = ShowDateTime(r[8].toDateTime());
        c[kSortCalDate] = Key(r[5]);
        c[kSortBookDate] = Key(r[8]);
        c[kReminder] = ShowDateTime(r[9].toDateTime());
        c[kNotification] = ShowDateTime(r[10].toDateTime());
        rows_.push_back(std::move(b));
    }
    // False here can come with the rows already filled: only the statistics failed.
    return LoadStats();
}

bool CustHistoryLogic::LoadStats()
{
    stats_ = {};
    const auto rs = bas_common::OpenRecordset(StatsSql(), {key_}, QStringLiteral("CustHistory"),
                                              QStringLiteral("ShowHandleStatus"));
    if (!rs.IsOpen()) return false;
    // A customer without a row in the view keeps the zeros set above, and that is no failure.
    if (!rs.eof()) {
        stats_.upcoming = static_cast<long>(rs[0].toInt());
        stats_.served = static_cast<long>(rs[1].toInt());
        stats_.noshow = static_cast<long>(rs[2].toInt());
        stats_.cancelled = static_cast<long>(rs[3].toInt());
    }
    return true;
}

QString CustHistoryLogic::CountCaption() const
{
    return bas_common::GetLangText(260).replace(QStringLiteral("%s1"), QString::number(rows_.size()));
}

QStringList CustHistoryLogic::Headings() const
{
    // One text number per column in the order of Col; 0 means no heading. kId is 0 too, but gets
    // its fixed heading below.
    static const long texts[kColumns] = {0, 211, 208, 0, 3473, 352, 353, 123, 3034, 540, 0, 0, 200, 202};
    QStringList h;
    for (int c = 0; c < kColumns; ++c) h << (texts[c] > 0 ? bas_common::GetLangText(texts[c]) : QString());
    h[kId] = QStringLiteral("ID");
    if (sort_.column >= 0 && sort_.column < kColumns) h[sort_.column] += SortMark(sort_.ascending);
    return h;
}

void CustHistoryLogic::SortBy(int column)
{
    if (column < 0 || column >= kColumns) return;
    // The hidden key is only for comparing; the touched column is passed on as well, because the
    // sort mark belongs on a heading the user sees.
    const int key = column == kDate ? kSortCalDate : column == kBookedAt ? kSortBookDate : column;
    SortListRows(rows_, column, key, sort_, [](const Booking& b, int c) -> const QString& { return b.cells[c]; });
}

int CustHistoryLogic::RowOf(long bookingId) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].bookingId == bookingId) return static_cast<int>(i);
    return -1;
}

bool CustHistoryLogic::CanDelete(int row, bool allowEdit) const
{
    // The stored code decides, not the caption: two statuses may be captioned alike.
    return allowEdit && row >= 0 && row < static_cast<int>(rows_.size()) && rows_[row].statusCode != QLatin1String("ORDERED");
}

CustHistoryLogic::DeleteOutcome CustHistoryLogic::Delete(int row, bool allowEdit)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return DeleteOutcome::Refused;
    if (!allowEdit) {
        ui().ShowMsg(bas_common::GetLangText(kTextNoRight), vbExclamation, QString(), 0);
        return DeleteOutcome::Refused;
    }
    // Row and right have passed by now, so a false answer can only mean the status ORDERED, and
    // that text fits.
    if (!CanDelete(row, allowEdit)) {
        ui().ShowMsg(bas_common::GetLangText(kTextOrdered), vbExclamation, QString(), 0);
        return DeleteOutcome::Refused;
    }
    if (!ui().SafeConfirm(bas_common::GetLangText(302))) return DeleteOutcome::NotConfirmed;
    const long id = rows_[row].bookingId;
    const QString owner = kind_ == CustKind::Member ? QStringLiteral("cust_id = ? AND reserveCustomerType = 0")
                                                    : QStringLiteral("nonmember_id = ? AND reserveCustomerType = 1");
    // What stopped the delete is told after the rollback, so no box waits on the write lock.
    long held = 0;
    const bool done = bas_common::RunInTransaction(QStringLiteral("CustHistory"), QStringLiteral("cmdDel_Click"), [&] {
        // Read again in the transaction, as the booking may have changed while the confirmation
        // was open. The owner condition makes a booking that now belongs to another customer come
        // back empty, which is handled like a deleted one.
        const Value status = bas_common::GetSingleValue(
            QStringLiteral("SELECT handle_status FROM P_Reservation WHERE booking_id = ? AND ") + owner, {id, key_},
            QStringLiteral("CustHistory"), QStringLiteral("cmdDel_Click"));
        const QString code = status.isNothing() ? QString() : status.toString();
        if (code.isEmpty() || code.compare(QLatin1String("DELETED"), Qt::CaseInsensitive) == 0) {
            held = kTextChangedElsewhere;
            return false;
        }
        // Opening a check marks the booking ARRIVED, not ORDERED: the open check itself tells
        // that the party was served, and removing the booking would take its tables from under
        // the party and leave the check without its booking.
        if (code.compare(QLatin1String("ORDERED"), Qt::CaseInsensitive) == 0 ||
            bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck rc JOIN P_Check c ON c.id = rc.CheckId "
                                                "WHERE rc.booking_id = ? AND c.CheckStatus = 'O'"),
                                 {id}, QStringLiteral("CustHistory"), QStringLiteral("cmdDel_Click"))) {
            held = kTextOrdered;
            return false;
        }
        // held stays 0 from here on, so a failure of the removal is told apart from the two
        // refusals above.
        return rules::RemoveReservation(id) == rules::kBookingDone;
    });
    if (held != 0) ui().ShowMsg(bas_common::GetLangText(held), vbExclamation, QString(), 0);
    // Nothing was refused, yet the transaction did not go through: the rows are left as they were,
    // and the caller gets Failed without a message from here.
    if (!done && held == 0) return DeleteOutcome::Failed;
    // Also after a refusal, since the list showed an outdated state. Load resets the sort, so
    // earlier row numbers no longer apply.
    Load();
    return done ? DeleteOutcome::Deleted : DeleteOutcome::Refused;
}

std::vector<CustHistoryLogic::Check> CustHistoryLogic::LoadChecks() const
{
    std::vector<Check> checks;
    if (key_ <= 0) return checks;
    const auto rs = bas_common::OpenRecordset(ChecksSql(), {key_}, QStringLiteral("CustHistory"),
                                              QStringLiteral("RefreshfxgCheck"));
    if (!rs.IsOpen()) return checks;
    for (const auto& r : rs.Rows()) {
        Check c;
        c.checkId = static_cast<long>(r[0].toInt());
        const QDateTime opened = r[2].toDateTime(), closed = r[3].toDateTime();
        QString duration;
        // Opened 18:00 and closed 19:25 shows 85 min; a check with no valid closing time keeps a
        // blank duration.
        if (opened.isValid() && closed.isValid())
            if (const auto minutes = vb::DateDiff(QStringLiteral("n"), opened, closed))
                duration = QString::number(*minutes) + QStringLiteral(" min");
        c.cells = {QString::number(c.checkId),
                   Text(r[1]),
                   ShowDateTime(opened),
                   Text(r[4]),
                   Text(r[5]),
                   qv::FormatAmount(r[6].toCurrency()),
                   rules::GetCheckStatusName(Text(r[7])),
                   duration};
        checks.push_back(std::move(c));
    }
    return checks;
}

QString CustHistoryLogic::CheckFormat() { return bas_common::GetLangText(3911); }

} // namespace qv::customers
