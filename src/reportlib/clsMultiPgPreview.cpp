#include "reportlib/clsMultiPgPreview.h"

#include "core/Clock.h"
#include "core/LangText.h"
#include "core/VbFunctions.h"
#include "printing/PaintSurfaces.h"

#include <algorithm>
#include <QLocale>
#include <QPageSize>
#include <cmath>

namespace qv::reportlib {

using printing::PrintFont;
using printing::PrintShape;

namespace {

constexpr double kTwips = 1440;
// Rules are measured in printer pixels; a 600 dpi printer draws one in 2.4 twips.
constexpr double kTwipsPerPixel = 1440.0 / 600.0;
// The gap the rules keep above and below them.
constexpr double kRuleGap = 0.03;
// The paper margin a page without its own printable area keeps on each side (5 mm).
constexpr double kPaperMarginMm = 5;

// One pass over the value: every report value asks.
bool HasLineBreak(const QString& s)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(s.constData());
    const char16_t* const end = c + s.size();
    for (; c != end; ++c)
        if (*c == u'\r' || *c == u'\n') return true;
    return false;
}

// The same text, found at once where it is one shared copy.
bool SameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// More characters than a line of any report holds.
constexpr qsizetype kOneLineChars = 1024;

// A field's width in characters: most are whole numbers already, which need no rounding call.
qsizetype FieldChars(double width)
{
    if (width < 0 || width > 1e9) return static_cast<qsizetype>(std::lround(width));
    const auto whole = static_cast<qsizetype>(width);
    return static_cast<double>(whole) == width ? whole : static_cast<qsizetype>(std::lround(width));
}

} // namespace

clsMultiPgPreview::clsMultiPgPreview(std::shared_ptr<printing::PrintDevices> devices, const QString& device)
    : devices_(devices ? std::move(devices) : std::make_shared<printing::NoPrintDevices>()),
      printer_(std::make_unique<printing::PrinterOutput>(devices_))
{
    // The report queue is chosen on this engine's own printer output: the ticket printer
    // of the program stays where it is.
    printer_->SelectDevice(device);
    out_ = printer_.get();
    font_.name = QStringLiteral("Courier New");
    font_.size = 11;
    printer_->SetFont(font_);
}

clsMultiPgPreview::~clsMultiPgPreview() { Abandon(); }

QDateTime clsMultiPgPreview::Now() const { return clock_ ? clock_() : clock::Now(); }

printing::PrintOutput& clsMultiPgPreview::Out() { return *out_; }
const PrintFont& clsMultiPgPreview::Font() const { return out_->Font(); }
PrintFont& clsMultiPgPreview::MutableFont() { return out_->MutableFont(); }

// ---- document ----

void clsMultiPgPreview::SetOrientation(int v)
{
    orientation_ = v == 2 ? 2 : 1;
    printer_->SetDocOptions({orientation_, copies_, colorMode_});
}

void clsMultiPgPreview::SetColorMode(int v)
{
    colorMode_ = v == 1 ? 1 : 2;
    printer_->SetDocOptions({orientation_, copies_, colorMode_});
}

void clsMultiPgPreview::SetPrintCopies(int n)
{
    copies_ = n < 1 ? 1 : n;
    printer_->SetDocOptions({orientation_, copies_, colorMode_});
}

QSizeF clsMultiPgPreview::PaperInches() const
{
    const QString target = printer_->TargetDevice();
    if (!target.isEmpty()) {
        const QSizeF s = devices_->PrintableSize(target, orientation_);
        if (s.isValid() && s.width() > 0 && s.height() > 0) return QSizeF(s.width() / kTwips, s.height() / kTwips);
    }
    // No queue, or one that does not say: A4, or Letter where the locale measures in inches.
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    const QSizeF mm = QPageSize(letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Millimeter);
    QSizeF printable((mm.width() - 2 * kPaperMarginMm) / 25.4, (mm.height() - 2 * kPaperMarginMm) / 25.4);
    if (orientation_ == 2) printable.transpose();
    return printable;
}

void clsMultiPgPreview::pStartDoc()
{
    pageCounter_ = 0;
    heights_ = {};
    wrapped_ = {}; // the new document's output measures afresh
    // Lines laid out for the document before are not this one's.
    ++draftDoc_;
    drafts_.Clear();
    draftFonts_.clear();
    draftFontGeneration_ = 0;
    // Every document begins in the font the first one began in: the printed pass of Print All
    // would otherwise start in the font the preview pass ended in, and print its rows and
    // header in another face and at other places than the preview showed.
    if (!docBegun_) font_ = Font();
    docBegun_ = true;
    const PrintFont font = font_;
    if (sendToPrinter_) {
        printer_->SetDocOptions({orientation_, copies_, colorMode_});
        printer_->SetFont(font);
        out_ = printer_.get();
        // The first touch begins the document: a missing or refusing queue says so now.
        paperW_ = printer_->ScaleWidth() / kTwips;
        paperH_ = printer_->ScaleHeight() / kTwips;
        // The page a preview lays out on, when the printer holds it: a queue that draws with
        // narrower margins than its paper gives would otherwise take more lines on a page, and
        // Print All would break its pages elsewhere than the preview the user saw.
        const QSizeF previewed = PaperInches();
        paperW_ = std::min(paperW_, previewed.width());
        paperH_ = std::min(paperH_, previewed.height());
        printer_->SetCurrentX(0);
        printer_->SetCurrentY(0);
        return;
    }
    const QSizeF paper = PaperInches();
    paperW_ = paper.width();
    paperH_ = paper.height();
    auto recorder = std::make_unique<printing::PageRecorder>(
        previewMetrics_ ? previewMetrics_(paperW_ * kTwips, paperH_ * kTwips)
                        : std::make_unique<printing::MeasureSurface>(paperW_ * kTwips, paperH_ * kTwips));
    recorder_ = recorder.get();
    // The preview opens on the first page: it is drawn while the pages after it are laid out.
    if (previewWindow_) recorder_->PrerenderFirstPage(printing::kPreviewDpi);
    preview_ = std::make_unique<printing::PreviewOutput>(std::move(recorder));
    preview_->SetFont(font);
    out_ = preview_.get();
}

