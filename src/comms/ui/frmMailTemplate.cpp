#include "comms/ui/frmMailTemplate.h"

#include "comms/ui/frmPickTemplateTag.h"
#include "core/AppState.h"
#include "core/Registry.h"
#include "core/bas_common.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::comms;

namespace {

// Tab captions and the labels of the subject and body boxes, in the order of kEditorTypes.
struct TabTexts {
    const char* name;
    long caption, subjectLabel, bodyLabel;
};
const TabTexts kTabs[] = {{"Confirm", 520, 317, 318}, {"Deny", 521, 322, 323}, {"Cancel", 522, 315, 316}, {"Remind", 524, 324, 325}};
constexpr int kSubjectMax = 100;

// Templates keep CR LF; the box works with bare line feeds.
QString ForBox(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString FromBox(QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); }

} // namespace

frmMailTemplate::frmMailTemplate(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMailTemplate"));
    setWindowTitle(qvui::Text(153));
    resize(900, 640);
    auto* root = new QVBoxLayout(this);
    auto* lbpPrompt = new QLabel(qvui::Text(519), this);
    lbpPrompt->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt->setWordWrap(true);
    root->addWidget(lbpPrompt);
    // The mails would go out with an empty link where the home page tag stands: say so here,
    // where the tag is written.
    auto* lbpNoService = new QLabel(qvui::Text(47017), this);
    lbpNoService->setObjectName(QStringLiteral("lbpNoService"));
    lbpNoService->setWordWrap(true);
    lbpNoService->setStyleSheet(QStringLiteral("color: #a04000;"));
    lbpNoService->setVisible(!HomePageIsSetUp());
    root->addWidget(lbpNoService);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    root->addWidget(SSTab1_, 1);

    const auto read = LoadTemplates();
    storedRead_ = read.has_value();
    const auto stored = read.value_or(std::map<QString, MailText>{});
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(SSTab1_);
        auto* grid = new QGridLayout(page);
        const QString name = QString::fromLatin1(kTabs[i].name);
        grid->addWidget(new QLabel(qvui::Text(kTabs[i].subjectLabel), page), 0, 0);
        subjects_[i] = new QLineEdit(page);
        subjects_[i]->setObjectName(QStringLiteral("txt%1Subject").arg(name));
        subjects_[i]->setMaxLength(kSubjectMax);
        subjects_[i]->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        grid->addWidget(subjects_[i], 0, 1);
        grid->addWidget(new QLabel(qvui::Text(kTabs[i].bodyLabel), page), 1, 0, Qt::AlignTop);
        bodies_[i] = new QPlainTextEdit(page);
        bodies_[i]->setObjectName(QStringLiteral("txt%1Body").arg(name));
        bodies_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->addWidget(bodies_[i], 1, 1);
        auto* buttons = new QHBoxLayout;
        auto* insert = qvui::TouchButton(QStringLiteral("cmdInsertTag_%1").arg(i), qvui::Text(526), page);
        auto* restore = qvui::TouchButton(QStringLiteral("cmdRestoreDefault_%1").arg(i), qvui::Text(525), page);
        buttons->addWidget(insert);
        buttons->addWidget(restore);
        buttons->addStretch();
        grid->addLayout(buttons, 2, 1);
        connect(insert, &QPushButton::clicked, this, [this, i] { InsertTag(i); });
        connect(restore, &QPushButton::clicked, this, [this, i] { RestoreDefault(i); });
        const auto it = stored.find(kEditorTypes[i]);
        if (it != stored.end()) {
            subjects_[i]->setText(it->second.subject);
            bodies_[i]->setPlainText(ForBox(it->second.body));
        }
        subjects_[i]->installEventFilter(this);
        bodies_[i]->installEventFilter(this);
        SSTab1_->addTab(page, qvui::Text(kTabs[i].caption));
    }
    // Denials are written by the booking screens' own wording; the tab is kept, switched off.
    SSTab1_->setTabEnabled(1, false);
    SSTab1_->setCurrentIndex(0);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* cmdOk = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(301), this);
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancel);
    root->addLayout(bottom);
    connect(cmdOk, &QPushButton::clicked, this, &frmMailTemplate::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

frmMailTemplate::~frmMailTemplate()
{
    qv::registry::SaveSetting(qv::g().gExeName, QStringLiteral("TEMPLATE"), QStringLiteral("APPT_TYPE"), QStringLiteral("1"));
}

bool frmMailTemplate::BoxFilled(int tab, bool body)
{
    const QString text = body ? bodies_[tab]->toPlainText() : subjects_[tab]->text();
    return bas_common::CheckRequired(qvui::Text(body ? kTabs[tab].bodyLabel : kTabs[tab].subjectLabel), text);
}

bool frmMailTemplate::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a blank box: its warning, and the focus goes back to it.
    if (event->type() == QEvent::FocusOut && !checking_ && isVisible()) {
        for (int i = 0; i < 4; ++i) {
            const bool body = watched == bodies_[i];
            if (watched != subjects_[i] && !body) continue;
            checking_ = true;
            if (!BoxFilled(i, body)) {
                QWidget* box = body ? static_cast<QWidget*>(bodies_[i]) : subjects_[i];
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
            checking_ = false;
        }
    }
    return TouchDialog::eventFilter(watched, event);
}

void frmMailTemplate::InsertTag(int tab)
{
    frmPickTemplateTag picker(this);
    picker.exec();
    // Closed without a pick, the empty tag still replaces a selection, as typing would.
    bodies_[tab]->insertPlainText(picker.TagSelected());
}

void frmMailTemplate::RestoreDefault(int tab)
{
    const MailText d = DefaultTemplate(kEditorTypes[tab]);
    subjects_[tab]->setText(d.subject);
    bodies_[tab]->setPlainText(ForBox(d.body));
}

void frmMailTemplate::cmdOk_Click()
{
    checking_ = true;
    for (int i = 0; i < 4; ++i) {
        if (i == 1) continue; // the switched-off tab keeps what it read
        for (bool body : {false, true}) {
            if (BoxFilled(i, body)) continue;
            SSTab1_->setCurrentIndex(i);
            (body ? static_cast<QWidget*>(bodies_[i]) : subjects_[i])->setFocus();
            checking_ = false;
            return;
        }
    }
    checking_ = false;
    std::array<MailText, 4> texts;
    for (int i = 0; i < 4; ++i) texts[i] = {subjects_[i]->text(), FromBox(bodies_[i]->toPlainText())};
    // The switched-off denial tab holds what was read; when the read failed its empty boxes are
    // nobody's text, and writing them would wipe the stored denial for good.
    if (!SaveEditorTemplates(texts, {true, storedRead_, true, true})) return; // reported; the texts stay for another try
    Finish(false);
}
