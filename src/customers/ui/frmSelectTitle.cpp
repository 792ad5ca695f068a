/*
 * Offers the rows of P_Salutation with rec_status 'A' as large buttons and hands back the one
 * pressed. Each button's handler stores its own id and text in the dialog's public fields before
 * it calls Finish(false), while Exit calls Finish(true). SelectTitle runs the dialog modally and
 * takes the text over only when CancelForm reports no cancel.
 */
#include "customers/ui/frmSelectTitle.h"

#include "core/bas_common.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectTitle::frmSelectTitle(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectTitle"));
    setWindowTitle(qvui::Text(45006));
    resize(qvui::Px(8280), qvui::Px(5010) + 40);
    auto* root = new QVBoxLayout(this);
    auto* lbpPrompt = new QLabel(qvui::Text(4622), this);
    lbpPrompt->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt->setFont(qvui::TouchFont(14));
    root->addWidget(lbpPrompt);
    auto* grid = new QGridLayout;
    const auto rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id, Salutation FROM P_Salutation WHERE rec_status = 'A' ORDER BY id"),
                                  {}, QStringLiteral("frmSelectTitle"), QStringLiteral("FormLoad"));
    int i = 0;
    if (rs.IsOpen())
        for (const auto& r : rs.Rows()) {
            if (i == 10) break;
            auto* b =
                qvui::TouchButton(QStringLiteral("cmdTitle_%1").arg(i), r[1].toString(), this, qvui::Px(1335), qvui::Px(975));
            b->setFont(qvui::TouchFont(14));
            const long id = static_cast<long>(r[0].toInt());
            const QString text = r[1].toString();
            // The id and text are captured by value, because the row r is gone by the time a
            // button is pressed.
            connect(b, &QPushButton::clicked, this, [this, id, text] {
                TitleIdSelected = id;
                SalutationSelected = text;
                Finish(false);
            });
            // Five buttons to a row: the seventh (i = 6) lands in row 1, column 1.
            grid->addWidget(b, i / 5, i % 5);
            ++i;
        }
    // i is still 0 both when the recordset did not open and when it held no rows, so one text
    // serves both cases and only Exit remains.
    if (i == 0) lbpPrompt->setText(qvui::Text(4019));
    root->addLayout(grid);
    root->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* cmdExit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(113), this, qvui::Px(1500), qvui::Px(1035));
    bottom->addWidget(cmdExit);
    root->addLayout(bottom);
    connect(cmdExit, &QPushButton::clicked, this, [this] { Finish(true); });
}

bool SelectTitle(QString& salutationSelected, QWidget* parent)
{
    frmSelectTitle f(parent);
    f.exec();
    // On cancel the caller's string keeps its old value.
    if (f.CancelForm()) return false;
    salutationSelected = f.SalutationSelected;
    return true;
}
