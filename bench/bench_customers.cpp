// The customer screens on the busy year (its members and guests): the member list (the query
// and the list's model and view) is to open within 150 ms; a search by a part of a name within 50 ms and
// by a phone number within 10 ms; the member screen of a member with 200 bookings and 100
// checks within 50 ms. The member is made so by lending it bookings and checks of others,
// given back after the figure.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/ui/ListGrid.h"
#include "core/ui/RowsModel.h"
#include "customers/CustListLogic.h"
#include "customers/ui/frmListCust.h"
#include "customers/ui/frmMntCust.h"

#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
};

Fixture& F()
{
    static Fixture f;
    return f;
}

qv::Value One(const QString& sql, const qv::Params& p = {})
{
    qv::Recordset rs = qv::g().gConn->Query(sql, p);
    return rs.eof() ? qv::Value() : rs[0];
}

void BM_MemberList(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    // The screen's own path: the query, its rows formatted once into the list's model, the view
    // over it with its headings and widths (the columns are fitted after the first paint).
    qvui::RowsModel model;
    QTableView* grid = qvui::NewListView(QStringLiteral("fxgCust"), &model, nullptr);
    size_t shown = 0;
    for (auto _ : st) {
        const qv::Recordset rs = qv::customers::ListMembers({});
        if (!rs.IsOpen()) {
            st.SkipWithError("the list could not be read: see resterr.log");
            break;
        }
        customers_ui::ShowMemberRows(&model, grid, customers_ui::MemberRows(rs));
        qvui::SelectGridRow(grid, 0);
        shown = static_cast<size_t>(model.rowCount());
    }
    st.counters["members"] = static_cast<double>(shown);
    delete grid;
}
QV_FIGURE(BM_MemberList, "member list open", qvbench::AtMost(150));

// A part of a common name: the middle of the first member's name.
void BM_CustomerSearchByName(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    const QString name = One(QStringLiteral("SELECT cust_name FROM P_Customer WHERE length(cust_name)>=4 ORDER BY cust_id LIMIT 1"))
                             .toString();
    qv::customers::SearchFields f;
    f.name = name.mid(1, 3);
    long found = 0;
    for (auto _ : st) found = qv::customers::SearchCustomers(true, f).RecordCount();
    st.counters["found"] = static_cast<double>(found);
}
QV_FIGURE(BM_CustomerSearchByName, "customer search by a name part", qvbench::AtMost(50));

void BM_CustomerSearchByPhone(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    qv::customers::SearchFields f;
    f.phone = One(QStringLiteral("SELECT contact_phone1 FROM P_NonMbrCustomer WHERE isDefault=0 AND contact_phone1<>''"
                                 " ORDER BY id DESC LIMIT 1"))
                  .toString();
    long found = 0;
    for (auto _ : st) found = qv::customers::SearchCustomers(false, f).RecordCount();
    st.counters["found"] = static_cast<double>(found);
}
QV_FIGURE(BM_CustomerSearchByPhone, "customer search by phone", qvbench::AtMost(10));

// The member with the most bookings, brought to 200 bookings and 100 checks with rows lent by
// other members and given back at the end.
class BusyMember {
public:
    BusyMember()
    {
        id = One(QStringLiteral("SELECT cust_id FROM P_Reservation WHERE cust_id IS NOT NULL GROUP BY cust_id"
                                " ORDER BY COUNT(*) DESC LIMIT 1"))
                 .toInt();
        Lend(QStringLiteral("P_Reservation"), QStringLiteral("booking_id"), QStringLiteral("cust_id"), 200, bookings_);
        Lend(QStringLiteral("P_Check"), QStringLiteral("id"), QStringLiteral("Cust_id"), 100, checks_);
    }
    ~BusyMember()
    {
        GiveBack(QStringLiteral("P_Reservation"), QStringLiteral("booking_id"), QStringLiteral("cust_id"), bookings_);
        GiveBack(QStringLiteral("P_Check"), QStringLiteral("id"), QStringLiteral("Cust_id"), checks_);
    }
    long long id = 0;

private:
    using Lent = std::vector<std::pair<long long, qv::Value>>;
    void Lend(const QString& table, const QString& key, const QString& column, long long want, Lent& lent)
    {
        auto& c = *qv::g().gConn;
        const long long have =
            One(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(table, column), {qv::Value(id)}).toInt();
        if (have >= want) return;
        qv::Recordset rs = c.Query(QStringLiteral("SELECT %1,%2 FROM %3 WHERE %2 IS NULL OR %2<>? ORDER BY %1 DESC LIMIT ?")
                                       .arg(key, column, table),
                                   {qv::Value(id), qv::Value(want - have)});
        for (; !rs.eof(); rs.MoveNext()) lent.emplace_back(rs[0].toInt(), rs[1]);
        qv::Transaction tx(c);
        for (const auto& l : lent)
            c.Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table, column, key), {qv::Value(id), qv::Value(l.first)});
        tx.Commit();
    }
    void GiveBack(const QString& table, const QString& key, const QString& column, const Lent& lent)
    {
        auto& c = *qv::g().gConn;
        qv::Transaction tx(c);
        for (const auto& l : lent)
            c.Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table, column, key), {l.second, qv::Value(l.first)});
        tx.Commit();
    }
    Lent bookings_, checks_;
};

// The member screen opened on that member: its row, lists, special dates and picture slots.
void BM_MemberScreenLoad(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_MemberScreenLoad")) return;
    BusyMember member;
    for (auto _ : st) {
        frmMntCust screen;
        screen.keyId = static_cast<long>(member.id);
        screen.show();
        if (screen.Logic().CustId() != member.id) {
            st.SkipWithError("the member was not loaded");
            break;
        }
        screen.hide();
    }
}
QV_FIGURE(BM_MemberScreenLoad, "member screen load, 200 bookings and 100 checks", qvbench::AtMost(50));

} // namespace
