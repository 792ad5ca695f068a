#pragma once
// The statistics graph viewer: a statistic limited by two dates (each with a tick box) and one
// criterion, drawn as a chart (2D on Qt Charts, 3D on Qt Data Visualization) above its figures
// in a grid. The chart's type, legend, border, shadow, wall, rows and columns and series
// colours change at once; a 3D chart turns by itself (Auto Rotate, Stop) or under the finger;
// the chart zooms and pans in its area, is saved as a PNG or BMP file and printed through the
// preview. A workstation without OpenGL shows the 3D types flat, and says so once. The chart
// picture passes to the preview in memory: the clipboard is never used.
#include "core/ui/TouchUi.h"
#include "graphs/GraphLogic.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QScrollBar;
class QTableWidget;
class QTimer;
class QWidget;

namespace graphs_ui {

class ChartPanel;

class frmGraph : public qvui::TouchDialog {
public:
    explicit frmGraph(QWidget* parent = nullptr);

    // Set before the viewer is shown.
    void SetStatistic(const qv::graphs::StatGraph& graph) { graph_ = graph; }
    void SetTitleText(const QString& title) { titleText_ = title; }

    // The chart's natural size in pixels, recorded at each display that filled the grid.
    int Chht = 0;
    int Chwd = 0;

    // Where the choices of the dialogs come from; tests answer instead. An empty answer is a
    // cancelled dialog.
    std::function<QString()> pickSaveFile;
    std::function<QColor(const QColor& current)> pickColour;
    // Opens the preview on the viewer; tests drive the preview instead.
    std::function<void(frmGraph&)> openPreview;

    // The chart drawn at a size (pixels) and resolution, for the preview and the printer.
    QImage RenderChart(const QSize& size, int dpi = 96);
    // The commands of the buttons, callable by the preview and tests.
    void DisplayGraph();
    void ClearGraph();
    bool SaveChart(const QString& fileName);
    void ChooseSeriesColour(int series);
    const qv::graphs::ChartState& State() const { return state_; }
    const qv::graphs::GridModel& Grid() const { return grid_; }
    bool ChartShown() const;
    ChartPanel& Panel() const { return *panel_; }
    bool Rotating() const { return rotation_.Running(); }

protected:
    void Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* BuildCriteriaBar();
    QWidget* BuildLeftButtons();
    QWidget* BuildChartArea();
    QWidget* BuildBottomButtons();
    void FillCriteria();
    void FillGrid();
    void DrawChart();
    void FitChart();
    void PlaceChart();
    void Save();
    void Preview();
    void ApplyDecorations();
    // The 3D view as the user left it (dragged or turned), kept for the next chart.
    void KeepCamera();
    void StartRotation();
    void StopRotation();
    void RotateTick();

    qv::graphs::StatGraph graph_;
    QString titleText_;
    qv::graphs::CriterionList criteria_;
    qv::graphs::ChartState state_;
    qv::graphs::GridModel grid_;
    bool hiddenChart_ = false;
    bool toldFlat_ = false; // the workstation without OpenGL was told its 3D charts are flat
    qv::graphs::AutoRotation rotation_;
    QTimer* rotateTimer_ = nullptr;
    QElapsedTimer rotateClock_;
    bool turning_ = false;
    int zoom_ = 0;
    int panX_ = 0;
    int panY_ = 0;

    QCheckBox* ckFrom_ = nullptr;
    QCheckBox* ckTo_ = nullptr;
    QDateEdit* dtpFromDate_ = nullptr;
    QDateEdit* dtpToDate_ = nullptr;
    QComboBox* cboCriteria_ = nullptr;
    QPushButton* cmdShowGraph_ = nullptr;
    QScrollBar* zoomScroll_ = nullptr;
    QWidget* picture1_ = nullptr;
    QLabel* prompt_ = nullptr;
    ChartPanel* panel_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QTableWidget* fxgData_ = nullptr;
    QCheckBox* ckFitToScreen_ = nullptr;
    QCheckBox* ckShowLegend_ = nullptr;
};

// Opens the viewer on a statistic (kinds 0 to 16) with the menu entry's description as title.
void ShowStatGraph(int kind, const QString& title, QWidget* owner);

// The tips window: one text.
void ShowGraphTips(QWidget* owner);

} // namespace graphs_ui
