#pragma once
// The on-screen number pad for every number typed at the front of house. The pad builds a
// text of digits and checks it on OK; the caller converts the text into a number.
#include "core/NumberPadLogic.h"
#include "core/ui/TouchUi.h"

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

class frmNumPad : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmNumPad(QWidget* parent = nullptr);
    // Loads the pad's fonts ahead of its first showing: the login pad is the program's first
    // window.
    static void LoadFonts();

    // The text typed, copied from the entry after every key press.
    QString NumberEntered() const { return numberEntered_; }
    void SetMaxLength(int n) { logic_.MaxLength = n; }
    void SetMaxDecimal(int n) { logic_.MaxDecimal = n; }
    void SetAllowDecimal(bool on) { logic_.AllowDecimal = on; }
    void SetAllowZero(bool on) { logic_.AllowZero = on; }
    void SetAllowNegative(bool on) { logic_.AllowNegative = on; }
    void SetAllowEmpty(bool on) { logic_.AllowEmpty = on; }
    void SetPassword(bool on) { logic_.Password = on; }
    void SetDisplayPrompt(const QString& prompt) { displayPrompt_ = prompt; }
    // The prompt as a text number: shown again in the new language after a language switch.
    void SetDisplayPromptText(long textId) { promptText_ = textId; }
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    // The pad serves the login: shows the language button when several languages are in use.
    void SetIsLogin(bool on) { isLogin_ = on; }

    // What the language button runs to switch the interface language; the main menu
    // installs its language switch. Without one the language index goes round 0, 1, 2.
    static void SetChangeSysLang(std::function<void()> change);

protected:
    void Load() override;

private:
    // Title and key captions in the current language (again after a switch of language).
    void ApplyCaptions();
    void OnKey(int key);

    qv::NumberPadLogic logic_;
    QString numberEntered_;
    QString displayPrompt_;
    long promptText_ = 0;
    QString formCaption_;
    bool isLogin_ = false;

    QLabel* lbpPrompt_;
    QPushButton* cmdLanguage_;
    QLabel* lblNumDisplay_;
    std::vector<QPushButton*> keys_;
};
