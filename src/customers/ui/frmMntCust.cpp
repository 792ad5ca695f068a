/*
 * Shows, edits and saves one member through a tabbed touch dialog. The page builders register most
 * input widgets in bound_ under their column name; ShowRecord() fills them from logic_, and
 * Collect() reads them back into the MemberInput that logic_.Save() takes. The card number, the
 * pictures, the special dates and the proposed membership number travel beside bound_ in members
 * of their own. mode_ (Browse, Edit or New) decides what is enabled, what the second button does
 * and whether the dialog may close. Load() needs keyId set beforehand, and ShowRecord() has to run
 * before SetMode(), which redraws the pictures from the names just loaded.
 */
#include "customers/ui/frmMntCust.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/EmptyDateCalendar.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/ListGrid.h"
#include "core/ui/ScrollBody.h"
#include "customers/CustomersHooks.h"
#include "customers/MemberRecord.h"
#include "customers/UdfLogic.h"
#include "customers/ui/CustControls.h"
#include "customers/ui/CustHistoryPanel.h"
#include "customers/ui/FieldChecks.h"
#include "menu/CommonRoutines.h"
#include "rules/CustomerDisplay.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

using qv::customers::MntCustLogic;

namespace {
// Stands for "no date" in the date fields: it is their minimum, which the picker shows as blank.
// ShowRecord() puts it in for a missing date and Collect() turns it back into null, so this day
// itself cannot be stored as a real date.
const QDate kNoDate(1900, 1, 1);
// The reference table and its name column behind each list of a stored key.
constexpr const char* kLookupTable = "qvLookupTable";
constexpr const char* kLookupText = "qvLookupText";

// A multi-line box that never cuts a stored text longer than its typing limit: the limit
// applies to what is typed, a longer stored text stays whole until the user shortens it.
class NoteEdit : public QPlainTextEdit {
public:
    NoteEdit(const char* name, int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit)
    {
        setObjectName(QString::fromLatin1(name));
        setMinimumHeight(qvui::kMinTouch * 2);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            const QString t = toPlainText();
            // The text is cut only when it passes both numbers. With a limit of 120 and a stored
            // text of 150, typing a 151st character cuts back to 150, while shortening to 130
            // stays at 130; with a stored text of 40 the cut comes at 120.
            if (t.size() > limit_ && t.size() > loaded_) {
                // Setting the cut text is a text change as well; with signals blocked it does not
                // run this handler again. The cut drops characters at the end, also when the
                // typing was in the middle, and the cursor then moves to the end.
                QSignalBlocker b(this);
                setPlainText(t.left(std::max(limit_, loaded_)));
                moveCursor(QTextCursor::End);
            }
        });
    }
    // Raises the allowance to the length of the stored text, then shows it with signals off so
    // that loading does not count as typing.
    void Show(const QString& text)
    {
        loaded_ = static_cast<int>(text.size());
        QSignalBlocker b(this);
        setPlainText(text);
    }

private:
    int limit_;
    // Length of the text last given to Show(). It stays 0 until then, so the plain limit applies.
    int loaded_ = 0;
};
} // namespace

// Builds the pages before the checks are attached, because AddFieldChecks() hands over widgets
// that the builders create. BuildContact() must also come before BuildMore(), which fills the
// title list of the first page together with the spouse's.
frmMntCust::frmMntCust(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntCust"));
    setWindowTitle(qvui::Text(4418));
    resize(1000, 730);
    auto* root = new QVBoxLayout(this);
    SSTab2_ = new QTabWidget(this);
    SSTab2_->setObjectName(QStringLiteral("SSTab2"));
    // The pages scroll on a 1024x768 terminal instead of pushing the buttons off the screen.
    SSTab2_->addTab(new qvui::ScrollBody(QStringLiteral("scrContact"), BuildContact(), this), qvui::Text(261));
    SSTab2_->addTab(new qvui::ScrollBody(QStringLiteral("scrMore"), BuildMore(), this), qvui::Text(278));
    SSTab2_->addTab(BuildPictures(), qvui::Text(280));
    SSTab2_->addTab(BuildSpecialDates(), qvui::Text(4579));
    // The member's data, its bookings and its checks; the record buttons stay below them all.
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    auto* general = new QWidget(SSTab1_);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->setContentsMargins(0, 0, 0, 0);
    generalLayout->addWidget(SSTab2_, 1);
    lblCreated_ = new QLabel(general);
    lblCreated_->setObjectName(QStringLiteral("lblCreatedDate"));
    generalLayout->addWidget(lblCreated_);
    SSTab1_->addTab(general, qvui::Text(597));
    // The reservation system keeps no checks of its own: no Check page, no booking Detail.
    const bool withChecks = qv::g().gSystemType != qv::enReservation;
    history_ = new CustHistoryPanel(qv::customers::CustKind::Member, withChecks, SSTab1_);
    SSTab1_->addTab(history_, qvui::Text(4400));
    checks_ = new CustChecksPanel(SSTab1_);
    SSTab1_->addTab(checks_, qvui::Text(3910));
    // The check page is created in both cases and merely hidden, so LoadHistory() can load checks_
    // without testing for it, and the tab positions used here and in SetMode() stay fixed: 0
    // general, 1 bookings, 2 checks.
    SSTab1_->setTabVisible(2, withChecks);
    root->addWidget(SSTab1_, 1);

    auto* bar = new QHBoxLayout;
    cmdBtn0_ = qvui::TouchButton(QStringLiteral("cmdBtn_0"), qvui::Text(301), this);
    cmdBtn1_ = qvui::TouchButton(QStringLiteral("cmdBtn_1"), qvui::Text(102), this);
    cmdSendMail_ = qvui::TouchButton(QStringLiteral("cmdSendMail"), qvui::Text(45002), this);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(113), this);
    bar->addWidget(cmdBtn0_);
    bar->addWidget(cmdBtn1_);
    bar->addWidget(cmdSendMail_);
    bar->addStretch(1);
    bar->addWidget(cmdClose_);
    root->addLayout(bar);

    connect(cmdBtn0_, &QPushButton::clicked, this, &frmMntCust::Save);
    // One button with two jobs: in Browse it opens the edit, otherwise it cancels. SetMode()
    // changes its caption along the same line, so the two must be kept in step.
    connect(cmdBtn1_, &QPushButton::clicked, this, [this] {
        if (mode_ == Mode::Browse)
            SetMode(Mode::Edit);
        else
            Cancel();
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        if (CloseAllowed()) Finish(false);
    });
    AddFieldChecks();
    connect(cmdSendMail_, &QPushButton::clicked, this, [this] {
        // Takes the address from the field as it stands, so during an edit a typed but unsaved
        // address is used. An empty address stops first, then a missing right; the mail hook is
        // reached only after both tests.
        const QString email = txtemail_->text().trimmed();
        if (!bas_common::CheckRequired(qvui::Text(263), qv::Value(email))) return;
        if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MAILCUST"), true, true)) return;
        qv::customers::hooks().MailCust(email, txtCustName_->text());
    });
}

