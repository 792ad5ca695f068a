/*
 * Turns the booking rows of one table into display-ready entries: the action chooses the statuses
 * asked for, the customer type chooses the name. Each load replaces the list of the one before.
 */
#include "hoststand/SelectResvRecordLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"

namespace qv::hoststand {

bool SelectResvRecordLogic::Load(long tableId, long action)
{
    entries_.clear();
    // Any action other than kArrivedOrSeated lists arrived parties only. The text joined into the
    // query is one of these two constants; the table id is bound as a parameter.
    const QString statuses = action == kArrivedOrSeated ? QStringLiteral("('ARRIVED','SEATED')") : QStringLiteral("('ARRIVED')");
    const Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT booking_id, ReserveStatus, ArrivalTime, ReservedCovers, ReserveCustomerType, cust_name, "
                       "nonmbrcustname FROM qryReserveCustomer WHERE table_id=? AND ReserveStatus IN ") +
            statuses + QStringLiteral(" ORDER BY TableReservedid"),
        {tableId}, QStringLiteral("frmSelectResvRecord"), QStringLiteral("FormLoad"));
    // The entries were cleared above, so a failed read leaves an empty list and not the parties of
    // the table loaded before.
    if (!rs.IsOpen()) return false;
    const QString arrived = bas_common::GetLangText(12008), seated = bas_common::GetLangText(12009);
    for (const auto& r : rs.Rows()) {
        const auto at = [&](const char* name) { return r[static_cast<size_t>(rs.FieldIndex(QString::fromLatin1(name)))]; };
        Entry e;
        e.bookingId = static_cast<long>(at("booking_id").toInt());
        e.covers = bas_common::NVL(at("ReservedCovers"), QString()).toString();
        e.arrivalTime = ShowTime(at("ArrivalTime").toDateTime());
        const long type = static_cast<long>(at("ReserveCustomerType").toInt());
        e.custName = type == rules::kCustMember      ? at("cust_name").toString()
                     : type == rules::kCustNonMember ? at("nonmbrcustname").toString()
                                                     : g().gLangCap3441;
        // Two outcomes are enough because the query lets through no status but ARRIVED and SEATED.
        e.status = at("ReserveStatus").toString() == QLatin1String("ARRIVED") ? arrived : seated;
        entries_.push_back(std::move(e));
    }
    return true;
}

} // namespace qv::hoststand
