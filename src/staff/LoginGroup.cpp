/*
 * Checks, saves and deletes login groups together with their function rights (P_LoginGroupDtl) and
 * discount grants (P_LoginGroupDiscount), and decides whether the current user may hand a group to
 * an employee. Saving and deleting each run in one transaction whose Commit is reached only when
 * every write before it has succeeded, and both refuse a super-user group. The system type decides
 * whether a save replaces the discount grants with the caller's list or lets them follow the
 * function rights.
 */
#include "staff/LoginGroup.h"

#include "core/AppState.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace staff {

namespace {
const QString kModule = QStringLiteral("frmMntLoginGroup");

// Builds the inside of an IN list, so 3 gives "?,?,?". For 0 the text is empty and would leave "IN
// ()", which is why the callers test for an empty list first.
QString Placeholders(size_t n)
{
    QStringList q;
    for (size_t i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(u',');
}
} // namespace

// Compares whole numbers, not text: "1, 12" holds 1 and 12 but not 2. Blanks around a number are
// trimmed, and a part that is no number is skipped.
bool RoleListHas(const QString& roleIdList, long roleId)
{
    for (const QString& part : roleIdList.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = part.trimmed().toLong(&ok);
        if (ok && id == roleId) return true;
    }
    return false;
}

// Only rights in these function groups can carry the modify flag; SaveLoginGroup stores it as
// false for the others, whatever the caller asked.
bool IsModifyGroup(const QString& functionGroupCode)
{
    return functionGroupCode == QLatin1String("FILEMAINT") || functionGroupCode == QLatin1String("SETUP") ||
           functionGroupCode == QLatin1String("SECURITY");
}

bool DiscountGrantsEdited(long systemType) { return systemType != qv::enReservation; }

namespace {
// The functions under which discounts are given: the settlement of a check, and their upkeep.
const QString kGiverFunctions = QStringLiteral("SELECT id FROM P_FunctionCode WHERE FunctionCode IN ('ACCEPTPAY','DISCOUNT')");

// One grant row per pair, keys drawn as one block.
bool InsertGrants(const std::vector<std::pair<long, long>>& groupAndDiscount, const QString& proc)
{
    // Nothing to grant counts as success, and no block of zero keys is asked for.
    if (groupAndDiscount.empty()) return true;
    // The block is as long as the list, so k++ stays within the keys drawn: with 3 pairs and a
    // first key of 50 the rows get 50, 51 and 52.
    long k = modDBRtn::GetPkBlock(QStringLiteral("P_LoginGroupDiscount"), long(groupAndDiscount.size()));
    if (k <= 0) return false;
    for (const auto& [group, discount] : groupAndDiscount) {
        const QString sql =
            QStringLiteral("INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountID,&s1) VALUES (?,?,?,&s2)");
        if (!modDBRtn::SaveRecord(sql, {k++, group, discount}, kModule, proc).ok()) return false;
    }
    return true;
}
} // namespace

// One of the giver functions is enough, and the modify flag is not looked at. The answer comes
// from the stored rights, so within a save it changes once the new rights are written.
bool GroupGivesDiscounts(long groupId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroupDtl WHERE LoginGroupId=? AND FunctionID IN (") +
                                    kGiverFunctions + u')',
                                {groupId}, kModule, QStringLiteral("GroupGivesDiscounts"));
}

// Finds the groups that give discounts but lack this one, then adds the rows; a second call finds
// none left. DISTINCT matters because a group holding both giver functions would otherwise be
// granted the discount twice, and the join drops rights whose group no longer exists.
bool GrantToDiscountGivers(long discountId)
{
    const QString proc = QStringLiteral("GrantToDiscountGivers");
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT DISTINCT d.LoginGroupId FROM P_LoginGroupDtl d JOIN P_LoginGroup g ON g.id=d.LoginGroupId "
                       "WHERE d.FunctionID IN (") +
            kGiverFunctions +
            QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM P_LoginGroupDiscount x WHERE x.LoginGroupId=d.LoginGroupId "
                           "AND x.DiscountID=?) ORDER BY d.LoginGroupId"),
        {discountId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    std::vector<std::pair<long, long>> grants;
    for (const auto& row : rs.Rows()) grants.emplace_back(static_cast<long>(row[0].toInt()), discountId);
    return InsertGrants(grants, proc);
}

