/*
 * Feeds the employee maintenance screen and decides which of its actions are open. refreshGrid
 * reads the employees and in the same pass works out whether the logged-in user may change each
 * one; ButtonRules later combines that stored answer with the mode and the screen's modify right.
 * Save and Delete look the employee up in the loaded rows, so refreshGrid has to run before an
 * existing employee can be saved or deleted.
 */
#include "staff/MntEmployeeLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "staff/LoginGroup.h"

namespace staff {

namespace {
const QString kModule = QStringLiteral("frmMntEmployee");
}

void MntEmployeeLogic::refreshGrid()
{
    // Both lists are filled in step, one entry per employee. When the read fails they stay empty,
    // which also closes edit and delete because no row is found.
    rows_.clear();
    changeable_.clear();
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT EmployeeId,EmpId,EmployeeName,LoginId,IsSystem,LoginGroupID,LoginGroupID2,LoginGroupId3,"
                       "LoginGroupId4 FROM P_Employee ORDER BY EmpId"),
        {}, kModule, QStringLiteral("refreshGrid"));
    if (!rs.IsOpen()) return;
    const bool superUser = qv::g().gIsSuperUser;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        EmployeeGridRow r;
        r.employeeId = static_cast<long>(rs[0].toInt());
        r.empId = rs[1].toString();
        r.name = rs[2].toString();
        r.loginId = rs[3].isNull() ? QString() : rs[3].toString();
        r.isSystem = rs[4].toBool();
        bool within = true;
        // Columns 5 to 8 hold the four group slots. The first group the user may not hand out
        // settles the answer and ends the loop; a super user skips the check and keeps true.
        for (int i = 5; i < 9 && within && !superUser; ++i) within = MayGrantGroup(static_cast<long>(rs[i].toInt()));
        changeable_.emplace_back(r.employeeId, within);
        rows_.push_back(r);
    }
}

void MntEmployeeLogic::LoadLists()
{
    titles_.clear();
    groups_.clear();
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,Title FROM P_EmployeeTitle WHERE rec_status='A' ORDER BY Title"), {}, kModule,
        QStringLiteral("DoInitialSettings"));
    if (rs.IsOpen())
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            titles_.emplace_back(static_cast<long>(rs[0].toInt()), rs[1].isNull() ? QString() : rs[1].toString());
    rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,LoginGroupName FROM P_LoginGroup ORDER BY LoginGroupName"), {},
                                   kModule, QStringLiteral("DoInitialSettings"));
    if (rs.IsOpen())
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            groups_.emplace_back(static_cast<long>(rs[0].toInt()), rs[1].toString());
}

const EmployeeGridRow* MntEmployeeLogic::Row(long employeeId) const
{
    for (const auto& r : rows_)
        if (r.employeeId == employeeId) return &r;
    return nullptr;
}

std::vector<ListEntry> MntEmployeeLogic::GroupEntries(int slot, long storedId) const
{
    std::vector<ListEntry> out;
    bool known = false;
    // With groups 3 and 5 loaded, slot 0 and stored id 5 give no blank entry, while stored id 9
    // puts one in front.
    for (const auto& g : groups_) known = known || g.first == storedId;
    if (slot > 0 || !known) out.emplace_back(0, QString());
    out.insert(out.end(), groups_.begin(), groups_.end());
    return out;
}

bool MntEmployeeLogic::MayChange(const EmployeeGridRow& row) const
{
    for (const auto& [id, within] : changeable_)
        if (id == row.employeeId) return within;
    // An employee missing from the last read counts as not changeable.
    return false;
}

EmployeeButtons MntEmployeeLogic::ButtonRules(EmployeeMode mode, long currentEmployee) const
{
    EmployeeButtons b;
    const EmployeeGridRow* row = Row(currentEmployee);
    const bool viewing = mode == EmployeeMode::View;
    b.grid = viewing;
    b.newButton = modifyAuthOk_ && viewing;
    b.edit = b.newButton && row && MayChange(*row);
    // b.edit is true only when a row was found, so the pointer can be followed here without
    // another null check.
    b.del = b.edit && !row->isSystem;
    b.save = modifyAuthOk_ && !viewing;
    b.cancel = !viewing;
    b.panel = b.save;
    b.codeBox = b.save && mode == EmployeeMode::New;
    b.onlyPassword = mode == EmployeeMode::Edit && row && row->isSystem;
    return b;
}

bool MntEmployeeLogic::Save(EmployeeRecord& rec, bool newMode, EmployeeField* refused)
{
    // Reset before the first check, so an early refusal leaves None and not a field from an
    // earlier attempt.
    if (refused) *refused = EmployeeField::None;
    if (!modifyAuthOk_) return false;
    if (!newMode && !Row(rec.EmployeeId)) return false;
    if (!SaveDB(rec, newMode, refused)) return false;
    refreshGrid();
    return true;
}

bool MntEmployeeLogic::Delete(long employeeId)
{
    // Applies the rule behind the delete button again, so an unlisted employee, a system one or
    // one beyond the user's rights is refused here too.
    if (!ButtonRules(EmployeeMode::View, employeeId).del) return false;
    const bool done = DeleteEmployee(employeeId);
    refreshGrid();
    return done;
}

} // namespace staff
