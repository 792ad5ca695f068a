/*
 * Keeps the rules and database work of printer maintenance apart from the form that shows it. A
 * form loads rows with List and Find, hands one to Edit or calls New, and then calls Save or
 * Cancel; the mode and the copied row held between those calls decide whether Save inserts or
 * updates. The queue lists given to SetDeviceList turn a picked index into a queue name, so they
 * must be set before a pick is saved. Messages to the user are shown from here, and results tell
 * the form what to do next.
 */
#include "printing/MntPrinterLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::printing {

namespace {
const QString kModule = QStringLiteral("frmMntPrinter");
QString NullAsEmpty(const Value& v) { return v.isNothing() ? QString() : v.toString(); }
} // namespace

// Viewing and the two entry modes open opposite sets of controls. For group 2 with rows, viewing
// gives edit and list but no add or remove; once editing, device, save and cancel open while name
// stays shut.
PrinterControls PrinterEnableMatrix(PrinterMode mode, double repGroup, bool hasRows)
{
    PrinterControls c;
    const bool group1 = repGroup == 1;
    const bool group2 = repGroup == 2;
    if (mode == PrinterMode::Viewing) {
        c.add = !group2;
        c.remove = !group2 && hasRows;
        c.edit = hasRows;
        c.list = true;
        return c;
    }
    c.name = !group2;
    c.device = !group1;
    c.save = c.cancel = true;
    return c;
}

std::vector<PrinterRow> MntPrinterLogic::List() const
{
    std::vector<PrinterRow> rows;
    // Only id and name are read, so these rows lack the queue and LastUpdated. Pass Edit a row
    // from Find instead: Save relies on both.
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id, PrinterName FROM P_Printer ORDER BY id"), {}, kModule,
                                             QStringLiteral("refreshGrid"));
    for (; !rs.eof(); rs.MoveNext()) {
        PrinterRow r;
        r.id = static_cast<long>(rs["id"].toInt());
        r.name = NullAsEmpty(rs["PrinterName"]);
        rows.push_back(r);
    }
    return rows;
}

std::optional<PrinterRow> MntPrinterLogic::Find(long id) const
{
    if (id <= 0) return std::nullopt;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id, PrinterName, DeviceName, LastUpdated FROM P_Printer WHERE id=?"),
                                  {id}, kModule, QStringLiteral("ShowDetail"));
    if (rs.eof()) return std::nullopt;
    PrinterRow r;
    r.id = id;
    r.name = NullAsEmpty(rs["PrinterName"]);
    r.device = NullAsEmpty(rs["DeviceName"]);
    r.lastUpdated = rs["LastUpdated"];
    return r;
}

void MntPrinterLogic::SetDeviceList(const QStringList& items, const std::vector<QString>& names)
{
    items_ = items;
    names_ = names;
}

int MntPrinterLogic::DeviceIndex(const QString& device) const
{
    // Entry 0 is skipped because it doubles as the "not found" result. The match is exact,
    // including case, and the first of equal names wins.
    for (size_t i = 1; i < names_.size(); ++i)
        if (names_[i] == device) return static_cast<int>(i);
    return 0;
}

void MntPrinterLogic::New()
{
    mode_ = PrinterMode::Adding;
    editing_ = PrinterRow();
}

void MntPrinterLogic::Edit(const PrinterRow& row)
{
    mode_ = PrinterMode::Editing;
    editing_ = row;
}

// With three names, a pick of 1 gives names_[1], while a pick of 3 is out of range and counts as
// none. A pick of 0 is still a pick and gives names_[0], so a caller must pass no index to keep a
// stored queue that this workstation lacks.
QString MntPrinterLogic::DeviceToSave(std::optional<int> pickedIndex) const
{
    if (pickedIndex && *pickedIndex >= 0 && static_cast<size_t>(*pickedIndex) < names_.size())
        return names_[static_cast<size_t>(*pickedIndex)];
    return mode_ == PrinterMode::Editing ? editing_.device : QString();
}

// Group 1 cannot open the device control, so demanding a queue would block its every save; 99 may
// leave it empty.
bool MntPrinterLogic::DeviceRequired() const
{
    const double group = g().gRepGroupId;
    return group != 1 && group != 99;
}