// Adds only the discounts the group has no row for, so grants already there are kept and not
// doubled. It opens no transaction of its own: SaveLoginGroup calls it inside its own and gives up
// the save on false.
bool GrantEveryDiscount(long groupId)
{
    const QString proc = QStringLiteral("GrantEveryDiscount");
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id FROM P_PromotionDiscount WHERE id NOT IN (SELECT DiscountID FROM P_LoginGroupDiscount "
                       "WHERE LoginGroupId=?) ORDER BY id"),
        {groupId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    std::vector<std::pair<long, long>> grants;
    for (const auto& row : rs.Rows()) grants.emplace_back(groupId, static_cast<long>(row[0].toInt()));
    return InsertGrants(grants, proc);
}

// An id of 0 or below stands for no stored group and is answered without a query, so a new group
// passes the test in SaveLoginGroup.
bool IsSuperUserGroup(long groupId)
{
    return groupId > 0 && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroup WHERE id=? AND isSuperUser<>0"),
                                                {groupId}, kModule, QStringLiteral("IsSuperUserGroup"));
}

// Searches for something groupId has and ownGroupId lacks, and is true when nothing turns up. An
// empty slot is within anyone's rights, while a user without a group covers no real group. A
// super-user group is refused outright, since that flag sits on the group and would not show in
// the rights compared below.
bool GroupWithinRights(long groupId, long ownGroupId)
{
    if (groupId <= 0) return true;
    if (ownGroupId <= 0 || IsSuperUserGroup(groupId)) return false;
    const QString proc = QStringLiteral("GroupWithinRights");
    // A right without modify is covered by any right to the same function, one with modify only by
    // another with modify. If the group has modify 1 on a function and the own group 0, the inner
    // query finds no row and the right counts as beyond. An empty flag counts as 0.
    const bool rightBeyond = bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_LoginGroupDtl g WHERE g.LoginGroupId=? AND NOT EXISTS (SELECT 1 FROM "
                       "P_LoginGroupDtl m WHERE m.LoginGroupId=? AND m.FunctionID=g.FunctionID AND "
                       "(COALESCE(g.IsAllowModify,0)=0 OR COALESCE(m.IsAllowModify,0)<>0))"),
        {groupId, ownGroupId}, kModule, proc);
    if (rightBeyond) return false;
    // Equal function rights are not enough: a single discount the own group is not granted also
    // puts the group beyond it.
    return !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroupDiscount g WHERE g.LoginGroupId=? AND NOT EXISTS "
                                                "(SELECT 1 FROM P_LoginGroupDiscount m WHERE m.LoginGroupId=? AND "
                                                "m.DiscountID=g.DiscountID)"),
                                 {groupId, ownGroupId}, kModule, proc);
}

// Employee saves and deletions ask this for each group slot, so 0 has to pass or an empty slot
// would refuse them. The user's own group needs no comparison with itself, but is still refused if
// it is flagged super-user while the user is not running as one.
bool MayGrantGroup(long groupId)
{
    const auto& s = qv::g();
    if (s.gIsSuperUser) return true;
    return groupId <= 0 || (groupId == s.gLoginGroupId && !IsSuperUserGroup(groupId)) ||
           GroupWithinRights(groupId, s.gLoginGroupId);
}

