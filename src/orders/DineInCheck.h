#pragma once
// The order screen opened on a dine-in check chosen from a list (not from its table).
#include "orders/OrderTypes.h"

namespace qv::orders {

// Table-order mode on the check and its own table, with the check's meal period and the first
// order menu valid now for it (else one of no meal period; 0 when none, the screen decides).
OrderScreenRequest DineInCheckRequest(long checkId);

} // namespace qv::orders
