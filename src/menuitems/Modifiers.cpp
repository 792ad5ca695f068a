/*
 * Maintains modifiers and modifier groups on two MaintenanceLogic lists, each set up by a
 * definition that names its table and select. A save passes the main row's columns in a Write; a
 * group save adds a callback that brings the P_Modifier rows into line once the group's key is
 * known. The deletes clear dependent rows through callbacks too, and a callback returning false
 * reports failure to the list. LoadMembers and AddMember only fill the caller's vector, so an
 * added member is not stored until Save.
 */
#include "menuitems/Modifiers.h"

#include "menuitems/FoodItem.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <algorithm>

namespace menuitems {

using qv::Value;

namespace {
Value Key(long v) { return Value(static_cast<long long>(v)); }
constexpr long kTextName = 3819;
constexpr long kTextGroupName = 4280;
constexpr long kTextMemberTwice = 4270;
constexpr long kTextChanged = 41500;
constexpr int vbExclamation = 48;

// P_FoodItem also holds other kinds of item, so the type filter in the select is what limits this
// list to modifiers. The select has to carry each column that Current reads by name.
qv::MaintenanceLogic::Definition ModifierDefinition()
{
    qv::MaintenanceLogic::Definition d;
    d.table = QStringLiteral("P_FoodItem");
    d.nameColumn = QStringLiteral("DescriptionLang1");
    d.uniqueName = false;
    d.select = QStringLiteral("SELECT id, DescriptionLang1, DefaultPrice, rec_status, DescriptionLang2, Color FROM P_FoodItem "
                              "WHERE ItemType='P' ORDER BY id");
    d.moduleName = QStringLiteral("frmMntModifier");
    return d;
}

qv::MaintenanceLogic::Definition GroupDefinition()
{
    qv::MaintenanceLogic::Definition d;
    d.table = QStringLiteral("P_ModifierGroup");
    // Set here because the key is spelled Id in this table; ModifierDefinition leaves keyColumn at
    // its default.
    d.keyColumn = QStringLiteral("Id");
    d.nameColumn = QStringLiteral("ModifierGroupName");
    d.uniqueName = false;
    d.select = QStringLiteral("SELECT Id, ModifierGroupName, rec_status FROM P_ModifierGroup ORDER BY Id");
    d.moduleName = QStringLiteral("frmMntModGroup");
    return d;
}
// The group's member rows of modifiers still on file are those read: rows of modifiers deleted
// since go with the modifier and count as no change.
bool MembersAsRead(long groupId, const std::vector<GroupMember>& read)
{
    // Compares row keys only, so a changed name or price is no difference. If rows 11, 12 and 13
    // were read and the modifier of 12 is gone, both lists are 11, 13 and match; a row 14 added
    // elsewhere makes them differ.
    std::vector<long> now, still;
    for (const GroupMember& m : ModGroupLogic::LoadMembers(groupId)) now.push_back(m.rowId);
    for (const GroupMember& m : read)
        if (m.rowId > 0 && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE id=? AND ItemType='P'"),
                                                {Key(m.itemId)}, QStringLiteral("frmMntModGroup"), QStringLiteral("SaveDB")))
            still.push_back(m.rowId);
    // The caller's vector may be in another order than the query's, and the vector comparison
    // depends on order.
    std::sort(now.begin(), now.end());
    std::sort(still.begin(), still.end());
    return now == still;
}
} // namespace

ModifierLogic::ModifierLogic() : list_(ModifierDefinition()) {}

void ModifierLogic::LoadTexts() { list_.Msgs().nameLabel = bas_common::GetLangText(kTextName); }

ModifierRecord ModifierLogic::Current() const
{
    ModifierRecord r;
    // Without a current row the caller gets the defaults: empty texts and active set to true.
    if (list_.CurrentRow() < 0) return r;
    r.name = list_.CurrentValue(QStringLiteral("DescriptionLang1")).toString();
    r.name2 = list_.CurrentValue(QStringLiteral("DescriptionLang2")).toString();
    r.price = list_.CurrentValue(QStringLiteral("DefaultPrice")).toCurrency();
    r.color = list_.CurrentValue(QStringLiteral("Color")).toString();
    // Upper or lower case A means active; any other value, an empty one included, reads as
    // inactive.
    r.active = list_.CurrentValue(QStringLiteral("rec_status")).toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    return r;
}

