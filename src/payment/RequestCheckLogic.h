#pragma once
// The open checks of one table for the check request and check selection dialogs, and the
// request and its undo.
#include <QString>
#include <vector>

namespace qv::payment {

struct TableCheck {
    long id = 0;
    QString checkSerial;
    QString guests;
    bool requested = false;
    QString requestText; // text 341 or 342
};

// The table's open checks in check-number order.
std::vector<TableCheck> ReadTableChecks(long tableId);

// Requests the bill (request) or withdraws the request of one listed check. Refuses with text
// 3680 or 3681 when the check already is in that state; after a successful change tells the
// user (3837 or 3838 naming the check). True when the request was written.
bool ChangeRequest(const TableCheck& check, bool request);

// On closing the request dialog: the table's state from its open checks.
bool CloseRequest(long tableId);

} // namespace qv::payment
