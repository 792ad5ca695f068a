#include "waitinglist/WaitingRequestLogic.h"

#include "core/AppState.h"
#include "core/CommonCaptions.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableStatus.h"
#include "waitinglist/WaitingListLogic.h"

#include <QStringList>
#include <cmath>

namespace qv::waitinglist {

namespace {
const QString kModule = QStringLiteral("frmWaitingRequest");

long L(const Value& v) { return static_cast<long>(v.toInt()); }

// The covers of a pad text: digits only, so "" and "000" are 0.
int CoversOf(const QString& text) { return text.trimmed().toInt(); }

// Binds a comma-separated id list as "?,?,..." into params; empty when the list holds none.
QString BindIds(const QString& list, Params& params)
{
    QStringList marks;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = part.trimmed().toLong(&ok);
        if (!ok) continue;
        marks << QStringLiteral("?");
        params.emplace_back(id);
    }
    return marks.join(u',');
}
} // namespace

rules::WaitingListRecord TicketRecord(const TicketRequest& r, long mealPeriod)
{
    rules::WaitingListRecord rec;
    rec.venueId = r.venueId > 0 ? r.venueId : 0;
    rec.mealPeriod = mealPeriod;
    rec.customerId = r.custId > 0 ? r.custId : 0;
    rec.name = r.customerName;
    rec.lastName = r.lastName;
    rec.title = r.title;
    rec.phone1 = r.contactNumber;
    rec.preference = r.preference;
    rec.customerType = r.customerType;
    rec.covers = CoversOf(r.numberEntered);
    rec.duration = L(bas_common::GetSingleValue(QStringLiteral("SELECT duration FROM P_MealPeriodItem WHERE service_item_id=?"),
                                                {mealPeriod}, kModule, QStringLiteral("cmdNewTicketClick")));
    rec.estimatedWait = r.estimateWait;
    rec.calculatedWait = r.estimateWait;
    rec.waitTableId = r.waitTableId;
    rec.walkIn = true;
    rec.smoke = r.smoke;
    rec.tableShare = r.shareTable;
    return rec;
}

int IssueTicket(const TicketRequest& r, long mealPeriod)
{
    rules::WaitingListRecord rec = TicketRecord(r, mealPeriod);
    const int number = rules::NewWaitingList(rec);
    if (number == rules::kNoQueueBand)
        ui().ShowMsg(bas_common::GetLangText(4831), vbExclamation, QString(), 0);
    else if (number < 0)
        ui().ShowMsg(bas_common::GetLangText(4833), vbExclamation, QString(), 0);
    return number;
}

bool WaitingRequestLogic::TableSharing() const { return g().gAllowTableSharing; }

void WaitingRequestLogic::Load()
{
    loaded_ = false;
    firstKey_ = true;
    membershipNo_.clear();
    estimateText_.clear();
    if (p.actionMode == 1) ReadDB();
    covers_ = p.numberEntered;
    if (!TableSharing() && p.actionMode == 1) {
        lblNumDisplayChange();
        estimateText_ = bas_common::FormatMinutes(p.estimateWait);
    }
    if (p.venueId >= 1) floorPlan_ = rules::GetFloorPlan(p.venueId, p.serviceItemId);
    // The load's own selection of an option: anyone but a member is shown as a non-member.
    if (p.customerType != rules::kCustMember) p.customerType = rules::kCustNonMember;
    if (p.custId >= 1) {
        if (p.actionMode == 1) {
            // The ticket's own names and phone stay as the host typed them for it.
            if (p.customerType == rules::kCustMember)
                membershipNo_ = bas_common::GetSingleValue(QStringLiteral("SELECT membership_no FROM P_Customer WHERE cust_id=?"),
                                                           {p.custId}, kModule, QStringLiteral("Form_Load"))
                                    .toString();
        } else {
            GetMemberCustDetails(p.custId, p.customerType == rules::kCustMember);
        }
    }
    if (p.actionMode == 0) p.title = rules::GetDefaultTitle();
    RefreshUnavailable();
    loaded_ = true;
    if (p.actionMode == 0 && !p.numberEntered.isEmpty()) CoversChanged();
}

bool WaitingRequestLogic::ReadDB()
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_WaitingList WHERE id=?"), {p.waitingId}, kModule,
                                             QStringLiteral("ReadDB"));
    if (rs.eof()) return false;
    p.ticketStamp = TicketEditStamp(rs);
    p.numberEntered = QString::number(rs["Covers"].toInt());
    readCovers_ = p.numberEntered;
    p.waitTableId = L(rs["WaitTableId"]);
    p.customerType = L(rs["ReserveCustomerType"]);
    p.customerName = rs["Cust_Name"].toString();
    p.lastName = rs["Cust_LastName"].toString();
    // The ticket's customer by its type, so an edit keeps it.
    if (p.customerType == rules::kCustMember)
        p.custId = L(rs["Cust_id"]);
    else if (p.customerType == rules::kCustNonMember)
        p.custId = L(rs["nonmember_id"]);
    else
        p.custId = 0;
    p.contactNumber = rs["Contact_Phone1"].toString();
    p.estimateWait = L(rs["EstimateWait"]);
    p.preference = rs["Preference"].toString();
    p.venueId = L(rs["VenueId"]);
    p.smoke = rs["isSmoke"].toBool();
    p.shareTable = rs["isTableShare"].toBool();
    p.title = rs["Title"].toString();
    return true;
}

