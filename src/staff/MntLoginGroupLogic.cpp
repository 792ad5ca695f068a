/*
 * Holds the state of the login group screen: the roles, the functions listed for the chosen role,
 * the discounts, and the ticks on both. InitDefaultMenu must succeed first, because sysDbOk_ gates
 * the function list and saving. ShowDetail and Clear set the current group and then go through
 * ShowList and ChangeRole, which rebuild the rows and mark what the user may tick. The tick
 * methods change only these rows in memory; Save collects them into one edit and hands it to
 * SaveLoginGroup.
 */
#include "staff/MntLoginGroupLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <map>
#include <set>

namespace staff {

namespace {
const QString kModule = QStringLiteral("frmMntLoginGroup");

// Gives a condition to append to an existing WHERE clause, hence the leading space and AND. A
// system type other than 0, 1 or 2 adds nothing, so functions of all editions are listed.
QString EditionFilter(long systemType)
{
    switch (systemType) {
    case 0:
        return QStringLiteral(" AND f.isDineIn<>0");
    case 1:
        return QStringLiteral(" AND f.isQuickService<>0");
    case 2:
        return QStringLiteral(" AND f.isReservation<>0");
    default:
        return QString();
    }
}

QString Nvl(const qv::Value& v) { return bas_common::NVL(v, qv::Value(QString())).toString(); }

// The stored rights of a group: function id -> allow-modify.
std::map<long, bool> StoredRights(long groupId)
{
    // A failed read gives an empty map, the same as a group without rights. For the user's own
    // group that means no function can be ticked.
    std::map<long, bool> out;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT FunctionID,IsAllowModify FROM P_LoginGroupDtl WHERE LoginGroupId=?"), {groupId}, kModule,
        QStringLiteral("ShowGroupDtls"));
    if (rs.IsOpen())
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) out[static_cast<long>(rs[0].toInt())] = rs[1].toBool();
    return out;
}

std::set<long> StoredDiscounts(long groupId)
{
    std::set<long> out;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT DiscountID FROM P_LoginGroupDiscount WHERE LoginGroupId=?"),
                                                 {groupId}, kModule, QStringLiteral("ShowDiscountDtls"));
    if (rs.IsOpen())
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) out.insert(static_cast<long>(rs[0].toInt()));
    return out;
}
} // namespace

bool MntLoginGroupLogic::InitDefaultMenu()
{
    roles_.clear();
    auto* sys = qv::g().gSysConn.get();
    // Stays false until the roles are loaded, so each early return below leaves the function list
    // and saving closed.
    sysDbOk_ = false;
    if (!sys || !sys->IsOpen()) return false;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,RoleCode FROM P_SysRole WHERE isActive<>0 ORDER BY id"),
                                                 {}, kModule, QStringLiteral("InitDefaultMenu"), bas_common::adLockReadOnly,
                                                 sys);
    if (!rs.IsOpen()) return false;
    try {
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            roles_.emplace_back(static_cast<long>(rs[0].toInt()), bas_common::GetRoleName(rs[1].toString()));
    } catch (const qv::DbError& e) {
        // The role names come from the language database, whose failure reaches here: it is
        // reported like a failed read, and the screen opens without roles instead of ending the
        // program.
        bas_common::ReportDbError(kModule, QStringLiteral("InitDefaultMenu"), e, e.sql());
        roles_.clear();
        return false;
    }
    // A role table that was read but has no active role counts as a failure too.
    sysDbOk_ = !roles_.empty();
    return sysDbOk_;
}

