/*
 * Fills a read-only window about one table, with a tab for the parties at it now and a tab for its
 * coming bookings. The constructor lays out empty widgets and connects them; Load then has logic_
 * read the data, and the Show methods copy it into the widgets. Selecting another party passes its
 * row to the logic, which provides a new panel for ShowPanel to write out. Choosing another meal
 * period refills the bookings list alone. The mode, check or booking, decides the columns of the
 * party list and whether the check details appear.
 */
#include "tables/ui/frmViewTableInfo.h"

#include "core/ui/ListGrid.h"
#include "core/ui/Pictures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::tables::ViewTableInfoLogic;

namespace {
// The size asked for the four pictures: smoking, members only, the guest's membership and the
// special date.
constexpr int kPicture = 32;
// The form's size in twips: within a 1024x768 terminal in both modes (the open checks' panel
// takes the room the bookings' list leaves, it does not make the window taller).
constexpr int kWidth = 10100, kBookingHeight = 7300, kCheckHeight = 7300;
// Enlarges a twips measure by half after conversion. The multiplication comes first because 3 / 2
// alone is 1 in whole numbers; 101 pixels give 303 / 2 = 151, the fraction dropped.
int Scaled(int twips) { return qvui::Px(twips) * 3 / 2; }
} // namespace

// A label for a short value such as a number or a date, which the user can mark with the mouse to
// copy. It starts as a child of the form and moves to its tab or frame when a layout there takes
// it in.
QLabel* frmViewTableInfo::Value(const char* name)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(qvui::TouchFont(12));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Same font and mouse selection as Value, but the Show methods fill these labels through SetText,
// with a capital S, not setText.
qvui::ElidedLabel* frmViewTableInfo::Name(const char* name)
{
    auto* l = new qvui::ElidedLabel(QString::fromLatin1(name), this);
    l->setFont(qvui::TouchFont(12));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A caption in smaller, coloured type. It is created empty: SetCaptions writes the fixed ones,
// while ApplyMode and ShowPanel write those that depend on the mode or the party.
QLabel* frmViewTableInfo::Prompt(const char* name)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(qvui::TouchFont(11));
    l->setStyleSheet(QStringLiteral("color: #303060;"));
    return l;
}

