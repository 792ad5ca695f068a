/*
 * Holds the single StaffHooks object, built at the first call.
 */
#include "staff/StaffHooks.h"

namespace staff {

StaffHooks& hooks()
{
    static StaffHooks h;
    return h;
}

} // namespace staff