// Attaches a test to the fields that are checked when the focus leaves them. A test returns true
// to let the focus go on and false to hold it in the field; the second argument of FieldChecks
// names the targets for which the tests are skipped. The second button counts as a way out only
// outside Browse, where it means Cancel.
void frmMntCust::AddFieldChecks()
{
    // Cancel and Close leave the input behind: nothing is checked on the way there.
    auto* checks = new customers_ui::FieldChecks(
        this, [this](QWidget* to) { return to == cmdClose_ || (to == cmdBtn1_ && mode_ != Mode::Browse); });
    checks->Add(txtemail_, [this] {
        // The trimmed text is written back first, so the check, the mail button and the save see
        // the same address. An empty address is accepted: it is an optional field here.
        txtemail_->setText(txtemail_->text().trimmed());
        if (txtemail_->text().isEmpty() || bas_common::IsValidEmail(txtemail_->text())) return true;
        qv::ui().ShowMsg(qvui::Text(3667), qv::vbExclamation, qvui::Text(2074), 0);
        return false;
    });
    // Both title lists are editable, so a text outside the list can be typed and its length has to
    // be tested on leaving: four characters such as "Mrs." pass, five are held back.
    for (QComboBox* c : {cboTitle_, cboSpouseTitle_})
        checks->Add(c, [c] {
            if (c->currentText().size() <= 4) return true;
            qv::ui().ShowMsg(qvui::Text(2072).replace(QStringLiteral("%s1"), QStringLiteral("4")), qv::vbExclamation,
                             qvui::Text(2074), 0);
            return false;
        });
    checks->Add(txtCustName_, [this] {
        txtCustName_->setText(txtCustName_->text().trimmed());
        // Asked for a new member only, since an existing one would find its own name on file. An
        // empty name passes here; a missing name is reported at save time as Check::NoName. The
        // question appears only when the name was found, and an answer other than No goes on.
        if (mode_ != Mode::New || txtCustName_->text().isEmpty()) return true;
        // Names are not unique: a name on file only asks whether to go on.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Customer WHERE cust_name = ?"), {txtCustName_->text()},
                                  QStringLiteral("frmMntCust"), QStringLiteral("CustNameLostFocus")) ||
            qv::ui().ShowMsg(qvui::Text(2158), qv::vbYesNo | qv::vbQuestion, qvui::Text(2074), 0) != qv::vbNo)
            return true;
        txtCustName_->selectAll();
        return false;
    });
    // The length warning lets the focus go on.
    checks->Add(medMembershipNo_, [this] {
        const QString text = TypedNumber();
        if (qv::customers::MembershipNoWrongLength(text))
            qv::ui().ShowMsg(qvui::Text(3666).replace(QStringLiteral("%s1"), QString::number(qv::customers::MembershipMaskLength(
                                                                                 qv::g().gMembershipNoFormat))),
                             qv::vbExclamation, qvui::Text(2074), 0);
        return true;
    });
}

QLabel* frmMntCust::Caption(const char* objectName, const QString& text)
{
    return customers_ui::NamedLabel(objectName, text, this);
}

// Creates a line edit and, when a column is given, registers it in bound_, which is what makes
// ShowRecord() fill it, SetMode() enable it and Collect() save it. A null column leaves that to
// the caller: the card number is handled apart, and the user fields are registered under a name
// built at run time.
QLineEdit* frmMntCust::Field(const char* objectName, const char* column, int maxLength)
{
    auto* e = customers_ui::NamedEdit(objectName, maxLength, this);
    if (column) bound_.insert(QString::fromLatin1(column), e);
    return e;
}

// Fills a list with the active rows of a reference table, the text shown and the id kept as item
// data. The table and column names are joined into the SQL because a parameter cannot stand for
// them, so they have to be fixed names from the code, never typed text. If the query does not
// open, the list keeps just its blank item.
QComboBox* frmMntCust::Lookup(const char* objectName, const char* column, const QString& table, const QString& textColumn)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(objectName));
    c->setMinimumHeight(qvui::kMinTouch);
    // The blank item carries an invalid value, which Collect() recognises and saves as null.
    c->addItem(QString(), QVariant());
    // Kept on the widget so that ShowRecord(), which meets it only as an entry of bound_, can tell
    // SelectStored() where the stored key belongs.
    c->setProperty(kLookupTable, table);
    c->setProperty(kLookupText, textColumn);
    const auto rs = bas_common::OpenRecordset(QStringLiteral("SELECT id, ") + textColumn + QStringLiteral(" FROM ") + table +
                                                  QStringLiteral(" WHERE rec_status = 'A' ORDER BY ") + textColumn,
                                              {}, QStringLiteral("frmMntCust"), QStringLiteral("InitForm"));
    if (rs.IsOpen())
        for (const auto& r : rs.Rows()) c->addItem(r[1].toString(), QVariant::fromValue<qlonglong>(r[0].toInt()));
    bound_.insert(QString::fromLatin1(column), c);
    return c;
}

QDateEdit* frmMntCust::DateField(const char* objectName, const char* column)
{
    auto* d = new QDateEdit(this);
    d->setObjectName(QString::fromLatin1(objectName));
    d->setCalendarPopup(true);
    // The special text is shown when the date equals the minimum. It has to be a space, because an
    // empty special text switches the feature off and the field would show the minimum as a date.
    d->setMinimumDate(kNoDate);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
    d->setMinimumHeight(qvui::kMinTouch);
    // A birthday, a registration or an expiry is picked near today.
    qvui::OpenEmptyCalendarNear(d);
    bound_.insert(QString::fromLatin1(column), d);
    return d;
}

// Puts a clear button beside the date. Clearing sets the minimum date, which shows as blank and is
// collected as null. The button is not a bound field, so it is remembered in dateClears_ for
// SetMode() to enable and disable.
QWidget* frmMntCust::ClearableDate(QDateEdit* date, const char* buttonName)
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(date, 1);
    // The picker alone cannot go back to no date on a touch screen: its blank is its minimum.
    auto* clear = qvui::TouchButton(QString::fromLatin1(buttonName), qvui::Text(45009), w);
    h->addWidget(clear);
    connect(clear, &QPushButton::clicked, this, [date] { date->setDate(date->minimumDate()); });
    dateClears_.push_back(clear);
    return w;
}

