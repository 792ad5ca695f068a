/*
 * Keeps the layouts of P_CheckPrintLayout in memory with one of them current, and carries edits to
 * its texts and logo through to the table and the logo folder. Load reads the rows and Enter
 * resets the logo and change state for the row stood on; Save, ChooseLogo, ClearLogo and Move then
 * work on that current row. Texts are handed in by the caller at Save or Move, while a chosen logo
 * waits here as a path and a new name until Save copies it. The free functions at the end draw a
 * sample of a layout with its tags filled in.
 */
#include "printing/PrintLayoutLogic.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Locale.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

namespace qv::printing {

namespace {

const QString kModule = QStringLiteral("frmPrintLayoutSetup");

QString NullAsEmpty(const Value& v) { return v.isNothing() ? QString() : v.toString(); }

// Replaces the file at `target` with a copy of `source`.
bool CopyOver(const QString& source, const QString& target)
{
    // QFile::copy refuses a target that exists, so the old file has to go first.
    if (QFile::exists(target) && !QFile::remove(target)) return false;
    return QFile::copy(source, target);
}

void Warn3973(const QString& name)
{
    ui().ShowMsg(bas_common::FillAmpMark(bas_common::GetLangText(3973), name), vbExclamation, QString(), 0);
}

} // namespace

QString PrintLayoutSetupLogic::FromEditor(const QString& text)
{
    QString t = text;
    // Line ends are first brought to a bare LF; otherwise the second replacement would turn an
    // existing CR LF into CR CR LF. "a", CR LF, "b", LF, "c" ends with CR LF at both breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

QString PrintLayoutSetupLogic::ToEditor(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

bool PrintLayoutSetupLogic::ReadRows()
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, PrintOutName, HeadLines, FootLines, LogoFileName, LastUpdated FROM P_CheckPrintLayout "
                       "ORDER BY id"),
        {}, kModule, QStringLiteral("Formload"));
    // Leaving before the clear keeps the rows read earlier when the read fails.
    if (!rs.IsOpen()) return false;
    rows_.clear();
    for (; !rs.eof(); rs.MoveNext()) {
        PrintLayoutRow r;
        r.id = static_cast<long>(rs["id"].toInt());
        r.printOutName = NullAsEmpty(rs["PrintOutName"]);
        r.headLines = NullAsEmpty(rs["HeadLines"]);
        r.footLines = NullAsEmpty(rs["FootLines"]);
        r.logoFileName = LogoBaseName(NullAsEmpty(rs["LogoFileName"]));
        // Kept as a Value rather than text, so that Save can bind it back as it was read, Null
        // included.
        r.lastUpdated = rs["LastUpdated"];
        rows_.push_back(r);
    }
    return true;
}

bool PrintLayoutSetupLogic::Load()
{
    const bool ok = ReadRows();
    // With no rows the index is -1, for which Current() gives nullptr.
    Enter(rows_.empty() ? -1 : 0);
    return ok;
}

void PrintLayoutSetupLogic::Enter(int index)
{
    index_ = index;
    changed_ = false;
    chosenFile_.clear();
    // New and stored logo start out equal and no file is chosen, so a Save straight after this
    // leaves the logo file alone.
    const PrintLayoutRow* row = Current();
    storedLogo_ = row ? row->logoFileName : QString();
    newLogo_ = storedLogo_;
}

const PrintLayoutRow* PrintLayoutSetupLogic::Current() const
{
    if (index_ < 0 || index_ >= Count()) return nullptr;
    // The pointer goes into rows_, so it must not be used after ReadRows has refilled the vector.
    return &rows_[static_cast<size_t>(index_)];
}

QString PrintLayoutSetupLogic::DisplayName() const
{
    const PrintLayoutRow* row = Current();
    return row ? LayoutDisplayName(row->printOutName) : QString();
}

LayoutDefaults PrintLayoutSetupLogic::Defaults() const
{
    const PrintLayoutRow* row = Current();
    return row ? DefaultsOf(row->printOutName) : LayoutDefaults();
}

QImage PrintLayoutSetupLogic::StoredLogoPicture() const
{
    // A layout without a logo gives a null picture silently; the message is only for a name whose
    // file cannot be found or decoded.
    if (storedLogo_.isEmpty()) return QImage();
    const QString path = LogoPath(storedLogo_);
    QImage picture;
    if (!path.isEmpty()) picture = QImageReader(path).read();
    if (picture.isNull()) Warn3973(storedLogo_);
    return picture;
}

bool PrintLayoutSetupLogic::ChooseLogo(const QString& path, QString* error)
{
    const PrintLayoutRow* row = Current();
    if (!row) return false;
    // The file is decoded in full as the test, whatever its extension. The members are set only
    // after every check has passed, and the file itself is not copied until Save.
    QImageReader reader(path);
    if (reader.read().isNull()) {
        if (error) *error = reader.errorString();
        return false;
    }
    const QString name = LogoFileNameFor(row->id, path);
    if (name.isEmpty()) return false;
    chosenFile_ = path;
    newLogo_ = name;
    changed_ = true;
    return true;
}

