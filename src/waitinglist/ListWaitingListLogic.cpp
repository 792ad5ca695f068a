/*
 * Lists the open, unassigned waiting tickets of one meal period and turns each into the texts and
 * the flag picture of a row. Open must come first: it works out the period's dates and its end,
 * which Tickets then uses to limit the query. Cells and FlagPicture are static and need only a
 * ticket, so they work without an opened period.
 */
#include "waitinglist/ListWaitingListLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"
#include "waitinglist/WaitingListLogic.h"

namespace qv::waitinglist {

namespace {
const QString kModule = QStringLiteral("frmListWaitingList");
} // namespace

void ListWaitingListLogic::Open(const QDate& date, long mealPeriod)
{
    date_ = date;
    mealPeriod_ = mealPeriod;
    modMealPeriod::MealPeriodHours h;
    modMealPeriod::GetMealPeriodInfo(h, mealPeriod, date);
    from_ = date;
    // For 14 May, a period that runs past midnight to 02:00 puts to_ and end_ on 15 May; one that
    // ends at 22:00 keeps both on 14 May.
    to_ = h.runsPastMidnight ? date.addDays(1) : date;
    end_ = modMealPeriod::At(to_, h.toTime);
}

QString ListWaitingListLogic::PeriodName() const { return modMealPeriod::GetMealPeriodName(mealPeriod_); }

QString ListWaitingListLogic::DateText() const { return ShowDate(date_); }

std::vector<ListedTicket> ListWaitingListLogic::Tickets(bool* ok) const
{
    if (ok) *ok = true;
    std::vector<ListedTicket> rows;
    // Without a valid date from Open the list is empty and ok stays true, as no read was tried.
    if (!from_.isValid()) return rows;
    // A range on the business date, so the year's seated tickets are never read.
    Params p{mealPeriod_};
    // Question marks are filled by position: mealPeriod_ belongs to the first one, so it must be
    // in p before ServiceTickets gets p for its own condition.
    const QString sql =
        QStringLiteral("SELECT id, QueueSequence, Title, Cust_Name, Cust_LastName, MarkFlag, Covers, isSmoke, Contact_Phone1, "
                       "ArrivalTime, RecCreationDate, Preference FROM P_WaitingList WHERE service_item_id=? AND isAssigned = 0 "
                       "AND RecStatus = 'SET' AND ") +
        ServiceTickets(QString(), from_, end_, p) + QStringLiteral(" ORDER BY QueueSequence");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("ShowList"));
    // A failed read leaves the recordset closed; ok tells this apart from a period without
    // tickets.
    if (!rs.IsOpen()) {
        if (ok) *ok = false;
        return rows;
    }
    for (; !rs.eof(); rs.MoveNext()) {
        ListedTicket t;
        t.id = static_cast<long>(rs["id"].toInt());
        t.queueSequence = static_cast<int>(rs["QueueSequence"].toInt());
        t.title = rs["Title"].toString();
        t.name = rs["Cust_Name"].toString();
        t.lastName = rs["Cust_LastName"].toString();
        t.markFlag = rs["MarkFlag"].toDouble();
        t.covers = static_cast<int>(rs["Covers"].toInt());
        t.smoke = rs["isSmoke"].toBool();
        t.phone1 = rs["Contact_Phone1"].toString();
        t.arrivalTime = rs["ArrivalTime"].toDateTime();
        t.created = rs["RecCreationDate"].toDateTime();
        t.preference = rs["Preference"].toString();
        rows.push_back(std::move(t));
    }
    return rows;
}

QStringList ListWaitingListLogic::Cells(const ListedTicket& t)
{
    return {QString(),
            QString::number(t.queueSequence),
            rules::FormatCustName(t.title, t.name, t.lastName),
            QString::number(t.covers),
            bas_common::GetLangText(t.smoke ? 341 : 342),
            t.phone1,
            ShowTime(t.arrivalTime),
            ShowDateTime(t.created),
            t.preference};
}

QString ListWaitingListLogic::FlagPicture(const ListedTicket& t)
{
    // The group test and the colour lookup both get this one float made from the stored double; a
    // flag outside group 2 gives an empty key.
    const auto flag = static_cast<float>(t.markFlag);
    return rules::FlagInGroup(2, flag) ? rules::GetFlagColorKey(flag) : QString();
}

} // namespace qv::waitinglist
