#pragma once
// The discount and surcharge pads of the order screen: one coloured button per definition,
// 25 to a page; a tap hands the definition's name, method and value back.
#include "core/Value.h"
#include "core/ui/TouchUi.h"
#include "payment/MenuPadLogic.h"

#include <vector>

class QLabel;
class QPushButton;

class MenuPadDialog : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit MenuPadDialog(QWidget* parent = nullptr);
    QPushButton* Item(int index) const { return cmdItem_[static_cast<size_t>(index)]; }

protected:
    // Whether the entry tapped may be handed back; a pad that refuses it stays open.
    virtual bool Accept(const qv::payment::PadEntry&) { return true; }
    void Show(std::vector<qv::payment::PadEntry> entries);
    void SetDescription(const QString& text);
    // The entry picked; method -1 until one is.
    qv::payment::PadEntry picked_;

private:
    void ShowPage();
    std::vector<qv::payment::PadEntry> entries_;
    int page_ = 0;
    QLabel* lbpDesc_;
    QPushButton* cmdMore_;
    std::vector<QPushButton*> cmdItem_;
};

class frmMenuDiscount : public MenuPadDialog {
    Q_OBJECT
public:
    explicit frmMenuDiscount(QWidget* parent = nullptr);
    void SetDiscountTypeDesc(const QString& text) { desc_ = text; }
    void SetDiscountType(int type) { type_ = type; }
    int DiscountMethod() const { return picked_.method; }
    QString DiscountName() const { return picked_.name; }
    qv::Value Discount() const { return picked_.value; }

protected:
    void Load() override;
    // A discount deleted, changed or taken from the login group at another workstation while
    // the pad was open is not applied as it was shown.
    bool Accept(const qv::payment::PadEntry& chosen) override;

private:
    QString desc_;
    int type_ = 0;
};

class frmMenuSurcharge : public MenuPadDialog {
    Q_OBJECT
public:
    explicit frmMenuSurcharge(QWidget* parent = nullptr);
    void SetSurchargeTypeDesc(const QString& text) { desc_ = text; }
    int SurchargeMethod() const { return picked_.method; }
    QString SurchargeName() const { return picked_.name; }
    qv::Value Surcharge() const { return picked_.value; }

protected:
    void Load() override;

private:
    QString desc_;
};
