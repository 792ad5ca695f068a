// The booking form, the booking history and the date-range dialog on the offscreen platform:
// each driven through its buttons on the fixture restaurant, with a screenshot per language.
#include "ReservationsFixture.h"
#include "core/Screens.h"
#include "core/Secrets.h"
#include "core/ui/OptionalDateEdit.h"
#include "reservations/ui/RegisterScreens.h"
#include "reservations/ui/frmApptHist.h"
#include "reservations/ui/frmGetDateRange.h"
#include "reservations/ui/frmMakeReservation.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace qv::reservations;
using namespace restest;
using qvtest::Caption;
using qvtest::Click;
using qvtest::Shows;

namespace {

// Drives the booking form, the history and the date-range dialog and then reads the stored booking
// rows or the dialog's results. SetUp replaces the customer search and the table plan with fixed
// answers, so a click that would open another screen returns at once. A test sets the form's Props
// before show(), where actionMode 0 makes a new booking and 1 opens the one in bookingId. After
// the form closes, CancelForm tells a save from a cancel. Language has to run before a form is
// built, since the captions are set at opening.
const char* const kLangs[] = {"en", "zh-Hant", "zh-Hans"};

class ReservationForms : public ReservationsTest {
protected:
    // The optional fields are switched on so that they can be filled, checked and seen in the
    // screenshots. The search hook always picks the member kMember, and the table hook always
    // picks tables 1 and 2; the zeros fill the places of the five that are not used.
    void SetUp() override
    {
        ReservationsTest::SetUp();
        auto& s = qv::g();
        s.gResvShowSpecialDate = s.gResvShowRoomNo = s.gResvShowDeposit = s.gResvShowAdult = s.gResvShowCCInfo = true;
        s.gShowCustLastname = true;
        hooks().SearchCust.Install([](bool, CustomerChoice& c) {
            c.custId = kMember;
            c.isMember = true;
            return true;
        });
        qv::floorplan::hooks().ChooseTables.Install([](const menu::TableLayoutRequest&) {
            qv::floorplan::ChooseTablesResult c;
            c.cancelled = false;
            c.tableIds = {1, 2, 0, 0, 0};
            c.tableNames = QStringLiteral("T1, T2");
            return c;
        });
    }
    // The index is set first because LoadLangCaptions is not told the language.
    void Language(int lang)
    {
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    // The form name and the language name make up the file name, so a second picture of the same
    // form needs a name of its own or it replaces the first.
    void Screenshot(QWidget& w, const char* form, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QApplication::processEvents(); // the layout follows the captions set at opening
        const QString path =
            folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLangs[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }
    // Finds a control by object name and type together, so a control of another class under the
    // same name counts as missing. The failure message gives the name looked for.
    template <class T>
    T* Child(QWidget& w, const char* name)
    {
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(ReservationForms, NewMemberBookingWithTables)
{
    // The time list as the language shows it: the marks in capitals, or 上午/下午 before the time.
    const char* const midnight[] = {"12:00 AM", "上午 12:00", "上午 12:00"};
    const char* const evening[] = {"07:30 PM", "下午 07:30", "下午 07:30"};
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        frmMakeReservation f;
        f.Props().actionMode = 0;
        // The customer type and the radio buttons are numbered in opposite directions: type 1
        // opens with optCustomerType_0 checked, and choosing optCustomerType_1 for a member stores
        // reserveCustomerType 0.
        f.Props().customerType = 1;
        f.Props().calendarDate = QDateTime(QDate(2024, 5, 20), QTime(12, 0));
        f.show();
        // A new booking: the first meal period, its first time, two covers, no number shown.
        EXPECT_EQ(Child<QComboBox>(f, "cboMealPeriod")->currentText(), QStringLiteral("Daily - Dinner"));
        EXPECT_EQ(Child<QComboBox>(f, "cboTime")->currentText(), QString::fromUtf8(midnight[lang]));
        EXPECT_EQ(Child<QComboBox>(f, "cboCovers")->currentText(), QStringLiteral("2"));
        EXPECT_EQ(Child<QComboBox>(f, "cboDuration")->currentText(), QStringLiteral("90"));
        EXPECT_FALSE(Shows(f, QStringLiteral("lblBookingId")));
        EXPECT_EQ(Caption(f, QStringLiteral("cmdSave")), qvui::Text(4564));
        EXPECT_TRUE(Child<QRadioButton>(f, "optCustomerType_0")->isChecked());
        // The earliest date offered is the fixture's today, 2024-05-15, and not the date passed
        // in.
        EXPECT_EQ(Child<QDateEdit>(f, "dtpCalendarDate")->minimumDate(), QDate(2024, 5, 15));

        // The member button is chosen before the search, whose hook answers with Ada. Her name
        // then comes from the member record, so its box is locked.
        Click(f, QStringLiteral("optCustomerType_1"));
        Click(f, QStringLiteral("cmdFindCustomer"));
        EXPECT_EQ(Child<QLineEdit>(f, "txtCustName")->text(), QStringLiteral("Ada"));
        EXPECT_EQ(Child<QLineEdit>(f, "txtMembershipNo")->text(), QStringLiteral("M005"));
        EXPECT_FALSE(Child<QLineEdit>(f, "txtCustName")->isEnabled());
        // Her special date and birthday fall on the booking date.
        EXPECT_TRUE(Caption(f, QStringLiteral("lblCustSpecialDate")).startsWith(QStringLiteral("Anniversary,")));
        EXPECT_TRUE(Shows(f, QStringLiteral("imgSpecialDate_0")));
        const int chosen = Child<QComboBox>(f, "cboTime")->findText(QString::fromUtf8(evening[lang]));
        // findText gives -1 for a text that is not listed, and setting index -1 would clear the
        // time instead of choosing one.
        ASSERT_GE(chosen, 0);
        Child<QComboBox>(f, "cboTime")->setCurrentIndex(chosen);
        // The covers box takes typed text, so 4 is entered as a user would type it and not picked
        // from the list.
        Child<QComboBox>(f, "cboCovers")->setEditText(QStringLiteral("4"));
        Child<QLineEdit>(f, "txtPreference")->setText(QStringLiteral("Window"));
        Screenshot(f, "frmMakeReservation", lang);
        // On a 1024x768 terminal the body scrolls and the keys below it stay in view.
        const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
        EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QStringLiteral(", ")));
        // Taken after the reach check, which leaves the form at the terminal's size, so this
        // picture shows the small layout.
        Screenshot(f, "frmMakeReservation-1024x768", lang);

        // Choosing tables on a new booking also saves it: the form closes and is not marked as
        // cancelled, without a click on cmdSave.
        Click(f, QStringLiteral("cmdSelectTable"));
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.CancelForm());
    }
    ASSERT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("cust_id=5")), 3);
    // The list's text in each language is booked as the time it shows.
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("cust_id=5 AND schedule_time='1899-12-30 19:30:00'")), 3);
    // The highest number is the booking of the last pass, and the checks below look at that one.
    const long id = One(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation")).toInt();
    EXPECT_EQ(Field("P_Reservation", "reservedtables", id).toString(), QStringLiteral("T1, T2"));
    EXPECT_EQ(Field("P_Reservation", "ReservedCovers", id).toInt(), 4);
    EXPECT_EQ(Field("P_Reservation", "reserveCustomerType", id).toInt(), 0);
    // A yes is stored as -1 here, so a test for 1 would miss it.
    EXPECT_EQ(Field("P_Reservation", "isBirthday", id).toInt(), -1);
    EXPECT_EQ(Field("P_Reservation", "CustSpecialDateId", id).toInt(), 40);
    // One row for each of the two chosen tables; the zeros in the hook's answer add none.
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=?"), {id}), 2);
}

