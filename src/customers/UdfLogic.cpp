/*
 * Maps twelve label settings between their sysinfo rows, the application state and UdfLabels.
 * Slots pairs each row name with a pointer into that state, and Flat lays a UdfLabels out in the
 * same order, so one index means the same label in both. Reading goes through the pointers without
 * touching the database; saving writes the rows first and the pointers after.
 */
#include "customers/UdfLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <array>
#include <utility>

namespace qv::customers {

namespace {
// Each label's settings row and this workstation's copy of it.
std::array<std::pair<QString, QString*>, 12> Slots()
{
    auto& s = g();
    // The order is shared with Flat and with the offsets in CurrentUdfLabels: 0 to 7 cust, 8 and 9
    // svri, 10 and 11 resv. Index 9, for example, is SVRI_UDF2 and svri[1]. Reordering one place
    // alone would store labels under the wrong names.
    return {{{QStringLiteral("CUST_UDF1"), &s.gUdfCust1},
             {QStringLiteral("CUST_UDF2"), &s.gUdfCust2},
             {QStringLiteral("CUST_UDF3"), &s.gUdfCust3},
             {QStringLiteral("CUST_UDF4"), &s.gUdfCust4},
             {QStringLiteral("CUST_UDF5"), &s.gUdfCust5},
             {QStringLiteral("CUST_UDF6"), &s.gUdfCust6},
             {QStringLiteral("CUST_UDF7"), &s.gUdfCust7},
             {QStringLiteral("CUST_UDF8"), &s.gUdfCust8},
             {QStringLiteral("SVRI_UDF1"), &s.gUdfSvri1},
             {QStringLiteral("SVRI_UDF2"), &s.gUdfSvri2},
             {QStringLiteral("RESV_UDF1"), &s.gUdfResv1},
             {QStringLiteral("RESV_UDF2"), &s.gUdfResv2}}};
}

std::array<QString, 12> Flat(const UdfLabels& l)
{
    return {l.cust[0], l.cust[1], l.cust[2], l.cust[3], l.cust[4], l.cust[5],
            l.cust[6], l.cust[7], l.svri[0], l.svri[1], l.resv[0], l.resv[1]};
}
} // namespace

UdfLabels CurrentUdfLabels()
{
    UdfLabels l;
    const auto slots = Slots();
    for (int i = 0; i < 8; ++i) l.cust[i] = *slots[i].second;
    for (int i = 0; i < 2; ++i) {
        l.svri[i] = *slots[8 + i].second;
        l.resv[i] = *slots[10 + i].second;
    }
    return l;
}

bool SaveUdfLabels(const UdfLabels& labels)
{
    const auto slots = Slots();
    const auto values = Flat(labels);
    const bool ok = bas_common::RunInTransaction(QStringLiteral("frmUserDefineField"), QStringLiteral("UpdatDB"), [&] {
        // The first failed update ends the loop, and the false it returns makes the transaction
        // fail as a whole.
        for (size_t i = 0; i < slots.size(); ++i)
            if (!modDBRtn::SaveRecord(
                     QStringLiteral("UPDATE sysinfo SET paravalue = ?,&s1 WHERE paraname = ? AND paratype = 'UDF'"),
                     {values[i].trimmed(), slots[i].first}, QStringLiteral("frmUserDefineField"), QStringLiteral("UpdatDB"))
                     .ok())
                return false;
        return true;
    });
    if (!ok) return false;
    // Trimmed as in the update, so the copies equal what was stored.
    for (size_t i = 0; i < slots.size(); ++i) *slots[i].second = values[i].trimmed();
    return true;
}

} // namespace qv::customers
