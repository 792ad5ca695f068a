/*
 * Edits the printing switches, the ticket printer, the kitchen system switch and the next check
 * number on two tabs. LSysInfoLogic holds the values: Load fills it and then the widgets, and each
 * change by the user goes straight back into it through a signal. The check number is the
 * exception, as it is normalised first, when editing ends or OK is pressed. OK validates, saves in
 * one transaction, and calls AfterCommit and Finish only if that succeeded.
 */
#include "settings/ui/frmLSysInfo.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "printing/ui/frmMntPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qv::syssettings;
using qvui::Text;

namespace settings_ui {

namespace {
constexpr int kRow = 44;
// Captions of the printing rows; the quick-service rows repeat the first four.
const long kRowText[LSysInfoLogic::kRows] = {3610, 3611, 3612, 3356, 3962, 3984, 4246, 3610, 3611, 3612, 3356};
// In the same order as kRowText, since both are read with the row index i that is also passed to
// the logic. The suffix _0 marks the dine-in rows and _1 their quick-service counterparts.
const char* const kRowLabel[LSysInfoLogic::kRows] = {"lbpPrintReceipt_0",        "lbpPrintInvoice_0",   "lbpPrintKitchenTicket_0",
                                                     "lbpPrintOrderList_0",      "lbpPrintWaitingList", "lbpPrintTableTicket",
                                                     "lbpPrintOrderServeTicket", "lbpPrintReceipt_1",   "lbpPrintInvoice_1",
                                                     "lbpPrintKitchenTicket_1",  "lbpPrintOrderList_1"};
// Prefers the caption already held in memory and fetches text n only when that one is empty.
QString Cached(const QString& cached, long n) { return cached.isEmpty() ? Text(n) : cached; }
} // namespace

frmLSysInfo::frmLSysInfo(QWidget* parent) : qvui::TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmLSysInfo"));
    setWindowTitle(Text(4074));
    setStyleSheet(QStringLiteral("QCheckBox { min-height: %1px; } QCheckBox::indicator { width: 28px; height: 28px; }"
                                 "QComboBox, QLineEdit { min-height: %1px; }")
                      .arg(kRow));
    // Counts as cancelled from the start; only a successful save ends in Finish(false).
    cancelForm_ = true;
    auto* root = new QVBoxLayout(this);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: %1px; padding: 0 12px; }").arg(kRow));
    SSTab1_->addTab(BuildPrint(), Text(4072));
    SSTab1_->addTab(BuildGeneral(), Text(4073));
    root->addWidget(SSTab1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), QStringLiteral("OK"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), Cached(qv::g().gLangCap3164, 3164), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(960, 700);
}

