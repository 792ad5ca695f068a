#pragma once
// The page engine of the paged reports. Every position is in inches from the top left of the
// printable area. It draws through the printing output layer in one of two modes:
// - printer mode: on a printer output of its own over the program's print queues (the report
//   queue chosen by name never moves the ticket printer);
// - preview mode: into a page recorder (a compact drawing list per page, spooled to a private
//   folder) that the preview window shows and prints from.
// A report sets fonts, prints a header with pReportHeader, its values with pReportline and
// pReportLF; the engine breaks pages itself, with footer and header repeated.
#include "printing/PageRecorder.h"
#include "printing/PrintOutput.h"

#include <QDateTime>
#include <QImage>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace qv::reportlib {

class clsMultiPgPreview {
public:
    // The preview window, shown by pEndDoc in preview mode: it returns when the user leaves it
    // (having set SendToPrinter when the whole report is to be printed).
    using PreviewWindow = std::function<void(clsMultiPgPreview& engine)>;

    // `devices` are the program's print queues; `device` the report queue by name (empty or
    // unknown: the default queue).
    explicit clsMultiPgPreview(std::shared_ptr<printing::PrintDevices> devices = nullptr, const QString& device = QString());
    ~clsMultiPgPreview();
    clsMultiPgPreview(const clsMultiPgPreview&) = delete;
    clsMultiPgPreview& operator=(const clsMultiPgPreview&) = delete;

    void SetPreviewWindow(PreviewWindow window) { previewWindow_ = std::move(window); }
    // The surface a preview measures its text on, for a page of the width and height given
    // (twips); the default measures with the fonts at printer resolution.
    using PreviewMetrics = std::function<std::unique_ptr<printing::PrintSurface>(double width, double height)>;
    void SetPreviewMetrics(PreviewMetrics metrics) { previewMetrics_ = std::move(metrics); }
    // The clock of the header and footer dates (tests fix it).
    void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // ---- document ----
    bool SendToPrinter() const { return sendToPrinter_; }
    void SetSendToPrinter(bool v) { sendToPrinter_ = v; }
    int Orientation() const { return orientation_; }
    void SetOrientation(int v);
    int ColorMode() const { return colorMode_; }
    void SetColorMode(int v);
    int PrintCopies() const { return copies_; }
    void SetPrintCopies(int n);
    // Throws printing::PrintError in printer mode when no queue takes the document.
    void pStartDoc();
    void pNewPage();
    // Printer mode: ends the job (throws PrintError when it is refused) and returns to preview
    // mode. Preview mode: keeps the last page and shows the preview window.
    void pEndDoc(int oModal = 1);
    // Ends a printer document without printing it (a failed run).
    void Abandon();
    void pCancled();
    int GetPage() const;
    double GetPaperWidth() const { return paperW_; }
    double GetPaperHeight() const { return paperH_; }

    // The recorded pages of the last preview run (null in printer mode or before the first).
    const printing::PageRecorder* Pages() const { return recorder_; }
    int PageCount() const { return recorder_ ? recorder_->PageCount() : 0; }
    // The print queue that printer mode draws on, and the queues there are.
    const printing::PrinterOutput& Printer() const { return *printer_; }
    std::shared_ptr<printing::PrintDevices> Devices() const { return devices_; }
    // The paper of the queue: its own page when it says, else A4 (Letter where the locale
    // uses it); the printable width and height in inches for the orientation.
    QSizeF PaperInches() const;

    // ---- page layout ----
    void pReportHeader(const QString& MainTitle = QString(), std::optional<QString> SubTitle = std::nullopt,
                       std::optional<QString> PrintRange = std::nullopt, std::optional<QString> Headline = std::nullopt,
                       double LeftMargin = -1, std::optional<bool> ItalicMain = std::nullopt);
    void pHeader(const QString& MainTitle = QString(), std::optional<QString> SubTitle = std::nullopt,
                 std::optional<bool> ItalicMain = std::nullopt);
    void SetHeadFontSize(int size) { headFontSize_ = size; }
    void pFooter(QString FooterText = QString());
    void pPrintedDate(bool PrintCentered = false, double LeftMargin = -1, bool SameLine = false);
    bool pEndOfPage(double Less = 0, bool SaveRoomForFooter = true);
    void pReportLF();
    // A null QVariant prints nothing (SameLine) or ends the line.
    void pReportline(const QVariant& PrintVar = QString(), double LeftMargin = -1, double MaxCharWidth = -1,
                     bool SameLine = true, int TextAlign = 0, bool UsePageBreaks = true);
    // The same for a value already made text; an empty one counts as null.
    void pReportline(const QString& PrintVar, double LeftMargin = -1, double MaxCharWidth = -1, bool SameLine = true,
                     int TextAlign = 0, bool UsePageBreaks = true);
    void pEndOfReport();