// Builds widgets and connections only, with no captions and no data, because the setters of the
// venue, table and date are called after construction. The texts and values arrive in Load.
frmViewTableInfo::frmViewTableInfo(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmViewTableInfo"));
    auto* root = new QVBoxLayout(this);

    // ---- the table ----
    auto* head = new QGridLayout;
    lblVenue_ = Name("lblVenue");
    lblTableName_ = Name("lblTableName");
    lblTableName_->setFont(qvui::TouchFont(20));
    lbpTableCovers_ = Prompt("lbpTableCovers");
    lblTableCovers_ = Value("lblTableCovers");
    lbpTableNotes_ = Prompt("lbpTableNotes");
    txtNotes_ = new QLineEdit(this);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    txtNotes_->setReadOnly(true);
    ImgSmoke_ = new QLabel(this);
    ImgSmoke_->setObjectName(QStringLiteral("ImgSmoke"));
    ImgSmoke_->setPixmap(qvui::Picture(QStringLiteral("SMOKE"), kPicture));
    ImgMemberOnly_ = new QLabel(this);
    ImgMemberOnly_->setObjectName(QStringLiteral("ImgMemberOnly"));
    ImgMemberOnly_->setPixmap(qvui::Picture(QStringLiteral("MEMBERONLY"), kPicture));
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this, qvui::Px(1600), qvui::Px(900));
    head->addWidget(lblVenue_, 0, 0);
    head->addWidget(lblTableName_, 0, 1);
    head->addWidget(lbpTableCovers_, 0, 2, Qt::AlignRight);
    head->addWidget(lblTableCovers_, 0, 3);
    head->addWidget(ImgSmoke_, 0, 4);
    head->addWidget(ImgMemberOnly_, 0, 5);
    // Exit spans both rows of the head, so the notes line below the table name ends before it.
    head->addWidget(cmdExit_, 0, 6, 2, 1, Qt::AlignRight | Qt::AlignTop);
    head->addWidget(lbpTableNotes_, 1, 0);
    head->addWidget(txtNotes_, 1, 1, 1, 5);
    head->setColumnStretch(1, 1);
    root->addLayout(head);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setFont(qvui::TouchFont(12));
    root->addWidget(SSTab1_, 1);

    // ---- tab 0: the parties at the table ----
    auto* dining = new QWidget(SSTab1_);
    auto* diningLayout = new QHBoxLayout(dining);
    auto* left = new QVBoxLayout;
    lbpCurrentOpenedCheck_ = Prompt("lbpCurrentOpenedCheck");
    fxgGrid_ = qvui::NewListGrid(QStringLiteral("fxgGrid"), dining);
    fxgGrid_->setMinimumWidth(Scaled(3900));
    left->addWidget(lbpCurrentOpenedCheck_);
    left->addWidget(fxgGrid_, 1);
    auto* ud01 = new QHBoxLayout;
    // All four step keys are made here, even numbers up and odd numbers down. Keys 0 and 1 serve
    // the party list; 2 and 3 wait as children of the form until the second tab's layout takes
    // them.
    for (int i = 0; i < 4; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdUD_%1").arg(i), QString(), this, qvui::Px(1300), qvui::Px(800));
        b->setIcon(style()->standardIcon(i % 2 == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        cmdUD_[static_cast<size_t>(i)] = b;
    }
    ud01->addWidget(cmdUD_[0]);
    ud01->addWidget(cmdUD_[1]);
    ud01->addStretch();
    left->addLayout(ud01);
    // This column has stretch 4 and the details column 7, so spare width is shared 4 to 7.
    diningLayout->addLayout(left, 4);

    auto* right = new QVBoxLayout;
    fraTableInfo_ = new QGroupBox(dining);
    fraTableInfo_->setObjectName(QStringLiteral("fraTableInfo"));
    // A bare holder that sets the customer and check frames side by side. It has no title and no
    // margins of its own, and the two frames inside carry the titles.
    fraTableInfo_->setFlat(true);
    auto* info = new QHBoxLayout(fraTableInfo_);
    info->setContentsMargins(0, 0, 0, 0);
    fraCustomer_ = new QGroupBox(fraTableInfo_);
    fraCustomer_->setObjectName(QStringLiteral("fraCustomer"));
    auto* cust = new QGridLayout(fraCustomer_);
    lbpCustomerName_ = Prompt("lbpCustomerName");
    lblCustomerName_ = Name("lblCustomerName");
    lblCustomerName_->setFont(qvui::TouchFont(14));
    lbpMembershipNo_ = Prompt("lbpMembershipNo");
    lblMembershipNo_ = Value("lblMembershipNo");
    lbpMbrExpiryDate_ = Prompt("lbpMbrExpiryDate");
    lblMbrExpiryDate_ = Value("lblMbrExpiryDate");
    // Its text is fixed by SetCaptions; ShowPanel just shows or hides it.
    lblMbrExpired_ = Value("lblMbrExpired");
    lblMbrExpired_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    imgMember_ = new QLabel(this);
    imgMember_->setObjectName(QStringLiteral("imgMember"));
    imgMember_->setPixmap(qvui::Picture(QStringLiteral("MEMBERONLY"), kPicture));
    lbpTotalVisit_ = Prompt("lbpTotalVisit");
    lblVisitFrequence_ = Value("lblVisitFrequence");
    lbpLastVisitDate_ = Prompt("lbpLastVisitDate");
    lblLastVisitDate_ = Value("lblLastVisitDate");
    lbpCustomerNotes_ = Prompt("lbpCustomerNotes");
    txtCustNotes_ = new QPlainTextEdit(this);
    txtCustNotes_->setObjectName(QStringLiteral("txtCustNotes"));
    txtCustNotes_->setReadOnly(true);
    // Longer notes scroll within this height instead of pushing the dining details down.
    txtCustNotes_->setMaximumHeight(Scaled(700));
    // A tile: its long caption wraps inside the key instead of touching its edges.
    cmdViewCustomer_ = new qvui::TileButton(QStringLiteral("cmdViewCustomer"), this, qvui::Px(2200), qvui::Px(800));
    cust->addWidget(lbpCustomerName_, 0, 0);
    cust->addWidget(lblCustomerName_, 0, 1, 1, 2);
    cust->addWidget(imgMember_, 0, 3);
    cust->addWidget(lbpMembershipNo_, 1, 0);
    cust->addWidget(lblMembershipNo_, 1, 1, 1, 3);
    cust->addWidget(lbpMbrExpiryDate_, 2, 0);
    cust->addWidget(lblMbrExpiryDate_, 2, 1);
    cust->addWidget(lblMbrExpired_, 2, 2, 1, 2);
    cust->addWidget(lbpTotalVisit_, 3, 0);
    cust->addWidget(lblVisitFrequence_, 3, 1, 1, 3);
    cust->addWidget(lbpLastVisitDate_, 4, 0);
    cust->addWidget(lblLastVisitDate_, 4, 1, 1, 3);
    cust->addWidget(lbpCustomerNotes_, 5, 0, Qt::AlignTop);
    cust->addWidget(txtCustNotes_, 5, 1, 1, 3);
    cust->addWidget(cmdViewCustomer_, 6, 1, 1, 3);
    cust->setColumnStretch(1, 1);
    info->addWidget(fraCustomer_, 3);

    // ApplyMode hides this frame for bookings, and the customer frame then gets the whole width of
    // the row.
    fraCheck_ = new QGroupBox(fraTableInfo_);
    fraCheck_->setObjectName(QStringLiteral("fraCheck"));
    auto* check = new QGridLayout(fraCheck_);
    lbpCheckNo_ = Prompt("lbpCheckNo");
    lblCheckNo_ = Value("lblCheckNo");
    lbpCheckCreationTime_ = Prompt("lbpCheckCreationTime");
    lblCheckCreationTime_ = Value("lblCheckCreationTime");
    lbpServer_ = Prompt("lbpServer");
    lblServer_ = Name("lblServer");
    lbpPrice_ = Prompt("lbpPrice");
    lblCheckPrice_ = Value("lblCheckPrice");
    check->addWidget(lbpCheckNo_, 0, 0);
    check->addWidget(lblCheckNo_, 1, 0);
    check->addWidget(lbpCheckCreationTime_, 2, 0);
    check->addWidget(lblCheckCreationTime_, 3, 0);
    check->addWidget(lbpServer_, 4, 0);
    check->addWidget(lblServer_, 5, 0);
    check->addWidget(lbpPrice_, 6, 0);
    check->addWidget(lblCheckPrice_, 7, 0);
    // Rows 0 to 7 hold four captions, each with its value beneath. The empty row 8 takes the spare
    // height, so the pairs stay together at the top.
    check->setRowStretch(8, 1);
    info->addWidget(fraCheck_, 2);
    right->addWidget(fraTableInfo_);

    fraDining_ = new QGroupBox(dining);
    fraDining_->setObjectName(QStringLiteral("fraDining"));
    auto* din = new QGridLayout(fraDining_);
    lbpArrivalTime_ = Prompt("lbpArrivalTime");
    lblArrivalTime_ = Value("lblArrivalTime");
    lbpArrivalPeriod_ = Prompt("lbpArrivalPeriod");
    lblArrivalPeriod_ = Name("lblArrivalPeriod");
    lbpCovers_ = Prompt("lbpCovers");
    lblCheckCovers_ = Value("lblCheckCovers");
    lbpAssocTables_ = Prompt("lbpAssocTables");
    lblAssocTables_ = Name("lblAssocTables");
    lbpDuration_ = Prompt("lbpDuration");
    lblDuration_ = Value("lblDuration");
    lbpPreference_ = Prompt("lbpPreference");
    txtPreference_ = new QLineEdit(this);
    txtPreference_->setObjectName(QStringLiteral("txtPreference"));
    txtPreference_->setReadOnly(true);
    lblSmoke_ = Value("lblSmoke");
    imgSpecialDate_ = new QLabel(this);
    imgSpecialDate_->setObjectName(QStringLiteral("imgSpecialDate"));
    imgSpecialDate_->setPixmap(qvui::Picture(QStringLiteral("SPECIALDATE"), kPicture));
    lblSpecialDateDesc_ = Name("lblSpecialDateDesc");
    din->addWidget(lbpArrivalTime_, 0, 0);
    din->addWidget(lblArrivalTime_, 0, 1);
    din->addWidget(lbpArrivalPeriod_, 0, 2);
    din->addWidget(lblArrivalPeriod_, 0, 3);
    din->addWidget(lbpCovers_, 1, 0);
    din->addWidget(lblCheckCovers_, 1, 1);
    din->addWidget(lbpAssocTables_, 1, 2);
    din->addWidget(lblAssocTables_, 1, 3);
    din->addWidget(lbpDuration_, 2, 0);
    din->addWidget(lblDuration_, 2, 1);
    din->addWidget(lblSmoke_, 2, 2, 1, 2);
    din->addWidget(lbpPreference_, 3, 0);
    din->addWidget(txtPreference_, 3, 1, 1, 3);
    // The picture and its text share one row of their own, so the text can use the full width of
    // the frame beside the picture.
    auto* special = new QHBoxLayout;
    special->addWidget(imgSpecialDate_);
    special->addWidget(lblSpecialDateDesc_, 1);
    din->addLayout(special, 4, 0, 1, 4);
    din->setColumnStretch(1, 1);
    din->setColumnStretch(3, 1);
    right->addWidget(fraDining_);
    diningLayout->addLayout(right, 7);
    SSTab1_->addTab(dining, QString());

    // ---- tab 1: the bookings to come ----
    auto* upcoming = new QWidget(SSTab1_);
    auto* up = new QVBoxLayout(upcoming);
    auto* filter = new QHBoxLayout;
    cmdMealPeriod_ = qvui::TouchButton(QStringLiteral("cmdMealPeriod"), QString(), this, qvui::Px(3000), qvui::Px(800));
    filter->addWidget(cmdMealPeriod_);
    filter->addStretch();
    up->addLayout(filter);
    fxgReserveDtl_ = qvui::NewListGrid(QStringLiteral("fxgReserveDtl"), upcoming);
    up->addWidget(fxgReserveDtl_, 1);
    auto* ud23 = new QHBoxLayout;
    // Adding the keys to this layout also moves them from the form to the bookings tab, so they
    // show and hide with it.
    ud23->addWidget(cmdUD_[2]);
    ud23->addWidget(cmdUD_[3]);
    ud23->addStretch();
    up->addLayout(ud23);
    SSTab1_->addTab(upcoming, QString());

    // False means not cancelled, the same result as closing the window through reject().
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(false); });
    // Three cases are passed over: the list is being filled, the current cell moved sideways
    // within the same row, or no row is current (-1). Otherwise the logic must take the new party
    // before ShowPanel reads its panel.
    connect(fxgGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (filling_ || row == previous || row < 0) return;
        logic_.SelectParty(row);
        ShowPanel();
    });
    // True steps up and false steps down. These keys need no call to ShowPanel, as a change of the
    // current row in the party list reaches the handler above. The bookings list has no such
    // handler, so stepping there updates nothing else.
    connect(cmdUD_[0], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgGrid_, true); });
    connect(cmdUD_[1], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgGrid_, false); });
    connect(cmdUD_[2], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgReserveDtl_, true); });
    connect(cmdUD_[3], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgReserveDtl_, false); });
    connect(cmdMealPeriod_, &QPushButton::clicked, this, &frmViewTableInfo::ChooseMealPeriod);
    // With no party selected the row passed is -1. ShowPanel enables or disables this key as the
    // panel says.
    connect(cmdViewCustomer_, &QPushButton::clicked, this, [this] { logic_.ViewCustomer(fxgGrid_->currentRow()); });
}

