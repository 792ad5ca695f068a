/*
 * Keeps the one shared set of printing hooks, built on first use, whose default preview returns an
 * empty result.
 */
#include "printing/PrintingHooks.h"

#include "core/Screens.h"

namespace qv::printing {

PrintingHooks::PrintingHooks()
    : ShowPreview([](const PrintRoutines::PreviewRequest&) {
          NotAvailable();
          return PrintRoutines::PrintResult();
      })
{}

PrintingHooks& hooks()
{
    static PrintingHooks h;
    return h;
}

} // namespace qv::printing