void WaitingRequestLogic::RefreshUnavailable()
{
    // The blocks of the night being served, as the waiting list reads them: past midnight in a
    // meal period that runs past it, the new calendar day's would offer a table blocked for
    // tonight as free at once and hold back one blocked only for tomorrow.
    QDate from, to;
    RunningPeriodDates(from, to);
    unavailable_ = rules::GetUnavailTableList(p.serviceItemId, from);
}

// ---- covers ----

QString WaitingRequestLogic::KeyCaption(int index)
{
    static const char* const keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "", "0"};
    if (index == 11) return CommonCaption(CommonKey::Clear);
    return index >= 0 && index < 11 ? QString::fromLatin1(keys[index]) : QString();
}

void WaitingRequestLogic::PressKey(int index)
{
    if (index < 0 || index > 11 || index == 9) return;
    if (firstKey_) covers_.clear();
    if (index == 11)
        covers_.clear();
    else if (covers_.size() < 3)
        covers_ += KeyCaption(index);
    firstKey_ = false;
    const bool changed = p.numberEntered != covers_;
    p.numberEntered = covers_;
    if (changed) CoversChanged();
}

void WaitingRequestLogic::CoversChanged()
{
    if (TableSharing()) return;
    if (covers_.isEmpty()) {
        estimateText_.clear();
        return;
    }
    if (loaded_ && lblNumDisplayChange()) UpdateEstimateWait(p.waitTableId);
}

bool WaitingRequestLogic::lblNumDisplayChange()
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, MinCovers, MaxCovers, isEnable FROM P_WaitingQueue WHERE ? BETWEEN MinCovers AND MaxCovers "
                       "ORDER BY id LIMIT 1"),
        {CoversOf(covers_)}, kModule, QStringLiteral("lblNumDisplayChange"));
    if (rs.eof()) return false;
    bandId_ = L(rs["id"]);
    bandMin_ = rs["MinCovers"].toDouble();
    bandMax_ = rs["MaxCovers"].toDouble();
    bandEnabled_ = rs["isEnable"].toBool();
    otherTables_ = getCurrentWaitingId();
    return true;
}

// ---- estimate ----

QString WaitingRequestLogic::getCurrentWaitingId() const
{
    // A range on the stored date, so the open tickets are found without the year behind them.
    Params params{p.serviceItemId, bandMin_, bandMax_};
    const QString sql = QStringLiteral("SELECT WaitTableId FROM P_WaitingList WHERE service_item_id=? AND isAssigned = 0 AND "
                                       "RecStatus = 'SET' AND Covers BETWEEN ? AND ? AND WaitTableId IS NOT NULL AND ") +
                        RunningPeriodTickets(QString(), params);
    Recordset rs = bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("getCurrentWaitingId"));
    QStringList ids;
    for (; !rs.eof(); rs.MoveNext()) {
        const long id = L(rs[0]);
        if (id > 0) ids << QString::number(id);
    }
    return ids.join(u',');
}

bool WaitingRequestLogic::TableAvailable(long& tableId)
{
    // A table is free when it has no state of its own and no party sits at it: a party seated
    // from the host stand or the waiting list leaves the table's state as it was.
    QString sql = QStringLiteral("SELECT q.Table_id FROM qryTableInfo q JOIN P_Venue v ON v.id = q.VenueId "
                                 "WHERE q.tablestatus IS NULL AND q.Seated IS NULL AND q.rec_status = 'A' AND "
                                 "v.rec_status = 'A' AND q.service_item_id = ?");
    Params params{p.serviceItemId};
    if (p.venueId > 0) {
        sql += QStringLiteral(" AND q.FloorPlanId = ?");
        params.emplace_back(floorPlan_);
    }
    if (p.smoke) sql += QStringLiteral(" AND q.smoke <> 0");
    sql += QStringLiteral(" AND q.covers BETWEEN ? AND ?");
    params.emplace_back(bandMin_);
    params.emplace_back(bandMax_);
    for (const QString* list : {&otherTables_, &unavailable_}) {
        const QString marks = BindIds(*list, params);
        if (!marks.isEmpty()) sql += QStringLiteral(" AND q.Table_id NOT IN (") + marks + u')';
    }
    sql += QStringLiteral(" ORDER BY q.Table_id LIMIT 1");
    Recordset rs = bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("TableAvailable"));
    if (rs.eof()) {
        tableId = 0;
        return false;
    }
    tableId = L(rs[0]);
    return true;
}

