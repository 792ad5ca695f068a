#pragma once
// The chart's print preview: the printer page in small, the chart picture on it, dragged to its
// place and sized with the "Chart Dim" and zoom bars; orientation, quality and copies from the
// Options menu; Print draws the picture, rendered at the quality's resolution, once per copy on
// the workstation's printer (a print queue, or a PDF). The picture comes from the viewer in
// memory.
#include "core/ui/TouchUi.h"
#include "graphs/GraphLogic.h"

#include <QImage>

class QLabel;
class QScrollBar;

namespace graphs_ui {

class frmGraph;

class frmGraphPrintPreview : public qvui::TouchDialog {
public:
    explicit frmGraphPrintPreview(frmGraph& viewer, QWidget* parent = nullptr);

    const qv::graphs::PrintPage& Page() const { return page_; }
    qv::graphs::PrintPage& MutablePage() { return page_; }
    // The commands of the menu and buttons.
    void SetOrientation(int orientation);
    void SetQuality(int quality);
    void SetCopies(int copies);
    // True when every copy reached the printer.
    bool PrintChart();
    void ShowPage();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildMenu(QWidget* bar);
    QWidget* BuildBottomBar();
    // The printer page in twips for the orientation; A4 when the queue does not say.
    QSizeF PrinterPage(int orientation) const;
    double Scale() const; // pixels per twip on the screen page

    frmGraph& viewer_;
    qv::graphs::PrintPage page_;
    QImage picture_; // the chart at screen resolution, as the box shows it
    QWidget* picture1_ = nullptr;
    QLabel* picture2_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QScrollBar* heightBar_ = nullptr;
    QScrollBar* widthBar_ = nullptr;
    QScrollBar* zoomBar_ = nullptr;
    bool ready_ = false; // the bars act only once the window stands
};

void ShowGraphPrintPreview(frmGraph& viewer);

} // namespace graphs_ui
