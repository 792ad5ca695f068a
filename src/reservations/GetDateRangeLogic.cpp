/*
 * Stores an entered date range and clears cancelForm, unless the end lies before the start; then
 * all three fields stay as they were.
 */
#include "reservations/GetDateRangeLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"

namespace qv::reservations {

bool GetDateRangeLogic::Ok(std::optional<QDate> from, std::optional<QDate> to)
{
    if (from && to && *to < *from) {
        ui().ShowMsg(bas_common::GetLangText(2006), vbExclamation, bas_common::GetLangText(2074), 0);
        return false;
    }
    fromDate = from;
    toDate = to;
    cancelForm = false;
    return true;
}

} // namespace qv::reservations
