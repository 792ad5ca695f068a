#pragma once
// What the report picker decides: the report groups of the system type, the reports of a group
// that the login group may run, the panel each report asks for, the list choices, the checks
// before a run and the run itself. The picker window only wires its controls to this.
#include "reportlib/ReportCriteria.h"
#include "reportlib/RptContext.h"

#include <QSet>
#include <vector>

namespace qv::reportlib {

class ShowReportLogic {
public:
    explicit ShowReportLogic(RptContext& ctx);

    struct Group {
        long id = 0; // 0: all groups
        QString name;
    };
    // "--- All ---" first, then the groups of the system type.
    std::vector<Group> Groups();

    struct Entry {
        int reportId = 0;
        QString code;
        QString name;
    };
    // The reports of the group (0: all) that the system type offers and the login group may run.
    std::vector<Entry> Reports(long groupId);
    // After Reports: the login group may run no report at all.
    bool NoRights() const { return noRights_; }
    // The login group may run the report (super user: every report).
    bool MayRun(int report);

    // The choices of a list panel: "-- ALL --" (0), then the active categories or menus.
    std::vector<std::pair<long, QString>> ListChoices(int report);

    // Builds the criteria and runs the report (preview, or straight to the printer). False,
    // with the message shown and the input kept, when the input is refused or the run failed.
    bool Run(const Entry& entry, const CriteriaInput& input, bool toPrinter, CriteriaResult* built = nullptr);

private:
    QString SystemTypeFlag() const;
    const QSet<QString>& Rights();

    RptContext& ctx_;
    bool rightsRead_ = false;
    QSet<QString> rights_;
    bool noRights_ = false;
};

} // namespace qv::reportlib
