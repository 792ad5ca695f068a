/*
 * Declares the dialog that takes a chosen report and its criteria fields to a run on screen or
 * printer. It holds the caller's report context by reference, next to its own ShowReportLogic, the
 * report entries, the current criteria kind and two state flags. The widgets are plain members
 * shared by the dialog's methods. Input() gathers their contents into one CriteriaInput, so the
 * logic can work without knowing the widgets.
 */
#pragma once
// The report picker: the report groups, the reports the login group may run, the criteria
// panel of the chosen report, Preview, Print and Close. ShowReportLogic decides.
#include "core/ui/TouchUi.h"
#include "reportlib/ShowReportLogic.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

class frmShowReport : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmShowReport(qv::reportlib::RptContext& ctx, QWidget* parent = nullptr);
    ~frmShowReport() override;

    // The report chosen (-1 none) and its panel.
    int SelectedReport() const;
    qv::reportlib::CriteriaKind Kind() const { return kind_; }
    // The panel's fields as the logic reads them.
    qv::reportlib::CriteriaInput Input() const;

protected:
    void Load() override;

private:
    QWidget* BuildList();
    QWidget* BuildPanels();
    QFrame* BuildDateRange();
    QFrame* BuildMonthRange();
    QFrame* BuildSingleDate();
    QFrame* BuildMember();
    QFrame* BuildListChoice();
    QWidget* BuildButtons();
    void InitList();
    void ShowCriteriaPanel(int report);
    void RunSelected(bool toPrinter);
    void UpdateButtons();
    QDateEdit* DateField(const QString& name);

    // Held by reference, so the caller's context must outlive the dialog.
    qv::reportlib::RptContext& ctx_;
    // Declared after ctx_, so the reference is bound before this member is built.
    qv::reportlib::ShowReportLogic logic_;
    std::vector<qv::reportlib::ShowReportLogic::Entry> entries_;
    qv::reportlib::CriteriaKind kind_ = qv::reportlib::CriteriaKind::None;
    bool opened_ = false;
    bool busy_ = false;

    // These pointers stay null until assigned, so nothing may use them before the widgets are
    // made.
    QComboBox* cboReportType_ = nullptr;
    QListWidget* lvReport_ = nullptr;
    QLabel* lblNoRights_ = nullptr;
    QFrame* fraCriteria1_ = nullptr;
    QFrame* fraCriteria2_ = nullptr;
    QFrame* fraCriteria3_ = nullptr;
    QFrame* fraCritCheckbox_ = nullptr;
    QFrame* fraListBox1_ = nullptr;
    QLabel* fraCriteria1Caption_ = nullptr;
    QDateEdit* dtpFromDate_ = nullptr;
    QDateEdit* dtpToDate_ = nullptr;
    QLineEdit* txtFromMM_ = nullptr;
    QLineEdit* txtToMM_ = nullptr;
    QLabel* lbpDate_ = nullptr;
    QDateEdit* dtpDate_ = nullptr;
    QCheckBox* ckExpireMember_ = nullptr;
    QLabel* lbpCboCriteria_ = nullptr;
    QComboBox* cboCriteria1_ = nullptr;
    QPushButton* cmdShowReport_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
};
