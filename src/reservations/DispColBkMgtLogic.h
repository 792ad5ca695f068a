#pragma once
// The column chooser of the booking lists (frmDispColBkMgt): the rows of bk_disp_cols of one
// list, each a column name and whether it is shown, and their captions. OK writes, in one
// transaction, the rows whose tick the user changed.
#include <QString>
#include <vector>

namespace qv::reservations {

struct DispCol {
    QString name;
    bool shown = false;
    bool read = false; // as the chooser read it
};

class DispColBkMgtLogic {
public:
    long FormId = 0;
    std::vector<DispCol> cols;

    // Reads the rows of FormId in their order; false when the query failed.
    bool Load();
    // The caption of a column name (the name itself when it has none).
    static QString Caption(const QString& name);
    // Writes the switches changed since they were read; false (reported, nothing written) when
    // a write failed.
    bool Save();
};

} // namespace qv::reservations
