/*
 * Builds the texts under which a guest is shown and reads the guest's visits from P_Reservation.
 * Name order and caption follow settings held in g(), so the same guest can read differently under
 * other settings. The database reads go through bas_common.
 */
#include "rules/CustomerDisplay.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"

namespace qv::rules {

namespace {
const QString kModule = QStringLiteral("CommonRoutines");

bool Blank(const QString& s) { return s.trimmed().isEmpty(); }
} // namespace

QString GetCustNameLabel() { return g().gShowCustLastname ? g().gLangCap4795 : g().gLangCap252; }

QString FormatCustName(const QString& title, const QString& name, const QString& lastName)
{
    // The three parts are joined with their spaces even when one is empty; the title gets no
    // period here.
    if (g().gLastnameFirst) return lastName + u' ' + name + u' ' + title;
    QString out;
    // The title takes its period, unless the salutation list already wrote it ("Mr." gave "Mr.. Chan").
    if (!Blank(title)) out = title.trimmed() + (title.trimmed().endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". "));
    out += name;
    if (!Blank(lastName)) {
        // Title "Mr", name "Peter" and last name "Chan" give "Mr. Peter, Chan"; without the name
        // it is "Mr. Chan", with no stray comma.
        if (!Blank(name)) out += QStringLiteral(", ");
        out += lastName;
    }
    return out;
}

QString GetDefaultTitle()
{
    return bas_common::GetSingleValue(
               QStringLiteral("SELECT salutation FROM P_Salutation WHERE rec_status='A' ORDER BY id LIMIT 1"), {}, kModule,
               QStringLiteral("GetDefaultTitle"))
        .toString();
}

void GetLastVisitCount(long custId, bool isMember, QDateTime& lastVisit, int& visits)
{
    const QString proc = QStringLiteral("GetLastVisitCount");
    visits = 0;
    // Id 0 stands for no guest and gives no visits without a query.
    if (custId == 0) return;
    // Only the choice between two fixed column tests is joined into the SQL; the id itself is
    // bound.
    const QString guest = isMember ? QStringLiteral("cust_id=?") : QStringLiteral("nonmember_id=?");
    visits = static_cast<int>(bas_common::GetSingleValue(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE ") + guest +
                                                             QStringLiteral(" AND handle_status='ARRIVED'"),
                                                         {custId}, kModule, proc)
                                  .toInt());
    if (visits <= 0) return;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT calendar_date, schedule_time FROM P_Reservation WHERE ") + guest +
                                      QStringLiteral(" AND handle_status='ARRIVED' "
                                                     "ORDER BY calendar_date DESC, schedule_time DESC LIMIT 1"),
                                  {custId}, kModule, proc);
    if (!rs.eof()) lastVisit = BookingMoment(rs["calendar_date"], rs["schedule_time"]);
}

} // namespace qv::rules
