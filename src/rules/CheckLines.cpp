#include "rules/CheckLines.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/Stock.h"

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modCheckDtl");

// The instruction code of each order-status action, 0 hold to 5 reminded.
QString StatusCode(int action)
{
    // Indexed directly by action, so callers must have checked the range 0 to 5 first; action 3
    // gives "P". The delete in setOrderStatus lists these same six codes, so a new code has to be
    // added there too.
    static const char* const codes[] = {"H", "R", "V", "P", "S", "M"};
    return QString::fromLatin1(codes[action]);
}

// Stores an absent id as NULL instead of 0; used for the item and both parent links.
Value NullIfZero(long v) { return v == 0 ? Value::null() : Value(v); }

// SQL text holding one ? for the hold length. Whoever embeds it must bind the minutes at exactly
// that position among the parameters.
QString HoldExpression()
{
    return modSQLConv::SQLDateAdd(modSQLConv::SQLDatePartCode(7), QStringLiteral("?"), modSQLConv::SQLNow());
}

// The application's own current time when it is set, otherwise the one bas_common supplies.
QDateTime CurrentTime()
{
    const auto& s = qv::g();
    return s.gCurrentTime.isValid() ? s.gCurrentTime : bas_common::GetCurrentTime();
}

} // namespace

// Returns the new line's id, or 0 when any step failed, even if an id had already been drawn.
long NewCheckDtl(const CheckDtlRecord& line)
{
    const QString proc = QStringLiteral("NewCheckDtl");
    // A missing or empty quantity counts as 0, so the row and the sold count get the same number.
    const double quantity = (line.Quantity.isNothing() || line.Quantity.toString().isEmpty()) ? 0.0 : line.Quantity.toDouble();
    long id = 0;
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        id = modDBRtn::GetPk(QStringLiteral("P_CheckDtls"));
        if (id < 1) return false;
        const bool held = line.HoldMinutes > 0;
        QString sql =
            QStringLiteral(
                "INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,InstructionType,Quantity,Price,Adjustment,"
                "ParentId,SubParentId,itemLevel,ExtraId,IsSet,HoldUntilTime,SuppressZeroPrice,StatusChanged,EmployeeId,&s1)"
                " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,") +
            (held ? HoldExpression() : QStringLiteral("NULL")) + QStringLiteral(",?,?,?,&s2)");
        // The order follows the column list: fourteen values, then the hold minutes only when the
        // SQL carries their ?, then the last three. Without a hold the column gets a literal NULL
        // and no parameter.
        Params p{id,
                 line.CheckId,
                 NullIfZero(line.ItemId),
                 line.ItemName,
                 line.ItemType,
                 line.InstructionType.isEmpty() ? Value::null() : Value(line.InstructionType),
                 quantity,
                 line.Price,
                 line.Adjustment,
                 NullIfZero(line.ParentId),
                 NullIfZero(line.SubParentId),
                 static_cast<double>(line.ItemLevel),
                 static_cast<double>(line.ExtraId),
                 line.IsSet};
        if (held) p.emplace_back(static_cast<double>(line.HoldMinutes));
        p.emplace_back(line.SuppressZeroPrice);
        p.emplace_back(line.StatusChanged);
        p.emplace_back(line.EmployeeId);
        // The item's sold count follows only a line that was really written.
        if (!modDBRtn::SaveRecord(sql, p, kModule, proc).ok()) return false;
        return SyncOrderQty(line.ItemId, quantity);
    });
    return written ? id : 0;
}

// addQty is a signed change, not the new total: with 3 on the line, -1 leaves 2 and passes -1 to
// the sold count. itemId is not compared with the row, so the caller must pass the line's own
// item.
bool UpdateCheckQty(long lineId, long itemId, double addQty)
{
    const QString proc = QStringLiteral("UpdateCheckQty");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        QString sql = QStringLiteral("UPDATE P_CheckDtls SET Quantity=Quantity+?,&s1 WHERE id=?");
        const auto saved = modDBRtn::SaveRecord(sql, {addQty, lineId}, kModule, proc);
        // An update that hit no row is a failure too; otherwise the sold count would move for a
        // line that does not exist.
        if (!saved.ok() || saved.rows == 0) return false;
        return SyncOrderQty(itemId, addQty);
    });
}

bool DeleteCheckDtls(long lineId)
{
    const QString proc = QStringLiteral("DeleteCheckDtls");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        // Read before the delete, because the item and quantity to give back are gone afterwards.
        // A line of 2 passes -2 to SyncOrderQty. When no row is found, only this step is skipped
        // and both deletes still run.
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT ItemId,Quantity,OrderItemStatus FROM P_CheckDtls WHERE id=?"), {lineId}, kModule, proc);
        if (!rs.IsOpen()) return false;
        if (!rs.eof()) {
            // A void line gave its quantity back when it was voided.
            const bool isVoid = rs["OrderItemStatus"].toString().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0;
            if (!isVoid && !SyncOrderQty(static_cast<long>(rs["ItemId"].toInt()), -rs["Quantity"].toDouble())) return false;
        }
        if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("id=?"), {lineId}) != 0) return false;
        // The line's formula row means nothing without it.
        return modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtlFormula"), QStringLiteral("CheckDtlId=?"), {lineId}) == 0;
    });
}

// Looks for the instruction row of the line, not at the line's own OrderItemStatus. An action
// outside 0 to 5 gives false.
bool HasOrderStatus(int action, long lineId)
{
    if (action < 0 || action > 5) return false;
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I' AND InstructionType=?"),
        {lineId, StatusCode(action)}, kModule, QStringLiteral("HasOrderStatus"));
}

