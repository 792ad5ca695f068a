#pragma once
// The output layer every print-out draws on, in twips (1/1440 inch) from the top left of the
// printable area: a font (name, points, bold), the current position, the usable width, the
// width of a text, and text drawn with or without ending the line.
//
// Two outputs exist. The printer output draws on print queues: a queue is chosen by its exact
// name, and each queue drawn on in a job keeps one document, begun when first drawn, until
// EndDoc ends them all (or Abort drops them all). A preview output draws on one picture that
// the preview screens show; it can be cleared and has a height.
//
// Below the outputs a PrintSurface is one document on one device: the forms layer makes them
// for the print queues (QPrinter), PainterSurface draws on any paint device (PDF, images),
// PictureSurface keeps a preview picture, RecordingSurface notes what was drawn where (tests).
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qv::printing {

// A device that cannot take the job: no print queue at all, a queue that refuses the
// document, a document that could not be ended. The message is meant for the user.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message, const QString& device = QString())
        : std::runtime_error(message.toStdString()), message_(message), device_(device)
    {}
    const QString& message() const { return message_; }
    const QString& device() const { return device_; }

private:
    QString message_;
    QString device_;
};

// The workstation has no print queue to take the job (text 96001).
class NoPrinterError : public PrintError {
public:
    using PrintError::PrintError;
};

struct PrintFont {
    QString name = QStringLiteral("Courier New");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    long foreColor = 0;  // BGR, as stored
    long backColor = -1; // BGR behind the text; -1 none (transparent)
    bool operator==(const PrintFont&) const = default;
};

// A line, a box or an ellipse, in twips. A box and an ellipse fill the rectangle from (x1, y1)
// to (x2, y2); fillStyle is the paged reports' code: 0 solid, 1 none, 2-7 hatches.
struct PrintShape {
    enum class Kind { Line, Box, Ellipse };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long lineColor = 0; // BGR
    long fillColor = 0; // BGR
    int fillStyle = 1;
    double penWidth = 0; // twips; 0 the thinnest line the device draws
    bool operator==(const PrintShape&) const = default;
};

// Settings of one document that a queue takes when the document begins.
struct DocOptions {
    int orientation = 1; // 1 portrait, 2 landscape
    int copies = 1;
    int colorMode = 2; // 1 monochrome, 2 colour
    bool operator==(const DocOptions&) const = default;
};

// Records are written straight to their place at the end of bytes grown in place, which costs
// less than an append for each.
class GrowingBytes {
public:
    explicit GrowingBytes(qsizetype least) : least_(least) {}
    // `n` more bytes at the end; the record is written there.
    char* Grow(qsizetype n)
    {
        if (size_ + n > capacity_) Reserve(size_ + n);
        char* at = data_.get() + size_;
        size_ += n;
        return at;
    }
    // Gives back what a record took beyond its size.
    void Shrink(qsizetype by) { size_ -= by; }
    void Clear() { size_ = 0; }
    // Empty, its room given back.
    void Release()
    {
        data_.reset();
        size_ = capacity_ = 0;
    }
    qsizetype Capacity() const { return capacity_; }
    char* Data() { return data_.get(); }
    const char* Data() const { return data_.get(); }
    qsizetype Size() const { return size_; }
    bool IsEmpty() const { return size_ == 0; }

private:
    void Reserve(qsizetype n);
    std::unique_ptr<char[]> data_;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
    qsizetype least_; // the room first taken
};

// The plain texts of one line recorded ahead of the line's place on a page, by a surface that
// can take them so (PageRecorder::AddToLine): a report lays out its lines while its rows are
// still read, and places them once their order is known. The font and the line's y are given
// when the line is drawn.
struct RecordedLine {
    const char* records = nullptr;
    qsizetype size = 0;
    qsizetype yAt = 0; // where the first text's y goes, from `records`
};