// Writes the captions that stay the same whatever the mode or party. The membership and expiry
// captions come from ShowPanel, the heading of the party list from ApplyMode and the meal period
// from ShowUpcoming.
void frmViewTableInfo::SetCaptions()
{
    setWindowTitle(qvui::Text(4220));
    cmdExit_->setText(qvui::Text(113));
    lbpTableCovers_->setText(qvui::Text(4217));
    lbpTableNotes_->setText(qvui::Text(4770));
    SSTab1_->setTabText(0, qvui::Text(4218));
    SSTab1_->setTabText(1, qvui::Text(4219));
    // Both pairs of step keys use the same two texts, 3086 for up and 3087 for down.
    cmdUD_[0]->setText(qvui::Text(3086));
    cmdUD_[1]->setText(qvui::Text(3087));
    cmdUD_[2]->setText(qvui::Text(3086));
    cmdUD_[3]->setText(qvui::Text(3087));
    cmdViewCustomer_->setText(qvui::Text(4404));
    fraCustomer_->setTitle(qvui::Text(3201));
    lbpCustomerName_->setText(qvui::Text(252));
    lblMbrExpired_->setText(qvui::Text(4204));
    lbpTotalVisit_->setText(qvui::Text(4667));
    lbpLastVisitDate_->setText(qvui::Text(4668));
    lbpCustomerNotes_->setText(qvui::Text(3489));
    fraDining_->setTitle(qvui::Text(4078));
    lbpArrivalTime_->setText(qvui::Text(3200));
    lbpArrivalPeriod_->setText(qvui::Text(4649));
    lbpCovers_->setText(qvui::Text(4197));
    lbpAssocTables_->setText(qvui::Text(4223));
    lbpDuration_->setText(qvui::Text(4224));
    lbpPreference_->setText(qvui::Text(4225));
    fraCheck_->setTitle(qvui::Text(3910));
    lbpCheckNo_->setText(qvui::Text(3531));
    lbpCheckCreationTime_->setText(qvui::Text(4221));
    lbpServer_->setText(qvui::Text(3534));
    lbpPrice_->setText(qvui::Text(4222));
}

