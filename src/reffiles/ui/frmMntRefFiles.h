#pragma once
// The reference-file editor: the business information on its first page, and a page of a
// list and its fields for each code table. Typing into a page's field enters its edit mode,
// which locks the other pages until Update. Close stores the business information.
#include "core/ui/TouchUi.h"
#include "reffiles/BusinessInfoLogic.h"
#include "reffiles/RefPageLogic.h"

#include <QHash>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace qvui {
class MaintenanceFrame;
}

class frmMntRefFiles : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntRefFiles(QWidget* parent = nullptr);
    ~frmMntRefFiles() override;
    // The page shown when the editor opens; a page the system type hides is shown for this
    // opening all the same.
    void SetCurrentPage(int tab);
    QTabWidget* Tabs() const { return SSTab1_; }

protected:
    void Load() override;

private:
    struct Page;
    QWidget* BuildBusinessPage();
    QWidget* BuildCodePage(Page& page);
    void ShowRecord(Page& page);
    void PutRecord(Page& page, const reffiles::RefRecord& record);
    reffiles::RefRecord ReadRecord(const Page& page) const;
    void LockOtherTabs(int tab, bool edit);
    void CloseClicked();

    QTabWidget* SSTab1_;
    std::vector<std::unique_ptr<Page>> pages_;
    int forcedTab_ = -1;
    // Page 0.
    bool businessRead_ = false; // the business record was read: Close stores it
    reffiles::BusinessInfo businessOpened_; // as read, which the stored record must still be at Close
    // Reads the business record into its page.
    void LoadBusiness();
    QLineEdit* txtCompanyName_;
    QLineEdit* medContactPhone_;
    QLineEdit* medContactPhone2_;
    QLineEdit* medFax_;
    QPlainTextEdit* txtAddress_;
    QPlainTextEdit* txtShippingAddress_;
    QLabel* lbpBusinessName_;
    QLabel* lbpShippingAddress_;
};

// Menu code REFFILES (page 0) and the set-up checklist's page opener.
void ShowMntRefFiles(int tab, QWidget* parent = nullptr);
