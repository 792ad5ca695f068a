#pragma once
// The editor of the four booking mail templates (confirmed, denied, cancelled, reminder): a
// subject and a body per tab, tags inserted from the picker, the defaults of the current
// language restored per tab. Save writes the four in one transaction and closes; a failed
// write keeps the dialog open with the texts.
#include "comms/MailTemplates.h"
#include "core/ui/TouchUi.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class frmMailTemplate : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMailTemplate(QWidget* parent = nullptr);
    ~frmMailTemplate() override;
    QTabWidget* Tabs() const { return SSTab1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InsertTag(int tab);
    void RestoreDefault(int tab);
    void cmdOk_Click();
    bool BoxFilled(int tab, bool body);

    QTabWidget* SSTab1_;
    std::array<QLineEdit*, 4> subjects_{};
    std::array<QPlainTextEdit*, 4> bodies_{};
    bool checking_ = false;
    bool storedRead_ = false;
};
