#pragma once
// What the discount and surcharge screens share: the grid-and-detail frame with its record
// cycle, the title, the key, the name, the rows of the amounts with their method options, the
// button colour and the note of the record limit. Each screen adds its own rows and rules.
#include "core/ui/MaintenanceFrame.h"
#include "core/ui/TouchUi.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace reffiles_ui {

class ChargeScreen : public qvui::TouchDialog {
    Q_OBJECT
public:
    qvui::MaintenanceFrame* Frame() const { return frame_; }

protected:
    // `caption` the window title's text, `title` the large title's.
    ChargeScreen(const QString& objectName, long caption, long title, QWidget* parent);
    // The frame on the screen's list (a member of the screen, so built in its constructor's
    // body), with the key and the name (`nameLabel` its label's text) as its first rows.
    void BuildFrame(qv::MaintenanceLogic& list, const QString& nameField, const QString& nameLabelObject, long nameLabel);

    // One amount row: its method option, its label, the number field and what follows it.
    struct AmountRow {
        QRadioButton* option;
        QLineEdit* field;
    };
    AmountRow AddAmountRow(int index, const QString& labelObject, long labelText, const QString& fieldObject, int maxLength,
                           const QString& displayFormat, const QString& suffix, std::function<long(double)> leaveCheck = {});
    // Rows below the amounts (a screen's own): row numbers go on from here.
    QGridLayout* Fields() const { return frame_->Fields(); }
    int NextRow() const { return nextRow_; }
    void SkipRow() { ++nextRow_; }
    // The colour button, its swatch and the note of the limit go last.
    void AddColourAndNote(const QString& note);

    // The key shown beside the name; empty for a new record.
    void ShowKey(long key);
    QLineEdit* name_ = nullptr;
    qvui::MaintenanceFrame* frame_ = nullptr;

    void Load() override;
    // The close box: Cancel while a record is being edited (the screen stays open when a save
    // it led to was refused); otherwise the screen closes.
    void reject() override;

private:
    QLabel* lblId_ = nullptr;
    QWidget* methodPanel_ = nullptr;
    QGridLayout* methodRows_ = nullptr;
    int nextRow_ = 0;
};

} // namespace reffiles_ui
