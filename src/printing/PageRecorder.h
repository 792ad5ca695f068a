#pragma once
// The pages of a paged print-out kept as compact drawing lists instead of pictures: what was
// drawn where, in twips, one list per page. A finished page is spooled to a file of a private
// folder (mode 0700, removed whole with the recorder), so a report of thousands of pages keeps
// one page in memory. A page can be replayed onto any surface: the screen at its resolution, a
// print queue, a PDF; each is drawn sharp at the resolution of the device it lands on.
#include "printing/PrintOutput.h"

#include <QPageSize>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace qv::printing {

class PageRecorder : public PrintSurface {
public:
    // Text is measured on `metrics`, whose width and height are the page's.
    explicit PageRecorder(std::unique_ptr<PrintSurface> metrics);
    ~PageRecorder() override;

    // False when the private folder could not be made; nothing is then kept.
    bool IsValid() const { return folder_.isValid(); }
    QString Folder() const { return folder_.path(); }

    double Width() const override { return metrics_->Width(); }
    double Height() const override { return metrics_->Height(); }
    double TextWidth(const PrintFont& font, const QString& text) const override { return metrics_->TextWidth(font, text); }
    double LineHeight(const PrintFont& font) const override { return metrics_->LineHeight(font); }
    void DrawText(const PrintFont& font, double x, double y, const QString& text) override;
    bool DrawPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DrawShape(const PrintShape& shape) override;
    // Spools the page drawn so far and starts the next.
    void NewPage() override;
    // Spools the last page.
    void End() override;
    void Abort() override {}

    // Pages spooled (the page being drawn is counted once End has run).
    int PageCount() const { return pages_; }
    // Draws page `page` (0-based) on the target; false when there is no such page or its file
    // cannot be read.
    bool Replay(int page, PrintSurface& target) const;

private:
    struct Op;
    void Spool();
    QString FileOf(int page) const;

    std::unique_ptr<PrintSurface> metrics_;
    QTemporaryDir folder_;
    std::vector<PrintFont> fonts_; // fonts of the page being drawn, referred to by index
    std::vector<Op> ops_;
    int pages_ = 0;
    bool ended_ = false;
};

// A recorded page rendered for the screen: a white image of the page at `dpi`.
QImage RenderRecordedPage(const PageRecorder& pages, int page, int dpi = 96);

// Writes the pages first..last (0-based, inclusive) to a PDF file of the page size and
// orientation given. The file appears whole or not at all; false with `error` set when it
// cannot be written.
bool WriteRecordedPdf(const PageRecorder& pages, int first, int last, const QString& path, const QPageSize& pageSize,
                      int orientation, QString* error);

} // namespace qv::printing
