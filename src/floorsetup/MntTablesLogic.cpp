/*
 * Maintains the table records by handing a MaintenanceLogic list its query, its messages and the
 * extra work of each save and delete. Load runs Prepare first, which sets the messages and reads
 * the venues, and reads the list only when there is a venue. Current turns the selected row into a
 * TableRecord, and Save passes one back as columns. Save and Delete give the list callbacks that
 * can refuse; the reason is kept in a local variable and told to the user once the list call has
 * returned.
 */
#include "floorsetup/MntTablesLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::floorsetup {

namespace {
const QString kModule = QStringLiteral("frmMntTables");
constexpr long kTextName = 3748;
constexpr long kTextHasBookings = 4259;
constexpr long kTextHasChecks = 4269;
// "The venue chosen has been deleted at another workstation. Choose another venue."
constexpr long kTextVenueGone = 42012;

// Current looks its values up by the column names of this select, so VenueId, TableName, Covers,
// Notes and rec_status must stay in it under those names.
MaintenanceLogic::Definition TablesDefinition()
{
    MaintenanceLogic::Definition d;
    d.table = QStringLiteral("P_Tables");
    d.nameColumn = QStringLiteral("TableName");
    // Tables whose venue row is gone are not listed.
    d.select = QStringLiteral("SELECT P_Tables.id,VenueName,TableName,Covers,P_Tables.rec_status,P_Tables.VenueId,Notes "
                              "FROM P_Tables JOIN P_Venue ON P_Tables.VenueId=P_Venue.id ORDER BY VenueName,TableName");
    d.moduleName = kModule;
    return d;
}
} // namespace

MntTablesLogic::MntTablesLogic() : list_(TablesDefinition()) {}

bool MntTablesLogic::LoadVenues()
{
    venues_ = ReadVenues(false, kModule);
    if (!venues_.empty()) return true;
    // A fixed text of the screen, the same in every language.
    ui().ShowMsg(QStringLiteral("Please setup Venue first."), vbExclamation, QString(), 0);
    return false;
}

bool MntTablesLogic::Prepare()
{
    auto& m = list_.Msgs();
    m.nameLabel = bas_common::GetLangText(kTextName);
    // Needs the label set just above, which fills the percent mark of the text.
    m.duplicateNew = bas_common::FillPercentMarks(bas_common::GetLangText(3172), {m.nameLabel});
    return LoadVenues();
}

bool MntTablesLogic::Load() { return Prepare() && list_.Reload(); }

long MntTablesLogic::ListedCovers(const Value& covers)
{
    return covers.isNothing() || covers.toString().trimmed().isEmpty() ? 0 : static_cast<long>(covers.toInt());
}

TableRecord MntTablesLogic::Current() const
{
    TableRecord r;
    // Without a current row the caller gets the defaults: venue 0, one cover, active.
    if (list_.CurrentRow() < 0) return r;
    r.venueId = static_cast<long>(list_.CurrentValue(QStringLiteral("VenueId")).toInt());
    r.name = list_.CurrentValue(QStringLiteral("TableName")).toString();
    const long covers = ListedCovers(list_.CurrentValue(QStringLiteral("Covers")));
    // A value out of range becomes 1 and is not cut to the limit: 99 stays 99, while 120 gives 1,
    // and so does an empty value, which ListedCovers turns into 0.
    r.covers = covers >= 1 && covers <= kMaxCovers ? static_cast<int>(covers) : 1;
    r.notes = list_.CurrentValue(QStringLiteral("Notes")).toString();
    r.active = list_.CurrentValue(QStringLiteral("rec_status")).toString() == QLatin1String("A");
    return r;
}

MntTablesLogic::Outcome MntTablesLogic::Save(const TableRecord& r)
{
    MaintenanceLogic::Write w;
    w.columns.add("VenueId", static_cast<long long>(r.venueId));
    w.columns.add("Covers", r.covers);
    w.columns.add("Notes", r.notes);
    w.columns.add("rec_status", r.active ? QStringLiteral("A") : QStringLiteral("I"));
    // The venues were read when the screen opened: one deleted at another workstation since
    // would leave the table stored under no venue, listed nowhere yet holding its name.
    bool venueGone = false;
    w.dependants = [&](long, bool) {
        Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM P_Venue WHERE id=?"),
                                                 {static_cast<long long>(r.venueId)}, kModule, QStringLiteral("SaveDB"));
        // Only a query that opened and found no row means the venue is gone. A failed read also
        // returns false, but leaves this unset, so the user is not told of a deleted venue.
        venueGone = rs.IsOpen() && rs.eof();
        return rs.IsOpen() && !venueGone;
    };
    const Outcome outcome = list_.Save(r.name, w);
    if (venueGone) {
        ui().ShowMsg(bas_common::GetLangText(kTextVenueGone), vbExclamation, QString(), 0);
        LoadVenues();
    }
    return outcome;
}

// Bookings are tested first, so a table with both bookings and checks gets only the bookings
// message.
bool MntTablesLogic::DeleteOk(long tableId)
{
    if (TableHasBookings(tableId, false, kModule)) {
        ui().ShowMsg(bas_common::GetLangText(kTextHasBookings), vbExclamation, QString(), 0);
        return false;
    }
    if (TableHasChecks(tableId, false, kModule)) {
        ui().ShowMsg(bas_common::GetLangText(kTextHasChecks), vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

MaintenanceLogic::DeleteOutcome MntTablesLogic::Delete()
{
    const long key = list_.CurrentKey();
    if (key > 0 && !DeleteOk(key)) return MaintenanceLogic::DeleteOutcome::Refused;
    // Filled in by the callback but said only after list_.Delete returns, so no message box waits
    // for the user while the write lock is held.
    long refusal = 0;
    const auto outcome = list_.Delete([&](long id) {
        // Again under the write lock: a booking or a check may have come since the test.
        if (TableHasBookings(id, false, kModule))
            refusal = kTextHasBookings;
        else if (TableHasChecks(id, false, kModule))
            refusal = kTextHasChecks;
        if (refusal != 0) return false;
        const Params p{static_cast<long long>(id)};
        return modDBRtn::DeleteRecord(QStringLiteral("P_FloorTables"), QStringLiteral("Table_Id=?"), p) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_Service_Table"), QStringLiteral("table_id=?"), p) == 0;
    });
    // A reason found by the callback takes precedence over the list's own outcome, so the caller
    // sees Refused, just as when the first test fails.
    if (refusal != 0) {
        ui().ShowMsg(bas_common::GetLangText(refusal), vbExclamation, QString(), 0);
        return MaintenanceLogic::DeleteOutcome::Refused;
    }
    return outcome;
}

} // namespace qv::floorsetup