// False covers refusals (bad action, unknown line, wrong item type, status already there) as well
// as failed writes; the caller cannot tell them apart.
bool setOrderStatus(int action, long lineId, float holdMinutes)
{
    const QString proc = QStringLiteral("setOrderStatus");
    if (action < 0 || action > 5) return false;
    const QString code = StatusCode(action);
    const QDateTime now = CurrentTime();

    // The line is read under the write lock the transaction takes at its start, so what it
    // decides (the line's kind, its parent, an instruction already there) is still true when
    // the instruction is written, whatever another workstation does meanwhile.
    return bas_common::RunInTransaction(kModule, proc, [&] {
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT CheckId,ItemType,ParentId,RemindOrderCount FROM P_CheckDtls WHERE id=?"), {lineId}, kModule,
            proc);
        if (!rs.IsOpen() || rs.eof()) return false;
        const QString type = rs["ItemType"].toString().toUpper();
        // Instruction rows have type I, so they cannot be given a status themselves.
        if (type != QLatin1String("B") && type != QLatin1String("F") && type != QLatin1String("C")) return false;

        QString text;
        switch (action) {
        case 0:
            // With minutes the text shows the time the hold ends: 7.5 minutes adds 450 seconds.
            // Zero or less is a hold without an end time and gets its own wording.
            if (holdMinutes > 0)
                text = QStringLiteral(" <<") + bas_common::GetLangText(3823) + QStringLiteral(" - ") +
                       qv::vb::Format(now.addSecs(static_cast<qint64>(holdMinutes * 60)), QStringLiteral("hh:mm am/pm")) +
                       QStringLiteral(">>");
            else
                text = QStringLiteral(" << ") + bas_common::GetLangText(4001) + QStringLiteral(">>");
            break;
        case 1: text = QStringLiteral(" << ") + bas_common::GetLangText(3824) + QStringLiteral(" >>"); break;
        case 2: text = QStringLiteral(" << ") + bas_common::GetLangText(3827) + QStringLiteral(" >>"); break;
        case 3: text = QStringLiteral(" << ") + bas_common::GetLangText(3825) + QStringLiteral(" >>"); break;
        case 4: text = QStringLiteral(" << ") + bas_common::GetLangText(3826) + QStringLiteral(" >>"); break;
        case 5:
            text = QStringLiteral(" ** ") + bas_common::GetLangText(3828) + QStringLiteral(" (") +
                   QString::number(rs["RemindOrderCount"].toInt()) + u')';
            break;
        }
        text += u' ' + qv::vb::Format(now, QStringLiteral("hh:mm"));

        const long parentOfLine = static_cast<long>(rs["ParentId"].toInt());
        const long parent = (type == QLatin1String("C") || parentOfLine == 0) ? lineId : parentOfLine;

        // Actions 1 to 4 are refused when already present. Hold and remind may be repeated, and
        // the new row then replaces the old one.
        if (action >= 1 && action <= 4 && HasOrderStatus(action, lineId)) return false;

        // Clears the earlier status row whatever its code, so a line carries one status
        // instruction at a time. Must come after the check above, which would otherwise find
        // nothing. Instructions with other codes stay.
        if (modDBRtn::DeleteRecord(
                QStringLiteral("P_CheckDtls"),
                QStringLiteral("SubParentId=? AND ItemType='I' AND InstructionType IN ('H','R','P','S','V','M')"), {lineId}) != 0)
            return false;
        CheckDtlRecord ins;
        ins.CheckId = static_cast<long>(rs["CheckId"].toInt());
        ins.ItemName = text;
        ins.ItemType = QStringLiteral("I");
        ins.InstructionType = code;
        // Zero, so that NewCheckDtl leaves the sold count unchanged for an instruction.
        ins.Quantity = 0;
        ins.ParentId = parent;
        ins.SubParentId = lineId;
        ins.EmployeeId = qv::g().gLoginEmployeeId;
        ins.HoldMinutes = holdMinutes;
        ins.StatusChanged = true;
        if (NewCheckDtl(ins) < 1) return false;
        QString sql;
        Params p;
        // A timed hold also puts its end time on the ordered line, with the minutes bound between
        // code and id as the SQL has them.
        if (action == 0 && holdMinutes > 0) {
            sql = QStringLiteral("UPDATE P_CheckDtls SET OrderItemStatus=?,HoldUntilTime=") + HoldExpression() +
                  QStringLiteral(",&s1 WHERE id=?");
            p = {code, static_cast<double>(holdMinutes), lineId};
        } else {
            sql = QStringLiteral("UPDATE P_CheckDtls SET OrderItemStatus=?,&s1 WHERE id=?");
            p = {code, lineId};
        }
        return modDBRtn::SaveRecord(sql, p, kModule, proc).ok();
    });
}

// Returns the quantity entered, or -1 when the user cancels or the entry is unusable. Negative
// entry is switched off in the request, which keeps -1 free as the signal.
double AskQuantity(const QString& itemName)
{
    IUserInteraction::NumPadRequest req;
    req.password = false;
    req.allowNegative = false;
    req.allowDecimal = true;
    req.maxDecimal = 2;
    req.allowZero = false;
    req.allowEmpty = false;
    req.maxLength = 4;
    if (!itemName.isEmpty()) {
        req.displayPrompt = bas_common::GetLangText(4180);
        req.displayPrompt.replace(QStringLiteral("&s1"), itemName);
    }
    QString entered;
    if (!qv::ui().NumPadEntry(req, entered)) return -1;
    bool ok = false;
    const double v = entered.trimmed().toDouble(&ok);
    if (!ok || v == 0) {
        qv::ui().ShowMsg(bas_common::GetLangText(3881), qv::vbExclamation, QString(), 0);
        return -1;
    }
    return v;
}

} // namespace qv::rules