// Lays the page out in two pairs of columns. The left fields take rows 0 to 8 and the dates go on
// below them in rows 9 to 11, so r is not reset between those loops. The right fields start again
// at row 0 and the last reservation date follows them in row 10.
QWidget* frmMntCust::BuildContact()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    medMembershipNo_ = Field("medMembershipNo", "membership_no", 0);
    cboTitle_ = new QComboBox(this);
    cboTitle_->setObjectName(QStringLiteral("cboTitle"));
    cboTitle_->setEditable(true);
    cboTitle_->setMinimumHeight(qvui::kMinTouch);
    bound_.insert(QStringLiteral("title"), cboTitle_);
    txtCustName_ = Field("txtCustName", "cust_name", 40);
    txtLastName_ = Field("txtLastName", "cust_lastname", 50);
    txtemail_ = Field("txtemail", "email", 50);
    const QString phone = qvui::Text(265);
    struct Row {
        QLabel* label;
        QWidget* field;
    };
    // The two name captions are held in variables because the swap and the hiding further down
    // need them again.
    auto* lbpLastName = Caption("lbpLastName", qvui::Text(4572));
    auto* lbpCustName = Caption("lbpCustName", qv::rules::GetCustNameLabel());
    const Row left[] = {
        {Caption("lbpMembershipNo", qvui::Text(251)), medMembershipNo_},
        {Caption("lbpTitle", qvui::Text(267)), cboTitle_},
        {lbpCustName, txtCustName_},
        {lbpLastName, txtLastName_},
        {Caption("lbpIdNumber", qvui::Text(262)), Field("txtIdNumber", "id_number", 40)},
        {Caption("lbpEmail", qvui::Text(263)), txtemail_},
        {Caption("lbpContactPhone1", phone + QStringLiteral("1")), Field("medContactPhone1", "contact_phone1", 30)},
        {Caption("lbpContactPhone2", phone + QStringLiteral("2")), Field("medContactPhone2", "contact_phone2", 30)},
        {Caption("lbpFax", qvui::Text(529)), Field("medFax", "fax", 30)},
    };
    const Row right[] = {
        {Caption("lbpAddress", qvui::Text(266)), Field("txtAddress", "address", 120)},
        {Caption("lbpCity", qvui::Text(271)), Field("txtCity", "city", 50)},
        {Caption("lbpState", qvui::Text(272)), Field("txtState", "state", 30)},
        {Caption("lbpZip", qvui::Text(273)), Field("txtZip", "zip", 20)},
        {Caption("lbpCountry", qvui::Text(4609)), Field("txtCountry", "country", 50)},
        {Caption("lbpCompany", qvui::Text(4602)), Field("txtCompanyName", "CompanyName", 50)},
        {Caption("lbpJobTitle", qvui::Text(4603)), Field("Text1", "JobTitle", 50)},
        {Caption("lbpCustType", qvui::Text(3860)),
         Lookup("dbcCustType", "cust_type_id", QStringLiteral("P_CustType"), QStringLiteral("description"))},
        {Caption("lbpReferralSource", qvui::Text(269)),
         Lookup("dbcReferralSource", "referral_source_id", QStringLiteral("P_ReferralSource"), QStringLiteral("SourceName"))},
        {Caption("lbpOtherRefSource", qvui::Text(4578)), Field("txtReferralDesc", "ReferralDesc", 30)},
    };
    int r = 0;
    for (const Row& row : left) {
        g->addWidget(row.label, r, 0);
        g->addWidget(row.field, r++, 1);
    }
    const Row dates[] = {
        {Caption("lbpDOB", qvui::Text(268)), ClearableDate(DateField("dtpDOB", "dob"), "cmdClearDOB")},
        {Caption("lbpRegistrationDate", qvui::Text(274)), DateField("dtpRegistrationDate", "registration_date")},
        {Caption("lbpMembExpiryDate", qvui::Text(275)),
         ClearableDate(DateField("dtpMembExpiryDate", "memb_expiry_date"), "cmdClearMembExpiryDate")},
    };
    for (const Row& row : dates) {
        g->addWidget(row.label, r, 0);
        g->addWidget(row.field, r++, 1);
    }
    r = 0;
    for (const Row& row : right) {
        g->addWidget(row.label, r, 2);
        g->addWidget(row.field, r++, 3);
    }
    g->addWidget(Caption("lbpLastResvDate", qvui::Text(270)), r, 2);
    lblLastResvDate_ = Caption("lblLastResvDate", QString());
    g->addWidget(lblLastResvDate_, r, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    if (qv::g().gLastnameFirst) FormRoutines::SwapFieldPairs(lbpCustName, txtCustName_, lbpLastName, txtLastName_);
    // The last name is only hidden. It stays in bound_, so a stored last name is still loaded and
    // goes back with the save instead of being lost.
    if (!qv::g().gShowCustLastname) {
        lbpLastName->hide();
        txtLastName_->hide();
    }
    // Spaces are taken out while typing. textEdited does not fire for setText(), so the correction
    // does not call itself. The cursor steps back by the removed character: a space typed after
    // "ab" leaves the cursor at 3, and after the removal it stands at 2.
    connect(txtemail_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.contains(u' ')) {
            const int pos = txtemail_->cursorPosition();
            txtemail_->setText(QString(t).remove(u' '));
            txtemail_->setCursorPosition(std::max(0, pos - 1));
        }
    });
    // The mask is on this field only while it has the focus; eventFilter() puts it on and takes it
    // off.
    medMembershipNo_->installEventFilter(this);
    return page;
}