bool WaitingRequestLogic::UpdateEstimateWait(long& tableId)
{
    if (TableSharing()) return true;
    if (covers_.isEmpty()) {
        estimateText_.clear();
        return false;
    }
    if (TableAvailable(tableId)) {
        estimateText_ = QStringLiteral("-");
        p.estimateWait = 0;
        return true;
    }
    const long m = rules::GetCalEstimateWait(p.smoke, bandId_, p.serviceItemId, p.venueId, Value(otherTables_), tableId);
    if (m == rules::kNoTableToWaitFor) {
        estimateText_ = QStringLiteral("--");
        return false;
    }
    if (m >= 0) {
        estimateText_ = bas_common::FormatMinutes(m);
        p.estimateWait = m;
        return true;
    }
    estimateText_ = QStringLiteral("0");
    p.estimateWait = 0;
    return true;
}

void WaitingRequestLogic::SetSmoke(bool smoke)
{
    p.smoke = smoke;
    if (loaded_) UpdateEstimateWait(p.waitTableId);
}

void WaitingRequestLogic::SetVenue(long venueId)
{
    p.venueId = venueId;
    RefreshUnavailable();
    if (venueId != 0) floorPlan_ = rules::GetFloorPlan(venueId, p.serviceItemId);
    UpdateEstimateWait(p.waitTableId);
}

void WaitingRequestLogic::Override(double holdMinutes)
{
    const long minutes = std::lround(holdMinutes);
    if (minutes == 0) return;
    p.estimateWait = minutes;
    estimateText_ = bas_common::FormatMinutes(minutes);
}

// ---- customer ----

void WaitingRequestLogic::SetCustomerType(long type)
{
    if (type == p.customerType) return;
    // The id and number of a customer of the former type would otherwise follow the ticket
    // into a booking of the wrong customer table.
    p.custId = 0;
    membershipNo_.clear();
    p.customerType = type;
}

bool WaitingRequestLogic::GetMemberCustDetails(long custId, bool isMember)
{
    Recordset rs =
        isMember ? bas_common::OpenRecordset(
                       QStringLiteral("SELECT cust_id AS id, cust_name, cust_lastname, contact_phone1, title, membership_no "
                                      "FROM P_Customer WHERE cust_id=?"),
                       {custId}, kModule, QStringLiteral("GetMemberCustDetails"))
                 : bas_common::OpenRecordset(QStringLiteral("SELECT id, cust_name, cust_lastname, contact_phone1, title "
                                                            "FROM P_NonMbrCustomer WHERE id=?"),
                                             {custId}, kModule, QStringLiteral("GetMemberCustDetails"));
    if (rs.eof()) return false;
    p.custId = L(rs["id"]);
    membershipNo_ = isMember ? rs["membership_no"].toString() : QString();
    p.customerName = rs["cust_name"].toString();
    p.lastName = rs["cust_lastname"].toString();
    p.title = rs["title"].toString();
    p.contactNumber = rs["contact_phone1"].toString();
    p.customerType = isMember ? rules::kCustMember : rules::kCustNonMember;
    return true;
}

// ---- OK ----

bool WaitingRequestLogic::CheckOk()
{
    if (CoversOf(covers_) == 0) {
        ui().ShowMsg(bas_common::GetLangText(3674), vbExclamation, QString(), 0);
        return false;
    }
    // An edit that keeps its covers keeps its queue, whatever the queues say now.
    if (p.actionMode == 1 && covers_ == readCovers_) return true;
    if (!lblNumDisplayChange()) {
        ui().ShowMsg(bas_common::GetLangText(4831), vbExclamation, QString(), 0);
        return false;
    }
    if (!bandEnabled_ && ui().ShowMsg(bas_common::GetLangText(4832), vbYesNo | vbExclamation, QString(), 0) != vbYes)
        return false;
    return true;
}

void WaitingRequestLogic::Accept(bool nonMemberOption, bool smoke, bool shareTable)
{
    p.smoke = smoke;
    p.shareTable = shareTable;
    // An unnamed ticket shows the word for nobody in its name field: kept by an edit, that word
    // alone is still no name, or seating the ticket would write a guest row of it.
    const QString name = p.customerName.trimmed();
    const bool noName = p.lastName.trimmed().isEmpty() && (name.isEmpty() || name == bas_common::GetLangText(3441));
    p.customerType = noName ? rules::kCustWalkIn : nonMemberOption ? rules::kCustNonMember : rules::kCustMember;
    if (noName) {
        // Nobody named is nobody's ticket: no customer id rides along.
        p.custId = 0;
        p.customerName = bas_common::GetLangText(3441);
    }
    p.numberEntered = covers_;
}

const QRegularExpression& PhoneNumberPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[0-9+\\- ]*"));
    return pattern;
}

bool IsPhoneNumberText(const QString& text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(PhoneNumberPattern().pattern()));
    return whole.match(text).hasMatch();
}

} // namespace qv::waitinglist