// The logic has to load before the calls below it, which all read from it. ShowPanel is called
// explicitly because ShowParties silences the selection handler while it fills the list, so
// nothing else would write the first party's details.
void frmViewTableInfo::Load()
{
    SetCaptions();
    logic_.Load();
    ApplyMode();
    ShowTable();
    ShowParties();
    ShowUpcoming();
    ShowPanel();
    // The window opens on the parties, whichever tab was current before.
    SSTab1_->setCurrentIndex(0);
}

// The base class handles the event first, so the focus set here is the last word. Exit gets it
// rather than one of the read-only fields.
void frmViewTableInfo::showEvent(QShowEvent* e)
{
    TouchDialog::showEvent(e);
    cmdExit_->setFocus();
}

// Fits the form to the mode the logic reports, so it must run after logic_.Load(). For bookings
// both the heading above the list and the check frame disappear.
void frmViewTableInfo::ApplyMode()
{
    const bool checks = logic_.GetMode() == ViewTableInfoLogic::Mode::Check;
    lbpCurrentOpenedCheck_->setText(checks ? qvui::Text(3268) : QString());
    lbpCurrentOpenedCheck_->setVisible(checks);
    fraCheck_->setVisible(checks);
    resize(Scaled(kWidth), Scaled(checks ? kCheckHeight : kBookingHeight));
}