qv::MaintenanceLogic::SaveOutcome ModifierLogic::Save(const ModifierRecord& r)
{
    qv::MaintenanceLogic::Write w;
    // Written on each save, since a row without this type would not appear in the list's own
    // select.
    w.columns.add("ItemType", QStringLiteral("P"));
    w.columns.add("DescriptionLang2", r.name2);
    w.columns.add("DefaultPrice", Value(r.price));
    w.columns.add("Color", r.color);
    w.columns.add("rec_status", r.active ? QStringLiteral("A") : QStringLiteral("I"));
    return list_.Save(r.name, w);
}

qv::MaintenanceLogic::DeleteOutcome ModifierLogic::Delete()
{
    return list_.Delete([](long key) {
        // Memberships are removed by item, so they go from every group at once. The menu buttons
        // are tried only after that delete returned 0, and either failure makes the callback
        // return false.
        return modDBRtn::DeleteRecord(QStringLiteral("P_Modifier"), QStringLiteral("ItemId=?"), {Key(key)}) == 0 &&
               DeleteMenuButtons(key);
    });
}

ModGroupLogic::ModGroupLogic() : list_(GroupDefinition()) {}

void ModGroupLogic::LoadTexts() { list_.Msgs().nameLabel = bas_common::GetLangText(kTextGroupName); }

// The join leaves out member rows whose item is gone or is no longer of type P. Such rows stay in
// the table until Save, which removes them because their keys are not among those kept. A group
// key of 0 or less gives an empty list without a query.
std::vector<GroupMember> ModGroupLogic::LoadMembers(long groupId)
{
    std::vector<GroupMember> out;
    if (groupId <= 0) return out;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT b.Id, b.ItemId, a.DescriptionLang1, a.DefaultPrice FROM P_FoodItem a JOIN P_Modifier b "
                       "ON a.id=b.ItemId WHERE a.ItemType='P' AND b.ModifierGroupId=? ORDER BY b.Id"),
        {Key(groupId)}, QStringLiteral("frmMntModGroup"), QStringLiteral("RefreshModifierGrid"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        out.push_back({static_cast<long>(rs[0].toInt()), static_cast<long>(rs[1].toInt()), rs[2].toString(), rs[3].toCurrency()});
    return out;
}

QString ModGroupLogic::PickerQuery()
{
    return QStringLiteral(
        "SELECT id, DescriptionLang1, DefaultPrice FROM P_FoodItem WHERE ItemType='P' ORDER BY DescriptionLang1");
}

ModGroupLogic::AddOutcome ModGroupLogic::AddMember(std::vector<GroupMember>& members, long itemId)
{
    // Compared by item and not by row key, because members added since the last save all have row
    // key 0.
    for (const GroupMember& m : members)
        if (m.itemId == itemId) {
            qv::ui().ShowMsg(bas_common::GetLangText(kTextMemberTwice), vbExclamation, QString(), 0);
            return AddOutcome::Duplicate;
        }
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT DescriptionLang1, DefaultPrice FROM P_FoodItem WHERE id=? AND ItemType='P'"), {Key(itemId)},
        QStringLiteral("frmMntModGroup"), QStringLiteral("ModifierDtl"));
    // Leaves the vector unchanged, so the caller can go on with the list it had.
    if (!rs.IsOpen() || rs.eof()) return AddOutcome::Gone;
    // Row key 0 tells Save to insert. A stored member taken off the list and added again therefore
    // loses its old row and gets a new key.
    members.push_back({0, itemId, rs[0].toString(), rs[1].toCurrency()});
    return AddOutcome::Added;
}

