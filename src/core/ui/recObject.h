#pragma once
// Binds a maintenance form's controls to the rows of one table and drives its edit bar.
// Controls are found by their dynamic property "tag" (the field they show; "!" for a control
// that is only enabled and disabled with the edit state; empty for one left alone) and by
// their objectName ("pk_…" shows the key and is written only for a new row, "ro_…" is shown
// but never written). Item views (grids) are never touched. The bar's buttons are
// QPushButtons named "cmdBtn_0".."cmdBtn_7"; button 0 is on the form, BBInit adds the rest.
// Rows are written through the audited writes (RecordSource), so a bound form's write
// carries the audit columns, obeys the replication group and writes the change log.
#include "core/ButtonBar.h"
#include "core/RecordSource.h"

#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QPushButton;
class QWidget;

class recObject : public QObject {
public:
    explicit recObject(QObject* parent = nullptr);
    ~recObject() override;

    // ---- properties ----
    const QString& RSName() const { return rsName_; }
    void setRSName(const QString& sql) { rsName_ = sql; }
    // Find criteria applied right after opening, e.g. "MealPeriodCategoryId=12".
    const QString& RSKey() const { return rsKey_; }
    void setRSKey(const QString& criteria) { rsKey_ = criteria; }
    // Kept for the forms that set it; rows are always a static copy.
    int rsType() const { return rsType_; }
    void setRsType(int type) { rsType_ = type; }
    bool RecNavigate() const { return bar_.RecNavigate(); }
    void setRecNavigate(bool on) { bar_.SetRecNavigate(on); }
    bool AllowDelete() const { return bar_.AllowDelete(); }
    void setAllowDelete(bool on) { bar_.SetAllowDelete(on); }
    // Read by BBInit only: set it before.
    short BtnBarAlign() const { return btnBarAlign_; }
    void setBtnBarAlign(short align) { btnBarAlign_ = align; }
    // Tag of the control that takes the focus when the controls are enabled.
    const QString& RSFocus() const { return rsFocus_; }
    void setRSFocus(const QString& tag) { rsFocus_ = tag; }
    const QString& index() const { return index_; }
    void setIndex(const QString& text) { index_ = text; }
    bool IndexFlag() const { return indexFlag_; }
    void setIndexFlag(bool on) { indexFlag_ = on; }
    const qv::RecordSource& rsObject() const { return rs_; }
    // "<number> - <description>" of the last error reported.
    const QString& LastError() const { return lastError_; }
    // The bar's state: forms key their own checks on it, never on a caption.
    qv::ButtonBar::State BarState() const { return bar_.CurrentState(); }

    // ---- records ----
    // Each returns 0 or the number of the error it reported.
    void RSAddNew();
    int RSDataRefresh(QWidget* form); // throws qv::DbError
    int RSOpen(QWidget* form);
    int RSInit(QWidget* form);
    // True when a row meeting the criteria was found from the current row on.
    bool RSSearch(const QString& criteria);
    // Asks for a value and moves to the first row whose field equals it; not found (or no
    // answer) leaves the position where it was. The controls are not refreshed.
    bool RSLocate(const QString& fieldName);
    int RSEnable(QWidget* form, bool enable);
    void RSClose();
    // Writes the controls into the current row (or the new row while adding). A refused or
    // failed write returns non-zero and leaves the input on the form.
    int RSSave(QWidget* form);
    int RSRefresh(QWidget* form);
    // Number of rows; 0 when the position is after the last row.
    long RSCount() const;
    // 1-based position of the current row; -2 before the first row, -3 after the last.
    long RSAbsolutePosition() const;
    // The key of the current row.
    qv::Value RSBookmark() const { return rs_.Bookmark(); }
    void setRSBookmark(const qv::Value& key) { rs_.GotoBookmark(key); }

    // ---- button bar ----
    int BBInit(QWidget* form);
    int BBEnable(QWidget* form, const QString& mask);
    // Performs the action of button `buttonIndex` in the bar's state. keyField: for find,
    // the key column (with a list form) or the whole criteria (without one; empty asks for a
    // value of the key column); for delete, "NOCONFIRM" deletes without asking. listForm: a
    // dialog whose property "SelectedValue" holds the chosen key after exec(). Returns 0, or
    // the status of the step that failed (a save that did not reach the database is
    // non-zero and the bar stays adding or editing).
    int BBProcess(QWidget* form, int buttonIndex, const QString& keyField = QString(), QDialog* listForm = nullptr);
    // Called on a click of a bar button with its index, in place of BBProcess: the form runs
    // its own checks and then calls BBProcess. Without one, a click calls BBProcess directly.
    void setButtonHandler(std::function<void(int)> handler) { handler_ = std::move(handler); }
    // Status of the last BBProcess run by a click without a handler.
    int LastClickStatus() const { return lastClickStatus_; }

private:
    int RSRead(QWidget* form);
    int RSWrite(QWidget* form, qv::RecordSource::FieldValues& values);
    int RSDelete(const QString& mode);
    int RSBack(QWidget* form);
    int RSNext(QWidget* form);
    int Report(const QString& operation, int code, const QString& description);
    void Finish(QWidget* form, qv::ButtonBar::Action action, qv::ButtonBar::Outcome outcome);
    void SetCaptions(QWidget* form);
    static QPushButton* Button(QWidget* form, int i);
    static QString Caption(int textId);

    qv::RecordSource rs_;
    qv::ButtonBar bar_;
    QString rsName_;
    QString rsKey_;
    int rsType_ = 3;
    short btnBarAlign_ = 0;
    QString rsFocus_;
    QString index_;
    bool indexFlag_ = false;
    QString lastError_;
    std::function<void(int)> handler_;
    int lastClickStatus_ = 0;
};
