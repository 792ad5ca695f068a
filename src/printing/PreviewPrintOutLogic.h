#pragma once
// What the print preview window does: it runs a job on its picture instead of the printer,
// pages through the kitchens of a kitchen or order-status job, and on Print runs the whole
// job on the printer. A preview marks nothing printed.
#include "printing/PrintRoutines.h"

#include <vector>

namespace qv::printing {

class PreviewPrintOutLogic {
public:
    explicit PreviewPrintOutLogic(const PrintRoutines::PreviewRequest& request);

    const PrintRoutines::PreviewRequest& Request() const { return request_; }
    // Sets up the job and draws the first page on the picture.
    void Load(PrintOutput& picture);
    // The previous (0) and next (1) buttons.
    bool NavEnabled(int index) const { return index == 0 ? navPrev_ : navNext_; }
    // Moves a page back (0) or on (1) and draws that page; at either end the page is drawn again.
    void Navigate(PrintOutput& picture, int index);
    // Runs the job on the printer; tells the user once it reached the printer.
    PrintRoutines::PrintResult Print();

    int Page() const { return page_; }
    // The pages of a paged job (kinds 4, 5 and 6); 0 for the others.
    int PageCount() const;
    bool NothingFound() const { return nothingFound_; }
    const std::vector<long>& Kitchens() const { return kitchens_; }

private:
    bool Paged() const;
    void DrawPage(PrintOutput& picture);
    // A drawing that fails (a read the data layer reported) leaves what was drawn.
    template <class F>
    void Safely(F&& draw);

    PrintRoutines::PreviewRequest request_;
    std::vector<long> kitchens_;
    int page_ = 0;
    bool nothingFound_ = false;
    bool navPrev_ = true;
    bool navNext_ = true;
};

} // namespace qv::printing