// One document on one device, or one preview picture.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    virtual double Width() const = 0;  // usable width in twips
    virtual double Height() const = 0; // a page's usable height in twips (a preview: its height)
    virtual double TextWidth(const PrintFont& font, const QString& text) const = 0;
    virtual double LineHeight(const PrintFont& font) const = 0;
    // Text whose top left is at (x, y); no tab or line break in it.
    virtual void DrawText(const PrintFont& font, double x, double y, const QString& text) = 0;
    // False when the picture could not be drawn.
    virtual bool DrawPicture(const QImage& picture, double x, double y, double width, double height) = 0;
    // Lines, boxes and ellipses; a surface that cannot draw them leaves them out.
    virtual void DrawShape(const PrintShape& shape) { (void)shape; }
    // Whether the surface takes lines recorded ahead, and draws one: its texts at their own x
    // and at y.
    virtual bool TakesRecordedLines() const { return false; }
    virtual void DrawRecordedLine(const PrintFont& font, double y, const RecordedLine& line)
    {
        (void)font;
        (void)y;
        (void)line;
    }
    // The following throw PrintError when the device refuses.
    virtual void NewPage() = 0;
    virtual void End() = 0;
    virtual void Abort() = 0;
    // Preview pictures only.
    virtual void Clear() {}
    virtual void SetHeight(double twips) { (void)twips; }
};

// The print queues of the workstation.
class PrintDevices {
public:
    virtual ~PrintDevices() = default;
    virtual QStringList Names() const = 0;
    // The queue used while none was chosen; empty when there is none.
    virtual QString DefaultName() const = 0;
    // Begins a document on the queue; throws PrintError.
    virtual std::unique_ptr<PrintSurface> Begin(const QString& device) = 0;
    // Begins a document with its own orientation, copies and colour mode; a queue that has no
    // such settings begins a plain document.
    virtual std::unique_ptr<PrintSurface> BeginDoc(const QString& device, const DocOptions& options)
    {
        (void)options;
        return Begin(device);
    }
    // The printable width and height of the queue's page in twips for the orientation; empty
    // when the queue does not say (the caller then takes a paper of its own).
    virtual QSizeF PrintableSize(const QString& device, int orientation) const
    {
        (void)device;
        (void)orientation;
        return {};
    }
};

class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    virtual bool IsPrinter() const = 0;

    const PrintFont& Font() const { return font_; }
    void SetFontName(const QString& name) { MutableFont().name = name; }
    void SetFontSize(double points) { MutableFont().size = points; }
    void SetFontBold(bool bold) { MutableFont().bold = bold; }
    void SetFont(const PrintFont& font) { MutableFont() = font; }
    // The font to change at once; asking for it counts as a change.
    PrintFont& MutableFont()
    {
        ++fontGeneration_;
        return font_;
    }
    // Goes up with every change of the font: what is worked out from the font (a line's
    // height, the font a text was drawn in) is kept until it moves.
    quint64 FontGeneration() const { return fontGeneration_; }

    double CurrentX() const { return const_cast<PrintOutput*>(this)->SettledX(); }
    double CurrentY() const { return Pos().y; }
    void SetCurrentX(double x) { MoveX(Pos(), x); }
    void SetCurrentY(double y) { Pos().y = y; }

    double ScaleWidth() { return Surface().Width(); }
    double ScaleHeight() { return Surface().Height(); }
    double TextWidth(const QString& text);
    double TextHeight() { return Surface().LineHeight(font_); }
    // One line's height in another font, the current one left as it is.
    double TextHeightOf(const PrintFont& font) { return Surface().LineHeight(font); }

    // Draws the text at the current position. A CR LF pair (or a line feed alone) starts a new
    // line at x = 0; a tab moves x to the next stop, every 8 character widths from the left
    // edge. With endLine the line ends after the text (x = 0, y one line further), otherwise x
    // moves past it. Throws PrintError.
    void Print(const QString& text, bool endLine = true);
    // The same for a text the caller has already found free of characters below the blank (no
    // line break, no tab): a report line's values are looked through once, not twice.
    void PrintPlain(const QString& text, bool endLine = true);
    // False when the picture could not be drawn (no picture, or the device refused it).
    bool PaintPicture(const QImage& picture, double x, double y, double width, double height);
    // Draws a line, box or ellipse; the position does not move. Throws PrintError.
    void Draw(const PrintShape& shape);
    // Draws a line recorded ahead at the current y in the current font, and ends the line; false
    // (nothing drawn, the position as it was) where the surface cannot take it.
    bool PrintRecordedLine(const RecordedLine& line);

    // The printer's page and document; a preview ignores them.
    virtual void NewPage() {}
    virtual void EndDoc() {}
    virtual void Abort() {}
    // The preview picture's clearing and height; the printer ignores them.
    virtual void Cls() {}
    virtual void SetHeight(double twips) { (void)twips; }