void PrintLayoutSetupLogic::ClearLogo()
{
    // With both empty, Save copies nothing, writes an empty name and then deletes the stored
    // logo's file.
    newLogo_.clear();
    chosenFile_.clear();
    changed_ = true;
}

PrintLayoutSetupLogic::SaveResult PrintLayoutSetupLogic::Save(const QString& head, const QString& foot)
{
    const PrintLayoutRow* row = Current();
    if (!row) return SaveResult::Failed;
    const QString proc = QStringLiteral("SaveDB");
    QString logo = newLogo_;
    // The chosen file's copy, put in place under the logo's name only once the row is written:
    // a file of that name may be the one another workstation has just saved for this layout,
    // and a save refused for that change overwrote it and then deleted it.
    QString pending;
    if (!chosenFile_.isEmpty() && !logo.isEmpty()) {
        const QString target = LogoPath(logo);
        pending = target.isEmpty() ? QString() : target + QStringLiteral(".new");
        if (pending.isEmpty() || !CopyOver(chosenFile_, pending)) {
            pending.clear();
            Warn3973(logo);
            // Falling back to the stored name keeps the row pointing at the old logo, and also
            // keeps the clean-up further down from deleting that file.
            logo = storedLogo_;
        }
    }
    const Value seen = row->lastUpdated;
    // The stamp is bound twice because LastUpdated=? is never true for Null: a row read without a
    // stamp matches through the second branch, and only while it still has none.
    const QString sql = QStringLiteral("UPDATE P_CheckPrintLayout SET HeadLines=?, FootLines=?, LogoFileName=?, &s1 "
                                       "WHERE id=? AND (LastUpdated=? OR (LastUpdated IS NULL AND ? IS NULL))");
    const auto written =
        modDBRtn::SaveRecord(sql, {FromEditor(head), FromEditor(foot), logo, row->id, seen, seen}, kModule, proc);
    // No row written without an error means that the stamp no longer matches or the row is gone.
    // The pending copy is dropped in either case, so the logo file in use stays untouched.
    if (!written.ok() || written.rows != 1) {
        if (!pending.isEmpty()) QFile::remove(pending);
        if (!written.ok()) return SaveResult::Failed;
        // Another workstation saved this layout after it was read: its texts stay.
        ui().ShowMsg(bas_common::GetLangText(96003), vbExclamation, QString(), 0);
        const int at = index_;
        ReadRows();
        // The fresh list may be shorter, so the index is held to its last row; an empty list gives
        // -1.
        Enter(std::min(at, Count() - 1));
        return SaveResult::Conflict;
    }
    if (!pending.isEmpty()) {
        const QString target = LogoPath(logo);
        if (!CopyOver(pending, target)) Warn3973(logo);
        QFile::remove(pending);
    }
    // When the new logo has the same name as the stored one, the copy above has already replaced
    // it in place, and deleting by the old name would remove the new picture.
    if (logo != storedLogo_ && !storedLogo_.isEmpty()) {
        const QString old = LogoPath(storedLogo_);
        if (!old.isEmpty()) QFile::remove(old);
    }
    const int at = index_;
    // Reading again fetches the row's present LastUpdated, which the next Save compares with.
    ReadRows();
    Enter(std::min(at, Count() - 1));
    return SaveResult::Saved;
}

PrintLayoutSetupLogic::MoveResult PrintLayoutSetupLogic::Move(int direction, const QString& head, const QString& foot)
{
    bool reread = false;
    if (changed_) {
        // The save comes before any change of index, since Save writes whichever layout is
        // current.
        if (ui().ShowMsg(bas_common::GetLangText(3673), vbYesNo | vbQuestion, QString(), 0) == vbYes)
            reread = Save(head, foot) == SaveResult::Conflict;
        // The chosen logo goes with the move itself: at the first or last layout the editor
        // stays, still showing it with the texts as edited, and OK saves what it shows.
        changed_ = false;
    }
    // Staying at an end after a refused save, the editor must show the layout as the other
    // workstation stored it: left showing the texts refused, OK saved them over that change.
    if (direction == 0) {
        if (index_ <= 0) {
            ui().ShowMsg(bas_common::GetLangText(3686), vbExclamation, QString(), 0);
            return reread ? MoveResult::Reread : MoveResult::AtFirst;
        }
        Enter(index_ - 1);
        return MoveResult::Moved;
    }
    // Any direction but 0 counts as on. With no layouts the index is -1 and Count() - 1 is -1 too,
    // so this also ends here.
    if (index_ >= Count() - 1) {
        ui().ShowMsg(bas_common::GetLangText(3687), vbExclamation, QString(), 0);
        return reread ? MoveResult::Reread : MoveResult::AtLast;
    }
    Enter(index_ + 1);
    return MoveResult::Moved;
}

