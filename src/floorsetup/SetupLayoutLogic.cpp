#include "floorsetup/SetupLayoutLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "floorsetup/FloorSetupRecords.h"
#include "floorsetup/LayoutCanvasCalc.h"
#include "menu/CommonRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace qv::floorsetup {

namespace {
const QString kModule = QStringLiteral("frmSetupLayout");
const QString kRight = QStringLiteral("MNTTABLE");
constexpr long kTextNoTables = 4514;
constexpr long kTextNameLabel = 4264;
constexpr long kTextDuplicate = 4258;
constexpr long kTextSaved = 3067;
constexpr long kTextNoSelection = 3054;
constexpr long kTextNotSaved = 4640;
constexpr long kTextRemove = 4641;
constexpr long kTextHasBooking = 4259;
constexpr long kTextOpenCheck = 4265;
constexpr long kTextLimit = 42000;
constexpr long kTextCopyFailed = 42003;
constexpr long kTextGone = 42006;
constexpr long kTextUnread = 42010;
constexpr long kTextChanged = 42011;
constexpr long kTextVenueGone = 42013;

void Say(long text, int style) { ui().ShowMsg(bas_common::GetLangText(text), style, QString(), 0); }
long long L(long v) { return static_cast<long long>(v); }
} // namespace

void SetupLayoutLogic::SetDirty(bool dirty)
{
    dirty_ = dirty;
    if (dirtyChanged) dirtyChanged(dirty);
}

// ---- opening ----

QString SetupLayoutLogic::VenueName() const { return VenueNameOf(VenueID, kModule); }

QString SetupLayoutLogic::MealPeriodName() const
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT MealPeriodDesc FROM qryMealPeriod WHERE service_item_id=?"),
                                      {L(ServiceItemId)}, kModule, QStringLiteral("FormLoad"))
        .toString();
}

QString SetupLayoutLogic::StoredPlanName() const
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT FloorPlanName FROM P_FloorPlan WHERE Id=?"), {L(FloorPlanID)},
                                      kModule, QStringLiteral("InitForm"))
        .toString();
}

bool SetupLayoutLogic::Open()
{
    if (ActionMode == 0) return true;
    unread_ = !(ReadFloorPlan() && ReadTables() && ReadBlockedStatus() && ReadStored(stored_));
    return !unread_;
}

bool SetupLayoutLogic::ReadStored(std::vector<std::vector<Value>>& stored) const
{
    stored.clear();
    Recordset plan = bas_common::OpenRecordset(
        QStringLiteral("SELECT FloorPlanName,LayoutImageFileName,LayoutImageWidth,LayoutImageHeight,XPos,YPos "
                       "FROM P_FloorPlan WHERE Id=?"),
        {L(FloorPlanID)}, kModule, QStringLiteral("ReadStored"));
    if (!plan.IsOpen()) return false;
    if (plan.eof()) return true;
    Recordset rows = bas_common::OpenRecordset(
        QStringLiteral("SELECT Id,Table_Id,Covers,Smoke,MemberOnly,Notes,XPos,YPos,Shape,ShapeWidth,ShapeHeight "
                       "FROM P_FloorTables WHERE FloorPlanId=? ORDER BY Id"),
        {L(FloorPlanID)}, kModule, QStringLiteral("ReadStored"));
    if (!rows.IsOpen()) return false;
    stored = plan.Rows();
    stored.insert(stored.end(), rows.Rows().begin(), rows.Rows().end());
    return true;
}

