#pragma once
// The print preview: one job drawn on a picture, paged through the kitchens of a kitchen or
// order-status job, printed on request. The rules live in qv::printing::PreviewPrintOutLogic.
#include "core/ui/TouchUi.h"
#include "printing/PreviewPrintOutLogic.h"

#include <memory>

class QPushButton;

namespace printing_ui {
class PreviewPicture;
}

class frmPreviewPrintOut : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPreviewPrintOut(QWidget* parent = nullptr);
    ~frmPreviewPrintOut() override;

    // The properties, set before the window is shown.
    void SetPrintName(int kind) { request_.printName = kind; }
    void SetCheckId(long id) { request_.checkId = id; }
    void SetPrintAll(bool all) { request_.printAll = all; }
    void SetKitchenId(long id) { request_.kitchenId = id; }
    void SetWaitingListId(long id) { request_.waitingListId = id; }
    void SetBookingId(long id) { request_.bookingId = id; }
    void SetShowPrint(bool show) { request_.showPrint = show; }
    void SetCheckDtlId(long id) { request_.checkDtlId = id; }
    void SetRequest(const PrintRoutines::PreviewRequest& request) { request_ = request; }

    // What Print did; nothing reached the printer after Exit.
    const PrintRoutines::PrintResult& Result() const { return result_; }
    const qv::printing::PreviewPrintOutLogic* Logic() const { return logic_.get(); }
    printing_ui::PreviewPicture* Picture() const { return picture_; }

protected:
    void Load() override;

private:
    void Navigate(int index);
    void PrintJob();

    PrintRoutines::PreviewRequest request_;
    PrintRoutines::PrintResult result_;
    std::unique_ptr<qv::printing::PreviewPrintOutLogic> logic_;
    printing_ui::PreviewPicture* picture_;
    QPushButton* cmdPrint_;
    QPushButton* cmdNav0_;
    QPushButton* cmdNav1_;
    QPushButton* cmdExit_;
    bool busy_ = false;
};
