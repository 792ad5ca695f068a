/*
 * Lets the user name an older and a current database file, runs the migration between them and
 * tells how it ended. RunDatabaseMigration presets both paths and runs the window modally; Go
 * hands the paths to ConvLogic::Migrate, which calls back for the logins and before the long copy.
 * The outcome becomes a message, and only a completed migration fills migratedFile_, which is what
 * the caller gets back. The window's texts need the language database, so that connection must be
 * open before the window is used.
 */
#include "utilities/ui/frmConvira.h"

#include "core/AppState.h"
#include "core/Db.h"
#include "core/DbMaintenance.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "utilities/ConvLogic.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

using qv::utilities::ConvLogic;
using qv::utilities::ConvOutcome;
using qvui::Text;

frmConvira::frmConvira(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmConvira"));
    setMinimumWidth(640);
    auto* grid = new QGridLayout(this);
    // Each file takes two grid rows, the label in r and the box with its button in r + 1, so the
    // calls with 0 and 2 leave row 4 for the buttons. The click handler copies the pointer e,
    // because the local variable is gone when the click comes.
    const auto row = [&](const QString& label, const QString& box, const QString& browse, int r) {
        auto* l = new QLabel(this);
        l->setObjectName(label);
        grid->addWidget(l, r, 0, 1, 2);
        auto* e = new QLineEdit(this);
        e->setObjectName(box);
        e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        grid->addWidget(e, r + 1, 0);
        auto* b = qvui::TouchButton(browse, QString(), this);
        grid->addWidget(b, r + 1, 1);
        connect(b, &QPushButton::clicked, this, [this, e] { Browse(e); });
        return e;
    };
    txtOldDBName_ = row(QStringLiteral("lbpOldDBLocation"), QStringLiteral("txtOldDBName"), QStringLiteral("cmdOldDBBrowse"), 0);
    txtDBName_ = row(QStringLiteral("lbpNewDBLocation"), QStringLiteral("txtDBName"), QStringLiteral("cmdBrowse"), 2);
    auto* go = qvui::TouchButton(QStringLiteral("cmdOK"), QStringLiteral("&Go"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    connect(go, &QPushButton::clicked, this, &frmConvira::OnGo);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// Finds the widgets by the object names given in the constructor; a name changed in only one place
// makes findChild return null, and the call on it fails.
void frmConvira::Load()
{
    setWindowTitle(Text(4645));
    findChild<QLabel*>(QStringLiteral("lbpOldDBLocation"))->setText(Text(4646));
    findChild<QLabel*>(QStringLiteral("lbpNewDBLocation"))->setText(Text(4647));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(Text(3164));
    findChild<QPushButton*>(QStringLiteral("cmdOldDBBrowse"))->setText(Text(652));
    findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->setText(Text(652));
}

void frmConvira::SetOldDbName(const QString& path) { txtOldDBName_->setText(path); }
void frmConvira::SetDbName(const QString& path) { txtDBName_->setText(path); }

void frmConvira::Browse(QLineEdit* box)
{
    // A cancelled file dialog returns an empty string, and the box then keeps its path.
    const QString file = QFileDialog::getOpenFileName(this, Text(4645), QString(), QStringLiteral("data files(*.mdb) (*.mdb)"));
    if (!file.isEmpty()) box->setText(file);
}

void frmConvira::OnGo()
{
    const auto ask = [](bool oldFile, qv::utilities::Credentials& login) {
        const QString prompt = bas_common::FillAmpMarks(Text(4656), {Text(oldFile ? 4657 : 4658)});
        return qv::ui().AskLogin(prompt, Text(4659), login.loginId, login.password);
    };
    const auto msg = [](const QString& text, int style) { qv::ui().ShowMsg(text, style, QString(), 0); };
    // Without a word the window would only sit under the hourglass while the files are copied.
    bool busy = false;
    // Migrate calls this only after both logins are accepted, so a refused login leaves busy false
    // and no wait cursor to take back.
    const auto loggedIn = [&] {
        msg(Text(4652), qv::vbInformation);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
    };
    const auto r = ConvLogic::Migrate(txtOldDBName_->text(), txtDBName_->text(), qv::g().gAppVersion, ask, loggedIn);
    // Qt stacks override cursors, so the one set above is taken back exactly once, before a result
    // message is shown.
    if (busy) QApplication::restoreOverrideCursor();
    switch (r.outcome) {
    case ConvOutcome::MissingNames:
        msg(Text(4651), qv::vbExclamation);
        txtOldDBName_->setFocus();
        return; // the window stays
    case ConvOutcome::CannotOpen: msg(Text(49051) + QStringLiteral("\r\n") + r.detail, qv::vbCritical); break;
    case ConvOutcome::NeedsRecovery: msg(qv::NeedsRecoveryText(r.detail), qv::vbCritical); break;
    case ConvOutcome::NoLogin: msg(Text(4660), qv::vbInformation); break;
    case ConvOutcome::WrongLogin: msg(Text(3655), qv::vbOKOnly); break;
    case ConvOutcome::OldIsCurrent: msg(Text(4653), qv::vbExclamation); break;
    case ConvOutcome::NewNotCurrent: msg(bas_common::FillAmpMarks(Text(4654), {qv::g().gAppVersion}), qv::vbExclamation); break;
    case ConvOutcome::Failed: msg(Text(49050) + QStringLiteral("\r\n") + r.detail, qv::vbCritical); break;
    case ConvOutcome::Migrated:
        migratedFile_ = QFileInfo(txtDBName_->text()).absoluteFilePath();
        msg(bas_common::FillAmpMarks(Text(4655), {QString::number(r.tables)}), qv::vbInformation);
        break;
    }
    // Every outcome but MissingNames closes the window, failures included; success shows in
    // MigratedFile, not in how the window ended.
    Finish(false);
}

namespace utilities_ui {

QString RunDatabaseMigration(const QString& dbPath, QWidget* parent)
{
    frmConvira f(parent);
    f.SetOldDbName(dbPath);
    // With dbPath /data/old.mdb the second box is preset to the file named by gMainDbFile in
    // /data.
    f.SetDbName(QFileInfo(dbPath).absolutePath() + u'/' + qv::g().gMainDbFile);
    f.exec();
    return f.MigratedFile();
}

bool OpenLanguageDatabase(const QString& path)
{
    // A reference to the program-wide connection: once that is open, path is not looked at. If
    // OpenDatabase throws, the assignment never happens, so a later call can try again.
    auto& conn = qv::g().gLangConn;
    if (conn) return true;
    try {
        conn = qv::OpenDatabase(path, qv::OpenMode::Existing);
        return true;
    } catch (const qv::DbError& e) {
        QMessageBox box(QApplication::activeWindow());
        box.setText(e.message() + u'\n' + path);
        box.exec();
        return false;
    }
}

} // namespace utilities_ui
