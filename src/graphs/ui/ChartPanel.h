#pragma once
// What the viewer shows as its chart, and saves and prints as one picture: the title above, the
// chart (2D on Qt Charts, 3D through ChartView3D) and its legend beside it. The title and the
// legend are the panel's own for every type, so a 3D chart, whose module draws neither, has
// them too, and a double-click on a legend entry asks for the series' colour for every type.
#include "graphs/GraphLogic.h"

#include <QFrame>
#include <QImage>
#include <functional>
#include <utility>

class QChart;
class QChartView;
class QLabel;
class QListWidget;
class QStackedWidget;

namespace graphs_ui {

class ChartView3D;

class ChartPanel : public QFrame {
public:
    explicit ChartPanel(QWidget* parent);

    void SetTitle(const QString& title);
    QString Title() const;
    // Draws the data as the state says; a 3D type without `threeD` is drawn flat (its 2D type).
    void Draw(const qv::graphs::ChartData& data, const qv::graphs::ChartState& state, bool threeD);
    // No chart, no legend, no title.
    void Clear();
    // Legend, border and shadow, the wall and its division.
    void Decorate(const qv::graphs::ChartState& state);
    // Whether a 3D chart is shown, and its view.
    bool Showing3D() const { return showing3D_; }
    std::pair<double, double> Camera() const;
    void SetCamera(double rotation, double elevation);
    // The panel drawn at a size (pixels) and resolution, for the file, the preview and the printer.
    QImage Render(const QSize& size, int dpi);

    QChart* Chart2D() const;
    ChartView3D* View3D() const { return view3D_; }
    QListWidget* Legend() const { return legend_; }

    // A series was double-clicked, on the chart or in the legend (its index).
    std::function<void(int)> onSeriesDoubleClicked;

private:
    void Draw2D(const qv::graphs::ChartData& data, const qv::graphs::ChartState& state);
    void FillLegend(const qv::graphs::ChartData& data, const qv::graphs::ChartState& state);

    QLabel* title_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QChartView* view2D_ = nullptr;
    ChartView3D* view3D_ = nullptr;
    QListWidget* legend_ = nullptr;
    std::vector<int> legendSeries_; // the series each legend entry stands for
    bool showing3D_ = false;
};

} // namespace graphs_ui
