#pragma once
// The chart in three dimensions on Qt Data Visualization: 3D bars as bars with one row per
// series in the series' colours, the 3D step as the same bars with no room between them, and
// the 3D line as a ribbon per series, each in its own row (a line drawn in depth, as a ribbon
// has a side to light and a top to see from any angle; a line of points would vanish edge-on).
// The graphs are made when first shown. A finger or the left mouse button drags the view
// round; a double-click on a series asks for its colour.
#include "graphs/GraphLogic.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>
#include <optional>
#include <utility>

class QStackedWidget;
class QWidget;

class Q3DBars;
class Q3DSurface;
class QAbstract3DGraph;

namespace graphs_ui {

class ChartView3D : public QObject {
public:
    // The graphs' containers are pages of `stack`.
    explicit ChartView3D(QStackedWidget* stack);

    // Whether this workstation draws 3D: an OpenGL context can be made and made current. Asked
    // of the system once; without it the module would crash on its first graph.
    static bool Available();
    // Tests decide instead (std::nullopt: ask the system again).
    static void SetAvailableForTests(std::optional<bool> available);

    // Draws the data as the state's type (3D bar, 3D line or 3D step) and shows its page.
    void Show(const qv::graphs::ChartData& data, const qv::graphs::ChartState& state);
    // Shadow on or off, and the fine division of the value axis (the hatched wall).
    void Decorate(const qv::graphs::ChartState& state);
    // The container of the graph shown; null before the first Show.
    QWidget* Widget() const;
    QAbstract3DGraph* Graph() const;
    // The camera: rotation and elevation in degrees.
    std::pair<double, double> Camera() const;
    void SetCamera(double rotation, double elevation);
    // The graph drawn off the screen at this size (pixels), smoothed.
    QImage Render(const QSize& size) const;

    // A series was double-clicked (its index).
    std::function<void(int)> onSeriesDoubleClicked;

private:
    // The page the graph stands in (of that name, its window `stretch` times as tall), the look
    // and the input every graph shares: set once when the graph is made.
    QWidget* Prepare(QAbstract3DGraph& graph, const char* name, double stretch);
    void MakeBars();
    void MakeRibbons();
    void ShowBars(const qv::graphs::ChartData& data, const qv::graphs::ChartState& state);
    void ShowRibbons(const qv::graphs::ChartData& data, const qv::graphs::ChartState& state);
    void Picked(int series);

    QStackedWidget* stack_;
    Q3DBars* bars_ = nullptr;
    Q3DSurface* ribbons_ = nullptr;
    QWidget* barsBox_ = nullptr;
    QWidget* ribbonsBox_ = nullptr;
    QAbstract3DGraph* shown_ = nullptr;
    bool picking_ = false; // a double-click asked which series lies under it
};

} // namespace graphs_ui
