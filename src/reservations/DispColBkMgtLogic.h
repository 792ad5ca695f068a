#pragma once
// The column chooser of the booking lists (frmDispColBkMgt): the rows of bk_disp_cols of one
// list, each a column name and whether it is shown, and their captions. OK writes every row of
// the list in one transaction.
#include <QString>
#include <vector>

namespace qv::reservations {

struct DispCol {
    QString name;
    bool shown = false;
};

class DispColBkMgtLogic {
public:
    long FormId = 0;
    std::vector<DispCol> cols;

    // Reads the rows of FormId in their order; false when the query failed.
    bool Load();
    // The caption of a column name (the name itself when it has none).
    static QString Caption(const QString& name);
    // Writes every row's switch; false (reported, nothing written) when a write failed.
    bool Save() const;
};

} // namespace qv::reservations
