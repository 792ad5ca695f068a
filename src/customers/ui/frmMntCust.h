#pragma once
// The member screen: one member's contact, further information (user fields, special dates,
// spouse, card, notes) and pictures. Browse, Edit with Save or Cancel, or a new member; the
// unsaved-changes guard keeps the screen open while an edit is pending. What it decides lives
// in customers::MntCustLogic.
#include "core/ui/TouchUi.h"
#include "customers/MntCustLogic.h"

#include <QMap>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class CustChecksPanel;
class CustHistoryPanel;

class frmMntCust : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntCust(QWidget* parent = nullptr);
    // "-1" or 0: a new member; else the member's cust_id.
    long keyId = -1;
    bool AllowEdit = false;
    bool blnExitAfterSave = false;

    enum class Mode { New, Browse, Edit };
    Mode CurrentMode() const { return mode_; }
    const qv::customers::MntCustLogic& Logic() const { return logic_; }

protected:
    void Load() override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildContact();
    QWidget* BuildMore();
    QWidget* BuildPictures();
    QWidget* BuildSpecialDates();
    QLineEdit* Field(const char* objectName, const char* column, int maxLength);
    QComboBox* Lookup(const char* objectName, const char* column, const QString& table, const QString& textColumn);
    QDateEdit* DateField(const char* objectName, const char* column);
    // A date that may be emptied again: its field and a Clear button beside it.
    QWidget* ClearableDate(QDateEdit* date, const char* buttonName);
    QLabel* Caption(const char* objectName, const QString& text);

    void ShowRecord();
    void SetMode(Mode m);
    void Collect(qv::customers::MemberInput& in) const;
    void Save();
    void Cancel();
    bool CloseAllowed();
    void NumberFocused();
    void NumberLeft();
    QString TypedNumber() const;
    void CardFocused();
    void CardLeft();
    // The empty card box says when the stored card cannot be read here.
    void ShowCardUnreadable();
    void ShowPicture(int n);
    void Upload(int n);
    // The grid from dates_, with the row `select` current, or none (the lists then pick a new date).
    void RefreshSpecialDates(int select = -1);
    // The lists show the date of that row; a blank new date for none.
    void ShowSpecialDate(int row);
    // A list changed by the user: written into the current row, if one is chosen.
    void SpecialDatePicked(const QComboBox* picked);
    void LoadHistory();
    void AddFieldChecks();

    qv::customers::MntCustLogic logic_;
    Mode mode_ = Mode::Browse;
    bool closing_ = false;
    QTabWidget *SSTab1_, *SSTab2_;
    CustHistoryPanel* history_;
    CustChecksPanel* checks_;
    QMap<QString, QWidget*> bound_; // column → control
    QLineEdit *medMembershipNo_, *txtCustName_, *txtLastName_, *txtemail_, *medCCNumber_, *txtCCExpiry_;
    QComboBox *cboTitle_, *cboSpouseTitle_;
    QPushButton *cmdBtn0_, *cmdBtn1_, *cmdSendMail_, *cmdClose_;
    QLabel* lblLastResvDate_;
    QLabel* lblCreated_;
    QString proposed_;
    bool cardEdited_ = false;
    // Pictures: the name shown, the file it was chosen from (when chosen anew).
    QString picture_[2], pictureSource_[2];
    QLabel* Picture1_[2];
    QPushButton *cmdUpload_[2], *cmdClear_[2], *cmdEnlarge_[2];
    // Special dates as the grid shows them.
    std::vector<qv::customers::SpecialDateRow> dates_;
    QTableWidget* grdSpecialDate_;
    QComboBox *dbcSpecialDate_, *cboSDMonth_, *cboSDDay_;
    QPushButton *cmdNewSpecialDate_, *cmdDelSpecialDate_;
    bool showingDate_ = false; // the lists are being set from a row
    std::vector<QPushButton*> dateClears_;
};

// Opens a member (keyId -1: a new one). View-only when allowEdit is false.
void ShowMntCust(long keyId, bool allowEdit, bool exitAfterSave, QWidget* parent = nullptr);