// The covers arrive as text ready to show, while the two flags merely switch their pictures on or
// off.
void frmViewTableInfo::ShowTable()
{
    const auto& t = logic_.Table();
    lblVenue_->SetText(logic_.VenueName());
    lblTableName_->SetText(t.name);
    lblTableCovers_->setText(t.covers);
    txtNotes_->setText(t.notes);
    ImgSmoke_->setVisible(t.smoke);
    ImgMemberOnly_->setVisible(t.memberOnly);
}

void frmViewTableInfo::ShowParties()
{
    const bool checks = logic_.GetMode() == ViewTableInfoLogic::Mode::Check;
    // Rebuilding the list can change its current cell, and the handler would then select a party
    // from a half-filled list. The flag must be cleared again at the end, or later selections
    // would be ignored.
    filling_ = true;
    // The format string goes in before the rows and widths, since it sets up the columns they
    // apply to. Text 3270 describes the check columns and 4364 the booking columns.
    qvui::SetFormatString(fxgGrid_, qvui::Text(checks ? 3270 : 4364));
    qvui::SetRows(fxgGrid_, logic_.Parties());
    // Each mode has its own column count and width table. The count must not exceed the entries of
    // its table, because the loop index reads straight from it.
    if (checks) {
        for (int c = 0; c < ViewTableInfoLogic::kCheckColumns; ++c)
            qvui::SetColWidth(fxgGrid_, c, ViewTableInfoLogic::kCheckWidths[static_cast<size_t>(c)]);
    } else {
        for (int c = 0; c < ViewTableInfoLogic::kBookingColumns; ++c)
            qvui::SetColWidth(fxgGrid_, c, ViewTableInfoLogic::kBookingWidths[static_cast<size_t>(c)]);
    }
    qvui::FitColumns(fxgGrid_);
    filling_ = false;
}