void clsMultiPgPreview::pNewPage()
{
    if (out_ == printer_.get()) {
        printer_->NewPage();
    } else if (recorder_) {
        recorder_->NewPage();
        preview_->Cls();
        CheckPagesKept();
    }
    ++pageCounter_;
}

void clsMultiPgPreview::CheckPagesKept() const
{
    // A full disk stops the report at the page it is on, rather than a preview of blank pages.
    if (recorder_ && recorder_->Failed())
        throw printing::PrintError(bas_common::ExpandLineMarks(
            bas_common::FillPercentMarks(bas_common::GetLangText(61000), {recorder_->Error()})));
}

void clsMultiPgPreview::pEndDoc(int oModal)
{
    (void)oModal; // the preview is always modal: the report waits for it
    heights_ = {};
    if (out_ == printer_.get()) {
        sendToPrinter_ = false;
        printer_->EndDoc();
        return;
    }
    if (recorder_) {
        recorder_->End();
        CheckPagesKept();
    }
    if (previewWindow_) previewWindow_(*this);
}

void clsMultiPgPreview::Abandon()
{
    heights_ = {};
    if (printer_ && !printer_->OpenDevices().isEmpty()) printer_->Abort();
}

void clsMultiPgPreview::pCancled()
{
    SetFontSize(12);
    SetFontBold(true);
    SetForeColor(0x0000FF); // red
    PrintRaw(QString(), false);
    SetCurrentX(0.5);
    PrintRaw(QStringLiteral("**** PRINTING CANCLED ****"), false);
}

int clsMultiPgPreview::GetPage() const { return pageCounter_ + 1; }

// ---- low level ----

void clsMultiPgPreview::PrintRaw(const QString& text, bool sameLine) { Out().Print(text, !sameLine); }

double clsMultiPgPreview::CurrentX() const { return out_->CurrentX() / kTwips; }
void clsMultiPgPreview::SetCurrentX(double x) { Out().SetCurrentX(x * kTwips); }
double clsMultiPgPreview::CurrentY() const { return out_->CurrentY() / kTwips; }
void clsMultiPgPreview::SetCurrentY(double y) { Out().SetCurrentY(y * kTwips); }

void clsMultiPgPreview::SetFontName(const QString& name) { MutableFont().name = name; }
int clsMultiPgPreview::FontSize() const { return static_cast<int>(std::lround(Font().size)); }
void clsMultiPgPreview::SetFontSize(double size) { MutableFont().size = size; }

void clsMultiPgPreview::SetFontTransparent(bool v)
{
    if (v) MutableFont().backColor = -1;
    else if (MutableFont().backColor < 0) MutableFont().backColor = 0xFFFFFF;
}

double clsMultiPgPreview::GetTextWidth(const QString& text) { return Out().TextWidth(text) / kTwips; }
double clsMultiPgPreview::GetTextHeight(const QString& text)
{
    (void)text; // one line's height whatever the text
    return HeightsNow().line;
}

// Every report value asks whether the page is full: the heights are measured again only when
// the font or the surface has changed.
clsMultiPgPreview::Heights& clsMultiPgPreview::HeightsNow()
{
    const quint64 generation = out_->FontGeneration();
    if (heights_.out != out_ || heights_.fontGeneration != generation) {
        const double line = Out().TextHeight() / kTwips; // may throw: nothing is kept then
        heights_ = {out_, generation, line, -1};
    }
    return heights_;
}

// Every page prints the time twice; its texts are made again only when the time has changed.
const clsMultiPgPreview::Stamp& clsMultiPgPreview::StampNow() const
{
    const QDateTime now = Now();
    if (!stamp_.valid || stamp_.at.time() != now.time() || stamp_.at.date() != now.date()) {
        stamp_.at = now;
        stamp_.header = vb::Format(now, QStringLiteral("ddd. mmm. d, yyyy \\@ h:mm AMPM"));
        stamp_.footer = QStringLiteral("Printed: ") + vb::Format(now, QStringLiteral("ddd. mmmm d, yyyy \\@ h:mm AMPM"));
        stamp_.valid = true;
    }
    return stamp_;
}

QString clsMultiPgPreview::HeaderDate() const { return StampNow().header; }

