/*
 * Turns the stored upload options into four tick boxes and writes the user's choice back. A box
 * and its setting are tied only by their position in kNames, so that order must match the indexes
 * the dialog uses. Start refuses an empty choice before it touches the database, then stores "-1"
 * or "0", both of which UploadOptionValue reads back.
 */
#include "comms/UploadLogic.h"

#include "comms/UploadFiles.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <algorithm>

namespace qv::comms {

namespace {
const char* const kNames[UploadLogic::kBoxes] = {"CUST_INFO", "SERVICE_INFO", "EMAIL_TEMPLATE", "COMPANY_INFO"};
} // namespace

std::array<bool, UploadLogic::kBoxes> UploadLogic::Load()
{
    std::array<bool, kBoxes> box{false, true, false, true};
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='UPL'"), {},
                                             QStringLiteral("frmUpload"), QStringLiteral("LoadDB"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QString name = rs[0].toString().toUpper();
        // Starts at 1, so a stored CUST_INFO does not reach box 0.
        for (int i = 1; i < kBoxes; ++i) {
            if (name != QLatin1String(kNames[i])) continue;
            // A value that is no yes/no leaves the box as it was.
            if (const auto v = UploadOptionValue(rs[1].toString())) box[i] = *v;
        }
    }
    return box;
}

bool UploadLogic::Start(const std::array<bool, kBoxes>& ticked)
{
    if (std::none_of(ticked.begin(), ticked.end(), [](bool b) { return b; })) {
        ui().ShowMsg(bas_common::GetLangText(3664), vbExclamation, QString(), 0);
        return false;
    }
    return bas_common::RunInTransaction(QStringLiteral("frmUpload"), QStringLiteral("SaveDB"), [&ticked] {
        for (int i = 0; i < kBoxes; ++i) {
            const QString name = QString::fromLatin1(kNames[i]);
            const QString value = ticked[i] ? QStringLiteral("-1") : QStringLiteral("0");
            // An update of a missing row would change nothing without an error, so the row is
            // looked up first and inserted when absent.
            const bool found = bas_common::RecFound(QStringLiteral("SELECT 1 FROM sysinfo WHERE paratype='UPL' AND paraname=?"), {name},
                                                    QStringLiteral("frmUpload"), QStringLiteral("SaveDB"));
            QString sql = found ? QStringLiteral("UPDATE sysinfo SET paravalue=?,&s1 WHERE paratype='UPL' AND paraname=?")
                                : QStringLiteral("INSERT INTO sysinfo (id,paratype,paraname,paravalue,&s1) VALUES (?,'UPL',?,?,&s2)");
            // The order differs with the statement: value then name for the update, new key, name
            // and value for the insert.
            const Params p = found ? Params{value, name} : Params{modDBRtn::GetPk(QStringLiteral("sysinfo")), name, value};
            if (!modDBRtn::SaveRecord(sql, p, QStringLiteral("frmUpload"), QStringLiteral("SaveDB")).ok()) return false;
        }
        return true;
    });
}

} // namespace qv::comms
