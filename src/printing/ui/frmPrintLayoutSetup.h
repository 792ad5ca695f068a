#pragma once
// The editor of the four print layouts: head and foot texts with tags, the logo, the default
// texts and a sample. The rules live in qv::printing::PrintLayoutSetupLogic.
#include "core/ui/TouchUi.h"
#include "printing/PrintLayoutLogic.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmPrintLayoutSetup : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPrintLayoutSetup(QWidget* parent = nullptr);
    const qv::printing::PrintLayoutSetupLogic& Logic() const { return logic_; }

    // The file dialog: returns the chosen file, or an empty text when it was cancelled. Tests
    // put their own; nullptr restores the dialog.
    using FileChooser = std::function<QString(QWidget* parent, const QString& filter)>;
    static void SetFileChooser(FileChooser chooser);
    // The tag picker: returns the tag chosen, empty when none. Tests put their own.
    using TagChooser = std::function<QString(QWidget* parent)>;
    static void SetTagChooser(TagChooser chooser);

protected:
    void Load() override;

private:
    void ShowRow();
    void ShowLogo(const QImage& picture);
    void Navigate(int index);
    void InsertTag(int index);
    void LoadLogo();
    void ClearLogo();
    void RestoreDefault();
    void Preview();
    void Ok();

    qv::printing::PrintLayoutSetupLogic logic_;
    QImage logo_;
    bool filling_ = false;
    QLabel* lbpPrintName_;
    QLabel* lbpHeadlines_;
    QLabel* lbpBodyLines_;
    QLabel* lbpFootLines_;
    QPlainTextEdit* txtHeadLines_;
    QPlainTextEdit* txtBodyLines_;
    QPlainTextEdit* txtFootLines_;
    QLabel* picture1_;
    QPushButton* cmdLoadLogo_;
    QPushButton* cmdClearLogo_;
    QPushButton* cmdRestoreDefault_;
    QPushButton* cmdPreview_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QPushButton* cmdInsertTag0_;
    QPushButton* cmdInsertTag1_;
    QPushButton* cmdNav0_;
    QPushButton* cmdNav1_;
};