QWidget* frmMntCust::BuildMore()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    auto* fraUDF = new QGroupBox(qvui::Text(152), page);
    fraUDF->setObjectName(QStringLiteral("fraUDF"));
    auto* u = new QGridLayout(fraUDF);
    const auto labels = qv::customers::CurrentUdfLabels();
    // Two user fields share a grid row, each with a caption and a box: field 1 goes to row 0,
    // columns 0 and 1, field 2 to row 0, columns 2 and 3, field 3 to row 1. The labels count from
    // 0, the widget names and columns from 1.
    for (int n = 1; n <= 8; ++n) {
        const QString caption = labels.cust[n - 1];
        auto* l = Caption(qPrintable(QStringLiteral("lblUserfield%1").arg(n)), caption);
        auto* e = Field(qPrintable(QStringLiteral("txtUserfield%1").arg(n)), nullptr, 50);
        bound_.insert(QStringLiteral("user_field%1").arg(n), e);
        u->addWidget(l, (n - 1) / 2, ((n - 1) % 2) * 2);
        u->addWidget(e, (n - 1) / 2, ((n - 1) % 2) * 2 + 1);
        FormRoutines::SetUdfControl(l, e, caption);
    }
    g->addWidget(fraUDF, 0, 0, 1, 2);

    auto* fraSpouse = new QGroupBox(qvui::Text(4608), page);
    fraSpouse->setObjectName(QStringLiteral("fraSpouseInfo"));
    auto* s = new QGridLayout(fraSpouse);
    cboSpouseTitle_ = new QComboBox(this);
    cboSpouseTitle_->setObjectName(QStringLiteral("cboSpouseTitle"));
    cboSpouseTitle_->setEditable(true);
    cboSpouseTitle_->setMinimumHeight(qvui::kMinTouch);
    bound_.insert(QStringLiteral("spouse_title"), cboSpouseTitle_);
    s->addWidget(Caption("lbpSpouseTitle", qvui::Text(267)), 0, 0);
    s->addWidget(cboSpouseTitle_, 0, 1);
    s->addWidget(Caption("lbpSpouseName", qvui::Text(4604)), 1, 0);
    s->addWidget(Field("txtSpouseFirstName", "spouse_firstname", 30), 1, 1);
    s->addWidget(Caption("lbpSpouseLastName", qvui::Text(4605)), 2, 0);
    s->addWidget(Field("txtSpouseLastName", "spouse_lastname", 30), 2, 1);
    g->addWidget(fraSpouse, 1, 0);

    auto* fraCC = new QGroupBox(qvui::Text(4004), page);
    fraCC->setObjectName(QStringLiteral("fraCC"));
    auto* c = new QGridLayout(fraCC);
    // Has no column on purpose: the generic loops must not show or save it, since what it displays
    // may be the masked number rather than the real one. The length 19 is sixteen digits and the
    // three hyphens of the typing mask.
    medCCNumber_ = Field("medCCNumber", nullptr, 19);
    txtCCExpiry_ = Field("txtCCExpiry", "CCExpiry", 4);
    c->addWidget(Caption("lbpCCCustName", qvui::Text(4583)), 0, 0);
    c->addWidget(Field("txtCCName", "CCName", 20), 0, 1);
    c->addWidget(Caption("lbpCCNumber", qvui::Text(4581)), 1, 0);
    c->addWidget(medCCNumber_, 1, 1);
    c->addWidget(Caption("lbpCCType", qvui::Text(4582)), 2, 0);
    c->addWidget(Lookup("dbcCCType", "CCTypeID", QStringLiteral("P_PaymentMethod"), QStringLiteral("PaymentMethod")), 2, 1);
    c->addWidget(Caption("lbpCCExpiry", qvui::Text(4584)), 3, 0);
    c->addWidget(txtCCExpiry_, 3, 1);
    g->addWidget(fraCC, 1, 1);
    // textEdited fires for the user's typing and not for setText(), so showing the masked number
    // or changing the mask does not mark the card as edited.
    connect(medCCNumber_, &QLineEdit::textEdited, this, [this] { cardEdited_ = true; });
    medCCNumber_->installEventFilter(this);

    g->addWidget(Caption("lbpRemark", qvui::Text(420)), 2, 0, 1, 2);
    auto* remark = new NoteEdit("txtRemark", 120, this);
    bound_.insert(QStringLiteral("remark"), remark);
    g->addWidget(remark, 3, 0, 1, 2);
    const auto titles = bas_common::OpenRecordset(QStringLiteral("SELECT salutation FROM P_Salutation ORDER BY id"), {},
                                                  QStringLiteral("frmMntCust"), QStringLiteral("InitForm"));
    if (titles.IsOpen())
        for (const auto& r : titles.Rows()) {
            cboTitle_->addItem(r[0].toString());
            cboSpouseTitle_->addItem(r[0].toString());
        }
    return page;
}

