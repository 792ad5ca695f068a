#include "comms/ui/RegisterScreens.h"

#include "comms/CommsHooks.h"
#include "comms/ui/frmListIBLog.h"
#include "comms/ui/frmMailCust.h"
#include "comms/ui/frmMailTemplate.h"
#include "comms/ui/frmSendMail.h"
#include "comms/ui/frmSetAutoSyncTime.h"
#include "core/Screens.h"
#include "customers/CustomersHooks.h"
#include "menu/InetPortal.h"
#include "reservations/ReservationsHooks.h"
#include "settings/ui/frmSystemSettings.h"

#include <QApplication>

namespace comms_ui {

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
    qv::reservations::hooks().OpenInetPortal.Install([] { CommonRoutines::OpenInetPortal(true); });
    qv::comms::hooks().ShowSystemSettings.Install([](int initTab) { return settings_ui::ShowSystemSettings(initTab, QApplication::activeWindow()); });
}

} // namespace comms_ui