QString TagSelected(int index)
{
    if (index < 0 || index >= static_cast<int>(PrintTags().size())) return QString();
    return QString::fromLatin1(PrintTags()[static_cast<size_t>(index)].tag);
}

// ---- sample ----

QString ReplaceSamplePrintTag(const QString& text)
{
    QString name, phone, fax, address;
    Recordset biz = bas_common::OpenRecordset(
        QStringLiteral("SELECT CompanyName, contact_phone, fax, address FROM P_Company ORDER BY company_id LIMIT 1"), {},
        QStringLiteral("frmPreviewPrintSample"), QStringLiteral("ReplaceSamplePrintTag"));
    // Without a company row the four texts stay empty, and their tags are replaced by nothing.
    if (!biz.eof()) {
        name = NullAsEmpty(biz["CompanyName"]);
        phone = NullAsEmpty(biz["contact_phone"]);
        fax = NullAsEmpty(biz["fax"]);
        address = NullAsEmpty(biz["address"]);
    }
    QDateTime now = g().gCurrentTime;
    if (!now.isValid()) now = clock::Now();
    return ReplaceTags(text, {{QStringLiteral("<BUSINESS_NAME>"), name},
                              {QStringLiteral("<BUSINESS_ADDRESS>"), address},
                              {QStringLiteral("<FAX_NO>"), fax},
                              {QStringLiteral("<PHONE_NO>"), phone},
                              {QStringLiteral("<CHECK_NO>"), QStringLiteral("10000")},
                              {QStringLiteral("<CHECK_DATE>"), now.date().toString(Locale().DateFormat())},
                              {QStringLiteral("<CHECK_TIME>"), vb::Format(now, QStringLiteral("hh:mm AM/PM"))},
                              {QStringLiteral("<SERVER_ID>"), QStringLiteral("01234")},
                              {QStringLiteral("<SERVER_NAME>"), bas_common::GetLangText(96004)},
                              {QStringLiteral("<CASHIER_ID>"), QStringLiteral("00088")},
                              {QStringLiteral("<CASHIER_NAME>"), bas_common::GetLangText(96005)},
                              {QStringLiteral("<NO_OF_GUEST>"), QStringLiteral("2")},
                              {QStringLiteral("<TABLE_NAME>"), QStringLiteral("10")}});
}

void DrawLayoutSample(PrintOutput& page, const LayoutSample& s)
{
    const QString dashes(36, u'-');
    page.SetFontName(QStringLiteral("Courier New"));
    if (!s.logo.isNull()) {
        // Dots per metre times 0.0254 gives dots per inch; a picture that states no resolution is
        // taken as 96.
        const double dpi = s.logo.dotsPerMeterX() > 0 ? s.logo.dotsPerMeterX() * 0.0254 : 96.0;
        // There are 1440 twips to an inch, so 200 pixels at 96 dpi are 3000 twips wide.
        const double own = s.logo.width() * 1440.0 / dpi;
        const double box = s.logoBoxWidth > 0 ? s.logoBoxWidth : own;
        try {
            // The box is centred, not the picture: on a page 5000 wide a box of 3000 starts at
            // 1000, and the picture runs from there at its own width. Its height is always 1000,
            // whatever its proportions.
            page.PaintPicture(s.logo, std::round((page.ScaleWidth() - box) / 2), 0, own, 1000);
        } catch (const PrintError&) {
            // The sample is drawn without its logo.
        }
    }
    page.SetCurrentX(0);
    // The head starts just below the 1000 twips of the logo. This goes by hasLogo, not by the
    // picture, so the space can be kept even when no picture was drawn.
    page.SetCurrentY(s.hasLogo ? 1000 : 0);
    page.SetFontSize(10);
    page.SetFontBold(false);
    page.Print(ReplaceSamplePrintTag(s.headLines), true);
    page.Print(dashes, true);
    const QString name = s.printName.trimmed().toUpper();
    if (name == QLatin1String(kLayoutInvoice) || name == QLatin1String(kLayoutReceipt) || name == QLatin1String(kLayoutOrderList))
        page.SetFontSize(10);
    page.SetFontBold(false);
    // The body is printed as it stands; tags are replaced only in the head and the foot.
    page.Print(s.bodyLines, true);
    page.Print(dashes, true);
    page.SetFontSize(12);
    page.SetFontBold(false);
    page.Print(ReplaceSamplePrintTag(s.footLines), true);
    // The height follows from where the last line ended, plus 600 twips, so this has to come after
    // all printing.
    page.SetHeight(page.CurrentY() + 600);
}

} // namespace qv::printing
