#pragma once
// The sync log (Internet_log): one row per outcome of a synchronisation, under the batch number
// that the upload and the download of one run share. The upload writes its outcome; the download
// writes what it could not apply (a record refused, a cancellation not applied), so the staff
// can read in the log what the service sent and why it was left.
#include <QString>

namespace qv::comms {

inline const QString kUploadLogType = QStringLiteral("ULRESV");
inline const QString kDownloadLogType = QStringLiteral("DLRESV");

// Writes one row, its status the language text `statusText` in the interface language. False
// when the write failed (already reported with the statement, never its values).
bool WriteSyncLog(const QString& logType, long batch, const QString& message, long statusText, const QString& module,
                  const QString& proc);

} // namespace qv::comms
