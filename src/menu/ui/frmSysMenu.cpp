#include "menu/ui/frmSysMenu.h"

#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/OpenAhead.h"
#include "core/Settings.h"
#include "core/ShownTimes.h"
#include "core/Startup.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/ui/TouchUi.h"
#include "core/ui/frmNumPad.h"
#include "menu/Broadcast.h"
#include "menu/DayClose.h"
#include "menu/DbLocationLogic.h"
#include "menu/InitialSetupLogic.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"
#include "menu/ui/frmAbout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kProductName = QStringLiteral("Quorvane");
const QString kModule = QStringLiteral("frmSysMenu");
constexpr int kTimerInterval = 30000;

QLabel* MakeLabel(const QString& name, QWidget* parent, double points = 10)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(points));
    return l;
}

// A value of the status lines: a long one (a workstation or user name) ends in "…" rather
// than pushing the tiles aside.
qvui::ElidedLabel* MakeValue(const QString& name, QWidget* parent, double points = 10)
{
    auto* l = new qvui::ElidedLabel(name, parent);
    l->setFont(qvui::TouchFont(points));
    return l;
}

// Marks a timer handler at work; a second handler that finds the mark set returns at once.
class BusyMark {
public:
    explicit BusyMark(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~BusyMark()
    {
        if (entered_) busy_ = false;
    }
    bool Entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

} // namespace

frmSysMenu::frmSysMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSysMenu"));
    setFont(qvui::TouchFont(10));
    setMinimumSize(qvui::Px(11880), qvui::Px(6585));

    // The login pad, the first window, has its fonts loaded now, while the databases open on
    // their worker; this screen is built when it is first needed, after the login pad.
    frmNumPad::LoadFonts();

    // Both timers start at the end of the load, when the main database is open.
    tmrCurrentTime_ = new QTimer(this);
    tmrCurrentTime_->setObjectName(QStringLiteral("tmrCurrentTime"));
    tmrCurrentTime_->setInterval(kTimerInterval);
    connect(tmrCurrentTime_, &QTimer::timeout, this, &frmSysMenu::ClockTick);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kTimerInterval);
    connect(Timer1_, &QTimer::timeout, this, &frmSysMenu::IdleTick);

    // The main menu's labels follow its routines while it stands.
    auto& h = menu::hooks();
    h.ShowLoginInfo.Install([this](const CommonRoutines::LoginInfo& info) { SetLoginInfo(info); });
    h.ShowDefaultVenueName.Install([this](const QString& name) { SetDefaultVenueName(name); });
    h.ShowBroadcast.Install([this](const QString& text) {
        EnsureScreen();
        txtMod_->setPlainText(text);
    });
    h.AfterDbLocation.Install([this](bool switched) {
        if (switched) setCaption();
        if (loaded_) DisplayCurrentTime();
    });
    // The language can change on any login pad (start-up, change of user, lock screen): the
    // menu follows at once.
    frmNumPad::SetChangeSysLang([this] {
        SysFunction::ChangeSysLang();
        RefreshLanguage();
    });
    h.ShowMealPeriodLine.Install([this](const QString& period, const QString& startEnd) {
        EnsureScreen();
        lblCurrentPeriod_->SetText(period);
        lblPeriodStEndTime_->setText(startEnd);
    });
    h.ShowAccountDate.Install([this](const QDate& date) { SetAccountDate(date); });
    h.DisplayCurrentTime.Install([this] {
        if (loaded_) DisplayCurrentTime();
    });
    auto& core = qv::coreHooks();
    core.DatabaseTimers.Install([this](bool run) { run ? ResumeReading() : StopReading(); });
    core.StartOnReplacedDatabase.Install([this] { StartOnReplacedDatabase(); });
}

