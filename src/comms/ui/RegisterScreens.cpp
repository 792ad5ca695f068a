#include "comms/ui/RegisterScreens.h"

#include "comms/CommsHooks.h"
#include "comms/ui/frmInetDlResv.h"
#include "comms/ui/frmInetSync.h"
#include "comms/ui/frmInetUlResv.h"
#include "comms/ui/frmListIBLog.h"
#include "comms/ui/frmMailCust.h"
#include "comms/ui/frmMailTemplate.h"
#include "comms/ui/frmSendMail.h"
#include "comms/ui/frmSetAutoSyncTime.h"
#include "comms/ui/frmUpload.h"
#include "core/Screens.h"
#include "customers/CustomersHooks.h"
#include "menu/CommonRoutines.h"
#include "menu/InetLaunchers.h"
#include "menu/InetPortal.h"
#include "reservations/ReservationsHooks.h"
#include "settings/ui/frmSystemSettings.h"

#include <QApplication>

namespace comms_ui {

namespace {

// The internet sync: the business-data upload of the main menu, the upload and download
// dialogs behind the sync launchers, and the reservation manager's sync.
void RegisterInetSync(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("INETULDATA"), [] {
        frmUpload f(QApplication::activeWindow());
        f.exec();
    });
    auto& launch = SysFunction::inetHooks();
    launch.ShowInetUlResv.Install([](const SysFunction::InetUploadRequest& r) {
        frmInetUlResv f(QApplication::activeWindow());
        f.UploadMode = r.UploadMode;
        f.FromDate = r.FromDate;
        f.toDate = r.toDate;
        f.SyncBatchNumber = r.SyncBatchNumber;
        f.exec();
        return f.bUploadSuccess;
    });
    launch.ShowInetDlResv.Install([](const SysFunction::InetDownloadRequest& r, bool& newRecords) {
        frmInetDlResv f(QApplication::activeWindow());
        f.DownloadMode = r.DownloadMode;
        if (r.DownloadMode != 0) f.DownloadFromDate = r.DownloadFromDate;
        f.SyncBatchNumber = r.SyncBatchNumber;
        f.exec();
        newRecords = f.bNewDownloadRec;
        return f.bDownloadSuccess;
    });
    auto& resv = qv::reservations::hooks();
    resv.InetSync.Install([] {
        frmInetSync f(QApplication::activeWindow());
        f.exec();
        return !f.CancelForm();
    });
    resv.GetSyncBatchNumber.Install([] { return SysFunction::GetSyncBatchNumber(); });
    // The automatic sync: the changed bookings up, all new bookings down.
    resv.InetUploadResv.Install(
        [](long batch) { return SysFunction::InetUploadResv(batch, false, QDate(), qv::comms::InetSyncLogic::UploadRangeEnd()); });
    resv.InetDownloadResv.Install([](long batch) {
        bool fresh = false;
        return SysFunction::InetDownloadResv(batch, false, QDate(), fresh);
    });
}

} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("REMAILTMPL"), [] {
        frmMailTemplate f(QApplication::activeWindow());
        f.exec();
    });
    qv::reservations::hooks().SendMail.Install([](int sendMailType, const QDate& apptDate) {
        frmSendMail f(QApplication::activeWindow());
        f.SendMailType = sendMailType;
        f.ApptDate = apptDate;
        f.SendRange = true;
        f.exec();
    });
    qv::customers::hooks().MailCust.Install([](const QString& sendToEmail, const QString& sendToName) {
        frmMailCust f(QApplication::activeWindow());
        f.SendToEmail = sendToEmail;
        f.SendToName = sendToName;
        f.exec();
        return true;
    });
    // The customer search is the bookings' (installed there by the customer screens).
    qv::comms::hooks().SearchCust.Install([](long& custId, bool& isMember) {
        qv::reservations::CustomerChoice choice;
        if (!qv::reservations::hooks().SearchCust(true, choice)) return false;
        custId = choice.custId;
        isMember = choice.isMember;
        return true;
    });
    RegisterInetSync(registry);
    // The reservation manager's internet menu: the sync log, the automatic sync interval and
    // the account's portal.
    qv::reservations::hooks().ListIBLog.Install([] {
        frmListIBLog f(QApplication::activeWindow());
        f.exec();
    });
    qv::reservations::hooks().SetAutoSyncTime.Install([] {
        frmSetAutoSyncTime f(QApplication::activeWindow());
        f.exec();
    });
    // The portal logs in with the restaurant's account: from here it needs the same right as
    // from the main menu.
    qv::reservations::hooks().OpenInetPortal.Install([] {
        if (CommonRoutines::MenuAuthOk(QStringLiteral("INETMGR"), true, true)) CommonRoutines::OpenInetPortal(true);
    });
    // The mail screens' settings button opens the whole settings dialog, every setting of the
    // site on it: it asks the same right as the main menu's SETTINGS, and the changes are made
    // in the name of whoever gave it.
    qv::comms::hooks().ShowSystemSettings.Install([](int initTab) {
        CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Menu, QStringLiteral("SETTINGS"), true,
                                              true);
        return auth && settings_ui::ShowSystemSettings(initTab, QApplication::activeWindow());
    });
}

} // namespace comms_ui