bool SetupLayoutLogic::ReadFloorPlan()
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Id,FloorPlanName,LayoutImageFileName,LayoutImageWidth,LayoutImageHeight,XPos,YPos "
                       "FROM P_FloorPlan WHERE Id=?"),
        {L(FloorPlanID)}, kModule, QStringLiteral("ReadFloorPlan"));
    if (!rs.IsOpen()) return false;
    if (rs.eof()) return true;
    plan_.Id = static_cast<long>(rs[0].toInt());
    plan_.FloorPlanName = rs[1].toString();
    // Only the base name is ever used: a stored path cannot lead the copy out of the folder.
    plan_.LayoutImageFileName = rs[2].isNothing() ? QString() : PictureBaseName(rs[2].toString());
    plan_.LayoutImageWidth = rs[3].isNothing() ? 7500 : static_cast<long>(rs[3].toInt());
    plan_.LayoutImageHeight = rs[4].isNothing() ? 4500 : static_cast<long>(rs[4].toInt());
    plan_.XPos = rs[5].isNothing() ? 0 : static_cast<long>(rs[5].toInt());
    plan_.YPos = rs[6].isNothing() ? 0 : static_cast<long>(rs[6].toInt());
    originalImage_ = plan_.LayoutImageFileName;
    return true;
}

bool SetupLayoutLogic::ReadTables()
{
    tables_.clear();
    selected_ = -1;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Table_id,tablename,smoke,MemberOnly,notes,covers,xpos,ypos,shape,shapeWidth,shapeHeight "
                       "FROM qryTables WHERE FloorPlanid=? ORDER BY id LIMIT ?"),
        {L(FloorPlanID), kMaxTables}, kModule, QStringLiteral("ReadTables"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        LayoutTable t;
        t.TableId = static_cast<long>(rs[0].toInt());
        t.TableName = rs[1].isNull() ? QStringLiteral("No name") : rs[1].toString();
        t.Smoke = rs[2].toBool();
        t.MemberOnly = rs[3].toBool();
        t.Notes = rs[4].isNothing() ? QString() : rs[4].toString();
        t.Covers = rs[5].isNothing() ? 2 : rs[5].toDouble();
        t.XPos = rs[6].isNothing() ? 0 : static_cast<long>(rs[6].toInt());
        t.YPos = rs[7].isNothing() ? 0 : static_cast<long>(rs[7].toInt());
        t.Shape = rs[8].isNothing() ? 0 : static_cast<long>(rs[8].toInt());
        t.ShapeWidth = canvas::StoredSteps(rs[9]);
        t.ShapeHeight = canvas::StoredSteps(rs[10]);
        tables_.push_back(t);
    }
    return true;
}

bool SetupLayoutLogic::ReadBlockedStatus()
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT P_Tables.id FROM P_Service_Table JOIN P_Tables ON P_Service_Table.table_id=P_Tables.id "
                       "WHERE P_Tables.rec_status='A' AND P_Service_Table.status=1 AND P_Tables.VenueId=? "
                       "AND P_Service_Table.floorplan_id=?"),
        {L(VenueID), L(FloorPlanID)}, kModule, QStringLiteral("ReadBlockedStatus"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        const int i = FindTableIndex(static_cast<long>(rs[0].toInt()));
        if (i >= 0) tables_[static_cast<size_t>(i)].State = 1;
    }
    return true;
}

// ---- selection ----

bool SetupLayoutLogic::Select(int index)
{
    if (index < 0 || index >= TableCount() || tables_[static_cast<size_t>(index)].Removed) return false;
    selected_ = index;
    return true;
}

int SetupLayoutLogic::FindTableIndex(long tableId) const
{
    for (int i = 0; i < TableCount(); ++i)
        if (tables_[static_cast<size_t>(i)].TableId == tableId) return i;
    return -1;
}

bool SetupLayoutLogic::SelectTableById(long tableId)
{
    // A table removed and added again has two entries; the shown one is the one to select.
    for (int i = 0; i < TableCount(); ++i)
        if (tables_[static_cast<size_t>(i)].TableId == tableId && !tables_[static_cast<size_t>(i)].Removed) return Select(i);
    return false;
}

std::vector<long> SetupLayoutLogic::ExcludedTableIDs() const
{
    std::vector<long> ids;
    for (const LayoutTable& t : tables_)
        if (!t.Removed) ids.push_back(t.TableId);
    return ids;
}

// ---- table actions ----

bool SetupLayoutLogic::MayAdd() const
{
    if (TableCount() < kMaxTables) return true;
    Say(kTextLimit, vbExclamation);
    return false;
}