QWidget* frmLSysInfo::BuildPrint()
{
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    auto* frames = new QHBoxLayout;
    QGroupBox* fra[2] = {new QGroupBox(Text(3018), tab), new QGroupBox(Text(3866), tab)};
    fra[0]->setObjectName(QStringLiteral("fraDinein"));
    fra[1]->setObjectName(QStringLiteral("fraQuickService"));
    QGridLayout* grid[2] = {new QGridLayout(fra[0]), new QGridLayout(fra[1])};
    for (int i = 0; i < LSysInfoLogic::kRows; ++i) {
        // Rows 0 to 6 belong to the dine-in frame and the rest to quick service, counted from 0
        // again: i = 8 goes to frame 1, grid row 1. The check boxes keep the full index in their
        // names, which Load relies on.
        const int f = i < 7 ? 0 : 1;
        const int r = i < 7 ? i : i - 7;
        auto* label = new QLabel(Text(kRowText[i]), fra[f]);
        label->setObjectName(QString::fromLatin1(kRowLabel[i]));
        label->setWordWrap(true);
        auto* dis = new QCheckBox(Text(3978), fra[f]);
        dis->setObjectName(QStringLiteral("ckDisablePrint_%1").arg(i));
        auto* pre = new QCheckBox(Text(3974), fra[f]);
        pre->setObjectName(QStringLiteral("ckPreviewPrint_%1").arg(i));
        grid[f]->addWidget(label, r, 0);
        grid[f]->addWidget(dis, r, 1);
        grid[f]->addWidget(pre, r, 2);
        connect(dis, &QCheckBox::toggled, this, [this, i, pre](bool on) {
            // The logic must learn of the new state before it is asked whether a preview is still
            // possible, otherwise the answer would be for the old one.
            logic_.SetDisable(i, on);
            pre->setEnabled(logic_.PreviewEnabled(i));
        });
        connect(pre, &QCheckBox::toggled, this, [this, i](bool on) { logic_.SetPreview(i, on); });
    }
    // Quick service has four rows, 0 to 3, so the empty row 4 takes up the height by which the
    // dine-in frame is longer.
    grid[1]->setRowStretch(4, 1);
    frames->addWidget(fra[0], 1);
    frames->addWidget(fra[1], 1);
    v->addLayout(frames);
    auto* printer = new QHBoxLayout;
    auto* lbl = new QLabel(Text(4534), tab);
    lbl->setObjectName(QStringLiteral("lbpTicketPrinter"));
    cboPrinterDevice_ = new QComboBox(tab);
    cboPrinterDevice_->setObjectName(QStringLiteral("cboPrinterDevice"));
    cboPrinterDevice_->setMinimumWidth(300);
    // activated is sent only for a choice made by the user, so Load can set the current entry
    // without writing it back to the logic.
    connect(cboPrinterDevice_, &QComboBox::activated, this, [this](int i) { logic_.SelectTicketPrinter(i); });
    auto* assign = qvui::TouchButton(QStringLiteral("cmdAssignPrinter"), Text(4535), tab, 200, kRow);
    connect(assign, &QPushButton::clicked, this, [this] {
        // The kitchen printers are a menu function of their own: this second way to them asks
        // the same right, or another person's login that has it.
        if (!CommonRoutines::MenuAuthOk(QStringLiteral("MNTPRINTER"), true, true)) return;
        frmMntPrinter f(this);
        f.exec();
    });
    printer->addWidget(lbl);
    printer->addWidget(cboPrinterDevice_);
    printer->addStretch(1);
    printer->addWidget(assign);
    v->addLayout(printer);
    v->addStretch(1);
    return tab;
}

