#pragma once
// A small tool window showing a hint text (the price-formula editor's syntax help).
#include <QDialog>

class QPlainTextEdit;

class frmTips : public QDialog {
    Q_OBJECT
public:
    explicit frmTips(QWidget* parent = nullptr);
    // The text to show; applied when the window is shown.
    void SetTipsText(const QString& text) { tipsText_ = text; }
    QPlainTextEdit* txtTips() const { return txtTips_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString tipsText_;
    QPlainTextEdit* txtTips_;
};