TEST_F(ReservationForms, OpenAndSaveABooking)
{
    Row r;
    r.id = 60;
    r.tables = QStringLiteral("T1");
    AddBooking(r);
    // The booking row holds the table names as text, while the table itself is held by a row in
    // P_TableReserved, so the test sets up both.
    AddTableRow(60, 1);
    frmMakeReservation f;
    f.Props().actionMode = 1;
    f.Props().bookingId = 60;
    f.Props().customerType = 1;
    f.show();
    EXPECT_EQ(Caption(f, QStringLiteral("lblBookingId")), QStringLiteral("60"));
    // The kind of customer cannot be changed on a booking that already exists.
    EXPECT_FALSE(Child<QRadioButton>(f, "optCustomerType_1")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(f, "optCustomerType_0")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(f, "txtSelectedTable")->text(), QStringLiteral("T1"));
    EXPECT_EQ(Child<QComboBox>(f, "cboTime")->currentText(), QStringLiteral("07:30 PM"));
    EXPECT_EQ(Child<QLineEdit>(f, "txtNotes")->text(), QStringLiteral("Prefers quiet"));
    EXPECT_EQ(Caption(f, QStringLiteral("lblStatus")), T(3345));
    Child<QComboBox>(f, "cboCovers")->setEditText(QStringLiteral("5"));
    Click(f, QStringLiteral("cmdSave"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.CancelForm());
    EXPECT_EQ(Field("P_Reservation", "ReservedCovers", 60).toInt(), 5);
    // A save that leaves the tables alone must neither drop the row for table 1 nor add it a
    // second time.
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=60 AND table_id=1")), 1);
}

// A booking whose card is sealed with a key this database's folder does not hold (a file
// brought without its key): the card box says so, whole, in every language, and a save that
// leaves the box alone keeps the card as stored.
TEST_F(ReservationForms, ACardThatCannotBeReadSaysSoAndIsKept)
{
    // The key is 32 bytes of the letter k, made up for this test, so the form cannot open the
    // value with the key it has.
    const QString sealed = qv::secrets::SealWith(QStringLiteral("4111111111111111"), QByteArray(32, 'k'));
    Row r;
    r.id = 61;
    r.tables = QStringLiteral("T1");
    AddBooking(r);
    AddTableRow(61, 1);
    Exec(QStringLiteral("UPDATE P_Reservation SET isCCGuarantee=1, CCNumber=? WHERE booking_id=61"), {sealed});
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        frmMakeReservation f;
        f.Props().actionMode = 1;
        f.Props().bookingId = 61;
        f.Props().customerType = 1;
        f.show();
        // The layout has to be settled before the width of the card box is measured below.
        QApplication::processEvents();
        auto* card = Child<QLineEdit>(f, "medCCNumber");
        ASSERT_NE(card, nullptr);
        // The notice is placeholder text and not content. Were it content, a save could take it
        // for a card number.
        EXPECT_TRUE(card->text().isEmpty());
        const QString notice = T(13030);
        EXPECT_EQ(card->placeholderText(), notice);
        // The notice must fit on one line with 8 pixels to spare, measured in the font of the box,
        // or a longer translation would be cut off.
        EXPECT_LE(card->fontMetrics().horizontalAdvance(notice), card->contentsRect().width() - 8);
        Screenshot(f, "frmMakeReservation-unreadable-card", lang);
        // Each pass enters another number, 3, 4 and then 5, so the check after the save proves
        // that this pass really wrote the booking.
        Child<QComboBox>(f, "cboCovers")->setEditText(QString::number(3 + lang));
        Click(f, QStringLiteral("cmdSave"));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Field("P_Reservation", "ReservedCovers", 61).toInt(), 3 + lang);
        // The stored text must be the very same string, which shows that the save did not blank
        // the card or seal it again.
        EXPECT_EQ(Field("P_Reservation", "CCNumber", 61).toString(), sealed);
    }
}

