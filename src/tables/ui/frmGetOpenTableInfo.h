#pragma once
// The covers and expected duration of a party asked when a table is opened.
//
// Modal protocol: SetMealPeriodId (and, when wanted, SetOpenTableMode(1) with SetVenueID,
// SetPrompt, SetFormCaption), exec(); then CancelForm(), and after OK Covers(), Duration()
// and VenueID(). A fresh instance per use.
#include "core/ui/TouchUi.h"
#include "tables/OpenTableInfoLogic.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmGetOpenTableInfo : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmGetOpenTableInfo(QWidget* parent = nullptr);

    void SetMealPeriodId(long id) { logic_.MealPeriodId = id; }
    void SetOpenTableMode(long mode) { logic_.OpenTableMode = mode; }
    void SetVenueID(long id) { logic_.VenueID = id; }
    void SetPrompt(const QString& prompt) { logic_.Prompt = prompt; }
    void SetFormCaption(const QString& caption) { logic_.FormCaption = caption; }

    int Covers() const { return logic_.Covers(); }
    int Duration() const { return logic_.Duration(); }
    long VenueID() const { return logic_.VenueID; }

protected:
    void Load() override;

private:
    void ShowValues();
    void Ok();

    qv::tables::OpenTableInfoLogic logic_;
    QLabel* lblMealPeriod_;
    QLabel* lbpPrompt_;
    QLabel* lbpCovers_;
    QLabel* lblCovers_;
    QLabel* lbpDuration_;
    QLabel* lblDuration_;
    QLabel* lbpMin_;
    QLabel* lbpVenueName_;
    QComboBox* cboVenue_;
    QPushButton* cmdMore_;
    QPushButton* cmdFewer_;
    QPushButton* cmdNumPad_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

// The covers question of the check rules: the dialog for the meal period. False when it
// was cancelled; covers and duration are then left as they were.
bool AskOpenTableInfo(long mealPeriodId, int& covers, int& duration, QWidget* parent = nullptr);
