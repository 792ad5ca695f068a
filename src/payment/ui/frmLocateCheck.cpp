/*
 * Asks for a check number or a table name and keeps the answer for the caller to read after exec.
 * It does no search itself. Each button handles one kind of entry and then closes the form.
 */
#include "payment/ui/frmLocateCheck.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/ui/frmKeyBoard.h"
#include "payment/BillLogic.h"
#include "tables/ui/frmListTables.h"
#include "tables/ui/frmSelectTable.h"

#include <QPushButton>
#include <QVBoxLayout>

frmLocateCheck::frmLocateCheck(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmLocateCheck"));
    setWindowTitle(qvui::Text(4226));
    qvui::Colour(this, QColor(224, 224, 224));
    auto* root = new QVBoxLayout(this);
    auto* byNo =
        qvui::TouchButton(QStringLiteral("cmdByCheckNo"), qvui::Text(3531), this, qvui::Px(4000), qvui::kMinTouch * 3 / 2);
    auto* byTable =
        qvui::TouchButton(QStringLiteral("cmdByTableName"), qvui::Text(3748), this, qvui::Px(4000), qvui::kMinTouch * 3 / 2);
    auto* exit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), this, qvui::Px(4000), qvui::kMinTouch);
    for (auto* b : {byNo, byTable}) b->setFont(qvui::TouchFont(16));
    root->addWidget(byNo);
    root->addWidget(byTable);
    root->addWidget(exit);
    connect(byNo, &QPushButton::clicked, this, [this] { ByCheckNo(); });
    connect(byTable, &QPushButton::clicked, this, [this] { ByTableName(); });
    connect(exit, &QPushButton::clicked, this, [this] { Finish(true); });
}

// A cancelled pad leaves checkNo_ empty and still closes with Finish(false); the billing screen
// then finds both answers empty and keeps its selection.
void frmLocateCheck::ByCheckNo()
{
    qv::IUserInteraction::NumPadRequest req;
    QString entered;
    if (qv::ui().NumPadEntry(req, entered)) checkNo_ = entered;
    Finish(false);
}

// The setting decides how the table is named: 0 by keyboard, 1 by number pad, 2 from the table
// list, and other values by the table picker. The first two give a name directly, the others give
// an id that is turned into a name.
void frmLocateCheck::ByTableName()
{
    using qv::payment::BillLogic;
    const long by = qv::g().gLocateTableBySettleCheck;
    long tableId = 0;
    if (by == 0) {
        const QString typed = GetKeyboardText(QString(), this);
        // Typed text goes through TypedTableName, while the number pad entry below is used as
        // entered.
        if (!typed.isEmpty()) tableName_ = BillLogic::TypedTableName(typed);
    } else if (by == 1) {
        qv::IUserInteraction::NumPadRequest req;
        req.displayPrompt = qvui::Text(4077);
        QString entered;
        if (qv::ui().NumPadEntry(req, entered)) tableName_ = entered;
    } else if (by == 2) {
        // Left without a choice, the list gives no table and so no name.
        frmListTables list(this);
        list.SetVenueID(venueId_);
        list.exec();
        tableId = list.TableId();
        tableName_ = BillLogic::TableNameOf(tableId);
    } else {
        frmSelectTable picker(this);
        picker.SetVenueID(venueId_);
        picker.exec();
        tableId = picker.TableIdSelected();
        tableName_ = BillLogic::TableNameOf(tableId);
    }
    Finish(false);
}