// Dinner was taken out of use after a party booked it, and an aperitif period now heads the
// list: the booking opens and saves in its own period, not in the list's first one.
TEST_F(ReservationForms, ABookingOfAPeriodOutOfUseKeepsItsPeriod)
{
    constexpr long kAperitif = 13;
    // The aperitif hours also cover the booked 19:30, so a form that fell back to the first period
    // in the list could save the wrong period without any complaint about the time.
    AddPeriod(kAperitif, "Aperitif", "05:00 PM", "11:00 PM", false, 60);
    Row r;
    r.id = 62;
    AddBooking(r); // dinner at 19:30
    Exec(QStringLiteral("UPDATE P_MealPeriodItem SET rec_status='I' WHERE Service_Item_Id=?"), {kDinner});
    frmMakeReservation f;
    f.Props().actionMode = 1;
    f.Props().bookingId = 62;
    f.Props().customerType = 1;
    f.show();
    auto* period = Child<QComboBox>(f, "cboMealPeriod");
    EXPECT_EQ(period->currentData().toLongLong(), kDinner);
    // A period out of use is added after those in use, so it stands last.
    EXPECT_EQ(period->findData(QVariant::fromValue<qlonglong>(kDinner)), period->count() - 1); // listed for it only
    // Another field is changed so that the save has something to write while the period is left
    // alone.
    Child<QLineEdit>(f, "medContactNumber_0")->setText(QStringLiteral("555-0111"));
    Click(f, QStringLiteral("cmdSave"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Field("P_Reservation", "service_item_id", 62).toInt(), kDinner);
    EXPECT_EQ(Field("P_Reservation", "contact_phone1", 62).toString(), QStringLiteral("555-0111"));

    // A new booking is offered the periods in use only.
    frmMakeReservation fresh;
    fresh.Props().actionMode = 0;
    fresh.show();
    // findData gives -1 when no entry holds the value, so dinner is not offered at all.
    EXPECT_EQ(Child<QComboBox>(fresh, "cboMealPeriod")->findData(QVariant::fromValue<qlonglong>(kDinner)), -1);
}

// The booking's occasion, its card type and its guest's referral source were each taken out of
// use after it was made: a save of another field keeps all three.
TEST_F(ReservationForms, ABookingKeepsItsEntriesOutOfUse)
{
    // The card type is added already out of use, so the form can know it through the booking
    // alone.
    Exec(QStringLiteral("INSERT INTO P_PaymentMethod (id, PaymentMethod, rec_status) VALUES (3,'Amex','I')"));
    Exec(QStringLiteral("UPDATE P_ReferralSource SET rec_status='I' WHERE id=1")); // Grace's, Friend
    Row r;
    r.id = 63;
    r.specialDate = 3; // Retired, out of use in the fixture
    AddBooking(r);
    // The guarantee and the card type are written straight to the row, as the form would not offer
    // this type for a new choice.
    Exec(QStringLiteral("UPDATE P_Reservation SET isCCGuarantee=-1, CCName='G HOPPER', CCTypeID=3 WHERE booking_id=63"));
    frmMakeReservation f;
    f.Props().actionMode = 1;
    f.Props().bookingId = 63;
    f.Props().customerType = 1;
    f.show();
    // The three boxes must show the old entries by name. A box left empty here would be saved as
    // no choice, and the entry would be lost.
    EXPECT_EQ(Child<QComboBox>(f, "cboSpecialDate")->currentText(), QStringLiteral("Retired"));
    EXPECT_EQ(Child<QComboBox>(f, "cboCCType")->currentText(), QStringLiteral("Amex"));
    EXPECT_EQ(Child<QComboBox>(f, "cboReferral")->currentText(), QStringLiteral("Friend"));
    Child<QComboBox>(f, "cboCovers")->setEditText(QStringLiteral("3"));
    Click(f, QStringLiteral("cmdSave"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Field("P_Reservation", "ReservedCovers", 63).toInt(), 3);
    EXPECT_EQ(Field("P_Reservation", "SpecialDateId", 63).toInt(), 3);
    EXPECT_EQ(Field("P_Reservation", "CCTypeID", 63).toInt(), 3);
    // The referral source belongs to the guest and not to the booking, so it is read from the
    // customer row, which a save of the booking must leave as it was.
    EXPECT_EQ(One(QStringLiteral("SELECT referral_source_id FROM P_NonMbrCustomer WHERE id=?"), {kGuest}).toInt(), 1);
}

// A late party of the dinner booked again after midnight: booked from now, on the new date.
TEST_F(ReservationForms, BookingAgainAfterMidnightTakesTheDateOfNow)
{
    Row r;
    r.id = 61;
    r.date = QStringLiteral("2024-05-15");
    r.time = QStringLiteral("23:30");
    r.status = QStringLiteral("NOSHOW");
    AddBooking(r);
    // Forty minutes past midnight the dinner that began on the 15th is still running, while the
    // calendar already says the 16th.
    SetNow(QDateTime(QDate(2024, 5, 16), QTime(0, 40)));
    frmMakeReservation f;
    f.Props().actionMode = 1;
    f.Props().bookingId = 61;
    f.Props().customerType = 1;
    f.Props().isReservePast = true;
    // The date passed in is the old one, the 15th. With isReservePast set the form must take the
    // date of now instead.
    f.Props().calendarDate = QDateTime(QDate(2024, 5, 15), QTime(0, 0));
    f.show();
    EXPECT_EQ(Child<QDateEdit>(f, "dtpCalendarDate")->date(), QDate(2024, 5, 16));
    // The exact minute is shown although 12:40 is not a quarter hour and so is not a slot of the
    // list.
    EXPECT_EQ(Child<QComboBox>(f, "cboTime")->currentText(), QStringLiteral("12:40 AM"));
    Click(f, QStringLiteral("cmdSelectTable"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.CancelForm());
    // Date and time have to move together: 00:40 stored with the 15th would put the party almost a
    // day in the past.
    EXPECT_EQ(Field("P_Reservation", "calendar_date", 61).toString(), QStringLiteral("2024-05-16 00:00:00"));
    EXPECT_EQ(Field("P_Reservation", "schedule_time", 61).toString(), QStringLiteral("1899-12-30 00:40:00"));
    // Booking again turns the no-show back into a live booking.
    EXPECT_EQ(Field("P_Reservation", "handle_status", 61).toString(), QStringLiteral("SET"));
    // The booking had no table rows before, so both come from the tables picked by the hook.
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=61")), 2);
}

TEST_F(ReservationForms, TimeAndDurationBoxesTakeTheirKeysAndEditingKeys)
{
    frmMakeReservation f;
    f.show();
    QLineEdit* time = Child<QComboBox>(f, "cboTime")->lineEdit();
    QLineEdit* duration = Child<QComboBox>(f, "cboDuration")->lineEdit();
    // setText puts the text in without key presses. The cursor then goes to the end with nothing
    // selected, so that the next key adds to the text and does not replace it.
    time->setText(QStringLiteral("7:40p"));
    time->setFocus();
    time->end(false);
    // X is swallowed and M arrives as a small m, so one of the two keys changes the text.
    QTest::keyClick(time, Qt::Key_X);
    QTest::keyClick(time, Qt::Key_M);
    EXPECT_EQ(time->text(), QStringLiteral("7:40pm"));
    // Backspace and Delete carry no allowed character of their own, so the key filter has to let
    // them through separately or the box could not be corrected.
    QTest::keyClick(time, Qt::Key_Backspace);
    EXPECT_EQ(time->text(), QStringLiteral("7:40p"));
    time->home(false);
    QTest::keyClick(time, Qt::Key_Delete);
    EXPECT_EQ(time->text(), QStringLiteral(":40p"));
    // Dropping the list down chooses the slot the typed time falls in.
    time->setText(QStringLiteral("7:40pm"));
    // Opening the list moves 7:40pm to the last slot not above it, 07:30 PM.
    Child<QComboBox>(f, "cboTime")->showPopup();
    EXPECT_EQ(Child<QComboBox>(f, "cboTime")->currentText(), QStringLiteral("07:30 PM"));
    Child<QComboBox>(f, "cboTime")->hidePopup();

    duration->setText(QStringLiteral("90"));
    duration->setFocus();
    duration->end(false);
    // The letter is refused and the digit is added, which makes 905. Two backspaces then leave 9.
    QTest::keyClick(duration, Qt::Key_A);
    QTest::keyClick(duration, Qt::Key_5);
    EXPECT_EQ(duration->text(), QStringLiteral("905"));
    QTest::keyClick(duration, Qt::Key_Backspace);
    QTest::keyClick(duration, Qt::Key_Backspace);
    EXPECT_EQ(duration->text(), QStringLiteral("9"));
    Click(f, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(f.CancelForm());
}

// With no period in use there is nothing to book, so the form shows message 25002 and closes
// itself as cancelled.
TEST_F(ReservationForms, NoActiveMealPeriodTakesNoNewBooking)
{
    Exec(QStringLiteral("UPDATE P_MealPeriodItem SET rec_status='I'"));
    frmMakeReservation f;
    f.show();
    // The form may close only after show() has returned, so the check keeps handling events until
    // it is hidden or the time runs out.
    QTRY_VERIFY(!f.isVisible());
    EXPECT_TRUE(f.CancelForm());
    EXPECT_TRUE(Shown(25002));
}

TEST_F(ReservationForms, HistoryFiltersAndViewsABooking)
{
    Row r;
    r.id = 1, r.type = 0, r.cust = kMember, r.tables = QStringLiteral("T1");
    AddBooking(r);
    AddTableRow(1, 1);
    r = Row{};
    // Table T11 is there for the filter below: a search for T1 that matched part of a name would
    // find this booking too.
    r.id = 2, r.tables = QStringLiteral("T11"), r.date = QStringLiteral("2024-05-16");
    AddBooking(r);
    AddTableRow(2, 11);
    r = Row{};
    // A walk-in that has arrived, without a table, so that the unfiltered list also covers a
    // booking of another kind.
    r.id = 3, r.type = 2, r.nonMember = 1, r.walkIn = true, r.status = QStringLiteral("ARRIVED"),
    r.date = QStringLiteral("2024-05-14");
    AddBooking(r);

    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        frmApptHist h;
        h.show();
        QTableView* grid = h.Grid();
        EXPECT_EQ(grid->model()->rowCount(), 3);
        // The expected caption is built from the same text 260 with its mark filled in, so the
        // check holds in each language.
        EXPECT_EQ(Caption(h, QStringLiteral("lbpTotalRec")),
                  bas_common::FillPercentMarks(qvui::Text(260), {QStringLiteral("3")}));
        EXPECT_TRUE(grid->isColumnHidden(ApptHistLogic::kColSortDate));
        EXPECT_FALSE(grid->isColumnHidden(ApptHistLogic::kColCustName));
        Screenshot(h, "frmApptHist", lang);
        {
            // On a 1024x768 terminal the window shrinks to it and every key stays on it.
            const QSize designed = h.size();
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(h);
            EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(u' '));
            Screenshot(h, "frmApptHist-terminal", lang);
            h.resize(designed);
        }

        auto* tables = Child<QComboBox>(h, "dbcTables");
        tables->setCurrentIndex(tables->findText(QStringLiteral("T1")));
        Click(h, QStringLiteral("cmdGo"));
        // One row and not two shows that T1 is matched as a whole name. The count is asserted
        // because the next line reads that row.
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("1"));
        EXPECT_TRUE(Child<QPushButton>(h, "cmdViewReservation")->isEnabled());

        // The script must exist before the click, since the booking form opens during it and has
        // to be closed from inside.
        qvtest::DialogScript script;
        script.On<frmMakeReservation>([&](frmMakeReservation& f) {
            // For viewing, the form hides its save and customer keys, and the cancel key gets
            // another caption, as there is nothing to cancel.
            EXPECT_FALSE(Shows(f, QStringLiteral("cmdSave")));
            EXPECT_FALSE(Shows(f, QStringLiteral("cmdShowCustomer")));
            EXPECT_EQ(Caption(f, QStringLiteral("cmdCancel")), qvui::Text(113));
            EXPECT_EQ(f.windowTitle(), qvui::Text(4600));
            EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtCustName"))->text(), QStringLiteral("Ada"));
            Screenshot(f, "frmMakeReservation-view", lang);
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
            EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QStringLiteral(", ")));
            Click(f, QStringLiteral("cmdCancel"));
        });
        Click(h, QStringLiteral("cmdViewReservation"));

        // No row: nothing to act on.
        tables->setCurrentIndex(tables->findText(QStringLiteral("T5")));
        Click(h, QStringLiteral("cmdGo"));
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_TRUE(Shown(2019));
        for (const char* b : {"cmdViewReservation", "cmdShowCust", "cmdDel"})
            EXPECT_FALSE(Child<QPushButton>(h, b)->isEnabled()) << b;
        Click(h, QStringLiteral("cmdExit"));
    }
}