int SetupLayoutLogic::AddTable(long tableId, const QString& name, double covers, long shape, int widthSteps, int heightSteps)
{
    if (!MayAdd()) return -1;
    std::vector<QPoint> earlier;
    earlier.reserve(tables_.size());
    for (const LayoutTable& t : tables_) earlier.emplace_back(static_cast<int>(t.XPos), static_cast<int>(t.YPos));
    const QPoint at = canvas::NewTablePosition(earlier);
    LayoutTable t;
    t.TableId = tableId;
    t.TableName = name;
    t.Covers = covers;
    t.XPos = at.x();
    t.YPos = at.y();
    t.Shape = shape;
    t.ShapeWidth = std::max(0, widthSteps);
    t.ShapeHeight = std::max(0, heightSteps);
    tables_.push_back(t);
    SetDirty(true);
    return TableCount() - 1;
}

FloorTableDetails SetupLayoutLogic::DetailsOf(int index) const
{
    const LayoutTable& t = tables_[static_cast<size_t>(index)];
    return {OfferedCovers(t.Covers), t.Smoke, t.MemberOnly, t.Notes};
}

void SetupLayoutLogic::ApplyDetails(int index, const FloorTableDetails& d)
{
    LayoutTable& t = tables_[static_cast<size_t>(index)];
    t.Covers = d.Covers;
    t.Smoke = d.Smoke;
    t.MemberOnly = d.MemberOnly;
    t.Notes = d.Notes;
    SetDirty(true);
}

bool SetupLayoutLogic::RemoveTable(int index)
{
    if (!CommonRoutines::ModifyAuthOk(kRight, true)) return false;
    if (index < 0 || index >= TableCount() || tables_[static_cast<size_t>(index)].Removed) return false;
    if (ui().ShowMsg(bas_common::GetLangText(kTextRemove), vbYesNo | vbQuestion, QString(), 0) != vbYes) return false;
    const long tableId = tables_[static_cast<size_t>(index)].TableId;
    if (TableHasBookings(tableId, true, kModule)) {
        Say(kTextHasBooking, vbExclamation);
        return false;
    }
    if (TableHasChecks(tableId, true, kModule)) {
        Say(kTextOpenCheck, vbExclamation);
        return false;
    }
    tables_[static_cast<size_t>(index)].Removed = true;
    if (selected_ == index) selected_ = -1;
    SetDirty(true);
    return true;
}

bool SetupLayoutLogic::ToggleBlock(int index)
{
    if (FloorPlanID == 0) {
        Say(kTextNotSaved, vbInformation);
        return false;
    }
    if (index < 0 || index >= TableCount() || tables_[static_cast<size_t>(index)].Removed) {
        Say(kTextNoSelection, vbExclamation);
        return false;
    }
    if (!CommonRoutines::ModifyAuthOk(kRight, true)) return false;
    LayoutTable& t = tables_[static_cast<size_t>(index)];
    const Params pair{L(t.TableId), L(FloorPlanID)};
    if (t.State == 1) {
        if (modDBRtn::DeleteRecord(QStringLiteral("P_Service_Table"), QStringLiteral("table_id=? AND floorplan_id=?"), pair) != 0)
            return false;
        t.State = 0;
        return true;
    }
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdBlock_Click-Insert"), [&] {
        const long id = modDBRtn::GetPk(QStringLiteral("P_Service_Table"));
        if (id <= 0) return false;
        modDBRtn::Columns c;
        c.add("id", L(id));
        c.add("table_id", L(t.TableId));
        c.add("floorplan_id", L(FloorPlanID));
        c.add("status", 1);
        return modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_Service_Table")), c.values, kModule,
                                    QStringLiteral("cmdBlock_Click-Insert"))
            .ok();
    });
    if (ok) t.State = 1;
    return ok;
}

// ---- picture ----

void SetupLayoutLogic::ChoosePicture(const QString& path)
{
    chosenPath_ = path;
    plan_.LayoutImageFileName = PictureBaseName(path);
    SetDirty(true);
}

void SetupLayoutLogic::RemovePicture()
{
    plan_.LayoutImageFileName.clear();
    plan_.LayoutImageWidth = plan_.LayoutImageHeight = plan_.XPos = plan_.YPos = 0;
    SetDirty(true);
}

