#pragma once
// What the page preview decides: the page shown and the page turns, the go-to answer, the page
// range fields of the print panel, and what it prints: recorded pages replayed on the report's
// print queue as one job, the whole report again on the printer, or the pages as a PDF file.
#include "reportlib/clsMultiPgPreview.h"

#include <QImage>
#include <QString>

namespace qv::reportlib {

class MultiPgPreviewLogic {
public:
    explicit MultiPgPreviewLogic(clsMultiPgPreview& engine);

    clsMultiPgPreview& Engine() { return engine_; }
    // 0-based index of the last page, and of the page shown.
    int PageNumber() const;
    int CurrentPage() const { return current_; }
    void Previous();
    void Next();
    void First() { current_ = 0; }
    void Last() { current_ = PageNumber(); }
    // The page indicator: "2", "-- of --", "5" on three lines.
    QString PageIndicator(const QString& of) const;
    // An answer of the go-to box: no number (empty, letters, 0) does nothing (false); a number
    // beyond the pages shows the first or the last; halves go to the even neighbour.
    bool GoTo(const QString& answer);

    // ---- print panel ----
    // The range fields after a change of one of them: 1 <= from <= to <= last page.
    QString FixFrom(const QString& from, const QString& to) const;
    QString FixTo(const QString& from, const QString& to) const;
    // Whether a typed character keeps the field a whole number (digits; Backspace always).
    static bool AcceptKey(QChar key);

    // Prints recorded pages first..last (1-based) on the report's queue as one job. False with
    // the message set when there is no queue (96001) or the queue refused the job.
    bool PrintPages(int first, int last, QString* message);
    // The whole report again on the printer: false with 96001 when there is no queue.
    bool PrintAll(QString* message);
    // Writes every page to a PDF file; the file appears whole or not at all.
    bool SavePdf(const QString& path, QString* message);
    // The page rendered for the screen.
    QImage PageImage(int page, int dpi = printing::kPreviewDpi) const;

private:
    clsMultiPgPreview& engine_;
    int current_ = 0;
};

} // namespace qv::reportlib
