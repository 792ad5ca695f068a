#pragma once
// A page of the system settings dialog that another subsystem supplies (the mail account on
// tab 3, the internet account on tab 5). The dialog shows a tab only once a page is registered
// for it, loads the page with the others, lets it refuse OK, and saves it in the same
// transaction as every other setting.
#include "settings/SettingsWrite.h"

#include <QWidget>
#include <functional>

namespace settings_ui {

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Fills the page from the database; called once while the dialog loads.
    virtual void Load() = 0;
    // Before anything is written: false refuses OK (the page has told the user why); the
    // dialog then shows the page's tab.
    virtual bool Check() { return true; }
    // Writes the page's rows inside the dialog's transaction; false rolls everything back.
    virtual bool Save(qv::syssettings::SaveOutcome& outcome) = 0;
    // After the commit: values kept outside the database (the program's variables, the
    // per-user store).
    virtual void AfterCommit() {}
    // The tab became current: the page may put the focus into its first box.
    virtual void Shown() {}
};

using PageFactory = std::function<SettingsPage*(QWidget* parent)>;

// Tabs 3 (mail) and 5 (internet connection) take pages; an empty factory removes the page.
void RegisterSettingsPage(int tab, PageFactory factory);
PageFactory SettingsPageFactory(int tab);

} // namespace settings_ui
