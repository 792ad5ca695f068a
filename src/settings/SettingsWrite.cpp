#include "settings/SettingsWrite.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::syssettings {

namespace {
const QString kModule = QStringLiteral("frmSystemSettings");
} // namespace

bool WriteOneRow(const QString& sql, const Params& params, SaveOutcome& outcome)
{
    const modDBRtn::SaveResult r = modDBRtn::SaveRecord(sql, params, kModule, QStringLiteral("Save"));
    if (!r.ok()) {
        outcome.failed = true;
        return false;
    }
    if (r.rows != 1) {
        outcome.conflict = true;
        return false;
    }
    return true;
}

bool WriteSetting(const QString& table, const QString& type, const QString& name, const QString& value, const Value& loaded,
                  SaveOutcome& outcome)
{
    // Only the two settings tables; the name is the program's own.
    const QString t = table.toLower() == QLatin1String("l_sysinfo") ? QStringLiteral("l_sysinfo") : QStringLiteral("sysinfo");
    // The stored value is compared as it was read, so a value another workstation wrote in the
    // meantime is never overwritten unseen. Text compares exactly here: the column ignores case.
    const QString sql = QStringLiteral("UPDATE ") + t +
                        QStringLiteral(" SET paravalue=?,&s1 WHERE paratype=? AND paraname=? AND "
                                       "(paravalue COLLATE BINARY) IS ?");
    const Value old = loaded.isEmpty() ? Value::null() : loaded;
    return WriteOneRow(sql, {value, type, name, old}, outcome);
}

bool SaveInOneTransaction(const std::vector<std::function<bool(SaveOutcome&)>>& steps, SaveOutcome& outcome)
{
    outcome = SaveOutcome{};
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdOk_Click"), [&] {
        for (const auto& step : steps)
            if (!step(outcome)) return false;
        return true;
    });
    if (!ok && !outcome.conflict) outcome.failed = true;
    return ok;
}

QString SaveFailureText(const SaveOutcome& outcome) { return bas_common::GetLangText(outcome.conflict ? 44000 : 44001); }

} // namespace qv::syssettings
