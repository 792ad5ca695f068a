#pragma once
// Where a PDF is to be saved: the save dialog, ".pdf" added to a name typed without it, and
// the question before a file of the name so made is replaced (the dialog asked about the name
// without the ending, not about that file).
#include <QString>
#include <functional>

class QWidget;

namespace printing_ui {

// The path chosen, or empty when cancelled. `chooser`, when set, answers instead of the dialog
// (tests).
QString AskPdfPath(QWidget* parent, const QString& caption, const std::function<QString()>& chooser = {});

} // namespace printing_ui
