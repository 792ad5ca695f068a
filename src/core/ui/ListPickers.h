#pragma once
// Pickers that show the rows of a query the caller supplies and hand back the id of the row
// picked: a touch grid with up and down buttons, a code list, and a two-column list.
#include "core/ListPickerLogic.h"
#include "core/ui/TouchUi.h"

#include <cstdint>
#include <vector>

class QListWidget;
class QTableWidget;
class QTreeWidget;

class frmPickSelection : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPickSelection(QWidget* parent = nullptr);
    // Column 0 the id, column 1 the text; the query's own order gives the rows' order.
    void SetQueryString(const QString& sql) { queryString_ = sql; }
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    int32_t IdSelected() const { return idSelected_; }

protected:
    void Load() override;

private:
    void Select();
    void Move(bool up);
    void ShowCurrent();

    QString queryString_, formCaption_;
    int32_t idSelected_ = 0;
    qv::PickCursor cursor_;
    QTableWidget* fxgList_;
};

class frmListOfValue : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListOfValue(QWidget* parent = nullptr);
    // Column 0 the id (a number or a code), column 1 the code shown, column 2 the description.
    void SetListSQL(const QString& sql) { listSQL_ = sql; }
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    // The picked row's id as a number; 0 when the first column is not a number.
    int32_t IdSelected() const { return idSelected_; }
    // The picked row's first column as text, for queries whose id is a code.
    QString CodeSelected() const { return codeSelected_; }

protected:
    void Load() override;

private:
    void Confirm();

    QString listSQL_, formCaption_;
    int32_t idSelected_ = 0;
    QString codeSelected_;
    QListWidget* list1_;
};

class frmListOfValue2 : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListOfValue2(QWidget* parent = nullptr);
    // Column 0 the id, columns 1 and 2 shown.
    void SetQueryString(const QString& sql) { queryString_ = sql; }
    // Values bound to the query's "?" marks.
    void SetQueryParams(qv::Params values) { queryParams_ = std::move(values); }
    // The two headings separated by "|"; empty hides the headings.
    void SetColHeader(const QString& header) { colHeader_ = header; }
    int32_t IdSelected() const { return idSelected_; }

protected:
    void Load() override;

private:
    void Pick();

    QString queryString_, colHeader_;
    qv::Params queryParams_;
    int32_t idSelected_ = 0;
    QTreeWidget* lvList_;
};