QString SetupLayoutLogic::PictureCopy() const
{
    return plan_.LayoutImageFileName.trimmed().isEmpty() ? QString() : PictureCopyPath(FloorPlanID, plan_.LayoutImageFileName);
}

// ---- save ----

SetupLayoutLogic::SaveOutcome SetupLayoutLogic::Save(const QString& name)
{
    // Counted with the tables taken off since the opening: a plan emptied of every table is
    // saved as such, only a plan that never had one is refused.
    if (TableCount() == 0) {
        Say(kTextNoTables, vbExclamation);
        return SaveOutcome::NoTables;
    }
    if (!CommonRoutines::ModifyAuthOk(kRight, true)) return SaveOutcome::NoRight;
    // What the editor holds of a plan it could not read is not the plan: saved, it would take
    // the stored picture, sizes and blocks away.
    if (unread_) {
        Say(kTextUnread, vbExclamation);
        return SaveOutcome::Failed;
    }
    if (!bas_common::CheckRequired(bas_common::GetLangText(kTextNameLabel), name)) return SaveOutcome::BlankName;
    QString dup = QStringLiteral("SELECT 1 FROM P_FloorPlan WHERE FloorPlanName=?");
    Params p{name};
    if (ActionMode != 0) {
        dup += QStringLiteral(" AND Id<>?");
        p.emplace_back(L(FloorPlanID));
    }
    if (bas_common::RecFound(dup, p, kModule, QStringLiteral("cmdSaveClick"))) {
        Say(kTextDuplicate, vbExclamation);
        return SaveOutcome::Duplicate;
    }
    bool gone = false, venueGone = false, changed = false, copyFailed = false, taken = false;
    std::pair<long, long> inUse{0, 0}; // the table and the text that keeps it on the plan
    QString newCopy;
    const long idBefore = FloorPlanID;
    if (!SaveLayout(name, gone, venueGone, changed, copyFailed, newCopy, inUse, [&] {
            // Again under the write lock: another workstation may have taken the name since.
            taken = bas_common::RecFound(dup, p, kModule, QStringLiteral("cmdSaveClick"));
            return !taken;
        })) {
        // Nothing of the save stands: a new plan has no id yet, and a copy made for it goes.
        FloorPlanID = idBefore;
        if (!newCopy.isEmpty() && ActionMode == 0) QFile::remove(newCopy);
        if (copyFailed) Say(kTextCopyFailed, vbExclamation);
        if (gone) Say(kTextGone, vbExclamation);
        if (venueGone) Say(kTextVenueGone, vbExclamation);
        if (changed) Say(kTextChanged, vbExclamation);
        if (taken) Say(kTextDuplicate, vbExclamation);
        if (inUse.second != 0) {
            Say(inUse.second, vbExclamation);
            // Back on the plan as it stands in the database, so the rest can be saved.
            const auto last =
                std::find_if(tables_.rbegin(), tables_.rend(), [&](const LayoutTable& t) { return t.TableId == inUse.first; });
            if (last != tables_.rend()) last->Removed = false;
        }
        return gone || venueGone ? SaveOutcome::Gone
               : changed         ? SaveOutcome::Changed
               : taken           ? SaveOutcome::Duplicate
                                 : SaveOutcome::Failed;
    }
    // The old copy goes only after the commit, when the plan no longer names it.
    if (!originalImage_.trimmed().isEmpty() && originalImage_ != plan_.LayoutImageFileName) {
        const QString old = PictureCopyPath(FloorPlanID, originalImage_);
        if (!old.isEmpty()) QFile::remove(old);
    }
    originalImage_ = plan_.LayoutImageFileName;
    // Copied now: a later save keeps the copy and needs the chosen file no more.
    chosenPath_.clear();
    plan_.FloorPlanName = name;
    plan_.Id = FloorPlanID;
    ui().ShowMsg(bas_common::GetLangText(kTextSaved), vbOKOnly, QString(), 0);
    SetDirty(false);
    return SaveOutcome::Saved;
}

