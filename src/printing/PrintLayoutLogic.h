#pragma once
// The rules behind the print layout editor (frmPrintLayoutSetup), its tag picker and its
// sample preview: moving between the four layouts, the logo file, the defaults, the save.
#include "core/Value.h"
#include "printing/PrintLayouts.h"
#include "printing/PrintOutput.h"

#include <QImage>
#include <QString>
#include <vector>

namespace qv::printing {

struct PrintLayoutRow {
    long id = 0;
    QString printOutName;
    QString headLines;
    QString footLines;
    QString logoFileName; // reduced to its base name
    Value lastUpdated;    // as read; a save re-checks it
};

class PrintLayoutSetupLogic {
public:
    // Reads the layouts in id order and stands on the first. The changed flag and any chosen
    // logo file are forgotten.
    bool Load();
    int Count() const { return static_cast<int>(rows_.size()); }
    int Index() const { return index_; }
    // Nullptr while there is no layout.
    const PrintLayoutRow* Current() const;
    QString DisplayName() const;
    // The body sample and default texts of the current layout; the order list and the kitchen
    // ticket have none, and then there is nothing to restore.
    LayoutDefaults Defaults() const;

    const QString& StoredLogo() const { return storedLogo_; }
    const QString& NewLogo() const { return newLogo_; }
    const QString& ChosenFile() const { return chosenFile_; }
    // The picture of the stored logo; null, after text 3973, when it cannot be read.
    QImage StoredLogoPicture() const;
    // A picture file chosen in the file dialog becomes the layout's new logo. False, with the
    // reader's reason, when it is no picture that can be read: nothing changes then.
    bool ChooseLogo(const QString& path, QString* error);
    void ClearLogo();

    void SetChanged() { changed_ = true; }
    bool Changed() const { return changed_; }

    enum class SaveResult { Saved, Conflict, Failed };
    // Writes the texts and the logo name of the current layout, whether or not anything changed.
    // A chosen logo is copied first (when that fails: text 3973, the texts still save with the
    // stored logo); the row is written only while nobody else changed it since it was read;
    // the old logo file goes only after the row no longer names it.
    SaveResult Save(const QString& head, const QString& foot);

    // Reread: the editor stayed at either end, but the save offered first found the layout
    // changed on another workstation and read it again; it is to be shown as it is stored.
    enum class MoveResult { Moved, AtFirst, AtLast, Reread };
    // Back (0) or on (1). A changed layout is offered for saving first (text 3673); either
    // answer clears the changed flag. A move forgets the chosen file; staying at either end
    // keeps it.
    MoveResult Move(int direction, const QString& head, const QString& foot);

    // The stored form of an edited text (lines joined by CR LF) and the editor's form.
    static QString FromEditor(const QString& text);
    static QString ToEditor(const QString& text);

private:
    void Enter(int index);
    bool ReadRows();

    std::vector<PrintLayoutRow> rows_;
    int index_ = -1;
    QString storedLogo_;
    QString newLogo_;
    QString chosenFile_;
    bool changed_ = false;
};

// The tag a picker line stands for; empty for no line.
QString TagSelected(int index);

// The sample of a layout: its texts with sample values in place of the tags.
struct LayoutSample {
    QString headLines;
    QString bodyLines;
    QString footLines;
    QString printName;
    QImage logo;
    double logoBoxWidth = 0; // twips; the logo's own width when 0
    bool hasLogo = false;
};
QString ReplaceSamplePrintTag(const QString& text);
// Draws the logo, the head, the body framed by two dashed lines and the foot on the page.
void DrawLayoutSample(PrintOutput& page, const LayoutSample& sample);

} // namespace qv::printing
