/*
 * Collects one waiting ticket as ready-made texts, in a single pass from the joined ticket and
 * meal-period row. The general fields are filled for every ticket found; the guest's name and
 * phones follow only when the customer type is not walk-in, and the membership number needs a
 * second query.
 */
#include "hoststand/TicketInfoLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"

namespace qv::hoststand {

namespace {
const QString kModule = QStringLiteral("frmTicketInfo");
QString Str(const Value& v) { return bas_common::NVL(v, QString()).toString(); }
QString YesNo(const Value& v) { return v.toBool() ? g().gLangCap341 : g().gLangCap342; }
} // namespace

TicketInfo ReadTicketInfo(long waitingListId)
{
    TicketInfo t;
    // Set before the query because it comes from the settings and not the row, so it holds even
    // when no ticket is found.
    t.showShareTable = g().gAllowTableSharing;
    const Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT a.QueueSequence, a.Covers, a.RecCreationDate, a.Preference, a.ReserveCustomerType, a.isSmoke, "
                       "a.isTableShare, a.VenueId, a.EstimateWait, a.Cust_id, a.Title, a.Cust_Name, a.Cust_LastName, "
                       "a.Contact_Phone1, a.Contact_Phone2, b.MealPeriodDesc "
                       "FROM P_WaitingList a JOIN qryMealPeriod b ON a.service_item_id = b.service_item_id WHERE a.id=?"),
        {waitingListId}, kModule, QStringLiteral("FormLoad"));
    if (!rs.IsOpen() || rs.eof()) return t;
    t.found = true;
    t.ticketNumber = Str(rs["QueueSequence"]);
    t.mealPeriod = Str(rs["MealPeriodDesc"]);
    t.covers = Str(rs["Covers"]);
    const QDateTime created = rs["RecCreationDate"].toDateTime();
    t.createDate = ShowDateTime(created);
    t.preference = Str(rs["Preference"]);
    const int type = static_cast<int>(rs["ReserveCustomerType"].toInt());
    t.customerType = rules::GetCustTypeName(type).toString();
    t.smoke = YesNo(rs["isSmoke"]);
    t.shareTable = YesNo(rs["isTableShare"]);
    const long venue = static_cast<long>(rs["VenueId"].toInt());
    // Venue 0 stands for no venue: the name stays empty and no lookup is made.
    if (venue != 0) t.venueName = rules::GetVenueName(venue);
    const Value wait = rs["EstimateWait"];
    // Three cases: no estimate leaves the text empty, zero or less shows text 12010, and a
    // positive value such as 15 is shown as it is.
    if (!wait.isNothing()) t.estimateWait = wait.toDouble() <= 0 ? bas_common::GetLangText(12010) : Str(wait);
    // Leaving here keeps the guest fields empty for a walk-in, even if the row has a name or phone
    // in it.
    if (type == rules::kCustWalkIn) return t;
    // A non-member skips this lookup, so the membership number stays empty while name and phones
    // are still filled below.
    if (type == rules::kCustMember)
        t.membershipNo = bas_common::GetSingleValue(QStringLiteral("SELECT membership_no FROM P_Customer WHERE cust_id=?"),
                                                    {rs["Cust_id"]}, kModule, QStringLiteral("FormLoad"))
                             .toString();
    t.custName = rules::FormatCustName(Str(rs["Title"]), Str(rs["Cust_Name"]), Str(rs["Cust_LastName"]));
    t.phone1 = Str(rs["Contact_Phone1"]);
    t.phone2 = Str(rs["Contact_Phone2"]);
    return t;
}

} // namespace qv::hoststand
