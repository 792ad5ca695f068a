#pragma once
// A register with denominations, payment methods and an employee; sessions are added per test.
#include "core/Db.h"
#include "support/TestSupport.h"

namespace qvtest {

class RegisterTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        auto& s = qv::g();
        s.gLoginEmployeeId = 5;
        s.gCashRegisterId = 1;
        Exec("INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName) VALUES (5,'E5','Ann'),(6,'E6','Bob');"
             "INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName) VALUES (1,'Front'),(2,'Bar');"
             "INSERT INTO P_CashUnit (id, CashUnitAmt) VALUES (1,100),(2,20),(3,1),(4,0.25);"
             "INSERT INTO P_PaymentMethod (id, PaymentMethod, isCreditCard) VALUES (1,'Visa',-1),(2,'Voucher',0);"
             "INSERT INTO P_PayoutType (id, PayoutName) VALUES (1,'Supplies'),(2,'Tips');");
    }
    void Exec(const char* sql) { qv::g().gConn->ExecuteScript(QString::fromUtf8(sql)); }
    qv::Value One(const QString& sql) { return qv::g().gConn->Query(sql)[0]; }
    qv::Value One(const char* sql) { return One(QString::fromUtf8(sql)); }
    // An open, signed-in session 7 on register 1 with a float of 50 and the payment fixture:
    // cash with no method and with method 0, a card ticked and one not, a slip ticked and one
    // not, a voided card, and a payment of another session.
    void OpenSessionWithPayments()
    {
        Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount, SignIOStatus) "
             "VALUES (7,1,5,'2026-12-13 09:00:00',50,'C');"
             "INSERT INTO P_Payment (id, PayMethodId, CashRegHistId, CheckID, Amount, PaymentStatus, Verified) VALUES"
             " (1,NULL,7,1,10.25,'C',0),(2,0,7,1,4.75,'C',0),(3,1,7,2,30,'C',-1),(4,1,7,2,12.26,'C',0),"
             " (5,2,7,3,8,'C',-1),(6,2,7,3,2,'C',0),(7,1,7,4,99,'V',-1),(8,NULL,8,5,50,'C',0);");
    }
};

} // namespace qvtest