frmSysMenu::~frmSysMenu()
{
    tmrCurrentTime_->stop();
    Timer1_->stop();
    auto& h = menu::hooks();
    h.ShowLoginInfo.Remove();
    h.ShowDefaultVenueName.Remove();
    h.ShowBroadcast.Remove();
    h.AfterDbLocation.Remove();
    frmNumPad::SetChangeSysLang(nullptr);
    h.ShowMealPeriodLine.Remove();
    h.ShowAccountDate.Remove();
    h.DisplayCurrentTime.Remove();
    qv::coreHooks().BeforeEndProgram.Remove();
    qv::coreHooks().DatabaseTimers.Remove();
    qv::coreHooks().StartOnReplacedDatabase.Remove();
}

void frmSysMenu::EnsureScreen()
{
    if (shpHead_) return;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 6);

    // Header band: logo, page title, about link and version.
    shpHead_ = new QFrame(this);
    shpHead_->setObjectName(QStringLiteral("shpHead"));
    qvui::Colour(shpHead_, QColor(0x1f, 0x3a, 0x5f));
    auto* head = new QHBoxLayout(shpHead_);
    ImgLogo_ = MakeLabel(QStringLiteral("ImgLogo"), shpHead_, 16);
    ImgLogo_->setText(kProductName);
    ImgLogo_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    ImgLogo_->setCursor(Qt::PointingHandCursor);
    ImgLogo_->installEventFilter(this);
    lbpTitle_ = MakeLabel(QStringLiteral("lbpTitle"), shpHead_, 18);
    lbpTitle_->setStyleSheet(QStringLiteral("color: white;"));
    lbpTitle_->setAlignment(Qt::AlignCenter);
    lbpAboutUs_ = MakeLabel(QStringLiteral("lbpAboutUs"), shpHead_);
    lbpAboutUs_->setStyleSheet(QStringLiteral("color: #cfe3ff; text-decoration: underline;"));
    lbpAboutUs_->setCursor(Qt::PointingHandCursor);
    lbpAboutUs_->installEventFilter(this);
    lblVersion_ = MakeLabel(QStringLiteral("lblVersion"), shpHead_);
    lblVersion_->setStyleSheet(QStringLiteral("color: #cfe3ff;"));
    head->addWidget(ImgLogo_);
    head->addWidget(lbpTitle_, 1);
    head->addWidget(lbpAboutUs_);
    head->addSpacing(qvui::Px(50));
    head->addWidget(lblVersion_);
    root->addWidget(shpHead_);

    auto* middle = new QHBoxLayout;
    root->addLayout(middle, 1);

    // Level 0: front desk, back office, exit. Deeper levels: the page of sixteen buttons.
    auto* left = new QVBoxLayout;
    middle->addLayout(left, 76);
    fraMain_ = new QFrame(this);
    fraMain_->setObjectName(QStringLiteral("fraMain"));
    auto* mainRow = new QHBoxLayout(fraMain_);
    const char* mainNames[] = {"cmdMainButton0", "cmdMainButton1", "cmdMainButton2"};
    for (int i = 0; i < 3; ++i) {
        cmdMainButton_[i] =
            new qvui::TileButton(QString::fromLatin1(mainNames[i]), fraMain_, qvui::Px(1845) + 40, qvui::Px(1200) + 40);
        cmdMainButton_[i]->setFont(qvui::TouchFont(16));
        connect(cmdMainButton_[i], &QPushButton::clicked, this, [this, i] { cmdMainButton_Click(i); });
        mainRow->addWidget(cmdMainButton_[i]);
    }
    left->addStretch(1);
    left->addWidget(fraMain_, 0, Qt::AlignCenter);
    fraMenu_ = new QFrame(this);
    fraMenu_->setObjectName(QStringLiteral("fraMenu"));
    auto* grid = new QGridLayout(fraMenu_);
    grid->setSpacing(qvui::Px(50) + 2);
    for (int i = 0; i < MenuTree::kMenuButtons; ++i) {
        // Hidden tiles keep their cell, so a page of three entries has tiles of the same size
        // as a full page.
        auto* b = new qvui::TileButton(QStringLiteral("cmdMenuButton%1").arg(i), fraMenu_, qvui::Px(1995), qvui::Px(1035));
        b->setFont(qvui::TouchFont(11));
        b->setStyleSheet(QStringLiteral("QPushButton { background: #DEF5FE; } QPushButton:disabled { color: #8a8a8a; }"));
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMenuButton_Click(i); });
        grid->addWidget(b, i / 4, i % 4);
        cmdMenuButton_[i] = b;
    }
    left->addWidget(fraMenu_, 8);
    left->addStretch(1);
    fraMenu_->hide();

    // Right column: login, register, clock-in, workstation, venue and the broadcast message.
    auto* right = new QVBoxLayout;
    middle->addLayout(right, 22);
    fraLoginInfo_ = new QFrame(this);
    fraLoginInfo_->setObjectName(QStringLiteral("fraLoginInfo"));
    fraLoginInfo_->setFrameShape(QFrame::StyledPanel);
    auto* info = new QGridLayout(fraLoginInfo_);
    lbpLoginTime_ = MakeLabel(QStringLiteral("lbpLoginTime"), fraLoginInfo_);
    // A login time is never long: it stands whole, where a long user name ends in "…".
    lblLoginTime_ = MakeLabel(QStringLiteral("lblLoginTime"), fraLoginInfo_);
    lbpLoginUser_ = MakeLabel(QStringLiteral("lbpLoginUser"), fraLoginInfo_);
    lblLoginUser_ = MakeValue(QStringLiteral("lblLoginUser"), fraLoginInfo_);
    lbpRegisterName_ = MakeLabel(QStringLiteral("lbpRegisterName"), fraLoginInfo_);
    lblRegisterName_ = MakeValue(QStringLiteral("lblRegisterName"), fraLoginInfo_);
    lblRegisterStatus_ = MakeValue(QStringLiteral("lblRegisterStatus"), fraLoginInfo_);
    info->addWidget(lbpLoginTime_, 0, 0);
    info->addWidget(lblLoginTime_, 0, 1, 1, 2);
    info->addWidget(lbpLoginUser_, 1, 0);
    info->addWidget(lblLoginUser_, 1, 1, 1, 2);
    info->addWidget(lbpRegisterName_, 2, 0);
    info->addWidget(lblRegisterName_, 2, 1);
    info->addWidget(lblRegisterStatus_, 2, 2);
    info->setColumnStretch(1, 1);
    right->addWidget(fraLoginInfo_);
    lblClockInStatus_ = MakeValue(QStringLiteral("lblClockInStatus"), this);
    right->addWidget(lblClockInStatus_);
    auto* ws = new QGridLayout;
    lbpWorkstationName_ = MakeLabel(QStringLiteral("lbpWorkstationName"), this);
    lblWorkstationName_ = MakeValue(QStringLiteral("lblWorkstationName"), this);
    lbpDefaultVenue_ = MakeLabel(QStringLiteral("lbpDefaultVenue"), this);
    lblDefaultVenue_ = MakeValue(QStringLiteral("lblDefaultVenue"), this);
    ws->addWidget(lbpWorkstationName_, 0, 0);
    ws->addWidget(lblWorkstationName_, 0, 1);
    ws->addWidget(lbpDefaultVenue_, 1, 0);
    ws->addWidget(lblDefaultVenue_, 1, 1);
    ws->setColumnStretch(1, 1);
    right->addLayout(ws);
    fraMod_ = new QGroupBox(this);
    fraMod_->setObjectName(QStringLiteral("fraMod"));
    auto* mod = new QVBoxLayout(fraMod_);
    txtMod_ = new QPlainTextEdit(fraMod_);
    txtMod_->setObjectName(QStringLiteral("txtMod"));
    txtMod_->setReadOnly(true);
    txtMod_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMod_->setFont(qvui::TouchFont(11));
    mod->addWidget(txtMod_);
    right->addWidget(fraMod_, 1);

    // Bottom bar: refresh, business date, meal period, clock.
    fraBottom_ = new QFrame(this);
    fraBottom_->setObjectName(QStringLiteral("fraBottom"));
    auto* bottom = new QHBoxLayout(fraBottom_);
    cmdRefreshTime_ = qvui::TouchButton(QStringLiteral("cmdRefreshTime"), QString(), fraBottom_);
    connect(cmdRefreshTime_, &QPushButton::clicked, this, [this] {
        if (loaded_) DisplayCurrentTime();
    });
    lbpCurrentAccountDate_ = MakeLabel(QStringLiteral("lbpCurrentAccountDate"), fraBottom_);
    lblCurrentAccountDate_ = MakeLabel(QStringLiteral("lblCurrentAccountDate"), fraBottom_, 12);
    lbpCurrentPeriod_ = MakeLabel(QStringLiteral("lbpCurrentPeriod"), fraBottom_);
    lblCurrentPeriod_ = MakeValue(QStringLiteral("lblCurrentPeriod"), fraBottom_, 12);
    // The period's name takes its room in the bar before the stretch does; only a name longer
    // than the bar has room for ends in "…".
    lblCurrentPeriod_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    lblPeriodStEndTime_ = MakeLabel(QStringLiteral("lblPeriodStEndTime"), fraBottom_);
    lbpCurrentTime_ = MakeLabel(QStringLiteral("lbpCurrentTime"), fraBottom_);
    lblTime_ = MakeLabel(QStringLiteral("lblTime"), fraBottom_, 12);
    bottom->addWidget(cmdRefreshTime_);
    bottom->addSpacing(12);
    for (QLabel* l : std::initializer_list<QLabel*>{lbpCurrentAccountDate_, lblCurrentAccountDate_, lbpCurrentPeriod_,
                                                    lblCurrentPeriod_, lblPeriodStEndTime_, lbpCurrentTime_, lblTime_})
        bottom->addWidget(l);
    bottom->addStretch(1);
    root->addWidget(fraBottom_);
    lblVersion_->setText(u'v' + qv::g().gVersionText);
}