// Builds the two picture boxes. For each, picture_ holds the file name and pictureSource_ the full
// path of a file chosen in this edit; an empty source means that the picture is the stored one and
// its path comes from PicturePath(). The comments are bound fields like the others.
QWidget* frmMntCust::BuildPictures()
{
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    for (int n = 0; n < 2; ++n) {
        auto* box = new QVBoxLayout;
        Picture1_[n] = new QLabel(page);
        Picture1_[n]->setObjectName(QStringLiteral("Picture1_%1").arg(n));
        Picture1_[n]->setMinimumSize(240, 200);
        Picture1_[n]->setAlignment(Qt::AlignCenter);
        Picture1_[n]->setFrameShape(QFrame::Box);
        box->addWidget(Picture1_[n], 1);
        auto* buttons = new QHBoxLayout;
        cmdUpload_[n] = qvui::TouchButton(QStringLiteral("cmdUpload_%1").arg(n), qvui::Text(281), page);
        cmdClear_[n] = qvui::TouchButton(QStringLiteral("cmdClear_%1").arg(n), qvui::Text(282), page);
        cmdEnlarge_[n] = qvui::TouchButton(QStringLiteral("cmdEnlarge_%1").arg(n), qvui::Text(283), page);
        for (auto* b : {cmdUpload_[n], cmdClear_[n], cmdEnlarge_[n]}) buttons->addWidget(b);
        box->addLayout(buttons);
        box->addWidget(Caption(qPrintable(QStringLiteral("lblComments_%1").arg(n)), qvui::Text(284)));
        auto* comments = new NoteEdit(n == 0 ? "txtImageComments1" : "txtImageComments2", 100, this);
        bound_.insert(n == 0 ? QStringLiteral("image_comments1") : QStringLiteral("image_comments2"), comments);
        box->addWidget(comments);
        h->addLayout(box);
        connect(cmdUpload_[n], &QPushButton::clicked, this, [this, n] { Upload(n); });
        connect(cmdClear_[n], &QPushButton::clicked, this, [this, n] {
            // Only the pending state is emptied, so Cancel brings the picture back from the
            // record. Clearing the source as well keeps a file chosen a moment ago from being
            // handed to the save.
            picture_[n].clear();
            pictureSource_[n].clear();
            ShowPicture(n);
        });
        connect(cmdEnlarge_[n], &QPushButton::clicked, this, [this, n] {
            const QString file =
                pictureSource_[n].isEmpty() ? qv::customers::PicturePath(logic_.CustId(), picture_[n]) : pictureSource_[n];
            qvui::TouchDialog viewer(this);
            viewer.setObjectName(QStringLiteral("frmShowImage"));
            viewer.setWindowTitle(qvui::Text(280));
            auto* v = new QVBoxLayout(&viewer);
            auto* image = new QLabel(&viewer);
            image->setObjectName(QStringLiteral("Image1"));
            // A file that cannot be read gives an empty pixmap, and the viewer then opens without
            // an image.
            image->setPixmap(QPixmap(file).scaled(900, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            v->addWidget(image, 1);
            auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(113), &viewer);
            connect(close, &QPushButton::clicked, &viewer, &QDialog::accept);
            v->addWidget(close, 0, Qt::AlignRight);
            viewer.exec();
        });
    }
    return page;
}

// The three lists under the grid serve two purposes. With no current row they hold a new date
// being put together; with a current row they show that date and change it directly. Grid rows and
// dates_ are in the same order, so a row number is used as an index into dates_ and the two must
// be refreshed together.
QWidget* frmMntCust::BuildSpecialDates()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    grdSpecialDate_ = qvui::NewListGrid(QStringLiteral("grdSpecialDate"), page);
    v->addWidget(grdSpecialDate_, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(Caption("lbpSpecialDate", qvui::Text(3699)));
    dbcSpecialDate_ = new QComboBox(page);
    dbcSpecialDate_->setObjectName(QStringLiteral("dbcSpecialDate"));
    dbcSpecialDate_->setMinimumHeight(qvui::kMinTouch);
    dbcSpecialDate_->addItem(QString(), QVariant());
    const auto kinds = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, SpecialDateDesc FROM P_SpecialDate WHERE rec_status = 'A' ORDER BY SpecialDateDesc"), {},
        QStringLiteral("frmMntCust"), QStringLiteral("InitForm"));
    if (kinds.IsOpen())
        for (const auto& r : kinds.Rows())
            dbcSpecialDate_->addItem(r[1].toString(), QVariant::fromValue<qlonglong>(r[0].toInt()));
    h->addWidget(dbcSpecialDate_, 1);
    h->addWidget(Caption("lbpSDMonth", qvui::Text(580)));
    cboSDMonth_ = new QComboBox(page);
    cboSDMonth_->setObjectName(QStringLiteral("cboSDMonth"));
    cboSDMonth_->setMinimumHeight(qvui::kMinTouch);
    // Item data 0 means nothing picked, here and in the day list, and the real months count from
    // 1.
    cboSDMonth_->addItem(QString(), 0);
    for (int m = 1; m <= 12; ++m) cboSDMonth_->addItem(QLocale().monthName(m, QLocale::ShortFormat), m);
    h->addWidget(cboSDMonth_);
    h->addWidget(Caption("lbpSDDay", qvui::Text(4607)));
    cboSDDay_ = new QComboBox(page);
    cboSDDay_->setObjectName(QStringLiteral("cboSDDay"));
    cboSDDay_->setMinimumHeight(qvui::kMinTouch);
    cboSDDay_->addItem(QString(), 0);
    for (int d = 1; d <= 31; ++d) cboSDDay_->addItem(QString::number(d), d);
    h->addWidget(cboSDDay_);
    cmdNewSpecialDate_ = qvui::TouchButton(QStringLiteral("cmdNewSpecialDate"), qvui::Text(248), page);
    cmdDelSpecialDate_ = qvui::TouchButton(QStringLiteral("cmdDelSpecialDate"), qvui::Text(250), page);
    h->addWidget(cmdNewSpecialDate_);
    h->addWidget(cmdDelSpecialDate_);
    v->addLayout(h);
    connect(grdSpecialDate_, &QTableWidget::currentCellChanged, this, [this](int row) { ShowSpecialDate(row); });
    for (QComboBox* c : {dbcSpecialDate_, cboSDMonth_, cboSDDay_})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { SpecialDatePicked(c); });
    connect(cmdNewSpecialDate_, &QPushButton::clicked, this, [this] {
        // A date shown from the list: New leaves it and starts another.
        if (grdSpecialDate_->currentRow() >= 0) {
            RefreshSpecialDates();
            ShowSpecialDate(-1);
            return;
        }
        const long kind = dbcSpecialDate_->currentData().toLongLong();
        const int m = cboSDMonth_->currentData().toInt(), d = cboSDDay_->currentData().toInt();
        if (kind <= 0 || m <= 0 || d <= 0) {
            qv::ui().ShowMsg(qvui::Text(4665), qv::vbExclamation, qvui::Text(2074), 0);
            return;
        }
        // The day list offers 1 to 31 whatever the month is, so the two have to be tested together
        // before the date is taken.
        if (!qv::customers::SpecialDatesLogic::ValidDay(m, d)) {
            qv::ui().ShowMsg(qvui::Text(4665), qv::vbExclamation, qvui::Text(2074), 0);
            return;
        }
        // The id 0 marks a date that has no stored row yet. Blanking the lists afterwards is
        // needed: Collect() saves a date that is still picked there, and the same one would go in
        // twice.
        dates_.push_back({0, kind, m, d, dbcSpecialDate_->currentText()});
        RefreshSpecialDates();
        ShowSpecialDate(-1);
    });
    connect(cmdDelSpecialDate_, &QPushButton::clicked, this, [this] {
        const int row = grdSpecialDate_->currentRow();
        if (row < 0 || row >= static_cast<int>(dates_.size())) return;
        // Takes the date out of the list in memory only. The change reaches the record with the
        // next save, and Cancel loads the stored dates again.
        dates_.erase(dates_.begin() + row);
        RefreshSpecialDates();
        ShowSpecialDate(-1);
    });
    return page;
}

// Rebuilds the grid from dates_ and makes the given row current, or none when it is out of range.
// The grid's signals are blocked, as the rebuild moves the current cell and would otherwise refill
// the lists in the middle of a change; callers that want the lists blank call ShowSpecialDate(-1)
// themselves.
void frmMntCust::RefreshSpecialDates(int select)
{
    const QSignalBlocker block(grdSpecialDate_);
    grdSpecialDate_->setColumnCount(3);
    grdSpecialDate_->setHorizontalHeaderLabels({qvui::Text(3699), qvui::Text(580), qvui::Text(4607)});
    std::vector<QStringList> rows;
    for (const auto& d : dates_)
        rows.push_back({d.description, d.month > 0 ? QLocale().monthName(d.month, QLocale::ShortFormat) : QString(),
                        d.day > 0 ? QString::number(d.day) : QString()});
    qvui::SetRows(grdSpecialDate_, rows);
    // No row is chosen by itself: the lists would then change a stored date the user meant to
    // add as a new one.
    if (select >= 0 && select < static_cast<int>(rows.size())) {
        qvui::SelectGridRow(grdSpecialDate_, select);
    } else {
        // Selection and current cell are separate in a table. The other methods ask for
        // currentRow(), so removing the highlight alone would leave the old row open to changes.
        grdSpecialDate_->clearSelection();
        grdSpecialDate_->setCurrentCell(-1, -1);
    }
    qvui::FitColumns(grdSpecialDate_);
}

void frmMntCust::ShowSpecialDate(int row)
{
    // Setting the lists fires their change signals. While this flag is up SpecialDatePicked()
    // ignores them; without it, the half-filled lists would be written back into the row being
    // shown.
    showingDate_ = true;
    if (row < 0 || row >= static_cast<int>(dates_.size())) {
        for (QComboBox* c : {dbcSpecialDate_, cboSDMonth_, cboSDDay_}) c->setCurrentIndex(0);
    } else {
        const auto& d = dates_[static_cast<size_t>(row)];
        // A kind no longer offered shows blank, and stays the row's until another is picked.
        dbcSpecialDate_->setCurrentIndex(std::max(0, dbcSpecialDate_->findData(QVariant::fromValue<qlonglong>(d.specialDateId))));
        cboSDMonth_->setCurrentIndex(std::max(0, cboSDMonth_->findData(d.month)));
        cboSDDay_->setCurrentIndex(std::max(0, cboSDDay_->findData(d.day)));
    }
    showingDate_ = false;
}