QString clsMultiPgPreview::DefaultFooterText() const { return StampNow().footer; }

// ---- page layout ----

bool clsMultiPgPreview::pEndOfPage(double Less, bool SaveRoomForFooter)
{
    Heights& h = HeightsNow();
    const double line = h.line;
    double footer = line;
    if (SaveRoomForFooter) {
        // The footer's lines in the current face at 10 points, measured without switching the
        // font to and fro (and not at all when the lines are in 10 points).
        if (h.footer < 0) {
            if (Font().size == 10) {
                h.footer = 2 * line;
            } else {
                PrintFont f = Font();
                f.size = 10;
                h.footer = 2 * (Out().TextHeightOf(f) / kTwips);
            }
        }
        footer = h.footer;
    }
    // Compared in twips, the unit of the surface, so a line that ends exactly at the limit counts
    // as full whatever the rounding of inches.
    const double needed = out_->CurrentY() + (line + footer + Less) * kTwips;
    return needed >= paperH_ * kTwips - 1e-6;
}

void clsMultiPgPreview::BreakPage()
{
    pFooter();
    pNewPage();
    pReportHeader();
}

void clsMultiPgPreview::pReportLF()
{
    PrintRaw(QString(), false);
    if (pEndOfPage(0, true)) BreakPage();
}

void clsMultiPgPreview::pReportHeader(const QString& MainTitle, std::optional<QString> SubTitle,
                                      std::optional<QString> PrintRange, std::optional<QString> Headline, double LeftMargin,
                                      std::optional<bool> ItalicMain)
{
    if (!MainTitle.isEmpty()) mainTitle_ = MainTitle;
    if (SubTitle) subTitle_ = *SubTitle;
    if (PrintRange) printRange_ = *PrintRange;
    if (Headline) headline_ = *Headline;
    if (LeftMargin == -1) LeftMargin = headMargin_;
    else headMargin_ = LeftMargin;
    if (ItalicMain) italicMain_ = *ItalicMain;
    // A header with nothing to say prints nothing. Without a business name the page number,
    // date, title, range and headline still print: a site that has not entered its name
    // gets reports that say what they are.
    if (mainTitle_.isEmpty() && subTitle_.isEmpty() && headline_.isEmpty() &&
        (printRange_.isEmpty() || printRange_ == QLatin1String(" - ")))
        return;

    const PrintFont saved = Font();
    PrintTitleLines();
    if (!printRange_.isEmpty() && printRange_ != QLatin1String(" - ")) pCenter(u'(' + printRange_ + u')');
    if (headFontSize_ > 0) SetFontSize(headFontSize_);
    if (!headline_.isEmpty()) {
        SetFontName(QStringLiteral("Courier New"));
        PrintRaw(QString(), false);
        pPrint(headline_, headMargin_, false);
    }
    Out().SetFont(saved);
    // The first page's header is drawn for the preview while the report reads its rows.
    if (pageCounter_ == 0 && recorder_ && out_ == preview_.get()) recorder_->DrawAhead();
}

void clsMultiPgPreview::pHeader(const QString& MainTitle, std::optional<QString> SubTitle, std::optional<bool> ItalicMain)
{
    if (!MainTitle.isEmpty()) mainTitle_ = MainTitle;
    if (SubTitle) subTitle_ = *SubTitle;
    if (ItalicMain) italicMain_ = *ItalicMain;
    if (mainTitle_.isEmpty() && subTitle_.isEmpty()) return;
    const PrintFont saved = Font();
    PrintTitleLines();
    Out().SetFont(saved);
}

// The top of both headers: the page number, the business name and the date on one line, the
// report's title below.
void clsMultiPgPreview::PrintTitleLines()
{
    SetCurrentY(0);
    SetCurrentX(0);
    PrintRaw(QString(), false);
    SetCurrentX(0.5);
    PrintRaw(QStringLiteral("Page : %1").arg(GetPage()), true);
    pRightJust(HeaderDate(), 0.5, true);
    pFontName(QStringLiteral("Times New Roman"));
    SetFontSize(16);
    SetFontBold(true);
    SetFontItalic(italicMain_);
    SetFontUnderline(false);
    SetFontStrikethru(false);
    if (mainTitle_.isEmpty()) PrintRaw(QString(), false);
    else pCenter(mainTitle_);
    SetFontSize(11);
    SetFontBold(false);
    SetFontItalic(false);
    if (!subTitle_.isEmpty()) pCenter(subTitle_);
}

void clsMultiPgPreview::pFooter(QString FooterText)
{
    const PrintFont saved = Font();
    const double margin = 0.5;
    PrintFont f = saved;
    f.name = QStringLiteral("Times New Roman");
    f.size = 10;
    f.bold = f.italic = f.underline = f.strikeout = false;
    Out().SetFont(f);
    const double h = GetTextHeight(QStringLiteral("Sample Text"));
    SetCurrentY(paperH_ - 2 * h);
    pLine(0, 0, 6, true);
    if (FooterText.isEmpty()) FooterText = DefaultFooterText();
    pPrint(FooterText, margin, true);
    pRightJust(QStringLiteral("Pg. %1").arg(GetPage()), margin, false);
    Out().SetFont(saved);
}