protected:
    struct Position {
        double x = 0;
        double y = 0;
        bool pageHasInk = false;
        // The last text drawn, whose width x has still to move by: most lines place each
        // column themselves or end after it, so the width is measured only when x is read.
        // The text is copied into a buffer of its own, kept from text to text: sharing the
        // caller's would cost two atomic counts on every text of a report.
        bool advancePending = false;
        QString advanceText;
        // The font of the last text drawn here, copied only when it has changed since.
        quint64 advanceFontGeneration = 0;
        PrintFont advanceFont;
    };
    virtual PrintSurface& Surface() = 0; // throws PrintError
    virtual Position& Pos() = 0;
    const Position& Pos() const { return const_cast<PrintOutput*>(this)->Pos(); }
    // Called before a line is drawn in the current font; the printer starts a new page when
    // it would not fit.
    virtual void BeforeLine() {}

private:
    void EndOfLine();
    void DrawPiece(const QString& piece);
    void DrawPart(const QString& part, bool last);
    // x of the current position with the width of the last text added.
    double SettledX();
    void Settle(Position& p);
    static void MoveX(Position& p, double x);
    PrintFont font_;
    quint64 fontGeneration_ = 1; // a fresh position's 0 matches no font
};

// The workstation's printer: the current queue and one open document per queue drawn on.
class PrinterOutput : public PrintOutput {
public:
    explicit PrinterOutput(std::shared_ptr<PrintDevices> devices);
    bool IsPrinter() const override { return true; }

    const PrintDevices& Devices() const { return *devices_; }
    // The queue drawn on; empty while none was chosen (the default queue is used then).
    const QString& CurrentDevice() const { return current_; }
    // Makes the queue of exactly this name current; false (nothing changes) when the name is
    // empty or no queue has it.
    bool SelectDevice(const QString& name);
    // Makes the print system's default queue current.
    void SelectDefault();
    // The queues with a document open, in the order they were begun.
    QStringList OpenDevices() const;
    // Orientation, copies and colour mode of the documents begun from now on.
    void SetDocOptions(const DocOptions& options) { options_ = options; }
    const DocOptions& Options() const { return options_; }
    // The queue the next drawing goes to (the chosen one, else the default); empty when none.
    QString TargetDevice() const { return Target(); }

    void NewPage() override;
    // Ends every open document. When one is refused the rest are aborted and PrintError is
    // thrown; either way no document is open afterwards.
    void EndDoc() override;
    void Abort() override;
    // The queues the last EndDoc handed their documents to, in order; when one was refused,
    // those before it, whose paper is out.
    const QStringList& EndedDevices() const { return ended_; }

protected:
    PrintSurface& Surface() override;
    Position& Pos() override;
    void BeforeLine() override;

private:
    struct Document {
        std::unique_ptr<PrintSurface> surface;
        Position pos;
    };
    QString Target() const;

    std::shared_ptr<PrintDevices> devices_;
    QString current_;
    std::vector<std::pair<QString, Document>> open_;
    DocOptions options_;
    Position idle_; // the position while no document is open on the current queue
    QStringList ended_;
};

// A picture of the preview screens.
class PreviewOutput : public PrintOutput {
public:
    explicit PreviewOutput(std::unique_ptr<PrintSurface> surface);
    bool IsPrinter() const override { return false; }
    void Cls() override;
    void SetHeight(double twips) override;
    double Height() const { return surface_->Height(); }
    PrintSurface& Picture() { return *surface_; }

protected:
    PrintSurface& Surface() override { return *surface_; }
    Position& Pos() override { return pos_; }

private:
    std::unique_ptr<PrintSurface> surface_;
    Position pos_;
};

// Print queues that do not exist: every document is refused with NoPrinterError.
class NoPrintDevices : public PrintDevices {
public:
    QStringList Names() const override { return {}; }
    QString DefaultName() const override { return {}; }
    std::unique_ptr<PrintSurface> Begin(const QString& device) override;
};

// Whether the text holds a character below the blank (a line break, a tab): a plain text is
// drawn as it stands, in one pass, without looking for each of them in turn.
bool HasControlChars(const QString& text);

// The message of a device that refused a document (text 96002).
QString DeviceRefusedMessage(const QString& device, const QString& reason);

} // namespace qv::printing