// A stored date is changed in place: the row keeps its id, so the save updates it.
void frmMntCust::SpecialDatePicked(const QComboBox* picked)
{
    // Without a current row the pick stays in the lists, waiting for New or for the save.
    // Otherwise only the value of the list that changed is copied: a kind no longer offered shows
    // blank, and changing just the day must not overwrite it with that blank.
    const int row = grdSpecialDate_->currentRow();
    if (showingDate_ || row < 0 || row >= static_cast<int>(dates_.size())) return;
    auto& d = dates_[static_cast<size_t>(row)];
    if (picked == dbcSpecialDate_) {
        d.specialDateId = static_cast<long>(dbcSpecialDate_->currentData().toLongLong());
        d.description = dbcSpecialDate_->currentText();
    } else if (picked == cboSDMonth_) {
        d.month = cboSDMonth_->currentData().toInt();
    } else if (picked == cboSDDay_) {
        d.day = cboSDDay_->currentData().toInt();
    }
    // The same row is made current again, so the next pick still changes this date.
    RefreshSpecialDates(row);
}

// Switches the typing masks of the membership number and the card number with the focus. The
// events are passed on to the base class, so the fields still do their own focus handling after
// the text has been prepared.
bool frmMntCust::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == medMembershipNo_ && event->type() == QEvent::FocusIn) NumberFocused();
    // The mask goes whatever the field's check says, and also on the way out.
    if (watched == medMembershipNo_ && event->type() == QEvent::FocusOut && !medMembershipNo_->inputMask().isEmpty())
        NumberLeft();
    if (watched == medCCNumber_ && event->type() == QEvent::FocusIn) CardFocused();
    if (watched == medCCNumber_ && event->type() == QEvent::FocusOut) CardLeft();
    return TouchDialog::eventFilter(watched, event);
}

// Opens the member of keyId. A key that cannot be loaded is treated like no key, and the dialog
// starts a new member. For a new one the defaults have to follow ShowRecord(), which would
// overwrite them with the empty record. The focus comes after SetMode(), because NumberFocused()
// does nothing in Browse and would propose no number.
void frmMntCust::Load()
{
    if (keyId > 0 && !logic_.Load(keyId)) keyId = -1;
    if (keyId <= 0) {
        logic_.Load(0);
        ShowRecord();
        // A new member starts registered today, with the first salutations.
        if (auto* d = qobject_cast<QDateEdit*>(bound_.value(QStringLiteral("registration_date"))))
            d->setDate(QDate::currentDate());
        cboTitle_->setCurrentIndex(cboTitle_->count() > 0 ? 0 : -1);
        cboSpouseTitle_->setCurrentIndex(cboSpouseTitle_->count() > 0 ? 0 : -1);
        SetMode(Mode::New);
        medMembershipNo_->setFocus();
    } else {
        ShowRecord();
        SetMode(Mode::Browse);
    }
    LoadHistory();
}

// A new member has no key yet and the panels are loaded with 0. Save() calls this again once the
// first save has given the member its key.
void frmMntCust::LoadHistory()
{
    const long key = logic_.IsNew() ? 0 : logic_.CustId();
    history_->Load(key, AllowEdit);
    checks_->Load(key);
}

// Replaces whatever is on the screen with the record held by logic_, so it also serves to drop an
// edit. The kind of widget decides how a value is shown: editable lists take the text, the others
// look up the stored key, and a missing date becomes kNoDate.
void frmMntCust::ShowRecord()
{
    for (auto it = bound_.cbegin(); it != bound_.cend(); ++it) {
        const qv::Value v = logic_.Field(it.key());
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            customers_ui::ShowStored(e, v.toString());
        } else if (auto* c = qobject_cast<QComboBox*>(it.value())) {
            if (c->isEditable())
                c->setEditText(v.toString());
            else
                customers_ui::SelectStored(c, v.isNothing() ? 0 : static_cast<long long>(v.toInt()),
                                           c->property(kLookupTable).toString(), c->property(kLookupText).toString());
        } else if (auto* d = qobject_cast<QDateEdit*>(it.value())) {
            const QDateTime dt = v.toDateTime();
            d->setDate(dt.isValid() ? dt.date() : kNoDate);
        } else if (auto* n = dynamic_cast<NoteEdit*>(it.value())) {
            // NoteEdit is no Q_OBJECT class, so qobject_cast could not tell it from a plain text
            // box. Show() must be used here, as it lets a stored text longer than the limit stay
            // whole.
            n->Show(v.toString());
        }
    }
    medCCNumber_->setInputMask(QString()); // the masked number is no run of digits
    // Taking a mask off a line edit also resets its length limit, so the limit is set again
    // afterwards.
    medCCNumber_->setMaxLength(19);
    medCCNumber_->setText(logic_.ShownCardNumber());
    // Has to be reset before ShowCardUnreadable(), which gives its notice only for a card number
    // that was not edited.
    cardEdited_ = false;
    ShowCardUnreadable();
    const QDateTime last = logic_.Field(QStringLiteral("last_reservation_date")).toDateTime();
    lblLastResvDate_->setText(last.isValid() ? qv::ShowDateTime(last) : QString());
    lblCreated_->setText(logic_.IsNew() ? QString()
                                        : qvui::Text(4419) + u' ' + logic_.Field(QStringLiteral("creation_date")).toString() +
                                              QStringLiteral("   ") + qvui::Text(4425) + u' ' +
                                              logic_.Field(QStringLiteral("created_by")).toString() + QStringLiteral("   ") +
                                              qvui::Text(4427) + u' ' + logic_.Field(QStringLiteral("LastUpdated")).toString());
    for (int n = 0; n < 2; ++n) {
        // Only the names are taken over here. The pictures themselves are drawn by SetMode(),
        // which the callers run next.
        picture_[n] = logic_.Field(n == 0 ? QStringLiteral("image_filename1") : QStringLiteral("image_filename2")).toString();
        pictureSource_[n].clear();
    }
    dates_ =
        logic_.IsNew() ? std::vector<qv::customers::SpecialDateRow>{} : qv::customers::SpecialDatesLogic::Load(logic_.CustId());
    // A date left picked belongs to the edit now saved or dropped, not to the next one.
    RefreshSpecialDates();
    ShowSpecialDate(-1);
    // A number proposed in the last edit must not be handed to the next save as if it had been
    // proposed again.
    proposed_.clear();
}

