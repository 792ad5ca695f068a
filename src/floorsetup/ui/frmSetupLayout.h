#pragma once
// The layout editor of one floor plan: its name and picture, the venue's tables placed on it
// as figures on the floor plan's own canvas (twips), moved by dragging in move mode or by their
// position boxes, shaped and sized in steps, blocked at once, and saved all together. The
// model and its rules live in qv::floorsetup::SetupLayoutLogic.
#include "core/ui/TouchUi.h"
#include "floorsetup/SetupLayoutLogic.h"

#include <QPixmap>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class frmEditFloorTable;
class frmListAllTables;
namespace floorplan_ui {
class FloorPlanView;
}

// How a caller opens the editor.
struct LayoutRequest {
    long SetupMode = 0;
    long VenueID = 0;
    long ServiceItemId = 0;
    long FloorPlanID = 0;
    long ActionMode = 0;
};

class frmSetupLayout : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSetupLayout(const LayoutRequest& request, QWidget* parent = nullptr);
    qv::floorsetup::SetupLayoutLogic& Logic() { return logic_; }
    floorplan_ui::FloorPlanView* Canvas() const { return picFrame_; }

    // The dialogs it opens, modal; tests replace them. True when not cancelled.
    std::function<bool(frmListAllTables&)> runPicker;
    std::function<bool(frmEditFloorTable&)> runEditTable;
    // The file chosen for the picture; "" when the dialog was cancelled.
    std::function<QString()> choosePictureFile;

    void SelectTable(int index);
    void DropTable(int index, const QPointF& canvasPoint);
    bool MoveMode() const { return moveMode_; }

protected:
    void Load() override;
    // The close box and Close: the unsaved-changes question; a refused save keeps it open.
    void reject() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* BuildNameRow();
    QWidget* BuildPictureRow();
    QWidget* BuildTableRow();
    QWidget* BuildFigureRow();
    void AddPictureButtons(QHBoxLayout* row, QWidget* parent);
    void Wire();
    // The save button follows the model's unsaved-changes flag.
    void ShowDirty(bool dirty);
    void EnaDisControls(bool enable);

    void ShowPlanPicture();
    void DrawPicture();
    void DrawTables();
    void DrawTable(int index);
    void ShowPosition(int index);

    void AddTable();
    void EditTable();
    void RemoveTable();
    void ListTables();
    void BlockTable();
    void ToggleMoveMode();
    void ShapeChosen();
    void ApplyShape(int index);
    void SizeTable(int index, int widthSteps, int heightSteps);
    void SizeBoxChanged(int box);
    void ApplyAll(int which);
    void PositionBoxChanged();
    void LoadPicture();
    void RemovePicture();
    void ActualSize();
    void PictureStep(int button, bool up);
    void PictureDragged(const QPointF& offset);
    bool SaveLayout();

    qv::floorsetup::SetupLayoutLogic logic_;
    QPixmap picture_;
    bool moveMode_ = false;
    bool filling_ = false;
    bool loaded_ = false;

    QLabel* lblVenue_ = nullptr;
    QLabel* lbpPeriod_ = nullptr;
    QLabel* lblMealPeriod_ = nullptr;
    QLineEdit* txtFloorPlanName_ = nullptr;
    QLineEdit* txtLayoutWidth_ = nullptr;
    QLineEdit* txtLayoutHeight_ = nullptr;
    QComboBox* cboShape_ = nullptr;
    QSpinBox* txtShapeSize_[2] = {nullptr, nullptr}; // 0 height, 1 width
    QSpinBox* txtX_ = nullptr;
    QSpinBox* txtY_ = nullptr;
    QPushButton* cmdMoveTable_ = nullptr;
    QPushButton* cmdSaveLayout_ = nullptr;
    QPushButton* cmdTableAction_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<QWidget*> editing_; // the controls the move mode locks
    floorplan_ui::FloorPlanView* picFrame_ = nullptr;
};

void ShowSetupLayout(const LayoutRequest& request, QWidget* parent = nullptr);
