#pragma once
// Small dialogs that take free text: a multi-line note with the on-screen keyboard, one line
// of text, and the two texts of a menu button (primary and secondary language).
#include "core/ui/TouchUi.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmEnterText : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmEnterText(QWidget* parent = nullptr);
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    // The caller writes the note before showing and reads it after OK; a read-only display
    // locks it and hides the keyboard and cancel buttons.
    QPlainTextEdit* txtNotes() const { return txtNotes_; }
    QPushButton* cmdKeyBoard() const { return cmdKeyBoard_; }
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    void Load() override;

private:
    QString formCaption_;
    QPlainTextEdit* txtNotes_;
    QPushButton* cmdKeyBoard_;
    QPushButton* cancelButton_;
};

class frmInputBox : public qvui::TouchDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 50;
    explicit frmInputBox(QWidget* parent = nullptr);
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    // Writing puts the text into the box; reading gives what OK last copied from it.
    void SetInputValue(const QString& value);
    QString InputValue() const { return inputValue_; }
    // The caller writes the prompt into this label.
    QLabel* lbpPrompt() const { return lbpPrompt_; }

protected:
    void Load() override;

private:
    QString formCaption_;
    QString inputValue_;
    QLabel* lbpPrompt_;
    QLineEdit* txtValue_;
};

class frmButtonText : public qvui::TouchDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 30;
    explicit frmButtonText(QWidget* parent = nullptr);
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    void SetInputValue(const QString& value);
    void SetInputValue2(const QString& value);
    QString InputValue() const { return inputValue_; }
    QString InputValue2() const { return inputValue2_; }

protected:
    void Load() override;

private:
    void OnOk();

    QString formCaption_;
    QString inputValue_, inputValue2_;
    QLabel* lbpPrompt_;
    QLabel* lbpPrompt2_;
    QLineEdit* txtValue0_;
    QLineEdit* txtValue1_;
};