// Runs at Load and again after each change of meal period, so it rewrites the key's caption along
// with the list. No filling_ guard is needed, as the form does not listen to this list's
// selection.
void frmViewTableInfo::ShowUpcoming()
{
    cmdMealPeriod_->setText(logic_.MealPeriodCaption());
    qvui::SetFormatString(fxgReserveDtl_, qvui::Text(3271));
    qvui::SetRows(fxgReserveDtl_, logic_.Upcoming());
    for (int c = 0; c < ViewTableInfoLogic::kUpcomingColumns; ++c)
        qvui::SetColWidth(fxgReserveDtl_, c, ViewTableInfoLogic::kUpcomingWidths[static_cast<size_t>(c)]);
    qvui::FitColumns(fxgReserveDtl_);
    // After a refresh the last booking written is the current one.
    qvui::SelectGridRow(fxgReserveDtl_, fxgReserveDtl_->rowCount() - 1);
}

// Copies the logic's current panel into the customer, dining and check frames. Every field is
// written on each call, so nothing of the previous party remains. The check fields are filled in
// booking mode too, where their frame is hidden.
void frmViewTableInfo::ShowPanel()
{
    const auto& p = logic_.GetPanel();
    lblCustomerName_->SetText(p.customerName);
    // This caption and the expiry one come with the party's data, so they can differ from one
    // party to the next.
    lbpMembershipNo_->setText(p.membershipNoPrompt);
    lblMembershipNo_->setText(p.membershipNo);
    lbpMbrExpiryDate_->setText(p.expiryPrompt);
    lblMbrExpiryDate_->setText(p.expiryDate);
    lblMbrExpired_->setVisible(p.expiredVisible);
    imgMember_->setVisible(p.memberPicture);
    lblVisitFrequence_->setText(p.visits);
    lblLastVisitDate_->setText(p.lastVisit);
    txtCustNotes_->setPlainText(p.notes);
    cmdViewCustomer_->setEnabled(p.viewCustomerEnabled);
    lblArrivalTime_->setText(p.arrivalTime);
    lblArrivalPeriod_->SetText(p.arrivalPeriod);
    lblCheckCovers_->setText(p.covers);
    lblAssocTables_->SetText(p.assocTables);
    lblDuration_->setText(p.duration);
    txtPreference_->setText(p.preference);
    lblSmoke_->setText(p.smoke);
    imgSpecialDate_->setVisible(p.specialDatePicture);
    lblSpecialDateDesc_->SetText(p.specialDates);
    lblCheckNo_->setText(p.checkNo);
    lblCheckCreationTime_->setText(p.checkOpenTime);
    lblServer_->SetText(p.server);
    lblCheckPrice_->setText(p.checkPrice);
}

// The logic asks for the period and returns true when the list has to be shown again. On false the
// caption and the rows stay as they are, and the party tab is untouched either way.
void frmViewTableInfo::ChooseMealPeriod()
{
    if (logic_.ChooseMealPeriod()) ShowUpcoming();
}
