#pragma once
// The page preview of a report run: one recorded page at a time, turned, fitted whole, found
// by number, dragged; its print panel prints the page shown, a range or the whole report,
// copies the page, and the PDF button saves the report. MultiPgPreviewLogic decides.
#include "core/ui/TouchUi.h"
#include "reportlib/MultiPgPreviewLogic.h"

#include <QPoint>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;

class frmMultiPgPreview : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMultiPgPreview(qv::reportlib::clsMultiPgPreview& engine, QWidget* parent = nullptr);
    ~frmMultiPgPreview() override;

    // The file the PDF button writes; the default asks with a file dialog. Tests answer.
    static void SetPdfFileChooser(std::function<QString()> chooser);

    qv::reportlib::MultiPgPreviewLogic& Logic() { return logic_; }
    int PrintChoice() const { return printChoice_; }
    void ShowPage(int page);

protected:
    void Load() override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* BuildToolbar();
    QFrame* BuildPrintPanel();
    void Render();
    void GoTo();
    void OpenPrintPanel();
    void Choose(int option);
    void PrintOk();
    void SavePdf();
    void Exit();
    void RangeChanged(bool fromField);

    qv::reportlib::MultiPgPreviewLogic logic_;
    int printChoice_ = 3;
    bool fullPage_ = false;
    bool busy_ = false;
    bool fixingRange_ = false;
    QPoint dragStart_;
    QPoint scrollStart_;

    QScrollArea* scroll_ = nullptr;
    QLabel* Picture1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QPushButton* cmd_quit_ = nullptr;
    QPushButton* cmd_print_ = nullptr;
    QPushButton* cmdFullPage_ = nullptr;
    QPushButton* cmdPrev_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdGoTo_ = nullptr;
    QPushButton* cmdPdf_ = nullptr;
    QFrame* picPrintOptions_ = nullptr;
    QRadioButton* optPrint_[4] = {};
    QLineEdit* txtFrom_ = nullptr;
    QLineEdit* txtTo_ = nullptr;
    QLabel* lblPrintingPg_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
