// Every form of the program in Traditional and in Simplified Chinese: built in English and in
// the other language, no visible text may be the same English word in both, except the data
// shown (names, paths) and the product's name.
#include "SysMenuFixture.h"
#include "core/ui/ListPickers.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/QtUserInteraction.h"
#include "core/ui/TextEntryDialogs.h"
#include "core/ui/frmKeyBoard.h"
#include "core/ui/frmNumPad.h"
#include "core/ui/frmShowMsg.h"
#include "floorplan/ui/frmTableLayout.h"
#include "inventory/ui/frmFoodItemRecipes.h"
#include "inventory/ui/frmInvReceive.h"
#include "inventory/ui/frmMntInventoryItem.h"
#include "inventory/ui/frmMntPO.h"
#include "inventory/ui/frmMntPOLine.h"
#include "menu/ui/frmAbout.h"
#include "menu/ui/frmDBLocation.h"
#include "menu/ui/frmEnterWorkstation.h"
#include "menu/ui/frmLockScreen.h"
#include "menu/ui/frmMntMessage.h"
#include "staff/ui/frmShowClockIn.h"
#include "menu/ui/frmTips.h"
#include "reffiles/ui/frmListFormula.h"
#include "reffiles/ui/frmMntDiscnt.h"
#include "reffiles/ui/frmMntFormula.h"
#include "reffiles/ui/frmMntRefFiles.h"
#include "reffiles/ui/frmMntSurCharge.h"
#include "reffiles/ui/frmPickPriceFormulaTag.h"
#include "staff/ui/frmListServer.h"
#include "staff/ui/frmManageConnections.h"
#include "staff/ui/frmMntEmployee.h"
#include "staff/ui/frmMntLoginGroup.h"
#include "staff/ui/frmMntTimeCard.h"
#include "staff/ui/frmSelectLoginGroup.h"
#include "support/UiTestSupport.h"

#include <QApplication>

using namespace qvtest;
using namespace menutest;