bool frmSysMenu::Load()
{
    auto& s = qv::g();
    loaded_ = false;
    QuorvaneVar::InitProductVars();
    if (ScreenBuilt()) lblVersion_->setText(u'v' + s.gVersionText);

    // Connection loop: without a main database the location dialog comes until it is cancelled.
    bas_common::InitDataPath();
    while (!sysPara::LoadSysPara()) {
        if (!menu::hooks().ShowDBLocation(s.gDataPath, false)) {
            qv::ui().EndProgram(0);
            return false;
        }
    }
    // Until the screen is built its captions wait: the load sets them all after the login.
    if (ScreenBuilt()) LoadFixedCaptions();
    titleText_ = kProductName + QStringLiteral(" v") + s.gVersionText;

    // Settings loop.
    for (;;) {
        if (s.gDbPath.isEmpty() || !QFileInfo::exists(s.gDbPath)) {
            bas_common::CloseDB();
            if (!menu::hooks().ShowDBLocation(s.gDataPath, true)) {
                qv::ui().EndProgram(0);
                return false;
            }
        } else if (!bas_common::ConnectDB(QString())) {
            if (!menu::hooks().ShowDBLocation(s.gDataPath, true)) {
                qv::ui().EndProgram(0);
                return false;
            }
        }
        if (ScreenBuilt()) LoadStatusCaptions();
        if (SysFunction::InitSystem()) break;
        s.gDbPath.clear();
    }
    qv::DropPreOpenedDatabases();
    setCaption();

    // A mistyped password brings the pad back; only Cancel ends the program.
    if (!CommonRoutines::GetLoginUntilCancelled()) {
        close();
        Unload();
        return false;
    }
    // From here on there is a session: an end of the program on a database error (the
    // checklist, the period close of the first clock refresh) logs it off first.
    SysFunction::InstallEndOfProgramStep();
    ShowAfterLogin();
    return true;
}

