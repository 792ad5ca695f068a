/*
 * Turns the dialog's or the chooser's answer into a path that ends in ".pdf"; an answer other than
 * Yes to the replace question returns empty, just as a cancelled dialog does.
 */
#include "printing/ui/PdfFileDialog.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"

#include <QFileDialog>
#include <QFileInfo>

namespace printing_ui {

QString AskPdfPath(QWidget* parent, const QString& caption, const std::function<QString()>& chooser)
{
    QString path = chooser ? chooser() : QFileDialog::getSaveFileName(parent, caption, QString(), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return {};
    // "bill.PDF" stays as typed, while "bill.txt" becomes "bill.txt.pdf": another ending is kept,
    // not replaced.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
        if (QFileInfo::exists(path) &&
            qv::ui().ShowMsg(bas_common::ExpandLineMarks(bas_common::FillPercentMarks(bas_common::GetLangText(50025), {path})),
                             qv::vbYesNo | qv::vbQuestion, QString(), 0) != qv::vbYes)
            return {};
    }
    return path;
}

} // namespace printing_ui