QWidget* frmLSysInfo::BuildGeneral()
{
    auto* tab = new QWidget;
    auto* g = new QGridLayout(tab);
    auto* kitchen = new QCheckBox(Text(4205), tab);
    kitchen->setObjectName(QStringLiteral("ckKitchenSystem"));
    connect(kitchen, &QCheckBox::toggled, this, [this](bool on) { logic_.SetKitchenSystem(on); });
    g->addWidget(kitchen, 0, 0, 1, 2);
    auto* lbl = new QLabel(Text(4075), tab);
    lbl->setObjectName(QStringLiteral("lbpNextCheckNumber"));
    txtNextCheckNo_ = new QLineEdit(tab);
    txtNextCheckNo_->setObjectName(QStringLiteral("txtNextCheckNo"));
    txtNextCheckNo_->setMaxLength(12);
    txtNextCheckNo_->setMaximumWidth(220);
    // The filter sees Enter before the box does; leaving the box by other means is covered by
    // editingFinished below.
    txtNextCheckNo_->installEventFilter(this);
    connect(txtNextCheckNo_, &QLineEdit::editingFinished, this, [this] { NormaliseCheckNo(); });
    g->addWidget(lbl, 1, 0);
    g->addWidget(txtNextCheckNo_, 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    return tab;
}

void frmLSysInfo::Load()
{
    QStringList items;
    // This comes first because the logic is loaded with the printer names, and the index it
    // returns for the ticket printer can only be selected once the combo box has its entries.
    bas_common::FillPrinterList(items, printerNames_);
    cboPrinterDevice_->addItems(items);
    const bool quickService = qv::g().gSystemType == 1;
    // A system of type 1 hides the dine-in frame and the kitchen switch, but their values are
    // still loaded below and stay in the logic.
    findChild<QWidget*>(QStringLiteral("fraDinein"))->setVisible(!quickService);
    findChild<QWidget*>(QStringLiteral("ckKitchenSystem"))->setVisible(!quickService);
    logic_.Load(printerNames_);
    for (int i = 0; i < LSysInfoLogic::kRows; ++i) {
        auto* dis = findChild<QCheckBox*>(QStringLiteral("ckDisablePrint_%1").arg(i));
        auto* pre = findChild<QCheckBox*>(QStringLiteral("ckPreviewPrint_%1").arg(i));
        // Blocked so that filling the boxes does not run the toggled handlers and write back into
        // the logic while it is being read. The handler that enables the preview box is silenced
        // as well, so this is done by hand here.
        const QSignalBlocker b1(dis), b2(pre);
        dis->setChecked(logic_.Disable(i));
        pre->setChecked(logic_.Preview(i));
        pre->setEnabled(logic_.PreviewEnabled(i));
    }
    {
        auto* k = findChild<QCheckBox*>(QStringLiteral("ckKitchenSystem"));
        const QSignalBlocker b(k);
        k->setChecked(logic_.KitchenSystem());
    }
    cboPrinterDevice_->setCurrentIndex(logic_.TicketPrinterIndex());
    // setText also clears the modified flag, so the number counts as untouched until the user
    // types.
    txtNextCheckNo_->setText(logic_.NextCheckNo());
    SSTab1_->setCurrentIndex(0);
}

bool frmLSysInfo::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the check-number box: the number is normalised before OK checks it.
    if (o == txtNextCheckNo_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOk_Click();
            // The key is consumed here: neither the box nor the default button sees it, so OK runs
            // only once.
            return true;
        }
    }
    return qvui::TouchDialog::eventFilter(o, e);
}

void frmLSysInfo::NormaliseCheckNo()
{
    // editingFinished also arrives when the focus merely passes through the box. A number that was
    // not edited and still matches the logic is left exactly as it was loaded.
    if (!txtNextCheckNo_->isModified() && txtNextCheckNo_->text() == logic_.NextCheckNo()) return;
    const auto& g = qv::g();
    const QString n = LSysInfoLogic::NormaliseCheckNo(txtNextCheckNo_->text(), g.gCheckNoFixLength, g.gCheckNoDigits);
    txtNextCheckNo_->setText(n);
    txtNextCheckNo_->setModified(false);
    // Box and logic receive the same normalised text, which is what the test at the top compares
    // on the next call.
    logic_.SetNextCheckNo(n);
}

void frmLSysInfo::cmdOk_Click()
{
    // After Enter the typed number has not been normalised yet. After a click on OK the box has
    // usually lost the focus already, and the cleared flag skips this step.
    if (txtNextCheckNo_->isModified()) NormaliseCheckNo();
    if (!logic_.ValidGeneral()) {
        // The check number is on the second tab, which must be in front before its box can take
        // the focus.
        SSTab1_->setCurrentIndex(1);
        txtNextCheckNo_->setFocus();
        txtNextCheckNo_->selectAll();
        return;
    }
    SaveOutcome outcome;
    if (!SaveInOneTransaction({[this](SaveOutcome& o) { return logic_.Save(o); }}, outcome)) {
        // The dialog stays open with all entries, so the user can try again or cancel.
        qv::ui().ShowMsg(SaveFailureText(outcome), qv::vbExclamation, QString(), 0);
        return;
    }
    // Runs only once the transaction has succeeded, so a failed save never gets this far.
    logic_.AfterCommit();
    Finish(false);
}

} // namespace settings_ui