    // ---- lines laid out ahead ----
    // A line of values laid out while a report's rows are still read and printed once their
    // order is known, in the same document: the values as pReportline prints them on one line,
    // in the font current when they were laid out. Its values are laid out one after the other,
    // not between another line's. The engine keeps what is laid out, for the document.
    class DraftLine {
        friend class clsMultiPgPreview;
        qsizetype at_ = -1; // where its records begin in the engine's; -1 none yet
        qsizetype size_ = 0;
        qsizetype yAt_ = 0;
        quint32 doc_ = 0;
        int font_ = -1; // in the engine's fonts of lines laid out
        bool whole_ = true; // false: a value is drawn otherwise than as it stands
    };
    // Whether lines can be laid out ahead: a preview being recorded.
    bool CanDraftLines() const { return out_ && out_ == preview_.get(); }
    // Adds a value to the line as pReportline(PrintVar, LeftMargin, MaxCharWidth, true,
    // TextAlign) would print it.
    void pDraftValue(DraftLine& line, const QString& PrintVar, double LeftMargin = -1, double MaxCharWidth = -1,
                     int TextAlign = 0);
    // Prints the line and ends it, as its values and pReportLF would, page break included; false
    // with nothing printed where the line cannot be printed as laid out (another font, a page
    // already full, a printer): its values are then to be printed one by one.
    bool pPrintDraft(const DraftLine& line);
    // The room the lines laid out for the document take.
    qsizetype DraftBytes() const { return drafts_.Capacity(); }
    // What the lines themselves take of it.
    qsizetype DraftHeldBytes() const { return drafts_.Size(); }
    // Forgets the lines laid out for the document and gives back their room: a line laid out
    // before is then printed value by value.
    void ForgetDraftLines();

    // ---- text ----
    void pPrint(const QString& PrintVar = QString(), double LeftMargin = -1, bool SameLine = false);
    void pCenter(const QString& PrintVar, bool SameLine = false, double ColWidth = -1, double LeftMargin = 0);
    void pRightJust(const QString& PrintVar, double RightMargin = -1, bool SameLine = false);
    void pRightTab(const QString& PrintVar, double xFromRight = 0.1, bool SameLine = false);
    void pMultiline(const QString& PrintVar, double LeftMargin = -1, double RightMargin = -1,
                    const QString& IndentChar = QString(), bool SameLine = false, bool UsePageBreaks = true);
    void pReportline2(const QString& PrintVar, double LeftMargin = -1, double RightMargin = -1,
                      const QString& IndentChar = QString(), bool SameLine = false, bool UsePageBreaks = true);
    void pCenterMultiline(const QString& PrintVar, double LeftMargin = 0, double RightMargin = -1, bool RemoveCrLf = true,
                          bool SameLine = false);
    double GetTextWidth(const QString& text);
    double GetTextHeight(const QString& text = QStringLiteral("Sample Text"));
    static QString GetRemoveCRLF(const QString& text);
    static QString GetFormalCase(const QString& text);
    static QString GetStripQuotes(const QString& text);
    void pSpaces(double RightMargin = -1, double LeftMargin = -1, bool UseSymbol = false);
    void pDots(double RightMargin, double LeftMargin = 0);
    void pBullet(double LeftMargin = -1);
    void pHalfSpace();
    void pQuarterSpace();
    void p15Space();