// Enables the fields for Edit and New and locks them for Browse. Input widgets that are not in
// bound_ have to be named here one by one, so a new one must be added to the list. The grid of
// special dates stays usable in Browse: a row can be looked at in the locked lists.
void frmMntCust::SetMode(Mode m)
{
    mode_ = m;
    const bool editing = m != Mode::Browse;
    for (QWidget* w : bound_) w->setEnabled(editing);
    for (QWidget* w :
         {static_cast<QWidget*>(medCCNumber_), static_cast<QWidget*>(dbcSpecialDate_), static_cast<QWidget*>(cboSDMonth_),
          static_cast<QWidget*>(cboSDDay_), static_cast<QWidget*>(cmdNewSpecialDate_), static_cast<QWidget*>(cmdDelSpecialDate_)})
        w->setEnabled(editing);
    for (QPushButton* b : dateClears_) b->setEnabled(editing);
    cmdBtn0_->setEnabled(editing && AllowEdit);
    cmdBtn1_->setText(editing ? qvui::Text(3164) : qvui::Text(102));
    cmdBtn1_->setEnabled(AllowEdit);
    // The bookings wait while the member is being typed.
    SSTab1_->setTabEnabled(1, !editing);
    for (int n = 0; n < 2; ++n) ShowPicture(n);
}