void clsMultiPgPreview::pPrintedDate(bool PrintCentered, double LeftMargin, bool SameLine)
{
    const PrintFont saved = Font();
    SetFontSize(9);
    SetFontBold(false);
    SetFontItalic(false);
    SetFontUnderline(false);
    SetFontStrikethru(false);
    const QString text = QStringLiteral("Printed: ") + HeaderDate();
    if (PrintCentered) pCenter(text, SameLine);
    else pPrint(text, LeftMargin, SameLine);
    PrintFont back = Font();
    back.size = saved.size;
    back.bold = saved.bold;
    back.italic = saved.italic;
    back.underline = saved.underline;
    back.strikeout = saved.strikeout;
    Out().SetFont(back);
}

void clsMultiPgPreview::pReportline(const QVariant& PrintVar, double LeftMargin, double MaxCharWidth, bool SameLine,
                                    int TextAlign, bool UsePageBreaks)
{
    pReportline(PrintVar.isNull() ? QString() : PrintVar.toString(), LeftMargin, MaxCharWidth, SameLine, TextAlign,
                UsePageBreaks);
}

void clsMultiPgPreview::pReportline(const QString& PrintVar, double LeftMargin, double MaxCharWidth, bool SameLine,
                                    int TextAlign, bool UsePageBreaks)
{
    if (LeftMargin < 0) LeftMargin = 0.5;
    if (PrintVar.isEmpty()) {
        // A row whose last value is empty ends here: without the test the next row's first
        // value would be printed over the footer and the rest of it on the next page.
        if (!SameLine) {
            pPrint(QString());
            if (UsePageBreaks && pEndOfPage(0, true)) BreakPage();
        }
        return;
    }
    double x = LeftMargin;
    // Moving lets go of the value drawn before, so the field is rewritten where it is.
    SetCurrentX(x);
    const QString& text = FieldText(PrintVar, x, MaxCharWidth, TextAlign);
    if (x != LeftMargin) SetCurrentX(x);
    if (!printing::HasControlChars(text)) Out().PrintPlain(text, !SameLine);
    else if (HasLineBreak(text)) PrintRaw(GetRemoveCRLF(GetRemoveCRLF(text).trimmed()), SameLine);
    else PrintRaw(text, SameLine);
    if (UsePageBreaks && pEndOfPage(0, true)) BreakPage();
}

const QString& clsMultiPgPreview::FieldText(const QString& value, double& x, double maxCharWidth, int align)
{
    const qsizetype length = value.size();
    qsizetype pad = 0, keep = length;
    if (align == 1 && maxCharWidth > 0) {
        const qsizetype field = FieldChars(maxCharWidth);
        if (length <= field) {
            pad = field - length;
        } else {
            // An amount wider than its field grows to the left: a total is never cut short.
            x -= GetTextWidth(value.left(length - field));
        }
    } else if (maxCharWidth > 0 && maxCharWidth < length) {
        keep = static_cast<qsizetype>(maxCharWidth);
    }
    if (pad == 0 && keep == length) return value;
    field_.resize(pad + keep);
    QChar* at = field_.data();
    std::fill_n(at, pad, QChar(u' '));
    std::copy_n(value.constData(), keep, at + pad);
    return field_;
}

void clsMultiPgPreview::pDraftValue(DraftLine& line, const QString& PrintVar, double LeftMargin, double MaxCharWidth,
                                    int TextAlign)
{
    if (!line.whole_ || PrintVar.isEmpty()) return; // an empty value on the same line prints nothing
    // The font of the lines laid out: most share one, found by its generation.
    const quint64 generation = Out().FontGeneration();
    if (generation != draftFontGeneration_ || draftFonts_.empty()) {
        if (draftFonts_.empty() || !(draftFonts_.back() == Font())) draftFonts_.push_back(Font());
        draftFontGeneration_ = generation;
    }
    const int font = static_cast<int>(draftFonts_.size()) - 1;
    const bool first = line.at_ < 0;
    // A line's values are laid out one after the other, in one font.
    if (first) {
        line.at_ = drafts_.Size();
        line.doc_ = draftDoc_;
        line.font_ = font;
    } else if (line.doc_ != draftDoc_ || line.at_ + line.size_ != drafts_.Size() || line.font_ != font) {
        line.whole_ = false;
        return;
    }
    if (LeftMargin < 0) LeftMargin = 0.5;
    double x = LeftMargin;
    const QString& text = FieldText(PrintVar, x, MaxCharWidth, TextAlign);
    // A value with a line break or a tab is printed as pReportline prints it, not as it stands.
    qsizetype yAt = 0;
    if (!printing::PageRecorder::AddToLine(drafts_, first, yAt, x * kTwips, text)) {
        line.whole_ = false;
        return;
    }
    if (first) line.yAt_ = yAt - line.at_;
    line.size_ = drafts_.Size() - line.at_;
}

void clsMultiPgPreview::ForgetDraftLines()
{
    ++draftDoc_;
    drafts_.Release();
    draftFonts_.clear();
    draftFontGeneration_ = 0;
}

