/*
 * Connects the settings and data maintenance dialogs to the program: screen names go into the
 * registry, and the functions the main menu calls go into its hooks. RegisterScreens sets up all
 * of this in one call. The maintenance commands run in SysFunction, and the hooks give the menu
 * code its dialogs without it having to know their classes. The mail and internet pages are handed
 * over as factories, so a page is created only when one is asked for, with the parent given then.
 */
#include "settings/ui/RegisterScreens.h"

#include "menu/DataMaintenance.h"
#include "menu/MenuHooks.h"
#include "settings/ui/DataMaintenanceForms.h"
#include "settings/ui/InetSettingsTab.h"
#include "settings/ui/MailSettingsTab.h"
#include "settings/ui/frmDataImport.h"
#include "settings/ui/frmLSysInfo.h"
#include "settings/ui/frmSystemSettings.h"

#include <QApplication>

namespace settings_ui {

namespace {

// The dialogs the main menu's backup, restore and purge commands open.
void InstallDataMaintenance()
{
    auto& h = menu::dataHooks();
    h.SelectDir.Install([](const QString& prompt, const QString& initDir, QString& path) {
        frmSelDir f(QApplication::activeWindow());
        f.Prompt = prompt;
        f.InitDir = initDir;
        f.exec();
        // On cancel the caller's path is left as it was; it is written only together with a true
        // result.
        if (f.CancelForm()) return false;
        path = f.Path();
        return true;
    });
    h.ShowBackupName.Install([](const QString& folder) {
        frmBkupName f(QApplication::activeWindow());
        f.PathName = folder;
        f.exec();
        return f.Made();
    });
    h.ShowRestore.Install([] {
        frmRestore f(QApplication::activeWindow());
        f.exec();
    });
    h.PickPurge.Install([](const QString& caption, QDate& fromDate, QDate& toDate, menu::PurgeBoxes& boxes) {
        frmPurgeData f(QApplication::activeWindow());
        f.setWindowTitle(caption);
        // The caller's dates are the starting values of the dialog. Dates and boxes are copied
        // back only after the cancel test, so a cancelled choice changes none of them.
        f.FromDate = fromDate;
        f.toDate = toDate;
        f.exec();
        if (f.CancelForm()) return false;
        fromDate = f.FromDate;
        toDate = f.toDate;
        boxes = f.Ticked();
        return true;
    });
}

} // namespace

void ShowDataImport(long importDataType, QWidget* parent)
{
    frmDataImport f(importDataType, parent);
    f.exec();
}

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("SETTINGS"), [] { ShowSystemSettings(0); });
    registry.Register(QStringLiteral("LSYSSETUP"), [] {
        frmLSysInfo f(QApplication::activeWindow());
        f.exec();
    });
    menu::hooks().ShowSystemSettings.Install([](int initTab) { return ShowSystemSettings(initTab); });
    registry.Register(QStringLiteral("BACKUPDB"), [] { SysFunction::BackupDB(); });
    registry.Register(QStringLiteral("RESTOREDB"), [] { SysFunction::RestoreDB(); });
    registry.Register(QStringLiteral("COMPACTDB"), [] { SysFunction::CompactMainDB(); });
    registry.Register(QStringLiteral("PURGEDATA"), [] { SysFunction::PurgeData(); });
    InstallDataMaintenance();
    RegisterSettingsPage(3, [](QWidget* parent) { return new MailSettingsTab(parent); });
    RegisterSettingsPage(5, [](QWidget* parent) { return new InetSettingsTab(parent); });
}

} // namespace settings_ui
