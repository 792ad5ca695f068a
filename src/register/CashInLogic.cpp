/*
 * Starts or continues a register's sign-in and writes it with the counted float. Load settles
 * which open session the screen works on in openId_: 0 for none, a positive id for a saved
 * sign-in, -1 when there is no sign-in left to save. Save reads the open session again inside its
 * transaction and compares it with openId_, so Load has to run first. The count and the session
 * row are written together or not at all.
 */
#include "register/CashInLogic.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"

namespace qv::cashreg {

namespace {
const QString kModule = QStringLiteral("CashInLogic");

// The register's open session: its id (0 none) and status.
long OpenSession(long cashRegisterId, QString* status = nullptr)
{
    // The newest open row is taken should a register have several. Without an open row status is
    // left untouched, so callers test the id first.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, SignIOStatus FROM P_CashRegHistory WHERE CashRegisterId=? AND CashOutDate IS NULL "
                       "ORDER BY id DESC LIMIT 1"),
        {cashRegisterId}, kModule, QStringLiteral("OpenSession"));
    if (rs.eof()) return 0;
    if (status) *status = rs["SignIOStatus"].toString().toUpper();
    return static_cast<long>(rs["id"].toInt());
}
} // namespace

QString RegisterName(long cashRegisterId)
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT CashRegisterName FROM P_CashRegister WHERE CashRegisterId=?"),
                                      {cashRegisterId}, kModule, QStringLiteral("RegisterName"))
        .toString();
}

bool CashInLogic::Load(long cashRegisterId)
{
    registerId_ = cashRegisterId;
    registerName_ = qv::cashreg::RegisterName(cashRegisterId);
    tooManyUnits_ = !count_.LoadUnits();
    QString status;
    openId_ = OpenSession(cashRegisterId, &status);
    // Only a saved sign-in may be continued; the menu's gate refuses any other open session.
    if (openId_ != 0 && status != QLatin1String("I")) openId_ = -1;
    // The count saved for a sign-in still pending is offered again; a fresh sign-in starts
    // from nothing, not from the last completed one's count.
    if (!tooManyUnits_ && openId_ > 0) count_.LoadSaved(cashRegisterId, u'I');
    return !tooManyUnits_;
}

SaveOutcome CashInLogic::Save(bool done, long employeeId)
{
    if (tooManyUnits_ || openId_ < 0) return SaveOutcome::Refused;
    const QString proc = QStringLiteral("SaveDB");
    bool changed = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        QString status;
        // Example: Load found no session, so openId_ is 0; another workstation then saved a
        // sign-in with id 41, now becomes 41, and the save ends as Changed.
        const long now = OpenSession(registerId_, &status);
        if (now != openId_ || (now != 0 && status != QLatin1String("I"))) {
            changed = true;
            return false;
        }
        if (!count_.Write(registerId_, u'I')) return false;
        modDBRtn::Columns c;
        c.add("CashInCashierID", employeeId);
        if (done) {
            c.addExpr("CashInDate", modSQLConv::SQLNow());
            c.add("CashInAmount", count_.Total());
        }
        c.add("SignIOStatus", done ? QStringLiteral("C") : QStringLiteral("I"));
        if (now != 0) {
            // The id goes last because its placeholder stands in the WHERE clause, after those of
            // the SET list.
            qv::Params p = c.values;
            p.push_back(now);
            const auto r = modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_CashRegHistory"),
                                                            QStringLiteral("id=? AND CashOutDate IS NULL AND SignIOStatus='I'")),
                                                p, kModule, proc);
            // The WHERE clause repeats the open and 'I' conditions, so a row completed since the
            // check matches nothing and counts as changed, not as a database failure.
            if (r.ok() && r.rows != 1) changed = true;
            return r.ok() && r.rows == 1;
        }
        const long id = modDBRtn::GetPk(QStringLiteral("P_CashRegHistory"));
        if (id <= 0) return false;
        c.add("id", id);
        c.add("CashRegisterId", registerId_);
        return modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_CashRegHistory")), c.values, kModule, proc).ok();
    });
    // After Done the -1 refuses a second save; after a save for later the id is read back, because
    // a first save has just inserted the row.
    if (ok) {
        // A saved sign-in is continued by the next save on this screen.
        openId_ = done ? -1 : OpenSession(registerId_);
        return SaveOutcome::Saved;
    }
    return changed ? SaveOutcome::Changed : SaveOutcome::Failed;
}

} // namespace qv::cashreg
