#pragma once
// The on-screen keyboard for free text on touch screens: capitals, digits and a few signs.
#include "core/ui/TouchUi.h"

class QPlainTextEdit;

class frmKeyBoard : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmKeyBoard(QWidget* parent = nullptr);
    // Writing puts the initial text into the text box; reading gives the box's content.
    void SetKeyValue(const QString& text);
    QString KeyValue() const;

protected:
    void Load() override;

private:
    void PressKey(int key);
    void ToEnd();

    QPlainTextEdit* txtOutLine_;
    // The text as the box last kept it, for the limit on what an edit may add.
    QString shown_;
};

// Lets the user edit `text` on the keyboard; the new text after OK, `text` itself after
// Cancel or the close box.
QString GetKeyboardText(const QString& text, QWidget* parent = nullptr);