qv::MaintenanceLogic::SaveOutcome ModGroupLogic::Save(const QString& name, bool active, const std::vector<GroupMember>& members,
                                                      const std::vector<GroupMember>* loaded)
{
    qv::MaintenanceLogic::Write w;
    w.columns.add("rec_status", active ? QStringLiteral("A") : QStringLiteral("I"));
    bool changed = false;
    long savedKey = 0;
    // Runs within list_.Save, so the locals captured by reference are still alive. Through changed
    // and savedKey it reports back what its plain false cannot. A null loaded skips the comparison
    // with the rows read.
    w.dependants = [&members, loaded, &changed, &savedKey](long key, bool isNew) {
        savedKey = key;
        // Another workstation may have added or removed members since the screen read them,
        // while the group row stayed as read: the rewrite below would undo that unseen.
        if (!isNew && loaded && !MembersAsRead(key, *loaded)) {
            changed = true;
            return false;
        }
        // Every stored row of the group not kept goes, rows left by a deleted group of the
        // same key and rows of modifiers no longer listed included.
        QStringList kept;
        // The group key comes first and the kept row keys follow in the order of their question
        // marks. Group 5 keeping rows 11 and 13 gives "ModifierGroupId=? AND Id NOT IN (?,?)" with
        // 5, 11, 13; with none kept the condition covers all rows of the group.
        qv::Params p{Key(key)};
        for (const GroupMember& m : members)
            if (m.rowId > 0) {
                kept << QStringLiteral("?");
                p.push_back(Key(m.rowId));
            }
        QString where = QStringLiteral("ModifierGroupId=?");
        if (!kept.isEmpty()) where += QStringLiteral(" AND Id NOT IN (") + kept.join(QLatin1Char(',')) + QLatin1Char(')');
        // The delete is called only when a row matches, so a group with nothing to remove does not
        // depend on what DeleteRecord returns for no rows.
        if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Modifier WHERE ") + where, p, QStringLiteral("frmMntModGroup"),
                                 QStringLiteral("SaveDB")) &&
            modDBRtn::DeleteRecord(QStringLiteral("P_Modifier"), where, p) != 0)
            return false;
        // Inserts have to follow the delete: the new rows' keys are not among those kept, so the
        // delete would take them as well.
        for (const GroupMember& m : members) {
            if (m.rowId > 0) continue;
            // A modifier deleted at another workstation since it was added to the list would be
            // a member no screen or order shows.
            if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE id=? AND ItemType='P'"), {Key(m.itemId)},
                                      QStringLiteral("frmMntModGroup"), QStringLiteral("SaveDB")))
                continue;
            const long rowKey = modDBRtn::GetPk(QStringLiteral("P_Modifier"), QStringLiteral("Id"));
            // A key of 0 or less is a failure and gives up the whole save, not just this member.
            if (rowKey <= 0) return false;
            if (!modDBRtn::SaveRecord(QStringLiteral("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId,&s1) VALUES (?,?,?,&s2)"),
                                      {Key(rowKey), Key(m.itemId), Key(key)}, QStringLiteral("frmMntModGroup"),
                                      QStringLiteral("SaveDB"))
                     .ok())
                return false;
        }
        return true;
    };
    const auto outcome = list_.Save(name, w);
    // Tells the conflict with another workstation from other refusals, whose outcome is passed on
    // as it is. The message waits until list_.Save has returned.
    if (!changed) return outcome;
    qv::ui().ShowMsg(bas_common::GetLangText(kTextChanged), vbExclamation, QString(), 0);
    list_.Reload(savedKey);
    return qv::MaintenanceLogic::SaveOutcome::Gone;
}

qv::MaintenanceLogic::DeleteOutcome ModGroupLogic::Delete()
{
    return list_.Delete([](long key) {
        // Clears the group from items of every type, not only modifiers, before the member rows
        // go. If this update fails the member rows are not touched.
        if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_FoodItem SET ModifierGroupId=NULL,&s1 WHERE ModifierGroupId=?"),
                                  {Key(key)}, QStringLiteral("frmMntModGroup"), QStringLiteral("DeleteItem"))
                 .ok())
            return false;
        return modDBRtn::DeleteRecord(QStringLiteral("P_Modifier"), QStringLiteral("ModifierGroupId=?"), {Key(key)}) == 0;
    });
}

} // namespace menuitems
