#pragma once
// Restricted quantities of items and the depletion of stock by recipe.
namespace qv::rules {

// True when the quantity may be ordered (text 4242 for a pending item, 4243 past the maximum).
bool FoodAvailable(long foodItemId, double quantity);
// Adds to the sold count of a restricted item; other items are left alone. False on a failed write.
bool SyncOrderQty(long foodItemId, double quantity);
// Check void (useLastStatus false): gives back the restricted lines of an open check that are
// neither void nor served. Reversal (true): counts again exactly the lines the void gave back.
bool SyncVoidQtyByCheckId(long checkId, bool useLastStatus);
// One line given back (countAgain false) or counted again (true).
bool SyncVoidQtyByChkDtlid(long lineId, bool countAgain);
// Depletes stock for the food and beverage lines of a closed check, void lines excepted and,
// when serving depletes too, only the portions not yet served.
bool SetServe(long checkId);
// Depletes stock for that many portions of one item and logs the usage of the business day.
bool DepleteInventory(long foodItemId, double quantity);

} // namespace qv::rules
