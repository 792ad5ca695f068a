#include "staff/ManageConnectionsLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"

namespace staff {

namespace {
const QString kModule = QStringLiteral("frmManageConnections");

void Tell(long textNo, int style) { qv::ui().ShowMsg(bas_common::GetLangText(textNo), style, QString(), 0); }

QString TextOf(const qv::Value& v) { return bas_common::NVL(v, qv::Value(QString())).toString(); }
} // namespace

bool ManageConnectionsLogic::ShowsRegisters() { return qv::g().gSystemType != 2; }

bool ManageConnectionsLogic::MayManage()
{
    const auto& s = qv::g();
    if (s.gSessionId <= 0 || s.gLoginGroupId <= 0) return false;
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroup WHERE id=? AND isSuperUser<>0"), {s.gLoginGroupId},
                                kModule, QStringLiteral("MayManage"));
}

void ManageConnectionsLogic::RefreshList()
{
    const QString proc = QStringLiteral("RefreshList");
    sessions_.clear();
    registers_.clear();
    // A session whose employee row is gone is listed too, named as unknown: left out, it could
    // never be ended here, and as it stays active its workstation refuses every other login
    // and no restore or compaction finds the house empty.
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT s.id, e.EmployeeName, s.LoginTime, s.WorkStationName, r.CashRegisterName, e.EmployeeId "
                       "FROM P_Session s LEFT JOIN P_Employee e ON e.EmployeeId = s.EmployeeID "
                       "LEFT JOIN P_CashRegister r ON r.CurrentSessionId = s.id "
                       "WHERE s.SessStatus = 'A' ORDER BY s.LoginTime DESC, s.id DESC"),
        {}, kModule, proc);
    if (rs.IsOpen()) {
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            sessions_.push_back({static_cast<long>(rs[0].toInt()),
                                 rs[5].isNull() ? bas_common::GetLangText(43001) : TextOf(rs[1]), rs[2].toDateTime(),
                                 TextOf(rs[4]), TextOf(rs[3])});
    }
    // The register list does not look at the session's status: a register stays bound to an
    // ended session until it is freed. A register deleted ("D", kept only for the reports that
    // name it) is listed only while it is still bound, to be freed.
    rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT r.CashRegisterId, r.CashRegisterName, s.LoginTime, r.CurrentSessionId, e.EmployeeName "
                       "FROM P_CashRegister r LEFT JOIN P_Session s ON s.id = r.CurrentSessionId "
                       "LEFT JOIN P_Employee e ON e.EmployeeId = s.EmployeeID "
                       "WHERE r.rec_status<>'D' OR r.CurrentSessionId IS NOT NULL ORDER BY r.CashRegisterId"),
        {}, kModule, proc);
    if (!rs.IsOpen()) return;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        RegisterRow r;
        r.id = static_cast<long>(rs[0].toInt());
        r.name = TextOf(rs[1]);
        r.loginTime = rs[2].isNull() ? QDateTime() : rs[2].toDateTime();
        const bool bound = !TextOf(rs[3]).trimmed().isEmpty();
        r.usedBy = TextOf(rs[4]).trimmed();
        if (bound && r.usedBy.isEmpty()) r.usedBy = bas_common::GetLangText(43001);
        registers_.push_back(r);
    }
}

bool ManageConnectionsLogic::KillSession(long sessionId)
{
    if (sessionId <= 0) return false;
    if (!MayManage()) {
        Tell(3554, qv::vbExclamation);
        return false;
    }
    if (sessionId == qv::g().gSessionId) {
        Tell(3908, qv::vbInformation);
        return false;
    }
    // Only a session still active is ended: one that logged off meanwhile keeps its own end.
    const auto done = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Session SET SessStatus='K',LogoutTime=") +
                                               modSQLConv::SQLNow() + QStringLiteral(" WHERE id=? AND SessStatus='A'"),
                                           {sessionId}, kModule, QStringLiteral("KillSession"));
    if (done.ok() && done.rows == 0) Tell(43002, qv::vbInformation);
    RefreshList();
    return done.ok() && done.rows == 1;
}

bool ManageConnectionsLogic::LogOffRegister(const std::function<void()>& freeRegister)
{
    if (!ShowsRegisters()) return false;
    if (!MayManage()) {
        Tell(3554, qv::vbExclamation);
        return false;
    }
    freeRegister();
    RefreshList();
    return true;
}

} // namespace staff
