// The purchase-order screen's Print on the offscreen platform: the order on the screen (the
// screen lists the orders from today on) goes to
// the report library as its purchase-order report, previewed first, then printed whole from the
// preview; a screenshot of the preview per language.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Screens.h"
#include "inventory/InventoryHooks.h"
#include "inventory/ui/RegisterScreens.h"
#include "inventory/ui/frmMntPO.h"
#include "menu/MenuHooks.h"
#include "printing/RecordingOutput.h"
#include "reportlib/clsReport.h"
#include "reportlib/ui/RegisterScreens.h"
#include "reportlib/ui/frmMultiPgPreview.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QAbstractButton>

namespace {

using namespace qv::reportlib;

// Presses Print on the purchase-order screen and checks what reaches a recording printer instead
// of a real one. SetUp registers the report and inventory screens, installs the recording devices
// and stores one order; the test then answers the preview through a dialog script and reads the
// printed lines from the devices' journal. Devices, hooks, creators and clock are global, so
// TearDown puts them back before the base cleans up.
class PurchaseOrderPrint : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        auto& s = qv::g();
        // The seeded order carries this same date, which puts it on the screen's list of orders
        // from today on.
        s.gCurrentTime = QDateTime(QDate(2026, 7, 17), QTime(9, 0));
        // Code that asks the clock and code that reads gCurrentTime must see the same day.
        qv::clock::SetOverride(s.gCurrentTime);
        s.gIsSuperUser = true;
        s.gCompanyName = QStringLiteral("Golden Dragon");
        s.gReportPrintDevice = QStringLiteral("RPT");
        devices = std::make_shared<qv::printing::RecordingDevices>(QStringList{"RPT"}, QStringLiteral("RPT"), 8 * 1440,
                                                                    11 * 1440);
        // The fixture keeps its own pointer to the same object, so the test can read the journal.
        ReportPrintDevices() = devices;
        reportlib_ui::RegisterScreens(qv::screens());
        inventory_ui::RegisterScreens(qv::screens());
        for (const char* sql : {
                 "INSERT INTO P_Company (company_id, CompanyName, contact_phone, address) VALUES (1, 'Golden Dragon', "
                 "'2111 2222', '1 Main Street')",
                 "INSERT INTO P_InventoryGroup (id, InventoryGroupName) VALUES (1, 'Dry goods')",
                 "INSERT INTO P_InventoryVendor (id, InventoryVendorName, ContactPerson) VALUES (1, 'Mill & Co', 'Mr Wong')",
                 "INSERT INTO P_InventoryItem (id, InventoryItemName, PackSizeDescription, RecipeUnitPerPack, RecipeUnitName, "
                 "CostPerPackSizeQty, InventoryGroupId, InventoryVendorId) VALUES (1, 'Flour', 'Sack', 40, 'cup', 10, 1, 1)",
                 "INSERT INTO P_PO (id, RefNumber, PODate, InventoryVendorId, DeliveryCharge) VALUES (1, 'A-100', "
                 "'2026-07-17 00:00:00', 1, 5)",
                 "INSERT INTO P_POLine (Id, POId, InventoryItemId, Quantity, Price) VALUES (1, 1, 1, 2.5, 4)",
             })
            qv::g().gConn->Execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        inventory::hooks() = inventory::InventoryHooks();
        menu::hooks() = menu::MenuHooks();
        hooks() = ReportHooks();
        ReportCreators().clear();
        ReportPrintDevices().reset();
        qv::clock::SetOverride(std::nullopt);
        QvTest::TearDown();
    }

    std::shared_ptr<qv::printing::RecordingDevices> devices;
};

TEST_F(PurchaseOrderPrint, PrintPreviewsTheOrderAndPrintsItWhole)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // Without this, lines printed in the round before could satisfy the checks of this one.
        devices->journal->Clear();
        frmMntPO f;
        f.show();
        QApplication::processEvents();
        auto* print = f.findChild<QAbstractButton*>(QStringLiteral("cmdPrintPO"));
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->isEnabled());
        // Counts the previews: the handler's steps would simply not run if none opened, and a
        // second one would go unnoticed.
        int seen = 0;
        qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
        script.On<frmMultiPgPreview>([&](frmMultiPgPreview& view) {
            ++seen;
            qvtest::SaveScreenshot(view, QV_SCREENSHOT_DIR, QStringLiteral("frmMntPO-print"), lang);
            qvtest::Click(view, QStringLiteral("cmd_print"));
            qvtest::Click(view, QStringLiteral("cmdPrint")); // Print All is chosen at opening
        });
        // The preview runs inside this click, so the checks below find the printing done.
        print->click();
        EXPECT_EQ(seen, 1);
        const QStringList printed = devices->journal->Lines(QStringLiteral("RPT"));
        // The report names the order by its id, 1, and not by its reference A-100. The expected
        // text is the same in all three languages.
        EXPECT_TRUE(printed.contains(QStringLiteral("PO #: 1|PO Date : 7/17/2026"))) << printed.join(u'\n').toStdString();
        // The closing line shows that the report was printed to its end.
        EXPECT_TRUE(printed.contains(QStringLiteral("**** END ****")));
        // A refusal or an error would have left a message here; its text is added to the failure.
        EXPECT_TRUE(user.shown.empty()) << (user.shown.empty() ? "" : user.shown[0].message.toStdString());
        f.close();
    }
}

} // namespace