void MntLoginGroupLogic::ChangeRole(long roleId)
{
    // Kept even when the system database is not available, so the chosen role is not lost by the
    // return below.
    roleId_ = roleId;
    functions_.clear();
    if (!sysDbOk_) return;
    // The left join keeps functions without a menu row, for which isFunction is true; a function
    // with a menu row is listed only when that menu is checked for rights. The brackets around the
    // OR matter, since the edition filter is appended with AND.
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT f.id, COALESCE(m.MenuCode, f.SysMenuCode) AS MenuCode, f.FunctionCode, g.FunctionGroupCode, "
                       "m.MenuCode IS NULL AS isFunction, m.RoleIDList, f.RoleIdList "
                       "FROM P_SystemFunctionGroup g INNER JOIN P_SystemFunction f ON g.id = f.FunctionGroupID "
                       "LEFT JOIN p_SysMenu m ON f.SysMenuCode = m.MenuCode "
                       "WHERE (m.IsCheckAuth<>0 OR m.MenuCode IS NULL)") +
            EditionFilter(qv::g().gSystemType) + QStringLiteral(" ORDER BY g.SortOrder, f.id"),
        {}, kModule, QStringLiteral("ShowList"), bas_common::adLockReadOnly, qv::g().gSysConn.get());
    if (!rs.IsOpen()) {
        // Also blocks Save until InitDefaultMenu succeeds again, so a group cannot be stored from
        // a function list that was not read.
        sysDbOk_ = false;
        return;
    }
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // The role may be named by the menu's list or by the function's own; one of them is
        // enough.
        if (!RoleListHas(Nvl(rs[5]), roleId) && !RoleListHas(Nvl(rs[6]), roleId)) continue;
        // Only a menu code that is present but empty drops the row. A null code, from a function
        // tied to no menu, passes.
        if (!rs[1].isNull() && rs[1].toString().isEmpty()) continue;
        FunctionRow f;
        f.functionId = static_cast<long>(rs[0].toInt());
        f.name = bas_common::GetFunctionName(Nvl(rs[1]), Nvl(rs[2])) + (rs[4].toBool() ? QString() : QStringLiteral("+"));
        f.groupCode = rs[3].toString();
        f.category = bas_common::GetFunctionGroupName(f.groupCode);
        functions_.push_back(f);
    }
    // Has to run before the loop below, which relies on mayTick.
    MarkGrantable();
    // Rows the user may not change keep the group's stored ticks.
    if (groupId_ > 0) {
        // Save replaces the rights of all listed functions, so a locked row left unticked would
        // lose its right. If the group holds functions 10 and 12 and the user only 10, this loop
        // ticks 12 and leaves 10 to the user.
        const auto rights = StoredRights(groupId_);
        for (auto& f : functions_) {
            if (f.mayTick) continue;
            if (auto it = rights.find(f.functionId); it != rights.end()) {
                f.ticked = true;
                f.allowModify = it->second && IsModifyGroup(f.groupCode);
            }
        }
    }
}

void MntLoginGroupLogic::ShowList(long roleId)
{
    ChangeRole(roleId);
    discounts_.clear();
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id,DiscountName,DiscountType FROM P_PromotionDiscount ORDER BY DiscountName"),
                                  {}, kModule, QStringLiteral("ShowList"));
    if (rs.IsOpen()) {
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            DiscountRow d;
            d.id = static_cast<long>(rs[0].toInt());
            d.name = rs[1].toString();
            const long type = static_cast<long>(rs[2].toInt());
            // Types 0 to 2 map to texts 3945 to 3947; another type leaves the text unset.
            if (type >= 0 && type <= 2) d.typeText = bas_common::GetLangText(3945 + type);
            discounts_.push_back(d);
        }
    }
    // ChangeRole has already marked the functions, but the discounts are loaded only after it, so
    // the marking runs again to cover them.
    MarkGrantable();
}

// Limits a user who is not a super user to what his own login group holds, read from the stored
// rights and not from the group on screen. If his group has function 10 with the modify flag and
// 12 without, row 10 can be ticked and given the flag, row 12 can only be ticked, and row 15 stays
// locked. For a super user the rows keep the flags they were built with.
void MntLoginGroupLogic::MarkGrantable()
{
    const auto& s = qv::g();
    if (s.gIsSuperUser) return;
    const auto own = StoredRights(s.gLoginGroupId);
    const auto ownDiscounts = StoredDiscounts(s.gLoginGroupId);
    for (auto& f : functions_) {
        const auto it = own.find(f.functionId);
        f.mayTick = it != own.end();
        f.mayModify = f.mayTick && it->second;
    }
    for (auto& d : discounts_) d.mayTick = ownDiscounts.count(d.id) > 0;
}

void MntLoginGroupLogic::Clear()
{
    // Must be reset before ShowList, or ChangeRole would tick the former group's rights on the
    // locked rows of the new one.
    groupId_ = 0;
    name_.clear();
    superUser_ = false;
    // The role shown stays: a new group is often made like the one viewed, and a role changed
    // unseen would give its members another main menu.
    long role = roles_.empty() ? 0 : roles_.front().first;
    // With roles 1, 2 and 3, a current role 2 is kept, while a current role 9 falls back to 1.
    for (const auto& r : roles_)
        if (r.first == roleId_) role = roleId_;
    ShowList(role);
}