void frmSysMenu::ShowAfterLogin()
{
    auto& s = qv::g();
    EnsureScreen();
    // The login pad may have switched the language.
    LoadStatusCaptions();
    bas_common::LoadLangCaptions();
    LoadFixedCaptions();
    // Only a super user may work through the checklist; anyone else, told so at every login
    // until a super user finishes the set-up, goes straight to the menu.
    if (!s.gSetupDone && menu::InitialSetupLogic::MayOpen()) menu::hooks().ShowInitialSetupChecklist();
    s.gDefaultVenueId = sysPara::getDefaultVenueId();

    // The main menu is the workstation's screen: it fills it whether or not the setting
    // maximises the other forms, and sets its geometry itself, since not every display has a
    // window manager that maximises.
    qvui::FillScreen(this);
    ShowMenu(0, 0);

    lblRegisterName_->SetText(QString());
    lblRegisterStatus_->SetText(QString());
    lblClockInStatus_->SetText(QString());
    lblWorkstationName_->SetText(s.gWorkstationName);
    ShowDefaultVenue();
    CommonRoutines::ShowLoginInfo();
    DisplayCurrentTime();
    ShowBroadcastMessage();

    Timer1_->start();
    tmrCurrentTime_->start();
    loaded_ = true;
}

void frmSysMenu::StopReading()
{
    loadedBeforeStop_ = loaded_;
    // Not loaded: a tick already on its way does nothing.
    loaded_ = false;
    tmrCurrentTime_->stop();
    Timer1_->stop();
    // The program's other windows (the waiting-list board) read the database on timers of their
    // own: they close, as at the exit. A dialog that waits for an answer stays.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->windowModality() == Qt::NonModal) w->close();
}

