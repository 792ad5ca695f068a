// The interface-language switcher: one window, one per-user setting, no database.
#include "core/UserInteraction.h"
#include "utilities/ui/frmLinguor.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

namespace {

// Plain message boxes: this program has no language database for the touch box's captions.
class PlainMessages : public qv::IUserInteraction {
public:
    int ShowMsg(const QString& message, int style, const QString& title, int) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setText(message);
        box.setWindowTitle(title);
        box.setIcon((style & qv::vbQuestion) ? QMessageBox::Question : QMessageBox::Information);
        if ((style & 7) == qv::vbYesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? qv::vbYes : qv::vbNo;
        }
        box.exec();
        return qv::vbOK;
    }
    void EndProgram(int exitCode) override { std::exit(exitCode); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlainMessages messages;
    qv::SetUserInteraction(&messages);
    frmLinguor form;
    form.exec();
    qv::SetUserInteraction(nullptr);
    return 0;
}