TEST_F(ReservationForms, HistoryEndsItsListWhenAPageCannotBeRead)
{
    for (long id = 1; id <= 3; ++id) {
        Row r;
        r.id = id;
        AddBooking(r);
    }
    frmApptHist h;
    h.show();
    QTableView* grid = h.Grid();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // A selected last row gives the refresh a place to return to that no longer exists once the
    // rows cannot be read.
    grid->selectRow(2);
    // The rows can no longer be read while they can still be counted: the list ends there
    // instead of asking for the missing rows for ever.
    Exec(QStringLiteral("DROP VIEW qryReservationAll"));
    h.RefreshGrid();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // A Qt view asks for more rows as long as the model says there are some, so an answer of true
    // with no rows coming would keep it asking.
    ASSERT_FALSE(grid->model()->canFetchMore(QModelIndex()));
    // Stands for a click on the column header: sorting loads the list again and must end in the
    // same empty state.
    grid->horizontalHeader()->sectionClicked(ApptHistLogic::kColId);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    Click(h, QStringLiteral("cmdExit"));
}

TEST_F(ReservationForms, HistoryOpensFromItsMenuCode)
{
    // Registered in the program's own registry and not in a local one, because the code is opened
    // through that registry below.
    reservations_ui::RegisterScreens(qv::screens());
    bool opened = false;
    qvtest::DialogScript script;
    // The script presses exit as soon as the history opens, so that Open can return.
    script.On<frmApptHist>([&](frmApptHist& h) {
        opened = true;
        Click(h, QStringLiteral("cmdExit"));
    });
    EXPECT_TRUE(qv::screens().Open(QStringLiteral("RESVLIST")));
    EXPECT_TRUE(opened);
}