bool clsMultiPgPreview::pPrintDraft(const DraftLine& line)
{
    if (!line.whole_ || !CanDraftLines()) return false;
    if (line.at_ >= 0 && (line.doc_ != draftDoc_ || !(draftFonts_[static_cast<size_t>(line.font_)] == Font())))
        return false;
    // A page full already breaks within the line's values.
    if (pEndOfPage(0, true)) return false;
    const printing::RecordedLine recorded{line.at_ >= 0 ? drafts_.Data() + line.at_ : nullptr, line.size_, line.yAt_};
    if (!Out().PrintRecordedLine(recorded)) return false;
    if (pEndOfPage(0, true)) BreakPage();
    return true;
}

void clsMultiPgPreview::pEndOfReport()
{
    pReportLF();
    pCenter(QStringLiteral("*** End of report ***"));
}

// ---- text ----

void clsMultiPgPreview::pPrint(const QString& PrintVar, double LeftMargin, bool SameLine)
{
    if (!PrintVar.isEmpty()) {
        if (LeftMargin == -1) LeftMargin = CurrentX();
        const double end = LeftMargin + GetTextWidth(PrintVar);
        if (HasLineBreak(PrintVar) || end > paperW_ + 1e-9) {
            pMultiline(PrintVar, LeftMargin, paperW_ - 0.1, QString(), SameLine, true);
            return;
        }
    }
    if (LeftMargin >= 0) SetCurrentX(LeftMargin);
    if (PrintVar.isEmpty() && SameLine) return;
    PrintRaw(PrintVar, SameLine);
}

void clsMultiPgPreview::pCenter(const QString& PrintVar, bool SameLine, double ColWidth, double LeftMargin)
{
    if (ColWidth == -1) ColWidth = paperW_ - LeftMargin;
    const double w = GetTextWidth(PrintVar);
    if (w <= paperW_) {
        SetCurrentX((ColWidth - w) / 2 + LeftMargin);
        pPrint(PrintVar, -1, SameLine);
    } else {
        pCenterMultiline(PrintVar, LeftMargin, ColWidth + LeftMargin, true, SameLine);
    }
}

void clsMultiPgPreview::pRightJust(const QString& PrintVar, double RightMargin, bool SameLine)
{
    const double w = GetTextWidth(PrintVar);
    if (RightMargin == -1) RightMargin = 0;
    SetCurrentX(paperW_ - RightMargin - w);
    PrintRaw(PrintVar, SameLine);
}

void clsMultiPgPreview::pRightTab(const QString& PrintVar, double xFromRight, bool SameLine)
{
    SetCurrentX(paperW_ - (GetTextWidth(PrintVar) + xFromRight));
    PrintRaw(PrintVar, SameLine);
}

void clsMultiPgPreview::pMultiline(const QString& PrintVar, double LeftMargin, double RightMargin, const QString& IndentChar,
                                   bool SameLine, bool UsePageBreaks)
{
    Wrap(PrintVar, LeftMargin, RightMargin, IndentChar, SameLine, UsePageBreaks, false);
}

void clsMultiPgPreview::pReportline2(const QString& PrintVar, double LeftMargin, double RightMargin,
                                     const QString& IndentChar, bool SameLine, bool UsePageBreaks)
{
    Wrap(PrintVar, LeftMargin, RightMargin, IndentChar, SameLine, UsePageBreaks, true);
}

void clsMultiPgPreview::Wrap(const QString& text, double left, double right, const QString& indentChar, bool sameLine,
                             bool pageBreaks, bool checkEveryStep)
{
    if (left == -1) left = CurrentX();
    if (paperW_ - 0.1 < left) left = paperW_ - 0.5;
    if (right < left) right = paperW_ - 0.1;
    const double avail = right - left;
    if (text.isEmpty()) {
        if (sameLine) return;
        PrintRaw(QString(), false);
        return;
    }
    const auto pageCheck = [&] {
        if (pageBreaks && pEndOfPage(0, true)) {
            pFooter();
            pNewPage();
            pHeader();
        }
    };
    const auto print = [&](const QString& line, bool same) {
        SetCurrentX(left);
        PrintRaw(line, same);
    };
    const auto width = [this](const QString& s) { return GetTextWidth(s); };
    if (checkEveryStep) {
        print(WrapLines(text, avail, indentChar, true, width, [&](const QString& line) { print(line, false); }, pageCheck),
              sameLine);
    } else {
        // A text wrapped alike before (the column headings every page repeats) is not wrapped again.
        WrapMemo& m = wrapped_;
        if (!(m.out == out_ && m.avail == avail && m.font == Font() && SameText(m.text, text) && m.indent == indentChar)) {
            m = {};
            m.last = WrapLines(text, avail, indentChar, false, width, [&](const QString& line) { m.lines.push_back(line); },
                               [] {});
            m.out = out_;
            m.avail = avail;
            m.font = Font();
            m.text = text;
            m.indent = indentChar;
        }
        // A page break between the lines prints the footer and header, which may wrap texts of
        // their own: the lines are held here, not in the memo they may replace.
        const QStringList lines = m.lines;
        const QString last = m.last;
        for (const QString& line : lines) {
            print(line, false);
            pageCheck();
        }
        print(last, sameLine);
    }
    // The last line is a printed line too: unchecked, the row that follows it (column headings
    // are printed this way) would start over the footer and end on the next page.
    if (!sameLine) pageCheck();
}