bool SetupLayoutLogic::SaveLayout(const QString& name, bool& gone, bool& venueGone, bool& changed, bool& copyFailed,
                                  QString& newCopy, std::pair<long, long>& inUse, const std::function<bool()>& nameFree)
{
    const QString proc = QStringLiteral("SaveLayout");
    std::vector<std::vector<Value>> saved;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        if (!nameFree()) return false;
        if (ActionMode != 0) {
            // The save rewrites every placement: over a plan another workstation saved since it
            // was read here, it would bring back the tables taken off there and undo its moves.
            std::vector<std::vector<Value>> now;
            if (!ReadStored(now)) return false;
            if (now.empty()) {
                gone = true;
                return false;
            }
            if (now != stored_) {
                changed = true;
                return false;
            }
        }
        modDBRtn::Columns c;
        c.add("FloorPlanName", name);
        c.add("LayoutImageFileName", plan_.LayoutImageFileName);
        c.add("LayoutImageWidth", L(plan_.LayoutImageWidth));
        c.add("LayoutImageHeight", L(plan_.LayoutImageHeight));
        c.add("XPos", L(plan_.XPos));
        c.add("YPos", L(plan_.YPos));
        if (ActionMode != 0) {
            Params p = c.values;
            p.emplace_back(L(FloorPlanID));
            const modDBRtn::SaveResult r =
                modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_FloorPlan"), QStringLiteral("Id=?")), p, kModule, proc);
            if (!r.ok()) return false;
            if (r.rows == 0) {
                gone = true;
                return false;
            }
        } else {
            // The venue may have been deleted at another workstation while the plan was drawn:
            // stored under it, the plan would be listed nowhere yet keep its name from others.
            Recordset venue =
                bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM P_Venue WHERE id=?"), {L(VenueID)}, kModule, proc);
            if (!venue.IsOpen()) return false;
            if (venue.eof()) {
                venueGone = true;
                return false;
            }
            const long id = modDBRtn::GetPk(QStringLiteral("P_FloorPlan"), QStringLiteral("Id"));
            if (id <= 0) return false;
            FloorPlanID = id;
            c.names.prepend(QStringLiteral("VenueId"));
            c.marks.prepend(QStringLiteral("?"));
            c.values.insert(c.values.begin(), Value(L(VenueID)));
            c.names.prepend(QStringLiteral("Id"));
            c.marks.prepend(QStringLiteral("?"));
            c.values.insert(c.values.begin(), Value(L(id)));
            if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_FloorPlan")), c.values, kModule, proc).ok()) return false;
        }
        for (const LayoutTable& t : tables_)
            if (!t.Removed && !WriteTable(t)) return false;
        // A removed table's row goes unless the table stands on the plan again.
        for (const LayoutTable& t : tables_) {
            if (!t.Removed || std::any_of(tables_.begin(), tables_.end(),
                                          [&](const LayoutTable& o) { return !o.Removed && o.TableId == t.TableId; }))
                continue;
            // Another workstation may have booked the table or opened a check on it since it was
            // taken off: its row stays, or the floor plan would lose a table in use.
            if (ActionMode == 0) continue; // a new plan has no rows to lose
            // A table added and taken off again since the plan was read has no row here to
            // keep: refusing for it would put a table on the plan that never stood there.
            const Params pair{L(t.TableId), L(FloorPlanID)};
            if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FloorTables WHERE Table_Id=? AND FloorPlanId=?"), pair,
                                      kModule, proc))
                continue;
            if (TableHasBookings(t.TableId, true, kModule))
                inUse = {t.TableId, kTextHasBooking};
            else if (TableHasChecks(t.TableId, true, kModule))
                inUse = {t.TableId, kTextOpenCheck};
            if (inUse.second != 0) return false;
            if (modDBRtn::DeleteRecord(QStringLiteral("P_FloorTables"), QStringLiteral("Table_Id=? AND FloorPlanId=?"), pair) !=
                0)
                return false;
        }
        // What this save leaves, so the next save of this session is measured against it.
        if (!ReadStored(saved)) return false;
        // Last before the commit, so a refused row leaves no copy behind.
        if (!CopyPicture(FloorPlanID, newCopy)) {
            copyFailed = true;
            return false;
        }
        return true;
    });
    if (ok) stored_ = std::move(saved);
    return ok;
}

