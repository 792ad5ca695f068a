#pragma once
// The order ticket of a quick-service check: the number under which the kitchen display calls
// the order, and the processing status that takes it off the display.
#include "core/Db.h"
#include "core/modDBRtn.h"

#include <QDate>
#include <QString>

namespace qv::rules {

// Draws the next order ticket number of a quick-service check for that business day: a
// counter per day starting at 1, drawn in one write transaction like check numbers, so two
// workstations never call the same number. 0 when it could not be drawn.
long DrawOrderTicketNo(const QDate& businessDay, IConnection* conn = nullptr);

// A quick-service order leaves the kitchen display (OrderProcStatus "R") once none of its
// item lines is still to be made: each is ready, served or void. Run it in the transaction
// that made the last line so; other checks and checks still in work are left alone.
modDBRtn::SaveResult MarkOrderProcessed(long checkId, const QString& moduleName, const QString& procName);

} // namespace qv::rules
