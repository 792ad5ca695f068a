#pragma once
// Restricted quantities of items and the depletion of stock by recipe.
#include <cstdint>

namespace qv::rules {

// True when the quantity may be ordered (text 4242 for a pending item, 4243 past the maximum).
bool FoodAvailable(long foodItemId, double quantity);
// Adds to the sold count of a restricted item; other items are left alone. False on a failed
// write, and when an increase would sell more than the maximum: the count is tested and
// written in one statement of the caller's transaction, so two workstations cannot both sell
// the last one. That refusal tells the user (text 4243) once the transaction has ended.
bool SyncOrderQty(long foodItemId, double quantity);
// True when SyncOrderQty refused in that transaction (IConnection::TransactionId) because too
// little was left: the user was told, so the writer that rolled back adds no message of its own.
bool SyncOrderQtyRefusedIn(uint64_t transactionId);
// Check void (useLastStatus false): gives back the restricted lines of an open check that are
// neither void nor served. Reversal (true): counts again exactly the lines the void gave back.
bool SyncVoidQtyByCheckId(long checkId, bool useLastStatus);
// One line given back (countAgain false) or counted again (true).
bool SyncVoidQtyByChkDtlid(long lineId, bool countAgain);
// Depletes stock for the food and beverage lines of a closed check, void lines excepted and,
// when serving depletes too, only the portions not yet served. What it takes is kept per line
// in the caller's transaction, so a check closed again after its payments were voided loses
// stock only for what was sold since.
bool SetServe(long checkId);
// Depletes stock for portions of a line served now, less those a close of its check already
// took from stock while they were not yet served.
bool DepleteServed(long lineId, long foodItemId, double portions);
// Depletes stock for that many portions of one item and logs the usage of the business day.
bool DepleteInventory(long foodItemId, double quantity);

enum class ReceiptOutcome {
    Received,
    AlreadyReceived, // booked since it was shown (another workstation): nothing written
    Failed,          // refused or failed write, reported: nothing written
};
// Books `quantity` packs received against one purchase-order line, once: the line is marked
// received only while still open, and with stock tracking on (AUTO_DEPLETE_INVENTORY) the
// line's item gains the quantity and its cost per pack becomes the average of the stock on hand
// and the goods at the line's price (the price itself when nothing or less was on hand). Runs in
// one transaction, joining the caller's when there is one.
ReceiptOutcome ReceivePOLine(long poLineId, double quantity);

} // namespace qv::rules