namespace {

using Texts = std::map<QString, QString>;

// Walks through the main menu and the forms listed in Forms() once per language and compares what
// they show. Walk() builds each form, and Collect() shows it, reads its texts into a map from
// place to text and saves a picture. The English walk comes first; each Chinese walk is then held
// against it place by place, and a Latin word unchanged at the same place fails unless the form's
// data list excuses it. The language is the global gLangIndex, which must be set before a walk, as
// forms take their texts while being built and shown.
struct FormCase {
    // Also the key of the maps in Walk() and in the test, so it must be unique: a second case of
    // the same name would replace the first one's texts. Forms shown in several states carry the
    // state in brackets.
    const char* name;
    // A factory and not a finished widget, because the form has to be built anew in each language.
    // It runs once per walk, so three times in the test.
    std::function<std::unique_ptr<QWidget>()> make;
    // Places that show data or the product's name, the same in every language.
    QStringList data;
};

// The order of the list counts, since the cases share one database and a change made by one is
// seen by those after it. Building the list makes no form, which lets the test call this again
// just to read the data places.
std::vector<FormCase> Forms()
{
    // Copied into the lambdas, as they outlive this function. The text is looked up when make
    // runs, so it comes in the language of that walk and not in that of the moment the list was
    // built.
    auto T = [](long n) { return bas_common::GetLangText(n); };
    return {
        {"frmShowMsg (Yes/No)",
         [T] {
             auto f = std::make_unique<frmShowMsg>();
             f->SetMsg(T(3655));
             f->SetMsgStyle(qv::vbYesNo | qv::vbQuestion);
             return f;
         },
         {}},
        {"frmShowMsg (OK)",
         [T] {
             auto f = std::make_unique<frmShowMsg>();
             f->SetMsg(T(3171));
             f->SetMsgStyle(qv::vbInformation);
             return f;
         },
         {}},
        {"frmShowMsg (OK/Cancel)",
         [T] {
             auto f = std::make_unique<frmShowMsg>();
             f->SetMsg(T(3170));
             f->SetMsgStyle(qv::vbOKCancel);
             return f;
         },
         {}},
        {"frmMsgBox",
         [T] {
             auto f = std::make_unique<frmMsgBox>();
             f->SetMsgBody(T(3655));
             f->SetButtonsType(1);
             return f;
         },
         {}},
        {"frmNumPad (login)",
         [T] {
             auto f = std::make_unique<frmNumPad>();
             f->SetIsLogin(true);
             f->SetDisplayPrompt(T(3733));
             return f;
         },
         {}},
        {"frmNumPad (amount)",
         [T] {
             auto f = std::make_unique<frmNumPad>();
             f->SetAllowDecimal(true);
             f->SetAllowNegative(true);
             f->SetDisplayPrompt(T(3733));
             return f;
         },
         {}},
        // The letter keys are letters in every language.
        {"frmKeyBoard", [] { return std::make_unique<frmKeyBoard>(); }, {QStringLiteral("/fraKey/")}},
        {"frmPickSelection",
         [T] {
             auto f = std::make_unique<frmPickSelection>();
             f->SetQueryString(QStringLiteral("SELECT id,VenueName FROM P_Venue"));
             f->SetFormCaption(T(4056));
             return f;
         },
         {}},
        {"frmListOfValue",
         [T] {
             auto f = std::make_unique<frmListOfValue>();
             f->SetListSQL(QStringLiteral("SELECT id,VenueName FROM P_Venue"));
             f->SetFormCaption(T(4056));
             return f;
         },
         {}},
        {"frmListOfValue2",
         [] {
             auto f = std::make_unique<frmListOfValue2>();
             f->SetQueryString(QStringLiteral("SELECT id,VenueName,rec_status FROM P_Venue"));
             return f;
         },
         {}},
        {"frmSelectVenue (none)",
         [] {
             // Leaves the picker without an active venue to show its empty state. The update stays
             // in the database after this form is gone, so the next case has to undo it.
             qv::g().gConn->Execute(QStringLiteral("UPDATE P_Venue SET rec_status='I'"));
             auto f = std::make_unique<frmSelectVenue>();
             return f;
         },
         {}},
        {"frmSelectVenue",
         [] {
             // Makes the venues active again, for this picker and for the later forms that need
             // one, such as the table layout on venue 2. This case must therefore stay right
             // behind the one above.
             qv::g().gConn->Execute(QStringLiteral("UPDATE P_Venue SET rec_status='A'"));
             auto f = std::make_unique<frmSelectVenue>();
             f->SetAllButton(true);
             return f;
         },
         {QStringLiteral("/cmdVenue_1")}},
        {"frmInputBox",
         [T] {
             auto f = std::make_unique<frmInputBox>();
             f->SetFormCaption(T(3313));
             // The prompt is set on the label itself, in the current language like the caption; a
             // fixed English string here would be reported as untranslated.
             f->lbpPrompt()->setText(T(3314));
             return f;
         },
         {}},
        {"frmEnterText",
         [T] {
             auto f = std::make_unique<frmEnterText>();
             f->SetFormCaption(T(4142));
             return f;
         },
         {}},
        {"frmButtonText",
         [T] {
             auto f = std::make_unique<frmButtonText>();
             f->SetFormCaption(T(4775));
             return f;
         },
         {}},
        {"frmSafeConfirm",
         [T] {
             auto f = std::make_unique<frmSafeConfirm>();
             f->SetPrompt(T(302));
             return f;
         },
         {}},
        // The product's name, the database's path and the vendor's web address.
        {"frmAbout",
         [] { return std::make_unique<frmAbout>(); },
         {QStringLiteral("/fraText/lblTitle"), QStringLiteral("/fraText/lblDBName"), QStringLiteral("/fraText/lblDisclaimer")}},
        {"frmSysInfo", [] { return std::make_unique<frmSysInfo>(); }, {}},
        {"frmDBLocation", [] { return std::make_unique<frmDBLocation>(); }, {}},
        // "ABC" on the key that opens the on-screen keyboard is a sign, not a word.
        {"frmEnterWorkstation", [] { return std::make_unique<frmEnterWorkstation>(); }, {QStringLiteral("/cmdKeyBoard_0")}},
        {"frmLockScreen", [] { return std::make_unique<frmLockScreen>(); }, {}},
        {"frmMntMessage", [] { return std::make_unique<frmMntMessage>(); }, {}},
        {"frmShowClockIn", [] { return std::make_unique<frmShowClockIn>(); }, {}},
        {"frmMntRefFiles", [] { return std::make_unique<frmMntRefFiles>(); }, {}},
        // "ID" beside the key is the key's fixed caption.
        {"frmMntDiscnt", [] { return std::make_unique<frmMntDiscnt>(); }, {QStringLiteral("/fraMaintenance/lbpID")}},
        {"frmMntSurCharge", [] { return std::make_unique<frmMntSurCharge>(); }, {QStringLiteral("/fraMaintenance/lbpID")}},
        {"frmMntInventoryItem", [] { return std::make_unique<frmMntInventoryItem>(); }, {QStringLiteral("/fraMaintenance/lbpID")}},
        {"frmMntPO", [] { return std::make_unique<frmMntPO>(); }, {}},
        {"frmMntPOLine", [] { return std::make_unique<frmMntPOLine>(); }, {}},
        {"frmInvReceive", [] { return std::make_unique<frmInvReceive>(); }, {}},
        {"frmFoodItemRecipes", [] { return std::make_unique<frmFoodItemRecipes>(); }, {}},
        // "OK" and the operators are the formula language's own signs.
        {"frmMntFormula",
         [] { return std::make_unique<frmMntFormula>(); },
         {QStringLiteral("/OKButton"), QStringLiteral("/fraTools/cmdOperator4")}},
        {"frmPickPriceFormulaTag", [] { return std::make_unique<frmPickPriceFormulaTag>(); }, {}},
        // The key column's heading is the column's name.
        {"frmListFormula", [] { return std::make_unique<frmListFormula>(); }, {QStringLiteral("/flex:col0")}},
        {"frmTips",
         [T] {
             auto f = std::make_unique<frmTips>();
             f->SetTipsText(T(3655));
             return f;
         },
         {}},
        // Venue names, table names and the clock are data.
        {"frmTableLayout",
         [] {
             menu::TableLayoutRequest r;
             r.AppMode = 3;
             r.VenueID = 2;
             // Date and time are read from the clock at each walk, so they can differ between two
             // walks; the form's own clock label is listed as data below.
             r.CalendarDate = QDate::currentDate();
             r.ReservationTime = QDateTime::currentDateTime();
             return std::make_unique<frmTableLayout>(r);
         },
         {QStringLiteral("/fraControl/fraLayoutStatus/lblTime")}},
        {"frmSelectLoginGroup",
         [] {
             auto f = std::make_unique<frmSelectLoginGroup>();
             // A single group gives a single button, cmdLoginGroup_0, whose caption is the group's
             // name; that is the place excused below.
             f->SetLoginGroupList({1});
             return f;
         },
         {QStringLiteral("/cmdLoginGroup_0")}},
        {"frmMntEmployee", [] { return std::make_unique<frmMntEmployee>(); }, {}},
        {"frmMntLoginGroup", [] { return std::make_unique<frmMntLoginGroup>(); }, {}},
        {"frmManageConnections", [] { return std::make_unique<frmManageConnections>(); }, {}},
        // The employee's name is data.
        {"frmMntTimeCard", [] { return std::make_unique<frmMntTimeCard>(); }, {QStringLiteral("/QWidget#1/lblEmployeeName")}},
        // The server picker's title is its fixed caption, the same in every language.
        {"frmListServer", [] { return std::make_unique<frmListServer>(); }, {QStringLiteral("windowTitle")}},
    };
}

// Indexed by gLangIndex: 0 is English, 1 Traditional and 2 Simplified Chinese, in the order the
// test uses. A further language needs its entry here before it is walked, or the index runs past
// the end.
const char* const kLangNames[] = {"en", "zh-Hant", "zh-Hans"};

// The form's texts, and its screenshot under <build>/screenshots/walk-<form>-<lang>.png.
Texts Collect(QWidget& w, const QString& name)
{
    // The form must be on show, with its pending events handled, before it is read: VisibleTexts
    // looks at what can be seen, and both loading and layout may come with the show.
    w.show();
    QApplication::processEvents();
    Texts t = VisibleTexts(w);
    QString file = name;
    // Each run of other characters becomes one underscore, as the names hold blanks, brackets and
    // slashes that do not belong in a file name. "frmShowMsg (Yes/No)" gives frmShowMsg_Yes_No_,
    // and in English the file walk-frmShowMsg_Yes_No_-en.png.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
    // Creates missing parent folders too and is content if the folder exists. Pictures of an
    // earlier run are overwritten, as their names depend only on form and language.
    QDir().mkpath(folder);
    w.grab().save(folder + QStringLiteral("/walk-") + file + u'-' + QString::fromLatin1(kLangNames[qv::g().gLangIndex]) +
                  QStringLiteral(".png"));
    // Takes the form off the screen before the next one comes. The main menu outlives this call,
    // so Walk() has to show it again before using it.
    w.hide();
    return t;
}

// Matches by prefix, so one entry can cover a whole branch: "/fraKey/" excuses every key inside
// that frame. An entry without a closing slash also covers longer names, as "/cmdVenue_1" would
// cover "/cmdVenue_12". An empty list excuses nothing.
bool IsData(const QString& place, const QStringList& data)
{
    for (const QString& d : data)
        if (place.startsWith(d)) return true;
    return false;
}

class TranslatedForms : public SysMenuForm {
protected:
    // The main menu at level 0 and on the front desk, then every other form, in the current
    // language.
    std::map<QString, Texts> Walk()
    {
        std::map<QString, Texts> out;
        // The main menu is the one form kept from walk to walk, so it has to renew its texts after
        // a change of language; the others are built in it.
        form->RefreshLanguage();
        QApplication::processEvents();
        out[QStringLiteral("frmSysMenu (front desk)")] = Collect(*form, QStringLiteral("frmSysMenu front desk"));
        form->show();
        // Leaves the front desk for level 0. The menu must be shown again first, since Collect()
        // hid it.
        Press("BACK");
        out[QStringLiteral("frmSysMenu")] = Collect(*form, QStringLiteral("frmSysMenu"));
        form->show();
        // Back to the front desk, where the test also puts the menu before the first walk. Each
        // walk thus starts from the same state, and its first entry is the front desk.
        form->cmdMainButton(0)->click();
        for (const auto& f : Forms()) {
            // Lives for one turn of the loop: the form is destroyed before the next is made, so no
            // two listed forms exist together.
            auto w = f.make();
            out[QString::fromLatin1(f.name)] = Collect(*w, QString::fromLatin1(f.name));
        }
        return out;
    }
};

TEST_F(TranslatedForms, NoEnglishLeftOnAChineseScreen)
{
    ASSERT_TRUE(Start());
    form->show();
    form->cmdMainButton(0)->click();
    // Must be taken before the loop changes the language, as it is the reference for both Chinese
    // walks.
    const auto english = Walk();
    // The menu's own data: product, version, user, workstation, venue, times.
    QStringList menuData{QStringLiteral("windowTitle"),
                         QStringLiteral("/shpHead/ImgLogo"),
                         QStringLiteral("/fraLoginInfo/lblLoginUser"),
                         QStringLiteral("/lblWorkstationName"),
                         QStringLiteral("/lblDefaultVenue"),
                         QStringLiteral("/fraBottom/lblTime"),
                         QStringLiteral("/fraLoginInfo/lblLoginTime")};
    std::map<QString, QStringList> data;
    // Only names and data places are read here; no form is built.
    for (const auto& f : Forms()) data[QString::fromLatin1(f.name)] = f.data;
    data[QStringLiteral("frmSysMenu")] = menuData;
    data[QStringLiteral("frmSysMenu (front desk)")] = menuData;

    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang == 1 ? "Traditional Chinese" : "Simplified Chinese");
        // Set before the walk, which reads it both for the texts and for the names of the
        // pictures.
        qv::g().gLangIndex = lang;
        const auto chinese = Walk();
        int compared = 0;
        for (const auto& [formName, texts] : chinese) {
            // Form names are the same in every language, so each Chinese entry has its English
            // partner; at() throws should one be missing.
            const Texts& en = english.at(formName);
            for (const auto& [place, text] : texts) {
                const auto it = en.find(place);
                // Passes over a place that the English form did not show, a text that differs from
                // the English one, and a text without a Latin word, such as a plain number. "Save"
                // in both languages goes on to the next check.
                if (it == en.end() || it->second != text || !HasLatinWord(text)) continue;
                if (IsData(place, data[formName])) continue;
                // Does not end the test, so one run lists every untranslated text of both
                // languages, each with its form and place.
                ADD_FAILURE() << formName.toStdString() << " " << place.toStdString() << ": \"" << text.toStdString()
                              << "\" is English";
            }
            // Counts the texts seen, including those passed over above, and starts from zero for
            // each language. Without it a walk that found no texts would pass, having nothing to
            // report.
            compared += static_cast<int>(texts.size());
        }
        EXPECT_GT(compared, 100); // the walk did see the forms
    }
    // The language is global state, so it is put back to English for whatever runs after this
    // test.
    qv::g().gLangIndex = 0;
}

} // namespace
