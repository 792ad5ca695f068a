#pragma once
// Two kitchens, two food categories and a few items, over the check rules' restaurant; lines
// are written directly so each test states its data.
#include "core/LangText.h"
#include "core/NumberPadLogic.h"
#include "core/Settings.h"
#include "core/bas_common.h"
#include "kitchen/KitchenHooks.h"
#include "printing/PrintingHooks.h"
#include "rules/RulesFixture.h"

#include <vector>

namespace kitchentest {

// The user types on the pad as it takes keys: with its limits of length and decimals. Installed
// for the life of the object, then the scripted user is back.
class PadTyping : public qvtest::ScriptedInteraction {
public:
    explicit PadTyping(qv::IUserInteraction& back) : back_(back) { qv::SetUserInteraction(this); }
    ~PadTyping() override { qv::SetUserInteraction(&back_); }
    bool NumPadEntry(const NumPadRequest& request, QString& numberEntered) override
    {
        QString keys;
        if (!qvtest::ScriptedInteraction::NumPadEntry(request, keys)) return false;
        qv::NumberPadLogic pad;
        pad.MaxLength = request.maxLength;
        pad.MaxDecimal = request.maxDecimal;
        pad.AllowDecimal = request.allowDecimal;
        pad.Load();
        static const QString digits = QStringLiteral("789456123.0"); // the pad's keys by index
        for (QChar k : keys)
            if (digits.contains(k)) pad.Press(static_cast<int>(digits.indexOf(k)));
        numberEntered = pad.Entry();
        return true;
    }

private:
    qv::IUserInteraction& back_;
};

class KitchenTest : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        auto& s = qv::g();
        s.gIsSuperUser = true;
        s.gEnableKitchenSystem = false;
        // Previews stand in for the printer, so a test states what "printed" means.
        s.gDinePrintPreviewKitchenTicket = true;
        s.gDinePrintPreviewOrderServeTicket = true;
        s.gDinePrintPreviewOrderList = true;
        s.gDineDisablePrintOrderServeTicket = false;
        qv::printing::hooks().ShowPreview.Install([this](const PrintRoutines::PreviewRequest& r) {
            printed.push_back(r);
            return printResult;
        });
        Exec("INSERT INTO P_Session (id,EmployeeID,SessStatus) VALUES (3,7,'A')"); // the rights ask for a live session
        Exec("INSERT INTO P_Kitchen (id,KitchenName,KitchenLangID) VALUES (1,'Hot',1),(2,'Cold',2)");
        Exec("INSERT INTO P_FoodCategory (id,CategoryName,DefaultServeSequence) VALUES (1,'Starter',1),(2,'Main',2)");
        AddFood(101, 1, 2, "Steak");
        AddFood(102, 1, 1, "Soup");
        AddFood(103, 2, 1, "Salad");
        AddFood(104, 1, 2, "Set meal");
    }
    void TearDown() override
    {
        qv::printing::hooks() = qv::printing::PrintingHooks();
        qv::kitchen::hooks() = qv::kitchen::KitchenHooks();
        RulesTest::TearDown();
    }
    static void AddFood(long id, long kitchen, long category, const char* name)
    {
        Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,KitchenDescription,ItemType,KitchenId,CategoryId)"
             " VALUES (?,?,?,?,'F',?,?)",
             {id, id, QString::fromLatin1(name), QStringLiteral("K-") + QString::fromLatin1(name), kitchen, category});
    }
    // A line ordered at that time of the test day, with its quantity; more columns by SET.
    static long Line(long check, long item, const QString& type, double qty, const QString& ordered = QStringLiteral("11:00"),
                     const QString& set = QString(), const qv::Params& p = {})
    {
        const long id = AddLine(check, item, type, qty, 10);
        Exec("UPDATE P_CheckDtls SET OrderedTime=?,ItemName=? WHERE id=?",
             {QStringLiteral("2026-03-04 ") + ordered + QStringLiteral(":00"), QStringLiteral("Line %1").arg(id), id});
        if (!set.isEmpty()) {
            qv::Params q = p;
            q.emplace_back(id);
            Exec(QStringLiteral("UPDATE P_CheckDtls SET ") + set + QStringLiteral(" WHERE id=?"), q);
        }
        return id;
    }
    static QString T(long id) { return bas_common::GetLangText(id); }
    static qv::Value Col(long id, const char* column)
    {
        return One(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM P_CheckDtls WHERE id=?"),
                   {id});
    }

    PrintRoutines::PrintResult printResult;
    std::vector<PrintRoutines::PreviewRequest> printed;
};

} // namespace kitchentest