    // ---- font, colour, position ----
    QString FontName() const { return Font().name; }
    void SetFontName(const QString& name);
    void pFontName(const QString& name = QStringLiteral("Times New Roman")) { SetFontName(name); }
    int FontSize() const;
    void SetFontSize(double size);
    bool FontBold() const { return Font().bold; }
    void SetFontBold(bool v) { MutableFont().bold = v; }
    bool FontItalic() const { return Font().italic; }
    void SetFontItalic(bool v) { MutableFont().italic = v; }
    bool FontUnderline() const { return Font().underline; }
    void SetFontUnderline(bool v) { MutableFont().underline = v; }
    bool FontStrikethru() const { return Font().strikeout; }
    void SetFontStrikethru(bool v) { MutableFont().strikeout = v; }
    long ForeColor() const { return Font().foreColor; }
    void SetForeColor(long c) { MutableFont().foreColor = c; }
    long BackColor() const { return Font().backColor < 0 ? 0xFFFFFF : Font().backColor; }
    // -1: text without background.
    void SetBackColor(long c) { MutableFont().backColor = c; }
    bool FontTransparent() const { return Font().backColor < 0; }
    void SetFontTransparent(bool v);
    double CurrentX() const;
    void SetCurrentX(double x);
    double CurrentY() const;
    void SetCurrentY(double y);
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }

    // ---- rules, boxes, pictures ----
    void pLine(double LeftMargin = -1, double RightMargin = 0, int LineWidth = 1, bool IncludeSpace = true);
    void pDoubleLine(double LeftPos = 0, double RightPos = 0, int LineWidth = 1, bool IncludeSpace = true);
    void pVerticalLine(double LeftPos = -1, double TopPos = -1, double BottomPos = -1, int LineWidth = 0);
    void pBox(double bLeft = -1, double bTop = -1, double bWidth = -1, double bHeight = -1, long ColorLine = -1,
              long ColorFill = -1, int FilledBox = 1);
    void pCircle(double bLeft, double bTop, double bRadius, long ColorLine = -1, long ColorFill = -1, int FilledCircle = 1,
                 double AspectRatio = 1);
    void pPrintPicture(const QImage& NewPic, double LeftMargin = -1, double TopMargin = -1, double PWidth = 0,
                       double pHeight = 0, bool ScaleToFit = false, bool MaintainRatio = true);

    // The header's date and time and the footer's default text.
    QString HeaderDate() const;
    QString DefaultFooterText() const;

private:
    printing::PrintOutput& Out();
    const printing::PrintFont& Font() const;
    printing::PrintFont& MutableFont();
    void PrintRaw(const QString& text, bool sameLine);
    // What pReportline draws of a value and where: moves x (inches) for an amount wider than its
    // field, and gives the value itself or field_ made from it.
    const QString& FieldText(const QString& value, double& x, double maxCharWidth, int align);
    void BreakPage();
    void PrintTitleLines();
    void Wrap(const QString& text, double left, double right, const QString& indent, bool sameLine, bool pageBreaks,
              bool checkEveryStep);
    template <typename Width, typename Line, typename Step>
    static QString WrapLines(const QString& text, double avail, const QString& indentChar, bool checkEveryStep, Width width,
                             Line line, Step step);
    // The lines of the text wrapped last, for the width, indent, font and output it was wrapped in.
    struct WrapMemo {
        const printing::PrintOutput* out = nullptr;
        double avail = -1;
        printing::PrintFont font;
        QString text;
        QString indent;
        QStringList lines; // all but the last
        QString last;
    };
    WrapMemo wrapped_;
    void DrawLine(double x1, double y1, double x2, double y2, long color);
    double PenTwips() const;
    QDateTime Now() const;
    struct Stamp {
        bool valid = false;
        QDateTime at;
        QString header;
        QString footer;
    };
    const Stamp& StampNow() const;
    // One line's height and the room the footer keeps (inches) in the font and on the surface
    // they were measured for; -1 a room not measured yet.
    struct Heights {
        const printing::PrintOutput* out = nullptr;
        quint64 fontGeneration = 0;
        double line = 0;
        double footer = -1;
    };
    Heights& HeightsNow();
    // Throws printing::PrintError when the recorded pages could not be kept.
    void CheckPagesKept() const;

    struct SavedFont {
        printing::PrintFont font;
    };

    std::shared_ptr<printing::PrintDevices> devices_;
    std::unique_ptr<printing::PrinterOutput> printer_;
    std::unique_ptr<printing::PreviewOutput> preview_;
    printing::PageRecorder* recorder_ = nullptr; // owned by preview_
    printing::PrintOutput* out_ = nullptr;       // the surface of the document being drawn
    printing::PrintFont font_;                   // the font every document begins in
    bool docBegun_ = false;
    PreviewWindow previewWindow_;
    PreviewMetrics previewMetrics_;
    std::function<QDateTime()> clock_;
    mutable Stamp stamp_;
    Heights heights_;
    QString field_; // a value cut or padded to its field, made in place
    // What the document's lines laid out ahead hold: their records, the fonts they were laid out
    // in, and the document they belong to.
    printing::GrowingBytes drafts_{64 * 1024};
    std::vector<printing::PrintFont> draftFonts_;
    quint64 draftFontGeneration_ = 0; // of the last font there, on the output it was taken from
    quint32 draftDoc_ = 0;

    bool sendToPrinter_ = true;
    int orientation_ = 1;
    int colorMode_ = 2;
    int copies_ = 1;
    double paperW_ = 0;
    double paperH_ = 0;
    int pageCounter_ = 0;
    int drawWidth_ = 1;

    QString mainTitle_;
    QString subTitle_;
    QString printRange_;
    QString headline_;
    double headMargin_ = 0;
    bool italicMain_ = true;
    int headFontSize_ = 11;
};

} // namespace qv::reportlib