bool ValidLoginGroup(const QString& name, long editedId)
{
    if (!bas_common::CheckRequired(bas_common::GetLangText(3380), name)) return false;
    QString sql = QStringLiteral("SELECT 1 FROM P_LoginGroup WHERE LoginGroupName=?");
    qv::Params p{name};
    // The edited group's own row is left out, or saving it under an unchanged name would be
    // refused as a duplicate.
    if (editedId > 0) {
        sql += QStringLiteral(" AND id<>?");
        p.emplace_back(editedId);
    }
    if (bas_common::RecFound(sql, p, kModule, QStringLiteral("ValidForm"))) {
        qv::ui().ShowMsg(bas_common::GetLangText(3172).replace(QStringLiteral("%s1"), name), qv::vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

bool SaveLoginGroup(LoginGroupEdit& group, long systemType)
{
    const QString proc = QStringLiteral("SaveDB");
    if (IsSuperUserGroup(group.id)) {
        qv::ui().ShowMsg(bas_common::GetLangText(43024), qv::vbExclamation, QString(), 0);
        return false;
    }
    if (!ValidLoginGroup(group.name, group.id)) return false;
    auto* conn = qv::g().gConn.get();
    if (!conn || !conn->IsOpen()) return false;
    try {
        qv::Transaction tx(*conn);
        const bool isNew = group.id <= 0;
        // Work goes on with this copy; group.id is left alone until the commit.
        long id = group.id;
        // Where discounts follow the rights, a group coming to give them is given them all.
        const bool gaveDiscounts = !isNew && GroupGivesDiscounts(id);
        if (isNew) {
            id = modDBRtn::GetPk(QStringLiteral("P_LoginGroup"));
            if (id <= 0) return false;
            QString sql = QStringLiteral("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,&s1) VALUES (?,?,?,&s2)");
            if (!modDBRtn::SaveRecord(sql, {id, group.name, group.roleId}, kModule, proc).ok()) return false;
        } else {
            QString sql = QStringLiteral("UPDATE P_LoginGroup SET LoginGroupName=?,SysRoleID=?,&s1 WHERE id=?");
            const auto updated = modDBRtn::SaveRecord(sql, {group.name, group.roleId, id}, kModule, proc);
            if (!updated.ok()) return false;
            if (updated.rows == 0) {
                // Deleted at another workstation meanwhile: its rights would be written for no group.
                tx.Rollback();
                // The rollback comes first, so the transaction is not kept open while the box
                // waits for an answer.
                qv::ui().ShowMsg(bas_common::GetLangText(43025), qv::vbExclamation, QString(), 0);
                return false;
            }
            // Only the rights of the functions listed are replaced. A role that lists none
            // replaces none: the group keeps its rights to the functions of other roles.
            if (!group.listedFunctionIds.empty()) {
                // The group id comes first to match the first placeholder, then the functions in
                // list order: for functions 7 and 9 the values are id, 7, 9.
                qv::Params p{id};
                for (long f : group.listedFunctionIds) p.emplace_back(f);
                // DeleteRecord answers 0 for success; any other result gives up the save.
                if (modDBRtn::DeleteRecord(QStringLiteral("P_LoginGroupDtl"),
                                           QStringLiteral("LoginGroupId=? AND FunctionID IN (") +
                                               Placeholders(group.listedFunctionIds.size()) + u')',
                                           p) != 0)
                    return false;
            }
            // All the group's grants go here and group.discountIds is written back below, so that
            // list must be the complete set: an empty one leaves the group without discounts.
            if (DiscountGrantsEdited(systemType) &&
                modDBRtn::DeleteRecord(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=?"), {id}) != 0)
                return false;
        }
        long k = group.rights.empty() ? 0 : modDBRtn::GetPkBlock(QStringLiteral("P_LoginGroupDtl"), long(group.rights.size()));
        if (!group.rights.empty() && k <= 0) return false;
        // On an update the rights should belong to the listed functions, because only those had
        // their old rows deleted above.
        for (const auto& r : group.rights) {
            QString sql =
                QStringLiteral("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify,&s1) VALUES (?,?,?,?,&s2)");
            const bool modify = r.allowModify && IsModifyGroup(r.functionGroupCode);
            if (!modDBRtn::SaveRecord(sql, {k++, id, r.functionId, qv::Value(modify)}, kModule, proc).ok()) return false;
        }
        // Acts only on the change from not giving discounts to giving them: gaveDiscounts was read
        // before the rights were replaced, this call reads the new ones. A group that gave them
        // already keeps its grants as they stand.
        if (!DiscountGrantsEdited(systemType) && !gaveDiscounts && GroupGivesDiscounts(id) && !GrantEveryDiscount(id))
            return false;
        if (DiscountGrantsEdited(systemType)) {
            long dk = group.discountIds.empty()
                          ? 0
                          : modDBRtn::GetPkBlock(QStringLiteral("P_LoginGroupDiscount"), long(group.discountIds.size()));
            if (!group.discountIds.empty() && dk <= 0) return false;
            for (long d : group.discountIds) {
                QString sql =
                    QStringLiteral("INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountID,&s1) VALUES (?,?,?,&s2)");
                if (!modDBRtn::SaveRecord(sql, {dk++, id, d}, kModule, proc).ok()) return false;
            }
        }
        tx.Commit();
        // Set only after the commit, so a new group whose save failed still has no id and is
        // inserted, not updated, at the next try.
        group.id = id;
        return true;
    } catch (const qv::DbError& e) {
        bas_common::ReportDbError(kModule, proc, e, e.sql());
        return false;
    }
}

// Takes the group out of the employees' slots first, then deletes its rights, its grants and last
// its own row, all in one transaction.
bool DeleteLoginGroup(long groupId)
{
    const QString proc = QStringLiteral("DeleteGroup");
    // Its deletion would also take the super-user login from every employee in it.
    if (IsSuperUserGroup(groupId)) {
        qv::ui().ShowMsg(bas_common::GetLangText(43024), qv::vbExclamation, QString(), 0);
        return false;
    }
    auto* conn = qv::g().gConn.get();
    if (!conn || !conn->IsOpen()) return false;
    try {
        qv::Transaction tx(*conn);
        // The login refuses an employee whose first group is empty: an employee who holds this
        // group first and others after it would lose his login with them, and a super user who
        // holds it first could lock the house out. His other groups move up instead.
        qv::Recordset first = bas_common::OpenRecordset(
            QStringLiteral("SELECT EmployeeId,LoginGroupID2,LoginGroupId3,LoginGroupId4 FROM P_Employee WHERE LoginGroupID=?"),
            {groupId}, kModule, proc);
        if (!first.IsOpen()) return false;
        for (first.MoveFirst(); !first.eof(); first.MoveNext()) {
            qv::Params p;
            // Columns 1 to 3 are the second to fourth slots; empty ones and repeats of the deleted
            // group are dropped. Deleting group 5 from the slots 5, 0, 7, 5 leaves 7 and three
            // nulls.
            for (int i = 1; i <= 3; ++i) {
                const long other = static_cast<long>(first[i].toInt());
                if (other > 0 && other != groupId) p.emplace_back(other);
            }
            while (p.size() < 4) p.emplace_back(qv::Value::null());
            // The key must be the fifth value, for the WHERE clause; filling up to four groups
            // above keeps it there.
            p.emplace_back(first[0]);
            QString sql = QStringLiteral("UPDATE P_Employee SET LoginGroupID=?,LoginGroupID2=?,LoginGroupId3=?,LoginGroupId4=?,"
                                         "&s1 WHERE EmployeeId=?");
            if (!modDBRtn::SaveRecord(sql, p, kModule, proc).ok()) return false;
        }
        // Reaches the employees who hold the group only in a later slot. These are emptied without
        // moving the others up, so 3, 5, 7 becomes 3, null, 7; the first group, which the login
        // needs, is still there. A column that matches no employee is no failure.
        for (const char* column : {"LoginGroupID", "LoginGroupID2", "LoginGroupId3", "LoginGroupId4"}) {
            const QString col = QString::fromLatin1(column);
            QString sql =
                QStringLiteral("UPDATE P_Employee SET ") + col + QStringLiteral("=NULL,&s1 WHERE ") + col + QStringLiteral("=?");
            if (!modDBRtn::SaveRecord(sql, {groupId}, kModule, proc).ok()) return false;
        }
        // A later group could be given this id; it must not inherit these rows.
        if (modDBRtn::DeleteRecord(QStringLiteral("P_LoginGroupDtl"), QStringLiteral("LoginGroupId=?"), {groupId}) != 0)
            return false;
        if (modDBRtn::DeleteRecord(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=?"), {groupId}) != 0)
            return false;
        if (modDBRtn::DeleteRecord(QStringLiteral("P_LoginGroup"), QStringLiteral("id=?"), {groupId}) != 0) return false;
        tx.Commit();
        return true;
    } catch (const qv::DbError& e) {
        bas_common::ReportDbError(kModule, proc, e, e.sql());
        return false;
    }
}

// The entries come in the order the database returns them, not that of groupIds. An id without a
// group gives no entry and a repeated id gives one. The result is also empty when the query could
// not be opened.
std::vector<std::pair<long, QString>> LoginGroupChoices(const std::vector<long>& groupIds)
{
    std::vector<std::pair<long, QString>> out;
    if (groupIds.empty()) return out;
    qv::Params p;
    for (long id : groupIds) p.emplace_back(id);
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,LoginGroupName FROM P_LoginGroup WHERE id IN (") +
                                                     Placeholders(groupIds.size()) + u')',
                                                 p, QStringLiteral("frmSelectLoginGroup"), QStringLiteral("Form_Load"));
    if (!rs.IsOpen()) return out;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        out.emplace_back(static_cast<long>(rs["id"].toInt()), rs["LoginGroupName"].toString());
    return out;
}

} // namespace staff
