/*
 * Inserts one row into the sync log, the time supplied as SQL text and the rest as bound values.
 */
#include "comms/SyncLog.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

namespace qv::comms {

bool WriteSyncLog(const QString& logType, long batch, const QString& message, long statusText, const QString& module,
                  const QString& proc)
{
    // Five columns but four bound values, as the date takes no placeholder. ExecuteSQL answers 0
    // on success.
    return bas_common::ExecuteSQL(QStringLiteral("INSERT INTO Internet_log (logType, LogDate, LogMessage, LogStatus, BatchNumber) "
                                                 "VALUES (?, ") +
                                      modSQLConv::SQLNow() + QStringLiteral(", ?, ?, ?)"),
                                  {logType, message, bas_common::GetLangText(statusText), batch}, module, proc) == 0;
}

} // namespace qv::comms
