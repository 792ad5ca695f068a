#pragma once
// The interface-language switcher's window: English only, or English with both Chinese scripts.
#include "core/ui/TouchUi.h"

class QRadioButton;

class frmLinguor : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmLinguor(QWidget* parent = nullptr);
    // The mode preselected when the window opens (the stored one unless a caller sets another)
    // and, after OK, the mode stored.
    long LangVersion;
    // Whether a font that carries Chinese characters is installed; tests set it.
    static bool ChineseFontInstalled();

protected:
    void Load() override;

private:
    void OnOk();
    QRadioButton* optLang_[2];
};