bool MntLoginGroupLogic::ShowDetail(long groupId)
{
    // Reset first, so a group that cannot be read leaves none selected.
    groupId_ = 0;
    name_.clear();
    superUser_ = false;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,LoginGroupName,SysRoleID,isSuperUser FROM P_LoginGroup WHERE id=?"), {groupId}, kModule,
        QStringLiteral("ShowDetail"));
    if (groupId <= 0 || !rs.IsOpen() || rs.eof()) {
        ShowList(roleId_);
        return false;
    }
    groupId_ = groupId;
    name_ = rs[1].toString();
    superUser_ = rs[3].toBool();
    // A null or negative stored role keeps the role now shown. A stored role that is not in the
    // list falls back to the first one, or to 0 when there are no roles.
    long role = roleId_;
    if (!rs[2].isNull() && rs[2].toInt() >= 0) {
        role = roles_.empty() ? 0 : roles_.front().first;
        for (const auto& r : roles_)
            if (r.first == rs[2].toInt()) role = r.first;
    }
    ShowList(role);
    // ChangeRole ticked only the locked rows; this pass sets the stored ticks on all rows. A
    // stored modify flag counts only in a group that can carry it.
    const auto rights = StoredRights(groupId);
    for (auto& f : functions_) {
        if (auto it = rights.find(f.functionId); it != rights.end()) {
            f.ticked = true;
            f.allowModify = it->second && IsModifyGroup(f.groupCode);
        }
    }
    if (DiscountGrantsEdited(qv::g().gSystemType)) {
        const auto discounts = StoredDiscounts(groupId);
        for (auto& d : discounts_) d.ticked = discounts.count(d.id) > 0;
    }
    return true;
}

bool MntLoginGroupLogic::Tick(size_t row, bool on)
{
    if (row >= functions_.size() || !functions_[row].mayTick) return false;
    functions_[row].ticked = on;
    // The modify flag goes with the right, so ticking the row again starts without it.
    if (!on) functions_[row].allowModify = false;
    return true;
}

bool MntLoginGroupLogic::SetAllowModify(size_t row, bool on)
{
    if (row >= functions_.size()) return false;
    FunctionRow& f = functions_[row];
    // Setting the flag needs the user's own modify right, clearing it only the right to tick. A
    // user without that flag can therefore take it away but not put it back.
    if (!f.ticked || !IsModifyGroup(f.groupCode) || (on && !f.mayModify) || !f.mayTick) return false;
    f.allowModify = on;
    return true;
}

bool MntLoginGroupLogic::TickDiscount(size_t row, bool on)
{
    if (row >= discounts_.size() || !discounts_[row].mayTick) return false;
    discounts_[row].ticked = on;
    return true;
}

// Rows beyond the user's own rights keep their state in both directions.
void MntLoginGroupLogic::TickAll(bool on)
{
    for (auto& f : functions_)
        if (f.mayTick) f.ticked = on;
}

void MntLoginGroupLogic::TickAllDiscounts(bool on)
{
    for (auto& d : discounts_)
        if (d.mayTick) d.ticked = on;
}

bool MntLoginGroupLogic::Save(const QString& name, bool newGroup)
{
    if (!modifyAuthOk_ || !sysDbOk_) return false;
    if (!newGroup && !MayEdit()) return false;
    LoginGroupEdit g;
    g.id = newGroup ? 0 : groupId_;
    g.name = name;
    g.roleId = roleId_;
    for (const auto& f : functions_) {
        // Every row shown is listed, ticked or not, so an unticked one loses its stored right.
        // With 10, 12 and 15 listed and only 10 ticked, 12 and 15 are removed, while a right to an
        // unlisted 30 stays.
        g.listedFunctionIds.push_back(f.functionId);
        if (f.ticked) g.rights.push_back({f.functionId, f.allowModify, f.groupCode});
    }
    for (const auto& d : discounts_)
        if (d.ticked) g.discountIds.push_back(d.id);
    if (!SaveLoginGroup(g, qv::g().gSystemType)) return false;
    // A new group's key comes back in g.id, so the next save can address the same group. After a
    // failed save the current group and name stay as they were.
    groupId_ = g.id;
    name_ = name;
    return true;
}

// Makes the same two checks as Delete but shows no message, so it can be asked without disturbing
// the user.
bool MntLoginGroupLogic::MayDelete() const { return MayEdit() && MayGrantGroup(groupId_); }

bool MntLoginGroupLogic::Delete()
{
    if (!MayEdit()) return false;
    // The deletion takes every right of the group from its members, and the login from those
    // who hold no other group: rights the user could not untick himself.
    if (!MayGrantGroup(groupId_)) {
        qv::ui().ShowMsg(bas_common::GetLangText(43038), qv::vbExclamation, QString(), 0);
        return false;
    }
    if (!DeleteLoginGroup(groupId_)) return false;
    // The deleted id must not stay current, so the screen falls back to an empty new group.
    Clear();
    return true;
}

} // namespace staff