namespace {

// A placement's stored columns, in the order PlacementValues gives their values.
const char* const kPlacementColumns[] = {"Covers", "Smoke", "MemberOnly", "Notes", "XPos",
                                         "YPos",   "Shape", "ShapeWidth", "ShapeHeight"};

Params PlacementValues(const LayoutTable& t)
{
    return {t.Covers,
            t.Smoke ? -1 : 0,
            t.MemberOnly ? -1 : 0,
            t.Notes,
            L(std::max<long>(0, t.XPos)),
            L(std::max<long>(0, t.YPos)),
            L(t.Shape),
            t.ShapeWidth,
            t.ShapeHeight};
}

// The two statements of a placement, made once: every row of every save binds its values to
// the same texts, so the connection's prepared statements serve them all.
struct PlacementStatements {
    QString update; // the values, then Table_Id and FloorPlanId
    QString insert; // Id, Table_Id, FloorPlanId, then the values
    PlacementStatements()
    {
        modDBRtn::Columns c;
        for (const char* name : kPlacementColumns) c.add(name, Value());
        update = c.updateSql(QStringLiteral("P_FloorTables"), QStringLiteral("Table_Id=? AND FloorPlanId=?"));
        for (const char* name : {"FloorPlanId", "Table_Id", "Id"}) {
            c.names.prepend(QString::fromLatin1(name));
            c.marks.prepend(QStringLiteral("?"));
        }
        insert = c.insertSql(QStringLiteral("P_FloorTables"));
    }
};

const PlacementStatements& Placement()
{
    static const PlacementStatements statements;
    return statements;
}

} // namespace

bool SetupLayoutLogic::WriteTable(const LayoutTable& t)
{
    const QString proc = QStringLiteral("SaveLayout");
    // The update tells by its row count whether the table stood on the plan: no test read first.
    Params p = PlacementValues(t);
    p.emplace_back(L(t.TableId));
    p.emplace_back(L(FloorPlanID));
    const modDBRtn::SaveResult updated = modDBRtn::SaveRecord(Placement().update, p, kModule, proc);
    if (!updated.ok()) return false;
    if (updated.rows > 0) return true;
    const long id = modDBRtn::GetPk(QStringLiteral("P_FloorTables"), QStringLiteral("Id"));
    if (id <= 0) return false;
    Params values = PlacementValues(t);
    values.insert(values.begin(), {Value(L(id)), Value(L(t.TableId)), Value(L(FloorPlanID))});
    return modDBRtn::SaveRecord(Placement().insert, values, kModule, proc).ok();
}

bool SetupLayoutLogic::CopyPicture(long planId, QString& newCopy)
{
    const QString name = plan_.LayoutImageFileName;
    if (name.trimmed().isEmpty()) return true;
    const QString target = PictureCopyPath(planId, name);
    if (target.isEmpty()) return false;
    const bool changed = name != originalImage_ || ActionMode == 0;
    // A file chosen now may carry the stored name and still be another picture: it is copied too.
    const bool chosenNow = !chosenPath_.isEmpty() && PictureBaseName(chosenPath_) == name;
    if (!changed && !chosenNow && QFileInfo::exists(target)) return true;
    // Only the file chosen in this session is copied; with none, a missing copy stays missing
    // (the editor said so at opening and asks for the picture again).
    if (!chosenNow) return !changed;
    if (!QFileInfo::exists(chosenPath_)) return false;
    // The copy itself chosen again: it is already where it belongs.
    if (QFileInfo(chosenPath_).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return true;
    // Copied beside the target first, so a copy that fails leaves the plan's present picture.
    const QString part = target + QStringLiteral(".part");
    if (QFileInfo::exists(part) && !QFile::remove(part)) return false;
    if (!QFile::copy(chosenPath_, part)) return false;
    if ((QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(part, target)) {
        QFile::remove(part);
        return false;
    }
    newCopy = target;
    return true;
}

} // namespace qv::floorsetup