void frmSysMenu::ResumeReading()
{
    if (!loadedBeforeStop_) return;
    Timer1_->start();
    tmrCurrentTime_->start();
    loaded_ = true;
}

void frmSysMenu::StartOnReplacedDatabase()
{
    loaded_ = false;
    if (!SysFunction::OpenReplacedDatabase()) {
        qv::ui().EndProgram(1);
        return;
    }
    setCaption();
    // As at start-up, Cancel on the pad ends the program.
    if (!CommonRoutines::GetLoginUntilCancelled()) {
        ExitProgram();
        return;
    }
    SysFunction::InstallEndOfProgramStep();
    ShowAfterLogin();
}

void frmSysMenu::Unload()
{
    if (unloaded_) return;
    unloaded_ = true;
    loaded_ = false;
    tmrCurrentTime_->stop();
    Timer1_->stop();
    qv::coreHooks().BeforeEndProgram.Remove();
    if (qv::g().gConn) CommonRoutines::Logoff(0);
    sysPara::ExitApp();
}

void frmSysMenu::ExitProgram()
{
    close();
    // The end does not wait for the last window to close: a window left open would keep the
    // program running on the databases the exit has just closed.
    qv::ui().EndProgram(0);
}

void frmSysMenu::closeEvent(QCloseEvent* event)
{
    // The program's other windows (the waiting-list board) work on the databases the exit is
    // about to close: they close first, so the program ends with the menu instead of running on
    // without databases.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    Unload();
    event->accept();
}

