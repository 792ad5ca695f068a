/*
 * Hands QtUserInteraction two callbacks that each build a form over the active window, run it
 * modally and drop it on return. The chooser's id is read before the form goes; the lock screen
 * gives nothing back. Removing them passes null for both.
 */
#include "staff/ui/InteractionForms.h"

#include "core/ui/QtUserInteraction.h"
#include "staff/ui/frmLockScreen.h"
#include "staff/ui/frmSelectLoginGroup.h"

#include <QApplication>

namespace staff_ui {

void InstallInteractionForms()
{
    QtUserInteraction::SetLockScreenForm([](const std::function<bool()>& tryUnlock) {
        frmLockScreen lock(QApplication::activeWindow());
        lock.SetTryUnlock(tryUnlock);
        lock.exec();
    });
    QtUserInteraction::SetLoginGroupForm([](const std::vector<std::pair<long, QString>>& groups) -> long {
        frmSelectLoginGroup chooser(QApplication::activeWindow());
        chooser.SetGroups(groups);
        chooser.exec();
        return chooser.IdSelected();
    });
}

void RemoveInteractionForms()
{
    QtUserInteraction::SetLockScreenForm(nullptr);
    QtUserInteraction::SetLoginGroupForm(nullptr);
}

} // namespace staff_ui
