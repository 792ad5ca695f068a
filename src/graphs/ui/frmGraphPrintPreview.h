#pragma once
// The chart's print preview: the page of the chosen print queue in small (the workstation's
// default queue at first), the chart picture on it, dragged to its place and sized with the
// "Chart Dim" and zoom bars; orientation, quality and copies from the Options menu. Print
// draws the picture, rendered at the quality's resolution, once per copy on that queue; Save
// PDF writes the page to a file. The picture comes from the viewer in memory.
#include "core/ui/TouchUi.h"
#include "graphs/ChartPrinter.h"
#include "graphs/GraphLogic.h"

#include <QImage>
#include <functional>

class QComboBox;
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
    // Prints on the queue of that name and takes its page.
    void SelectQueue(const QString& name);
    const qv::graphs::ChartPrinter& Printer() const { return printer_; }
    // True when every copy reached the printer.
    bool PrintChart();
    // True when the file was written.
    bool SavePdf();
    void ShowPage();

    // Where the PDF goes; tests answer instead of the dialog. Empty: cancelled.
    std::function<QString()> pickPdfFile;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildMenu(QWidget* bar);
    QWidget* BuildBottomBar();
    QWidget* BuildPrinterRow(QWidget* parent);
    double Scale() const; // pixels per twip on the screen page
    // The chart at the box's size and the quality's resolution.
    QImage PrintPicture() const;

    frmGraph& viewer_;
    qv::graphs::ChartPrinter printer_;
    qv::graphs::PrintPage page_;
    QComboBox* cboPrinter_ = nullptr;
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