// Breaks a text into the lines it is printed as: hands each line but the last to `line`, and
// gives the last. With checkEveryStep, `step` follows every character looked at.
template <typename Width, typename Line, typename Step>
QString clsMultiPgPreview::WrapLines(const QString& text, double avail, const QString& indentChar, bool checkEveryStep,
                                     Width width, Line line, Step step)
{
    const qsizetype total = text.size();
    qsizetype start = 0; // 0-based first character of the current line
    qsizetype consumed = 0;
    qsizetype brk = total;
    QString indent;
    const bool hasBreaks = HasLineBreak(text);
    // A text grows wider with every character, so a line whose whole rest fits (and holds no
    // carriage return) breaks nowhere: the rest is measured once, not once for each of its
    // prefixes, which on a page of headings was most of the run.
    const qsizetype lastReturn = text.lastIndexOf(u'\r');
    double indentWidth = 0;
    bool newLine = true;
    for (qsizetype i = 1; i <= total; ++i) {
        if (newLine) {
            newLine = false;
            // Only a rest short enough to be one line is measured whole: measuring the whole
            // rest of a long text at every line would make wrapping it take the square of its
            // length (a text of a few hundred thousand characters held the run for a minute and more).
            if (lastReturn < start && total - start <= kOneLineChars && width(text.mid(start)) + indentWidth < avail) {
                if (checkEveryStep) step();
                break;
            }
            // Likewise a line that fits up to its carriage return ends there: the column
            // headings every page repeats are lines of this kind.
            if (!checkEveryStep && lastReturn >= start) {
                const qsizetype ret = text.indexOf(u'\r', start);
                if (ret - start < kOneLineChars && width(text.mid(start, ret - start + 1)) + indentWidth < avail)
                    i = ret + 1;
            }
        }
        const qsizetype pos = i - consumed;
        const QChar c = text.at(i - 1);
        if (c < u'!') brk = pos;
        if (width(text.mid(start, pos)) + indentWidth >= avail || c == u'\r') {
            if (brk > pos) brk = pos - indent.size() - 1;
            // A column narrower than one character still moves on by one.
            if (brk < 1) brk = 1;
            QString piece = text.mid(start, brk);
            line(hasBreaks ? indent + GetRemoveCRLF(piece).trimmed() : indent + piece);
            consumed += brk;
            start = consumed;
            brk = total;
            indent = indentChar;
            indentWidth = width(indent);
            newLine = true;
        }
        if (checkEveryStep) step();
    }
    const QString rest = text.mid(start);
    return hasBreaks ? indent + GetRemoveCRLF(rest).trimmed() : indent + rest;
}

void clsMultiPgPreview::pCenterMultiline(const QString& PrintVar, double LeftMargin, double RightMargin, bool RemoveCrLf,
                                         bool SameLine)
{
    if (RightMargin == -1) RightMargin = paperW_;
    const double avail = RightMargin - LeftMargin;
    if (PrintVar.isEmpty()) {
        PrintRaw(QString(), false);
        return;
    }
    const qsizetype total = PrintVar.size();
    qsizetype start = 0, consumed = 0, brk = total;
    const bool hasBreaks = HasLineBreak(PrintVar);
    const auto clean = [&](const QString& s) {
        const QString t = s.trimmed();
        return hasBreaks ? GetRemoveCRLF(t) : t;
    };
    for (qsizetype i = 1; i <= total; ++i) {
        const qsizetype pos = i - consumed;
        const QChar c = PrintVar.at(i - 1);
        if (c < u'!') brk = pos;
        if (GetTextWidth(PrintVar.mid(start, pos)) >= avail || (c == u'\r' && !RemoveCrLf)) {
            if (brk > pos) brk = pos - 1;
            if (brk < 1) brk = 1;
            const QString line = clean(PrintVar.mid(start, brk));
            SetCurrentX((avail - GetTextWidth(line)) / 2 + LeftMargin);
            PrintRaw(line, false);
            consumed += brk;
            start = consumed;
            brk = total;
        }
        if (pEndOfPage(0, true)) {
            pFooter();
            pNewPage();
            pHeader();
        }
    }
    const QString last = clean(PrintVar.mid(start));
    SetCurrentX((avail - GetTextWidth(last)) / 2 + LeftMargin);
    PrintRaw(last, SameLine);
    if (!SameLine && pEndOfPage(0, true)) {
        pFooter();
        pNewPage();
        pHeader();
    }
}

QString clsMultiPgPreview::GetRemoveCRLF(const QString& text)
{
    QString s = text;
    for (;;) {
        const qsizetype cr = s.indexOf(u'\r');
        const qsizetype lf = s.indexOf(u'\n');
        if (cr < 0 && lf < 0) return s;
        const bool replacedCr = cr >= 0;
        if (replacedCr) s[cr] = u' ';
        const qsizetype lf2 = s.indexOf(u'\n');
        if (lf2 >= 0) {
            if (lf2 == 0 || replacedCr) s.remove(lf2, 1);
            else s[lf2] = u' ';
        }
    }
}

