/*
 * Packs the arguments of a sync run into a request and passes it to an installable hook, whose
 * answer goes back to the caller unchanged. The batch number is drawn separately and handed in by
 * the caller.
 */
#include "menu/InetLaunchers.h"

#include "core/Screens.h"
#include "core/modDBRtn.h"

namespace SysFunction {

InetLaunchHooks::InetLaunchHooks()
    : ShowInetUlResv([](const InetUploadRequest&) {
          qv::NotAvailable();
          return false;
      }),
      ShowInetDlResv([](const InetDownloadRequest&, bool& newRecords) {
          newRecords = false;
          qv::NotAvailable();
          return false;
      })
{
}

InetLaunchHooks& inetHooks()
{
    // Built on the first call, so a library can install its dialogs whatever the order of static
    // initialisation.
    static InetLaunchHooks hooks;
    return hooks;
}

long GetSyncBatchNumber()
{
    long n = modDBRtn::GetPk(QStringLiteral("Internet_log"), QStringLiteral("BatchNumber"));
    // An empty log starts at 2, as the service has always numbered the first run: the key
    // sequence then hands out 1, which is passed over.
    if (n == 1) n = modDBRtn::GetPk(QStringLiteral("Internet_log"), QStringLiteral("BatchNumber"));
    return n;
}

bool InetUploadResv(long batch, bool range, const QDate& firstDate, const QDate& lastDate)
{
    InetUploadRequest r;
    // Without a range the dates stay invalid and the mode stays 0, so firstDate and lastDate are
    // ignored.
    if (range) {
        r.UploadMode = 1;
        r.FromDate = firstDate;
        r.toDate = lastDate;
    }
    r.SyncBatchNumber = batch;
    return inetHooks().ShowInetUlResv(r);
}

bool InetDownloadResv(long batch, bool byDate, const QDate& firstDate, bool& newRecords)
{
    InetDownloadRequest r;
    if (byDate) {
        r.DownloadMode = 1;
        r.DownloadFromDate = firstDate;
    }
    r.SyncBatchNumber = batch;
    // Cleared before the hook runs, so a hook that returns without setting it cannot leave the
    // caller's old value standing.
    newRecords = false;
    return inetHooks().ShowInetDlResv(r, newRecords);
}

} // namespace SysFunction