TEST_F(ReservationForms, DateRangeDialog)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        // The messages shown are kept between passes, so without this the 2006 of an earlier
        // language would satisfy the check below.
        user.shown.clear();
        frmGetDateRange d;
        d.SetFromDate(QDate(2024, 5, 10));
        // The end lies one day before the start, which OK must refuse while leaving the dialog
        // open.
        d.SetToDate(QDate(2024, 5, 9));
        // Making the end date optional gives it the tick that is taken away further down.
        d.SetOptionalToDate(true);
        d.show();
        Screenshot(d, "frmGetDateRange", lang);
        Click(d, QStringLiteral("cmdOk"));
        EXPECT_TRUE(Shown(2006));
        EXPECT_TRUE(d.isVisible());
        // The end date left out: no range to check.
        d.findChild<qvui::OptionalDateEdit*>(QStringLiteral("dtpToDate"))->SetTicked(false);
        Click(d, QStringLiteral("cmdOk"));
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.CancelForm());
        EXPECT_EQ(d.FromDate(), QDate(2024, 5, 10));
        // An end date left out comes back as no value and not as some default date.
        EXPECT_FALSE(d.ToDate());
    }
    // Without presets both show today; the close box cancels.
    frmGetDateRange d;
    d.show();
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("dtpFromDate_date"))->date(), QDate(2024, 5, 15));
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("dtpToDate_date"))->date(), QDate(2024, 5, 15));
    d.close();
    // Closing the window has to count as a cancel, or the caller would take today's dates as a
    // choice.
    EXPECT_TRUE(d.CancelForm());
}

} // namespace
