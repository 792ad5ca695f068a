/*
 * Reads employees from P_Employee into memory and turns a row of that list into an employee id.
 * RefreshList must run before Choose, because a row is a position in the list last read.
 */
#include "staff/ListServerLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

namespace staff {

void ListServerLogic::RefreshList()
{
    servers_.clear();
    QString sql = QStringLiteral("SELECT EmployeeId, EmployeeName FROM P_Employee");
    qv::Params p;
    if (ExcludeServerId != 0) {
        sql += QStringLiteral(" WHERE EmployeeId<>?");
        p.push_back(ExcludeServerId);
    }
    sql += QStringLiteral(" ORDER BY EmployeeName");
    qv::Recordset rs = bas_common::OpenRecordset(sql, p, QStringLiteral("frmListServer"), QStringLiteral("RefreshList"));
    for (; !rs.eof(); rs.MoveNext()) servers_.emplace_back(static_cast<long>(rs[0].toInt()), rs[1].toString());
}

bool ListServerLogic::Choose(int row)
{
    // Tested while still signed: the cast below would turn -1 into a huge index.
    if (row < 0 || row >= static_cast<int>(servers_.size())) {
        qv::ui().ShowMsg(bas_common::GetLangText(3679), qv::vbExclamation, QString(), 0);
        return false;
    }
    selected_ = servers_[static_cast<size_t>(row)].first;
    return true;
}

} // namespace staff
