/*
 * Gives the shared hook a default that reports the formula editor unavailable and returns false.
 */
#include "reffiles/RefFilesHooks.h"

#include "core/Screens.h"

namespace reffiles {

RefFilesHooks::RefFilesHooks()
    : ShowMntFormula([](long, long) {
          qv::NotAvailable();
          return false;
      })
{}

RefFilesHooks& hooks()
{
    static RefFilesHooks h;
    return h;
}

} // namespace reffiles