QString clsMultiPgPreview::GetFormalCase(const QString& text)
{
    if (text.isEmpty()) return text;
    QString s = text.left(1).toUpper() + text.mid(1).toLower();
    for (const QString& marker : {QStringLiteral(" "), QStringLiteral("."), QStringLiteral("Mc"), QStringLiteral("O'"),
                                  QStringLiteral("-")}) {
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = s.indexOf(marker, from);
            if (at < 0) break;
            const qsizetype next = at + marker.size();
            if (next < s.size()) s[next] = s.at(next).toUpper();
            from = at + 1;
        }
    }
    return s;
}

QString clsMultiPgPreview::GetStripQuotes(const QString& text)
{
    QString s = text;
    if (s.startsWith(u'"')) s.remove(0, 1);
    if (s.endsWith(u'"')) s.chop(1);
    return s;
}

void clsMultiPgPreview::pSpaces(double RightMargin, double LeftMargin, bool UseSymbol)
{
    const PrintFont saved = Font();
    if (LeftMargin != -1) SetCurrentX(LeftMargin);
    if (RightMargin == -1) RightMargin = paperW_;
    QString fill = QStringLiteral(" ");
    if (UseSymbol) {
        SetFontName(QStringLiteral("Symbol"));
        SetForeColor(0x00FF00);
        fill = QString(QChar(0x2234)); // the therefore sign
    }
    const double w = GetTextWidth(fill);
    // The fill stops at the paper's right edge, so a margin within one character of it ends too.
    while (w > 0 && CurrentX() < RightMargin && CurrentX() + w <= paperW_ + 1e-9) pPrint(fill, -1, true);
    Out().SetFont(saved);
}

void clsMultiPgPreview::pDots(double RightMargin, double LeftMargin)
{
    if (LeftMargin > 0) SetCurrentX(LeftMargin);
    const double w = GetTextWidth(QStringLiteral("."));
    while (w > 0 && CurrentX() < RightMargin && CurrentX() + w <= paperW_ + 1e-9) pPrint(QStringLiteral("."), -1, true);
}

void clsMultiPgPreview::pBullet(double LeftMargin)
{
    if (LeftMargin == -1) LeftMargin = CurrentX();
    const PrintFont saved = Font();
    SetFontName(QStringLiteral("Symbol"));
    SetFontBold(false);
    SetFontItalic(false);
    SetFontUnderline(false);
    SetFontStrikethru(false);
    pPrint(QString(QChar(0x2022)) + QStringLiteral("  "), LeftMargin, true);
    PrintFont back = Font();
    back.name = saved.name;
    back.bold = saved.bold;
    back.italic = saved.italic;
    back.underline = saved.underline;
    back.strikeout = saved.strikeout;
    Out().SetFont(back);
}

void clsMultiPgPreview::pHalfSpace()
{
    const int s = FontSize();
    SetFontSize(std::max(1, s / 2));
    PrintRaw(QString(), false);
    SetFontSize(s);
}

void clsMultiPgPreview::pQuarterSpace()
{
    const int s = FontSize();
    SetFontSize(std::max(1, s / 4));
    PrintRaw(QString(), false);
    SetFontSize(s);
}

void clsMultiPgPreview::p15Space()
{
    const int s = FontSize();
    PrintRaw(QString(), false);
    SetFontSize(std::max(1, s / 2));
    PrintRaw(QString(), false);
    SetFontSize(s);
}

// ---- rules, boxes, pictures ----

double clsMultiPgPreview::PenTwips() const { return drawWidth_ * kTwipsPerPixel; }

void clsMultiPgPreview::DrawLine(double x1, double y1, double x2, double y2, long color)
{
    PrintShape s;
    s.kind = PrintShape::Kind::Line;
    s.x1 = x1 * kTwips;
    s.y1 = y1 * kTwips;
    s.x2 = x2 * kTwips;
    s.y2 = y2 * kTwips;
    s.lineColor = color;
    s.penWidth = PenTwips();
    Out().Draw(s);
}

void clsMultiPgPreview::pLine(double LeftMargin, double RightMargin, int LineWidth, bool IncludeSpace)
{
    if (LeftMargin == -1) LeftMargin = CurrentX();
    if (IncludeSpace) SetCurrentY(CurrentY() + kRuleGap);
    const int savedWidth = drawWidth_;
    if (LineWidth > 0) SetDrawWidth(LineWidth);
    const double x = CurrentX();
    if (RightMargin <= LeftMargin) RightMargin = paperW_;
    DrawLine(LeftMargin, CurrentY(), RightMargin, CurrentY(), 0);
    SetCurrentX(x);
    if (LineWidth > 0) drawWidth_ = savedWidth;
    if (IncludeSpace) SetCurrentY(CurrentY() + kRuleGap);
}

