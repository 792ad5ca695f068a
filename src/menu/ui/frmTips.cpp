/*
 * Shows a read-only hint text in a fixed-size modal tool window, coloured like a tooltip. The
 * constructor builds the text box once; SetTipsText only stores the text, and showEvent puts it in
 * the box.
 */
#include "menu/ui/frmTips.h"

#include "core/ui/TouchUi.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

frmTips::frmTips(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTips"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    txtTips_ = new QPlainTextEdit(this);
    txtTips_->setObjectName(QStringLiteral("txtTips"));
    txtTips_->setReadOnly(true);
    txtTips_->setFont(qvui::TouchFont(11));
    txtTips_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtTips_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Long lines keep their layout and scroll sideways instead of breaking.
    txtTips_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette p = txtTips_->palette();
    p.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
    txtTips_->setPalette(p);
    root->addWidget(txtTips_);
    setFixedSize(qvui::Px(6000), qvui::Px(2400));
}

void frmTips::showEvent(QShowEvent* e)
{
    // Set at each show, so a text given while the window is already visible appears only at its
    // next show.
    setWindowTitle(qvui::Text(13021));
    txtTips_->setPlainText(tipsText_);
    QDialog::showEvent(e);
}
