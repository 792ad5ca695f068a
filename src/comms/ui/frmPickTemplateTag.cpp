/*
 * Lists the mail template tags with a description and keeps the bare tag of the chosen line for
 * the caller to read after the dialog closes.
 */
#include "comms/ui/frmPickTemplateTag.h"

#include "comms/MailTemplates.h"

#include <QListWidget>
#include <QVBoxLayout>

frmPickTemplateTag::frmPickTemplateTag(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPickTemplateTag"));
    setWindowTitle(qvui::Text(537));
    resize(560, 480);
    auto* root = new QVBoxLayout(this);
    lstTag_ = new QListWidget(this);
    lstTag_->setObjectName(QStringLiteral("lstTag"));
    lstTag_->setFont(qvui::TouchFont(qvui::kDialogPoints));
    // The seven tags the editor offers, each with the item number it stands for; the home page
    // address is typed by hand.
    struct Line {
        int item;
        const char* separator;
        long text;
    };
    // The first number is an index into kTags and the order here is the order on screen: the third
    // line shows kTags[0]. Index 5 is not offered.
    static const Line lines[] = {{1, " - ", 449}, {2, " - ", 539}, {0, " - ", 115}, {3, " -", 600},
                                 {4, " - ", 252}, {6, " - ", 575}, {7, " - ", 3543}};
    for (const Line& l : lines) {
        auto* item = new QListWidgetItem(qv::comms::kTags[l.item] + QString::fromLatin1(l.separator) + qvui::Text(l.text), lstTag_);
        // The bare tag is stored beside the visible text, so Pick need not cut it out of the line.
        item->setData(Qt::UserRole, qv::comms::kTags[l.item]);
        item->setSizeHint(QSize(0, qvui::kMinTouch));
    }
    root->addWidget(lstTag_, 1);
    auto* cmdPick = qvui::TouchButton(QStringLiteral("cmdPick"), qvui::Text(535), this);
    // Enter picks the selected line, too.
    cmdPick->setDefault(true);
    root->addWidget(cmdPick, 0, Qt::AlignRight);
    connect(cmdPick, &QPushButton::clicked, this, &frmPickTemplateTag::Pick);
    connect(lstTag_, &QListWidget::itemDoubleClicked, this, &frmPickTemplateTag::Pick);
}

void frmPickTemplateTag::Pick()
{
    QListWidgetItem* item = lstTag_->currentItem();
    // A current line may exist without being selected, hence both tests.
    if (!item || !item->isSelected()) return; // nothing chosen: the picker stays
    tagSelected_ = item->data(Qt::UserRole).toString();
    Finish(false);
}
