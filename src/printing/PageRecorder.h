#pragma once
// The pages of a paged print-out kept as compact drawing lists instead of pictures: what was
// drawn where, in twips, one list per page. Finished pages are held in memory up to a chunk's
// worth; from then on they are appended to one spool file (owner-only) of a private folder
// (mode 0700, removed whole with the recorder), made when the first chunk is written, and found
// again through an index of where each page starts. A report of thousands of pages keeps little
// more than a chunk in memory, and a short one touches no disk at all. A page can be replayed
// onto any surface: the screen at its resolution, a print queue, a PDF; each is drawn sharp at
// the resolution of the device it lands on.
#include "printing/PrintOutput.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

namespace qv::printing {

class PageRecorder : public PrintSurface {
public:
    // Text is measured on `metrics`, whose width and height are the page's.
    explicit PageRecorder(std::unique_ptr<PrintSurface> metrics);
    ~PageRecorder() override;

    // False once the private folder of the spool could not be made.
    bool IsValid() const { return !folder_ || folder_->isValid(); }
    // Whether pages were lost: the spool could not be made, or a write to it failed (a full
    // disk). The pages written before still replay; the later ones do not.
    bool Failed() const { return lost_ >= 0; }
    // Why, as the system said it; empty while nothing failed.
    QString Error() const { return error_; }
    // The private folder of the spool; empty while every page is held in memory.
    QString Folder() const { return folder_ && folder_->isValid() ? folder_->path() : QString(); }

    double Width() const override { return metrics_->Width(); }
    double Height() const override { return metrics_->Height(); }
    double TextWidth(const PrintFont& font, const QString& text) const override { return metrics_->TextWidth(font, text); }
    double LineHeight(const PrintFont& font) const override { return metrics_->LineHeight(font); }
    void DrawText(const PrintFont& font, double x, double y, const QString& text) override;
    bool DrawPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DrawShape(const PrintShape& shape) override;
    // Adds a text at x (twips) to a line recorded ahead at the end of `records`, the line's
    // `first` text giving where in `records` the line's y goes, in `yAt`; false (nothing added) when the text
    // is not plain (a character below the blank: a line break, a tab), which DrawText takes apart.
    static bool AddToLine(GrowingBytes& records, bool first, qsizetype& yAt, double x, const QString& text);
    bool TakesRecordedLines() const override { return true; }
    void DrawRecordedLine(const PrintFont& font, double y, const RecordedLine& line) override;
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

    // Has the first page rendered for the screen at `dpi` on a worker thread as soon as it is
    // finished, while the pages after it are still laid out: the preview opens on it.
    void PrerenderFirstPage(int dpi);
    // Has the first page's records so far drawn ahead too: a report's header is drawn while its
    // rows are still read.
    void DrawAhead();
    // The first page as PrerenderFirstPage rendered it at `dpi`, waited for, once; null when it
    // was not asked for at that resolution, is taken already, or could not be drawn.
    QImage TakeFirstPage(int dpi) const;

private:
    struct Extent {
        qint64 offset; // in the spool: bytes written before the page
        qint64 size;
    };
    void StartPage();
    void Spool();
    void Flush();
    bool OpenSpool();
    qint32 FontIndex(const PrintFont& font);

    std::unique_ptr<PrintSurface> metrics_;
    std::unique_ptr<QTemporaryDir> folder_; // made with the spool
    mutable QFile spool_;           // every finished page, one after the other
    // Finished pages not yet written to the spool.
    QByteArray pending_;
    // The records of the page being drawn: a report draws a record for each of its values.
    GrowingBytes page_{64 * 1024};
    qint64 written_ = 0;            // bytes of the spool on disk
    qint64 lost_ = -1;              // where a failed write began; -1 none
    QString error_;
    std::vector<Extent> extents_;   // where each finished page lies
    std::vector<PrintFont> fonts_;  // fonts of the page being drawn, referred to by index
    qint32 lastFont_ = -1;
    // What the last text of the page was drawn in and at: a text in the same font or on the
    // same line leaves them out.
    qint32 textFont_ = -1;
    double textY_ = 0;
    int pages_ = 0;
    bool ended_ = false;
    int prerenderDpi_ = 0;
    // The white page the first page is drawn on, made by the worker ahead of it, with what of
    // the page is drawn on it ahead (DrawAhead) and where the drawing stands.
    struct BlankPage;
    std::shared_ptr<BlankPage> blank_;
    qsizetype drawnAhead_ = 0; // the first page's bytes handed to the worker so far
    mutable std::future<QImage> firstPage_;
    // Set by the worker once the first page is drawn: watched for awake before the wait sleeps.
    std::shared_ptr<std::atomic<bool>> firstPageDrawn_;
};

// The resolution the preview windows show a page at.
constexpr int kPreviewDpi = 96;

// A recorded page rendered for the screen: a white image of the page at `dpi`.
QImage RenderRecordedPage(const PageRecorder& pages, int page, int dpi = kPreviewDpi);

// Writes the pages first..last (0-based, inclusive) to a PDF file of the page size and
// orientation given. The file appears whole or not at all; false with `error` set when it
// cannot be written.
bool WriteRecordedPdf(const PageRecorder& pages, int first, int last, const QString& path, const QPageSize& pageSize,
                      int orientation, QString* error);
// The paper, upright, of a PDF whose pages were laid out on a printable area of this size
// (inches, either way up): the area with WriteRecordedPdf's margins of 5 mm around it.
QPageSize PdfPaperAround(const QSizeF& printableInches);

} // namespace qv::printing
