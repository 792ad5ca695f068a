#pragma once
// A print system that notes what is drawn where instead of painting: the device, the page,
// the position, the font and the text of every drawing, and the begin, new page, end and
// abort of every document. Tests of the print-outs read it. Its metrics are fixed so that the
// positions are exact: a character is 0.6 of the font size wide (an East Asian wide character
// twice that), a line 1.15 of the font size high.
#include "printing/PrintOutput.h"

#include <QSet>
#include <functional>

namespace qv::printing {

struct PrintRecord {
    enum class Kind { Begin, Text, Picture, NewPage, End, Abort, Clear, Height, Shape };
    Kind kind = Kind::Text;
    QString device;
    int page = 1;
    double x = 0, y = 0, width = 0, height = 0;
    PrintFont font;
    QString text;
    PrintShape shape;   // Shape
    DocOptions options; // Begin
};

class PrintJournal {
public:
    std::vector<PrintRecord> records;

    void Clear() { records.clear(); }
    int Count(PrintRecord::Kind kind, const QString& device = QString()) const;
    // The text drawings, of one device when one is given.
    std::vector<PrintRecord> Texts(const QString& device = QString()) const;
    // Each drawn line (one device and page, one y) as its pieces in x order joined by "|", in
    // the order the lines were first drawn. "--" marks a page break.
    QStringList Lines(const QString& device = QString()) const;
    // The first text drawing that equals the text; a default record with an empty device when none.
    PrintRecord Find(const QString& text, const QString& device = QString()) const;
};

// The fixed metrics.
double RecordedTextWidth(const PrintFont& font, const QString& text);
double RecordedLineHeight(const PrintFont& font);

class RecordingSurface : public PrintSurface {
public:
    RecordingSurface(std::shared_ptr<PrintJournal> journal, const QString& device, double width, double height,
                     bool refuseEnd = false, std::function<void(const QString&)> onEnd = nullptr);
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    double TextWidth(const PrintFont& font, const QString& text) const override { return RecordedTextWidth(font, text); }
    double LineHeight(const PrintFont& font) const override { return RecordedLineHeight(font); }
    void DrawText(const PrintFont& font, double x, double y, const QString& text) override;
    bool DrawPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DrawShape(const PrintShape& shape) override;
    void NewPage() override;
    void End() override;
    void Abort() override;
    void Clear() override;
    void SetHeight(double twips) override;

private:
    void Note(PrintRecord r);
    std::shared_ptr<PrintJournal> journal_;
    QString device_;
    double width_;
    double height_;
    bool refuseEnd_;
    std::function<void(const QString&)> onEnd_;
    int page_ = 1;
};

class RecordingDevices : public PrintDevices {
public:
    explicit RecordingDevices(const QStringList& names, const QString& defaultName = QString(), double width = 4000,
                              double height = 16000);
    QStringList Names() const override { return names_; }
    QString DefaultName() const override { return default_; }
    std::unique_ptr<PrintSurface> Begin(const QString& device) override;
    std::unique_ptr<PrintSurface> BeginDoc(const QString& device, const DocOptions& options) override;
    // The width and height given, turned for landscape.
    QSizeF PrintableSize(const QString& device, int orientation) const override;

    std::shared_ptr<PrintJournal> journal = std::make_shared<PrintJournal>();
    // Queues that refuse a document when it begins, or when it ends.
    QSet<QString> refuseBegin;
    QSet<QString> refuseEnd;
    // Runs as a document ends, before it counts as printed: what another workstation might do
    // while the queue takes the job.
    std::function<void(const QString& device)> onEnd;
    // Runs as a document begins, while the job is still being drawn: what another workstation
    // might do between this one's reading and its sending.
    std::function<void(const QString& device)> onBegin;

private:
    QStringList names_;
    QString default_;
    double width_;
    double height_;
};

} // namespace qv::printing