void clsMultiPgPreview::pDoubleLine(double LeftPos, double RightPos, int LineWidth, bool IncludeSpace)
{
    const int savedWidth = drawWidth_;
    if (LineWidth > 0) SetDrawWidth(LineWidth);
    // A right end left of the start means the paper's edge, as for pLine.
    const double right = RightPos > LeftPos ? RightPos : paperW_;
    const double x = CurrentX();
    SetCurrentY(CurrentY() + kRuleGap);
    DrawLine(LeftPos, CurrentY(), right, CurrentY(), 0);
    SetCurrentY(CurrentY() + kRuleGap);
    DrawLine(LeftPos, CurrentY(), right, CurrentY(), 0);
    SetCurrentY(CurrentY() + kRuleGap);
    SetCurrentX(x);
    if (LineWidth > 0) drawWidth_ = savedWidth;
    if (IncludeSpace) SetCurrentY(CurrentY() + kRuleGap);
}

void clsMultiPgPreview::pVerticalLine(double LeftPos, double TopPos, double BottomPos, int LineWidth)
{
    const int savedWidth = drawWidth_;
    const double x = CurrentX(), y = CurrentY();
    if (LineWidth > 0) SetDrawWidth(LineWidth);
    if (BottomPos == -1) {
        const double size = Font().size;
        SetFontSize(10);
        BottomPos = paperH_ - 2 * GetTextHeight(QStringLiteral("Sample Text"));
        SetFontSize(size);
    }
    if (LeftPos == -1) LeftPos = x;
    if (LeftPos > paperW_) LeftPos = paperW_ - 0.01;
    if (TopPos == -1) TopPos = y;
    DrawLine(LeftPos, TopPos, LeftPos, BottomPos, 0);
    SetCurrentX(x);
    SetCurrentY(y);
    if (LineWidth > 0) drawWidth_ = savedWidth;
}

void clsMultiPgPreview::pBox(double bLeft, double bTop, double bWidth, double bHeight, long ColorLine, long ColorFill,
                             int FilledBox)
{
    const double x = CurrentX(), y = CurrentY();
    if (ColorLine == -1) ColorLine = ForeColor();
    if (ColorFill == -1) ColorFill = ColorLine;
    if (bLeft == -1) bLeft = x;
    if (bTop == -1) bTop = y;
    if (bWidth == -1) bWidth = paperW_;
    if (bHeight == -1) bHeight = GetTextHeight(QStringLiteral("Sample Text"));
    PrintShape s;
    s.kind = PrintShape::Kind::Box;
    s.x1 = bLeft * kTwips;
    s.y1 = bTop * kTwips;
    s.x2 = (bLeft + bWidth) * kTwips;
    s.y2 = (bTop + bHeight) * kTwips;
    s.lineColor = ColorLine;
    s.fillColor = ColorFill;
    s.fillStyle = FilledBox;
    s.penWidth = PenTwips();
    Out().Draw(s);
    SetCurrentX(x);
    SetCurrentY(y);
}

void clsMultiPgPreview::pCircle(double bLeft, double bTop, double bRadius, long ColorLine, long ColorFill, int FilledCircle,
                                double AspectRatio)
{
    if (ColorLine == -1) ColorLine = ForeColor();
    if (ColorFill == -1) ColorFill = ColorLine;
    // The radius is the longer half-axis: an aspect below 1 flattens the height, above 1 the width.
    double rx = bRadius, ry = bRadius;
    if (AspectRatio > 0 && AspectRatio < 1) ry = bRadius * AspectRatio;
    else if (AspectRatio > 1) rx = bRadius / AspectRatio;
    PrintShape s;
    s.kind = PrintShape::Kind::Ellipse;
    s.x1 = (bLeft - rx) * kTwips;
    s.y1 = (bTop - ry) * kTwips;
    s.x2 = (bLeft + rx) * kTwips;
    s.y2 = (bTop + ry) * kTwips;
    s.lineColor = ColorLine;
    s.fillColor = ColorFill;
    s.fillStyle = FilledCircle;
    s.penWidth = PenTwips();
    Out().Draw(s);
    SetCurrentX(bLeft);
    SetCurrentY(bTop);
}

void clsMultiPgPreview::pPrintPicture(const QImage& NewPic, double LeftMargin, double TopMargin, double PWidth,
                                      double pHeight, bool ScaleToFit, bool MaintainRatio)
{
    if (NewPic.isNull() || NewPic.width() <= 0) return;
    if (PWidth == 0) PWidth = pHeight;
    if (pHeight == 0) pHeight = PWidth;
    if (PWidth == 0 && pHeight == 0) ScaleToFit = true;
    const double ratio = static_cast<double>(NewPic.height()) / NewPic.width();
    double w = ScaleToFit ? paperW_ : PWidth;
    double h = ScaleToFit ? paperH_ : pHeight;
    double left = 0, top = 0;
    if (MaintainRatio) {
        if (h / w <= ratio) {
            w = h / ratio;
            left = LeftMargin == -1 ? (paperW_ - w) / 2 : LeftMargin;
            top = TopMargin == -1 ? 0 : TopMargin;
        } else {
            h = w * ratio;
            left = LeftMargin == -1 ? 0 : LeftMargin;
            top = TopMargin == -1 ? (paperH_ - h) / 2 : TopMargin;
        }
    } else {
        left = LeftMargin == -1 ? 0 : LeftMargin;
        top = TopMargin == -1 ? (paperH_ - h) / 2 : TopMargin;
    }
    Out().PaintPicture(NewPic, left * kTwips, top * kTwips, w * kTwips, h * kTwips);
}

} // namespace qv::reportlib
