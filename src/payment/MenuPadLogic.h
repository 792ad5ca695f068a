#pragma once
// The discount and surcharge pads: the definitions a pad offers, a button's caption and
// colour, and the name, method and value handed back when one is picked.
#include "core/Value.h"

#include <QString>
#include <vector>

namespace qv::payment {

struct PadEntry {
    long id = 0;
    QString name;
    QString caption;
    int method = -1;       // -1: no definition
    Value value;           // percent as read, or an amount (a discount's adjustment with its sign reversed)
    long color = 0xE0E0E0; // BGR, light grey unless the definition names one
};

inline constexpr int kPadButtons = 25;

// Discounts of the type (0 check, 1 item) and of type 2, those granted to the login group
// unless it is a super-user group, in key order.
std::vector<PadEntry> ReadDiscounts(int discountType);
// Whether the discount shown is still offered as shown: not deleted, changed or taken from the
// login group at another workstation while the pad was open.
bool StillOffered(const PadEntry& shown, int discountType);
// Every surcharge, in key order.
std::vector<PadEntry> ReadSurcharges();

// The number of pages of 25 buttons the entries need (at least one).
int PadPageCount(const std::vector<PadEntry>& entries);

} // namespace qv::payment
