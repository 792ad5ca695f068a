#pragma once
// One request to the report library: the settings the caller hands over, the three database
// connections of the request, the page engine of the run, and the text look-ups. Each request
// has its own context; nothing of one request stays in the library for the next.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/SqliteConnection.h"
#include "printing/PrintOutput.h"

#include <QString>
#include <functional>
#include <memory>

namespace qv::reportlib {

class clsMultiPgPreview;

enum LangType { langEnglish = 0, langTradChinese = 1, langSimpChinese = 2 };

struct RptSettings {
    QString DBName;     // main database file
    QString LangDBName; // language database file
    QString SysDBName;  // system database file
    QString CompanyName;
    int LabelLanguage = langEnglish;
    QString DateFormat = QStringLiteral("yyyy/mm/dd");
    QString CurrencyFormat = QStringLiteral("###,###,##0.0");
    long LoginGroupId = 0;
    // The session's user is the super user: every report, whatever the login group.
    bool SuperUser = false;
    int SystemType = enReservation;
    QString PrinterDevice; // the report queue by name; empty: the default queue
    bool SQLSvrDB = false;
};

// The settings of the session's requests: business name, report queue, label language, login
// group, system type, the program's three databases and its formats.
RptSettings SessionSettings();

class RptContext {
public:
    explicit RptContext(RptSettings settings, std::shared_ptr<printing::PrintDevices> devices = nullptr);
    ~RptContext();
    RptContext(const RptContext&) = delete;
    RptContext& operator=(const RptContext&) = delete;

    const RptSettings& Settings() const { return s_; }
    RptSettings& MutableSettings() { return s_; }
    std::shared_ptr<printing::PrintDevices> Devices() const { return devices_; }

    // Opens the language, system and main databases through the data layer. A path that names
    // a file the program or this request has open already (whichever of the three it is there)
    // shares that connection; an empty path takes the program's; another path opens a
    // connection of this request. False, after one message,
    // when one cannot be opened (everything opened is released again).
    bool Open();
    // Releases the connections this request opened.
    void Close();
    bool IsOpen() const { return main_ && lang_ && sys_; }
    IConnection& Main() { return *main_; }
    IConnection& Lang() { return *lang_; }
    IConnection& Sys() { return *sys_; }

    // Reads the rows of a report statement forward only, on the main database; every value is
    // bound. False when the statement failed (the failure is in `error`, not yet shown). The
    // rows are read ahead on a second thread while `onRow` handles those read.
    bool OpenRptRecordset(const QString& sql, const Params& params, const RowReader& onRow, QString* error);

    // ---- texts in the label language ----
    // A text of the language database; "?" when there is no such text, "??" when it is empty.
    QString GetRptLangText(long id);
    QString GetReportNameText(const QString& reportCode);
    QString GetReportGroupName(long groupId);
    // The title of a report number from the catalogue; "???" when the catalogue lacks it.
    QString GetReportName(int reportNumber);

    // The page engine of the run (null between runs).
    clsMultiPgPreview* gRptPreview = nullptr;

private:
    QString LangColumn(const char* c1, const char* c2, const char* c3) const;
    QString NumberedText(const QString& sql, const Params& params);
    IConnection* Connect(const QString& path, IConnection* programs, std::unique_ptr<IConnection>& own, QString* error);

    RptSettings s_;
    std::shared_ptr<printing::PrintDevices> devices_;
    IConnection* main_ = nullptr;
    IConnection* lang_ = nullptr;
    IConnection* sys_ = nullptr;
    std::unique_ptr<IConnection> ownMain_, ownLang_, ownSys_;
};

// The null-to-default of the reports: the default for Null or the empty text; anything else
// (blanks, a zero) as it is.
Value RptNVL(const Value& value, const Value& def);
// Captions of the item type codes (G, F, B, C) and price modes (A, M); another code gives "".
QString GetItemTypeDesc(const QString& code);
QString GetPriceModeDesc(const QString& code);

} // namespace qv::reportlib