bool frmSysMenu::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ImgLogo_ || watched == lbpAboutUs_) && event->type() == QEvent::MouseButtonRelease) {
        ShowAbout(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSysMenu::LoadFixedCaptions()
{
    EnsureScreen();
    const auto& s = qv::g();
    cmdMainButton_[0]->setText(bas_common::GetLangText(4140));
    cmdMainButton_[1]->setText(bas_common::GetLangText(4141));
    cmdMainButton_[2]->setText(bas_common::GetLangText(4151));
    cmdRefreshTime_->setText(bas_common::GetLangText(4619));
    lbpCurrentAccountDate_->setText(bas_common::GetLangText(s.gSystemType == qv::enReservation ? 4620 : 4062));
    lbpCurrentTime_->setText(bas_common::GetLangText(4037));
    fraMod_->setTitle(bas_common::GetLangText(4142));
}

void frmSysMenu::LoadStatusCaptions()
{
    EnsureScreen();
    const auto& s = qv::g();
    lbpLoginTime_->setText(bas_common::GetLangText(3014));
    lbpLoginUser_->setText(bas_common::GetLangText(3015));
    lbpWorkstationName_->setText(bas_common::GetLangText(3013) + QStringLiteral(" : "));
    lbpCurrentPeriod_->setText(bas_common::GetLangText(3815));
    lbpRegisterName_->setText(bas_common::GetLangText(3016));
    lbpRegisterName_->setVisible(s.gSystemType != qv::enReservation);
    lbpDefaultVenue_->setText(bas_common::GetLangText(3829) + QStringLiteral(" : "));
    lbpDefaultVenue_->setVisible(s.gSystemType != qv::enQuickService);
    lblDefaultVenue_->setVisible(s.gSystemType != qv::enQuickService);
    lbpAboutUs_->setText(bas_common::GetLangText(3935).replace(QStringLiteral("&s1"), kProductName));
}

void frmSysMenu::setCaption()
{
    const auto& s = qv::g();
    QString caption = titleText_ + QStringLiteral(" - ") + s.gCompanyName;
    if (s.gRepGroupId != 99) caption += QStringLiteral(" (") + s.gSiteName + u')';
    const qsizetype cut = std::max(s.gDbPath.lastIndexOf(u'/'), s.gDbPath.lastIndexOf(u'\\'));
    caption += QStringLiteral(" - ") + s.gDbPath.mid(cut + 1);
    setWindowTitle(caption);
}

void frmSysMenu::DisplayCurrentTime()
{
    EnsureScreen();
    auto& s = qv::g();
    s.gCurrentTime = bas_common::GetCurrentTime();
    lblTime_->setText(qv::ShowClock(s.gCurrentTime));
    QDate accountDate = bas_common::GetAccountDate();
    // Without periods closed by hand the clock moves the period (and, past midnight, the date).
    if (!s.gManualPeriodClose) SysFunction::AutoClosePeriod(s.gCurrentTime, accountDate);
    SetAccountDate(accountDate);
    CommonRoutines::ShowCurrentMealPeriod();
}

void frmSysMenu::SetAccountDate(const QDate& date)
{
    EnsureScreen();
    lblCurrentAccountDate_->setText(qv::ShowDate(date));
}

void frmSysMenu::ClockTick()
{
    BusyMark mark(clockBusy_);
    if (!mark.Entered() || !loaded_) return;
    // The clock, business date and period reads of the refresh are the menu's own, not the
    // user's: the idle logout measures from the last call that was.
    const QDateTime lastActivity = qv::g().gLastDbAccessTime;
    clockActivity_ = lastActivity;
    DisplayCurrentTime();
    clockActivity_ = QDateTime();
    qv::g().gLastDbAccessTime = lastActivity;
}

void frmSysMenu::IdleTick()
{
    BusyMark mark(idleBusy_);
    if (!mark.Entered() || !loaded_) return;
    const auto& s = qv::g();
    const QDateTime lastActivity = clockActivity_.isValid() ? clockActivity_ : s.gLastDbAccessTime;
    // A logoff inside an open write would go with it if that write rolled back.
    const bool inWrite = s.gConn && s.gConn->TransactionDepth() > 0;
    if (s.gLoginEmployeeId != 0 && !inWrite && SysFunction::IdleLogoutDue(lastActivity, s.gCurrentTime, s.gIdleLogoutMin)) {
        CommonRoutines::Logoff(0);
        return;
    }
    ShowBroadcastMessage();
}

void frmSysMenu::ShowBroadcastMessage()
{
    EnsureScreen();
    txtMod_->setPlainText(CommonRoutines::GetBroadcastMessage(qv::g().gCurrentTime));
}

void frmSysMenu::ShowDefaultVenue()
{
    EnsureScreen();
    const long id = qv::g().gDefaultVenueId;
    QString name;
    if (id > 0)
        name = bas_common::GetSingleValue(QStringLiteral("SELECT venuename FROM p_Venue WHERE id=?"), {id}, kModule,
                                          QStringLiteral("formload"))
                   .toString();
    lblDefaultVenue_->SetText(name);
}

void frmSysMenu::SetDefaultVenueName(const QString& name)
{
    EnsureScreen();
    lblDefaultVenue_->SetText(name);
}

QPushButton* frmSysMenu::cmdMainButton(int index)
{
    EnsureScreen();
    return cmdMainButton_[index];
}

QPushButton* frmSysMenu::cmdMenuButton(int index)
{
    EnsureScreen();
    return cmdMenuButton_[index];
}

void frmSysMenu::SetLoginInfo(const CommonRoutines::LoginInfo& info)
{
    EnsureScreen();
    lblLoginTime_->setText(info.loginTime);
    lblLoginUser_->SetText(info.loginUser);
    lblRegisterName_->SetText(info.registerName);
    lblRegisterStatus_->SetText(info.registerStatus);
    if (info.showClockInStatus) lblClockInStatus_->SetText(info.clockInStatus);
}

void frmSysMenu::ShowMenu(double level, long parent)
{
    EnsureScreen();
    page_ = menuState_.ShowMenu(level, parent, cmdMainButton_[0]->text(), cmdMainButton_[1]->text());
    lbpTitle_->setText(page_.title);
    fraMain_->setVisible(page_.showMain);
    fraMenu_->setVisible(!page_.showMain);
    const int shown = static_cast<int>(page_.entries.size());
    for (int i = 0; i < MenuTree::kMenuButtons; ++i) {
        QPushButton* b = cmdMenuButton_[i];
        b->setIcon(QIcon());
        if (i >= shown) {
            b->setVisible(false);
            continue;
        }
        const MenuTree::MenuEntry& e = page_.entries[i];
        b->setText(e.caption);
        b->setEnabled(e.enabled);
        if (e.id == 99)
            b->setIcon(
                style()->standardIcon(e.code == QLatin1String("BACK") ? QStyle::SP_ArrowBack : QStyle::SP_DialogCloseButton));
        b->setVisible(true);
    }
}

void frmSysMenu::cmdMainButton_Click(int index)
{
    if (index == 2) {
        ExitProgram();
        return;
    }
    qv::g().gMainButtonMode = index;
    ShowMenu(1, 0);
}

void frmSysMenu::cmdMenuButton_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(page_.entries.size())) return;
    // The page may be rebuilt while the entry runs: keep a copy.
    const MenuTree::MenuEntry e = page_.entries[index];
    if (e.code == QLatin1String("EXIT")) {
        ExitProgram();
        return;
    }
    if (!e.bottom) {
        ShowMenu(e.level + 1, e.id);
        return;
    }
    MenuTree::RunBottomEntry(e.code, e.checkAuth, [&] {
        if (e.code == QLatin1String("CHGSYSLANG")) {
            ChangeLanguage();
        } else if (e.code == QLatin1String("CHANGLOGIN")) {
            ChangeLogin();
        } else if (e.code == QLatin1String("BACK")) {
            double level = 0;
            long parent = 0;
            menuState_.BackTarget(e, level, parent);
            ShowMenu(level, parent);
        } else {
            CommonRoutines::RunMenuFunction(e.code);
            // ENTERWSTAT may have renamed the workstation.
            lblWorkstationName_->SetText(qv::g().gWorkstationName);
        }
    });
}

void frmSysMenu::ChangeLanguage()
{
    SysFunction::ChangeSysLang();
    RefreshLanguage();
    ShowMenu(1, 0);
}

void frmSysMenu::RefreshLanguage()
{
    LoadStatusCaptions();
    bas_common::LoadLangCaptions();
    LoadFixedCaptions();
    if (!loaded_) return;
    CommonRoutines::ShowLoginInfo();
    DisplayCurrentTime();
    ShowMenu(page_.level, page_.parent);
}

void frmSysMenu::ChangeLogin()
{
    CommonRoutines::Logoff(0);
    qv::ui().ShowMsg(bas_common::GetLangText(4550), qv::vbInformation, QString(), 0);
    CommonRoutines::GetLoginUntilCancelled();
    ShowMenu(1, 0);
}