// Draws the chosen file if there is one, else the stored picture. A name whose file cannot be
// loaded leaves the frame empty but still counts as a picture, so it can be cleared.
void frmMntCust::ShowPicture(int n)
{
    const bool editing = mode_ != Mode::Browse;
    const QString file =
        pictureSource_[n].isEmpty() ? qv::customers::PicturePath(logic_.CustId(), picture_[n]) : pictureSource_[n];
    QPixmap pix;
    if (!picture_[n].isEmpty() && !file.isEmpty()) pix.load(file);
    Picture1_[n]->setPixmap(pix.isNull() ? QPixmap()
                                         : pix.scaled(Picture1_[n]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    cmdUpload_[n]->setEnabled(editing);
    cmdClear_[n]->setEnabled(editing && !picture_[n].isEmpty());
    cmdEnlarge_[n]->setEnabled(!picture_[n].isEmpty());
}

void frmMntCust::Upload(int n)
{
    const QString file = QFileDialog::getOpenFileName(
        this, qvui::Text(281), QString(),
        QStringLiteral("Bitmap files(*.bmp);;JPG files(*.jpg);;GIF files(*.gif);;Icon Files(*.ico);;All Files(*)"));
    if (file.isEmpty()) return;
    // The file is tried before anything changes, so one that cannot be shown as a picture is
    // refused and the earlier picture stays.
    if (QPixmap(file).isNull()) {
        qv::ui().ShowMsg(QFileInfo(file).fileName(), qv::vbExclamation, qvui::Text(2042), 0);
        return;
    }
    // The name and the path part here: "D:/scans/photo.jpg" gives picture_ "photo.jpg", and the
    // full path is kept for display and for the save. Nothing is copied at this point.
    picture_[n] = QFileInfo(file).fileName();
    pictureSource_[n] = file;
    ShowPicture(n);
}

void frmMntCust::NumberFocused()
{
    if (mode_ == Mode::Browse) return;
    const auto& s = qv::g();
    // Read before the new mask goes on, since TypedNumber() judges the text by the mask in force
    // at that moment.
    QString text = TypedNumber();
    medMembershipNo_->setInputMask(qv::customers::MembershipInputMask(s.gMembershipNoFormat));
    // An empty field gets a proposal, in Edit as well as in New. It is also kept in proposed_,
    // which Collect() passes along beside the number in the field.
    if (text.trimmed().isEmpty()) {
        proposed_ = qv::customers::ProposedMembershipNo();
        text = proposed_;
    }
    // The text is put in and read back to see whether the mask took it whole. With the mask
    // "AAA-AAA", "ABC-DEFGH" would come back as "ABC-DEF", so the mask is taken off again. A
    // number that differs only in case counts as fitting and keeps the mask.
    medMembershipNo_->setText(text);
    // A number stored before the mask was changed, or imported, may not fit it: the mask would
    // cut it or drop characters, and the member would be saved under another number. Such a
    // number is edited as it is; upper-casing it is the mask's own rule.
    if (!text.isEmpty() && medMembershipNo_->text().compare(text, Qt::CaseInsensitive) != 0) {
        medMembershipNo_->setInputMask(QString());
        medMembershipNo_->setText(text);
    }
    medMembershipNo_->selectAll();
}

// The card number is typed into its digit groups. The stored number is never shown in full: an
// untouched field starts empty under the mask, and shows the masked number again when left.
void frmMntCust::CardFocused()
{
    if (mode_ == Mode::Browse || !medCCNumber_->isEnabled()) return;
    // A number typed earlier in this edit is taken back under the mask, so it can be corrected. It
    // has to be read before the mask is set.
    const QString typed = cardEdited_ ? medCCNumber_->text() : QString();
    medCCNumber_->setInputMask(QStringLiteral("9999-9999-9999-9999;_"));
    medCCNumber_->setText(typed);
    medCCNumber_->selectAll();
}

// Undoes CardFocused(). An empty mask means that it did not run, for instance because the field
// got the focus in Browse, and nothing is to be restored.
void frmMntCust::CardLeft()
{
    if (medCCNumber_->inputMask().isEmpty()) return;
    // Taken out first, because removing the mask also empties the field.
    QString text = medCCNumber_->text();
    text.remove(u'_');
    medCCNumber_->setInputMask(QString());
    medCCNumber_->setMaxLength(19);
    // An untouched field was emptied on entry, so the masked number is put back. What is typed
    // stays as it is, and cardEdited_ tells the save which of the two it gets.
    if (!cardEdited_) text = logic_.ShownCardNumber();
    medCCNumber_->setText(text);
    ShowCardUnreadable();
}

// The notice is a placeholder, not field text, so Collect() cannot take it for a card number. It
// disappears as soon as the card is edited.
void frmMntCust::ShowCardUnreadable()
{
    medCCNumber_->setPlaceholderText(!cardEdited_ && logic_.CardUnreadable() ? qvui::Text(13030) : QString());
}

// The number as typed. A masked field that holds nothing typed still reads as the mask's literal
// characters (a "-" of "AAA-AAA"): that is no number, and saved as one it would clash with the
// next member without a number.
QString frmMntCust::TypedNumber() const
{
    QString text = medMembershipNo_->text();
    if (!medMembershipNo_->inputMask().isEmpty()) {
        // A spare line edit with the same mask tells what an untouched field reads, whatever
        // literals the mask holds. For "AAA-AAA" that is "-", and a field reading just "-"
        // therefore gives an empty number.
        QLineEdit untouched;
        untouched.setInputMask(medMembershipNo_->inputMask());
        if (text == untouched.text()) return QString();
    }
    return text.remove(u'_').trimmed();
}

void frmMntCust::NumberLeft()
{
    // Must be read while the mask is still on: TypedNumber() needs it to recognise an untouched
    // field, and removing the mask empties the field.
    const QString text = TypedNumber();
    medMembershipNo_->setInputMask(QString());
    medMembershipNo_->setText(text);
}

// Copies the screen into the input for the save without changing anything on it. Empty texts,
// blank lists and kNoDate become null, so an emptied field is saved as having no value. Line edits
// and titles are trimmed; the multi-line notes are kept exactly as typed.
void frmMntCust::Collect(qv::customers::MemberInput& in) const
{
    for (auto it = bound_.cbegin(); it != bound_.cend(); ++it) {
        qv::Value v;
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            // The membership number may still be under its mask when the save starts, so it is
            // read through TypedNumber() and not as raw text.
            QString t = e == medMembershipNo_ ? TypedNumber() : e->text();
            v = t.trimmed().isEmpty() ? qv::Value::null() : qv::Value(t.trimmed());
        } else if (auto* c = qobject_cast<QComboBox*>(it.value())) {
            if (c->isEditable())
                v = c->currentText().trimmed().isEmpty() ? qv::Value::null() : qv::Value(c->currentText().trimmed());
            else
                v = c->currentData().isValid() ? qv::Value(static_cast<long long>(c->currentData().toLongLong()))
                                               : qv::Value::null();
        } else if (auto* d = qobject_cast<QDateEdit*>(it.value())) {
            // The fields hold a day only, which is passed on as that day at midnight.
            v = d->date() == kNoDate ? qv::Value::null() : qv::Value(QDateTime(d->date(), QTime(0, 0)));
        } else if (auto* n = dynamic_cast<const QPlainTextEdit*>(it.value())) {
            v = n->toPlainText().isEmpty() ? qv::Value::null() : qv::Value(n->toPlainText());
        }
        in.fields.emplace_back(it.key(), v);
    }
    // Without this flag the save could not tell a typed number from the masked one that is merely
    // displayed.
    in.cardNumberEdited = cardEdited_;
    in.cardNumber = medCCNumber_->text();
    for (int n = 0; n < 2; ++n) {
        in.picture[n] = picture_[n];
        in.pictureSource[n] = pictureSource_[n];
    }
    in.specialDates = dates_;
    // A new date picked in full but not added with New is saved as well: dropping it without a
    // word would lose what the user sees picked on the screen. With a row chosen, the lists
    // show that row, already in the dates.
    if (grdSpecialDate_->currentRow() < 0) {
        const long pendingKind = dbcSpecialDate_->currentData().toLongLong();
        const int pendingMonth = cboSDMonth_->currentData().toInt(), pendingDay = cboSDDay_->currentData().toInt();
        if (pendingKind > 0 && pendingMonth > 0 && pendingDay > 0)
            in.specialDates.push_back({0, pendingKind, pendingMonth, pendingDay, dbcSpecialDate_->currentText()});
        // A kind picked without its month or day is reported as incomplete. A month and day
        // without a kind are not: nothing says what the date is for. Index 0 is the blank item in
        // the three lists.
        in.specialDateIncomplete =
            dbcSpecialDate_->currentIndex() > 0 && (cboSDMonth_->currentIndex() <= 0 || cboSDDay_->currentIndex() <= 0);
    }
    in.proposedNumber = proposed_;
}

// Hands the collected input to logic_ and acts on the outcome. A refused or failed save keeps the
// edit open; otherwise the record is shown again in Browse.
void frmMntCust::Save()
{
    if (mode_ == Mode::Browse || !AllowEdit) return;
    qv::customers::MemberInput in;
    Collect(in);
    const auto outcome = logic_.Save(in);
    if (outcome == MntCustLogic::SaveOutcome::Refused || outcome == MntCustLogic::SaveOutcome::Failed) {
        // Nothing written: the input stays as typed and the edit stays open.
        const auto check = logic_.Validate(in);
        if (check == MntCustLogic::Check::NoName) txtCustName_->setFocus();
        if (check == MntCustLogic::Check::NumberTaken) {
            // The page is brought to the front first, so the field is visible when it gets the
            // focus. Page 0 holds the number, page 1 the card.
            SSTab2_->setCurrentIndex(0);
            medMembershipNo_->setFocus();
            medMembershipNo_->selectAll();
        }
        if (check == MntCustLogic::Check::ExpiryLength || check == MntCustLogic::Check::ExpiryMonth ||
            check == MntCustLogic::Check::ExpiryNotNumeric) {
            SSTab2_->setCurrentIndex(1);
            txtCCExpiry_->setFocus();
            txtCCExpiry_->selectAll();
        }
        if (check == MntCustLogic::Check::CardNotSealed) {
            SSTab2_->setCurrentIndex(1);
            medCCNumber_->setFocus();
        }
        return;
    }
    // Changed elsewhere: the stored member is shown again.
    const bool wasNew = keyId <= 0;
    // wasNew is taken before this line, because afterwards the key no longer shows that the member
    // has just been created.
    keyId = logic_.CustId();
    if (wasNew && outcome == MntCustLogic::SaveOutcome::Saved) LoadHistory();
    ShowRecord();
    SetMode(Mode::Browse);
    // Only a real save ends the dialog. When the member was changed elsewhere it stays open, so
    // the user sees the stored data and can start the edit again.
    if (outcome == MntCustLogic::SaveOutcome::Saved && blnExitAfterSave) Finish(false);
}

void frmMntCust::Cancel()
{
    if (mode_ == Mode::New) {
        // A new member has no record to go back to, so the dialog ends. The mode is changed first
        // because CloseAllowed() refuses outside Browse, and reject() and closeEvent() both ask
        // it.
        mode_ = Mode::Browse;
        Finish(true);
        return;
    }
    // Shows the record again over the typed values, then locks the fields and redraws the
    // pictures.
    ShowRecord();
    SetMode(Mode::Browse);
}

// The common gate for the Close button, for reject() and for closing the window. It goes by the
// mode and not by what was typed: an open edit blocks closing even if nothing has been changed.
bool frmMntCust::CloseAllowed()
{
    if (mode_ == Mode::Browse) return true;
    qv::ui().ShowMsg(qvui::Text(307), qv::vbInformation, QStringLiteral("WARNING"), 0);
    return false;
}

// Escape reaches a dialog through reject(), so it needs the same gate as the Close button.
void frmMntCust::reject()
{
    if (CloseAllowed()) TouchDialog::reject();
}

void frmMntCust::closeEvent(QCloseEvent* e)
{
    if (!CloseAllowed()) {
        // Ignoring the event keeps the window open, with the input as it is.
        e->ignore();
        return;
    }
    TouchDialog::closeEvent(e);
}

// Runs the dialog modally. The key and the switches are set between construction and exec(), since
// Load() reads them; a key of 0 or below starts a new member.
void ShowMntCust(long keyId, bool allowEdit, bool exitAfterSave, QWidget* parent)
{
    frmMntCust f(parent);
    f.keyId = keyId;
    f.AllowEdit = allowEdit;
    f.blnExitAfterSave = exitAfterSave;
    f.exec();
}