// Checks run name, device, duplicate, and stop at the first that fails, which LastInvalid then
// reports. Invalid and Failed leave the mode alone so the user can try again.
MntPrinterLogic::SaveResult MntPrinterLogic::Save(const QString& nameLabel, const QString& name, const QString& deviceLabel,
                                                  std::optional<int> pickedIndex)
{
    const QString proc = QStringLiteral("SaveDB");
    invalid_ = Invalid::None;
    const QString device = DeviceToSave(pickedIndex);
    if (!bas_common::CheckRequired(nameLabel, name)) {
        invalid_ = Invalid::Name;
        return SaveResult::Invalid;
    }
    if (DeviceRequired() && !bas_common::CheckRequired(deviceLabel, device)) {
        invalid_ = Invalid::Device;
        return SaveResult::Invalid;
    }
    QString sql = QStringLiteral("SELECT 1 FROM P_Printer WHERE PrinterName=?");
    Params p{name};
    if (mode_ == PrinterMode::Editing) {
        // Without this the printer's own row would count as a duplicate whenever its name is left
        // unchanged.
        sql += QStringLiteral(" AND id<>?");
        p.emplace_back(editing_.id);
    }
    if (bas_common::RecFound(sql, p, kModule, QStringLiteral("ValidForm"))) {
        ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(3172), {nameLabel}), vbExclamation, QString(), 0);
        invalid_ = Invalid::Duplicate;
        return SaveResult::Invalid;
    }
    if (mode_ == PrinterMode::Adding) {
        const long id = modDBRtn::GetPk(QStringLiteral("P_Printer"));
        if (id <= 0) return SaveResult::Failed;
        modDBRtn::Columns c;
        c.add("id", id);
        c.add("PrinterName", name);
        c.add("DeviceName", device);
        if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_Printer")), c.values, kModule, proc).ok())
            return SaveResult::Failed;
        savedId_ = id;
    } else {
        // Bound twice because in SQL NULL = NULL is not true: a row with no LastUpdated matches
        // only through the second test.
        const Value seen = editing_.lastUpdated;
        const auto r = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Printer SET PrinterName=?, DeviceName=?, &s1 WHERE id=? "
                                                           "AND (LastUpdated=? OR (LastUpdated IS NULL AND ? IS NULL))"),
                                            {name, device, editing_.id, seen, seen}, kModule, proc);
        if (!r.ok()) return SaveResult::Failed;
        if (r.rows != 1) {
            // Changed (or deleted) on another workstation since it was shown: nothing is overwritten.
            ui().ShowMsg(bas_common::GetLangText(96003), vbExclamation, QString(), 0);
            // The copy held here is out of date and would conflict again, so editing ends and the
            // row has to be read afresh.
            mode_ = PrinterMode::Viewing;
            return SaveResult::Conflict;
        }
        savedId_ = editing_.id;
    }
    ui().ShowMsg(bas_common::GetLangText(3171), vbInformation, QString(), 0);
    mode_ = PrinterMode::Viewing;
    return SaveResult::Saved;
}

bool MntPrinterLogic::Cancel(const QString& nameLabel, const QString& name, const QString& deviceLabel,
                             std::optional<int> pickedIndex)
{
    // Taken before Save, which sets the mode to Viewing when it succeeds.
    const bool adding = mode_ == PrinterMode::Adding;
    if (ui().ShowMsg(bas_common::GetLangText(3170), vbYesNo | vbQuestion, QString(), 0) == vbYes)
        Save(nameLabel, name, deviceLabel, pickedIndex);
    mode_ = PrinterMode::Viewing;
    return adding;
}

bool MntPrinterLogic::Delete(long id)
{
    if (id <= 0) return false;
    // An item left with a deleted printer would print on whatever printer is current.
    const QString used = QStringLiteral("SELECT 1 FROM P_FoodItem WHERE PrinterId=?");
    // This first test spares the user a confirmation for a delete that cannot go ahead.
    if (bas_common::RecFound(used, {id}, QStringLiteral("frmMntPrinter"), QStringLiteral("cmdDelete_Click"))) {
        ui().ShowMsg(bas_common::GetLangText(37003), vbExclamation, QString(), 0);
        return false;
    }
    if (!ui().SafeConfirm(bas_common::GetLangText(302))) return false;
    // Tested again as it goes: an item may have taken the printer meanwhile.
    bool inUse = false;
    const bool ok = bas_common::RunInTransaction(QStringLiteral("frmMntPrinter"), QStringLiteral("cmdDelete_Click"), [&] {
        if (bas_common::RecFound(used, {id}, QStringLiteral("frmMntPrinter"), QStringLiteral("cmdDelete_Click"))) {
            // The flag carries the reason out, so the message appears after the transaction rather
            // than holding it open while the user reads.
            inUse = true;
            return false;
        }
        return modDBRtn::DeleteRecord(QStringLiteral("P_Printer"), QStringLiteral("id=?"), {id}) == 0;
    });
    if (inUse) ui().ShowMsg(bas_common::GetLangText(37003), vbExclamation, QString(), 0);
    return ok;
}

} // namespace qv::printing
