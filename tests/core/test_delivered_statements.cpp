// The databases the generator delivers answer every statement the program's core, business
// rules, main menu and staff code run: each statement below is compiled against them (EXPLAIN,
// so nothing is changed), so a table, column or view missing from the schema files fails here
// and not on a workstation. The statements are written as the code builds them: "&s1" and
// "&s2" are the audit markers, "?" the bound values. A new statement in that code belongs here.
#include "core/Db.h"
#include "core/Schema.h"
#include "core/modDBRtn.h"
#include "support/TestSupport.h"

#include <QProcess>

namespace {

// The entries are grouped by the source file that runs them, and their order has no effect, since
// each one is compiled alone and nothing is run. Adjacent literals are joined without a separator,
// so the comma is all that ends an entry: leave one out and two statements silently become one.
// The joins can also split a word, as in "handle_" "status" or "&" "s1", so a text search may miss
// a column or marker. Where the program builds a clause conditionally, each form needs its own
// entry, for example IN (?) beside IN (?,?).
const char* const kMainStatements[] = {
    // core/DbConnections.cpp
    "SELECT paravalue FROM sysinfo WHERE paraname='DB_VERSION' AND paratype='VER'",
    // core/LangText.cpp
    "SELECT paraname, paravalue FROM sysinfo WHERE paratype='UDF'",
    // core/MealPeriod.cpp
    "SELECT * FROM qryServiceDtls WHERE service_item_id=?",
    "SELECT ExpectedDuration FROM P_MealPeriodDuration WHERE service_item_id=? AND Covers=? ORDER BY id",
    "SELECT MealPeriodDesc FROM qryMealPeriod WHERE service_item_id=?",
    "SELECT duration FROM P_MealPeriodItem WHERE service_item_id=?",
    // core/RecordSource.cpp
    "SELECT LastUpdated FROM P_Message WHERE id=?",
    // core/Settings.cpp
    "INSERT INTO sysinfo (id,paratype,paraname,paravalue,&s1) VALUES (?,?,?,?,&s2)",
    "SELECT 1 FROM sysinfo WHERE paratype=? AND paraname=?",
    "SELECT CompanyName FROM P_Company",
    "SELECT paratype, paraname, paravalue FROM l_sysinfo",
    "SELECT paratype, paraname, paravalue FROM sysinfo",
    "SELECT paravalue FROM l_sysinfo WHERE paratype='SYS' AND paraname='CURRENT_ACCOUNT_DATE'",
    "UPDATE sysinfo SET paravalue=?,&s1 WHERE paratype=? AND paraname=?",
    // core/Startup.cpp
    "DELETE FROM Internet_log WHERE qv_datediff('d',LogDate,qv_now()) > ?",
    "DELETE FROM P_Session WHERE qv_datediff('d',LoginTime,qv_now()) > 30",
    "SELECT 1 FROM P_Venue WHERE rec_status='A' AND id=?",
    "SELECT SourceSiteID, SiteName, RepGroupID FROM S_SiteInfo WHERE CurrentSite <> 0",
    // core/bas_common.cpp
    "SELECT qv_now() FROM sdummy",
    // core/modDBRtn.cpp
    "DELETE FROM P_CheckDtls WHERE 1=1 AND (id=?)",
    "DELETE FROM P_LoginGroup WHERE 1=1 AND (id=?)",
    "DELETE FROM P_Message WHERE 1=1 AND (id=?)",
    "DELETE FROM P_TableReserved WHERE 1=1 AND (booking_id=?)",
    "DELETE FROM P_TableReserved WHERE 1=1 AND (id=?)",
    "DELETE FROM P_WaitingList WHERE 1=1 AND (Booking_Id=?)",
    "INSERT INTO S_KeySequence (TableName,ColumnName,NextKey) VALUES (?,?,?)",
    "INSERT INTO S_RepChangeLog (ReplicationTableName,TablePK,UpdateAction) VALUES (?,?,'D')",
    "SELECT MAX(Id) FROM P_InventoryUsage",
    "SELECT MAX(id) FROM P_Check",
    "SELECT MAX(id) FROM P_CheckDtls",
    "SELECT MAX(id) FROM P_LoginGroup",
    "SELECT MAX(id) FROM P_LoginGroupDtl",
    "SELECT MAX(id) FROM P_Message",
    "SELECT MAX(id) FROM P_NonMbrCustomer",
    "SELECT MAX(id) FROM P_ResTableCheck",
    "SELECT MAX(id) FROM P_Session",
    "SELECT MAX(id) FROM P_TableReserved",
    "SELECT MAX(id) FROM P_WaitingList",
    "SELECT MAX(id) FROM sysinfo",
    "SELECT NextKey FROM S_KeySequence WHERE TableName=? AND ColumnName=?",
    "SELECT RepGroupId,isForceDelete FROM S_ReplicationTable WHERE TableName=? AND RepGroupId=?",
    "UPDATE S_KeySequence SET NextKey=? WHERE TableName=? AND ColumnName=?",
    // core/ui/PanelPickers.cpp
    "SELECT id,VenueName FROM P_Venue WHERE rec_status='A'",
    // menu/AboutFacts.cpp
    "SELECT sqlite_version()",
    // menu/Broadcast.cpp
    "INSERT INTO P_Message (id,MessageBody,ShowDateTime,ExpireDateTime,&s1) VALUES (?,?,?,?,&s2)",
    "SELECT * FROM P_Message WHERE id=?",
    "SELECT MessageBody FROM P_Message WHERE ? BETWEEN ShowDateTime AND ExpireDateTime ORDER BY ShowDateTime DESC, id DESC",
    "SELECT id,ShowDateTime,ExpireDateTime FROM P_Message ORDER BY id ASC",
    "UPDATE P_Message SET MessageBody=?,ShowDateTime=?,ExpireDateTime=?,&s1 WHERE id=?",
    // menu/CashRegisterBinding.cpp
    "SELECT id,PayMethodId,Amount,Verified,PayMethod,isCreditCard FROM qryValidPayment WHERE PaymentStatus<>'V' AND "
    "CashRegHistId=? ORDER BY id",
    "UPDATE P_CashRegHistory SET "
    "CalCashPaymentReceived=?,CalSlipsPaymentReceived=?,CalSlipsCount=?,CalCCPaymentReceived=?,CalCCCount=?,"
    "ActSlipsPaymentReceived=?,ActSlipsCount=?,ActCCPaymentReceived=?,ActCCCount=?,&s1 WHERE id=?",
    // menu/CommonRoutines.cpp
    "INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName) VALUES (?,?,qv_now(),?)",
    "SELECT 1 FROM P_LoginGroupDtl a INNER JOIN P_FunctionCode b ON a.FunctionID=b.id WHERE a.LoginGroupId=? AND "
    "b.FunctionCode=?",
    "SELECT 1 FROM P_LoginGroupDtl a INNER JOIN P_FunctionCode b ON a.FunctionID=b.id WHERE a.LoginGroupId=? AND b.SysMenuCode=?",
    "SELECT CashRegisterName FROM P_CashRegister WHERE CashRegisterId=?",
    "SELECT ClockInDateTime,ClockOutDateTime FROM P_EmployeeClockInOut WHERE EmployeeID=? ORDER BY id DESC LIMIT 1",
    "SELECT EmployeeId,EmpId,LoginPassword,LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4 FROM P_Employee WHERE "
    "LoginId=? AND LoginGroupID IS NOT NULL AND isLocked=0",
    "SELECT EmployeeName FROM P_Employee WHERE EmployeeId=?",
    "SELECT IsAllowModify FROM qryLoginAuth WHERE FuncCode=? AND loginGroupID=?",
    "SELECT SessStatus FROM P_Session WHERE id=?",
    "SELECT SignIOStatus FROM P_CashRegHistory WHERE CashOutDate IS NULL AND CashRegisterId=?",
    "SELECT id,EmployeeID FROM P_Session WHERE WorkStationName=? AND SessStatus='A'",
    "SELECT id,WorkStationName FROM P_Session WHERE EmployeeID=? AND SessStatus='A'",
    "SELECT isSuperUser,id,SysRoleID FROM P_LoginGroup WHERE id=?",
    "UPDATE P_CashRegister SET CurrentSessionId=NULL,&s1 WHERE CurrentSessionId=?",
    "UPDATE P_Session SET LogoutTime=qv_now(),SessStatus='O' WHERE id=?",
    "UPDATE P_Session SET SessStatus='A',WorkStationName=? WHERE id=?",
    // menu/DbLocationLogic.cpp
    "INSERT INTO S_Workstation (ComputerName,SiteID) VALUES (?,?)",
    "SELECT 1 FROM S_Workstation WHERE ComputerName=?",
    "SELECT 1 FROM S_Workstation WHERE ComputerName=? AND id<>?",
    "SELECT id FROM S_Workstation WHERE ComputerName=?",
    "UPDATE S_Workstation SET ComputerName=? WHERE id=?",
    // menu/MenuFunctions.cpp
    "SELECT venuename FROM p_Venue WHERE id=?",
    // menu/PreChecks.cpp
    "SELECT 1 FROM P_FloorTables",
    "SELECT 1 FROM P_MealPeriodItem WHERE rec_status='A'",
    "SELECT 1 FROM P_Venue WHERE rec_status='A'",
    // menu/SysFunction.cpp
    "INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,&s1) VALUES (?,?,?,&s2)",
    "SELECT 1 FROM P_CashRegHistory WHERE CashRegisterId=? AND CashOutDate IS NULL",
    "SELECT 1 FROM P_Check WHERE CheckStatus='O' AND ServerID=?",
    "SELECT 1 FROM P_EmployeeClockInOut WHERE ClockInDateTime IS NOT NULL AND ClockOutDateTime IS NULL AND EmployeeID=?",
    "SELECT 1 FROM P_EmployeeClockInOut WHERE EmployeeID=? AND ClockOutDateTime IS NULL",
    "SELECT MAX(id) FROM P_EmployeeClockInOut",
    "SELECT a.EmployeeID,b.EmployeeName,a.ClockInDateTime FROM P_EmployeeClockInOut a INNER JOIN P_Employee b ON "
    "a.EmployeeID=b.EmployeeId WHERE a.ClockOutDateTime IS NULL",
    "UPDATE P_Employee SET LoginPassword=?,&s1 WHERE LoginId=?",
    "UPDATE P_EmployeeClockInOut SET ClockOutDateTime=?,&s1 WHERE EmployeeID=? AND ClockOutDateTime IS NULL",
    // rules/Bookings.cpp
    "INSERT INTO P_NonMbrCustomer "
    "(id,cust_name,cust_lastname,title,contact_phone1,contact_phone2,email,referral_source_id,referraldesc,notes,&s1) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,&s2)",
    "INSERT INTO P_ResWaiting "
    "(booking_id,calendar_date,schedule_time,duration,ReservedCovers,reservedtables,reserveCustomerType,service_item_id,"
    "preference,Smoke,TakenBy,isWalkin,DepositAmt,isCCGuarantee,CCName,CCNumber,CCTypeID,CCExpiry,Contact_Phone1,Contact_Phone2,"
    "eMail,Special_Instruction,SpecialDateId,AdultNo,ChildrenNo,InfantNo,RoomNo,User_Field1,User_Field2,arrival_time,handle_"
    "status,cust_id,CustSpecialDateId,isBirthday,&s1) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "INSERT INTO P_ResWaiting "
    "(booking_id,calendar_date,schedule_time,duration,ReservedCovers,reservedtables,reserveCustomerType,service_item_id,"
    "preference,Smoke,TakenBy,isWalkin,DepositAmt,isCCGuarantee,CCName,CCNumber,CCTypeID,CCExpiry,Contact_Phone1,Contact_Phone2,"
    "eMail,Special_Instruction,SpecialDateId,AdultNo,ChildrenNo,InfantNo,RoomNo,User_Field1,User_Field2,arrival_time,handle_"
    "status,nonmember_id,isBirthday,&s1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "INSERT INTO P_Reservation "
    "(booking_id,calendar_date,schedule_time,duration,ReservedCovers,reservedtables,reserveCustomerType,service_item_id,"
    "preference,Smoke,TakenBy,isWalkin,DepositAmt,isCCGuarantee,CCName,CCNumber,CCTypeID,CCExpiry,Contact_Phone1,Contact_Phone2,"
    "eMail,Special_Instruction,SpecialDateId,AdultNo,ChildrenNo,InfantNo,RoomNo,User_Field1,User_Field2,arrival_time,handle_"
    "status,cust_id,CustSpecialDateId,isBirthday,&s1) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "INSERT INTO P_Reservation "
    "(booking_id,calendar_date,schedule_time,duration,ReservedCovers,reservedtables,reserveCustomerType,service_item_id,"
    "preference,Smoke,TakenBy,isWalkin,DepositAmt,isCCGuarantee,CCName,CCNumber,CCTypeID,CCExpiry,Contact_Phone1,Contact_Phone2,"
    "eMail,Special_Instruction,SpecialDateId,AdultNo,ChildrenNo,InfantNo,RoomNo,User_Field1,User_Field2,arrival_time,handle_"
    "status,nonmember_id,isBirthday,&s1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "INSERT INTO P_Reservation "
    "(booking_id,calendar_date,schedule_time,duration,ReservedCovers,reservedtables,reserveCustomerType,service_item_id,"
    "preference,Smoke,TakenBy,isWalkin,arrival_time,handle_status,nonmember_id,&s1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,&s1) VALUES (?,?,?,?,&s2)",
    "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,&s1) VALUES (?,?,?,?,?,&s2)",
    "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime,&s1) VALUES (?,?,?,?,?,qv_now(),&s2)",
    "SELECT * FROM P_Reservation WHERE booking_id=?",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_ResWaiting a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND a.cust_id=? "
    "AND a.booking_id<>? LIMIT 1",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_ResWaiting a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND a.cust_id=? "
    "LIMIT 1",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_ResWaiting a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND "
    "a.nonmember_id=? AND a.booking_id<>? LIMIT 1",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_ResWaiting a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND "
    "a.nonmember_id=? LIMIT 1",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_Reservation a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND a.cust_id=? "
    "AND a.booking_id<>? LIMIT 1",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_Reservation a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND a.cust_id=? "
    "LIMIT 1",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_Reservation a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND "
    "a.nonmember_id=? AND a.booking_id<>? LIMIT 1",
    "SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM P_Reservation a LEFT JOIN qryMealPeriod q ON "
    "q.service_item_id = a.service_item_id WHERE qv_format(a.calendar_date,'yyyymmdd')=? AND a.service_item_id=? AND "
    "a.nonmember_id=? LIMIT 1",
    "SELECT MAX(booking_id) FROM P_ResWaiting",
    "SELECT MAX(booking_id) FROM P_Reservation",
    "SELECT TableName FROM P_Tables WHERE id IN (?)",
    "SELECT TableName FROM P_Tables WHERE id IN (?,?)",
    "SELECT VenueId FROM P_Tables WHERE id=?",
    "SELECT VenueName FROM P_Venue WHERE id=?",
    "SELECT calendar_date, schedule_time FROM P_Reservation WHERE cust_id=? ORDER BY calendar_date DESC, schedule_time DESC "
    "LIMIT 1",
    "SELECT id, table_id FROM P_TableReserved WHERE booking_id=? ORDER BY id",
    "UPDATE P_Customer SET last_reservation_date=?,&s1 WHERE cust_id=?",
    "UPDATE P_NonMbrCustomer SET cust_name=?,cust_lastname=?,contact_phone1=?,contact_phone2=?,email=?,notes=?,title=?,&s1 WHERE "
    "id=?",
    "UPDATE P_NonMbrCustomer SET "
    "cust_name=?,cust_lastname=?,notes=?,title=?,contact_phone1=?,contact_phone2=?,email=?,referral_source_id=?,referraldesc=?,&"
    "s1 WHERE id=?",
    "UPDATE P_ResWaiting SET "
    "calendar_date=?,schedule_time=?,service_item_id=?,duration=?,ReservedCovers=?,preference=?,reserveCustomerType=?,DepositAmt="
    "?,isCCGuarantee=?,CCName=?,CCNumber=?,CCTypeID=?,CCExpiry=?,Contact_Phone1=?,Contact_Phone2=?,cust_id=?,nonmember_id=?,"
    "eMail=?,Special_Instruction=?,SpecialDateId=?,AdultNo=?,ChildrenNo=?,InfantNo=?,RoomNo=?,User_Field1=?,User_Field2=?,"
    "CustSpecialDateId=?,isBirthday=?,TakenBy=?,CancelBy=?,Smoke=?,&s1 WHERE booking_id=?",
    "UPDATE P_ResWaiting SET handle_status='DELETED', ChangeUploaded=0,&s1 WHERE booking_id=?",
    "UPDATE P_ResWaiting SET handle_status=?, isNewInetResv=0, ChangeUploaded=0, CancelBy=?, cancel_date=qv_now(), "
    "LastUploadDateTime=NULL,&s1 WHERE booking_id=?",
    "UPDATE P_Reservation SET "
    "calendar_date=?,schedule_time=?,duration=?,ReservedCovers=?,reservedtables=?,reserveCustomerType=?,service_item_id=?,"
    "preference=?,Smoke=?,TakenBy=?,isWalkin=?,ConfirmBy=?,CancelBy=?,cust_id=?,nonmember_id=?,&s1 WHERE booking_id=?",
    "UPDATE P_Reservation SET "
    "calendar_date=?,schedule_time=?,duration=?,ReservedCovers=?,reservedtables=?,reserveCustomerType=?,service_item_id=?,"
    "preference=?,Smoke=?,TakenBy=?,isWalkin=?,DepositAmt=?,isCCGuarantee=?,CCName=?,CCNumber=?,CCTypeID=?,CCExpiry=?,Contact_"
    "Phone1=?,Contact_Phone2=?,eMail=?,Special_Instruction=?,SpecialDateId=?,AdultNo=?,ChildrenNo=?,InfantNo=?,RoomNo=?,User_"
    "Field1=?,User_Field2=?,ConfirmBy=?,CancelBy=?,cust_id=?,nonmember_id=?,CustSpecialDateId=?,isBirthday=?,&s1 WHERE "
    "booking_id=?",
    "UPDATE P_Reservation SET "
    "duration=?,Smoke=?,contact_phone1=?,contact_phone2=?,preference=?,ReservedTables=?,ReservedCovers=?,&s1 WHERE booking_id=?",
    "UPDATE P_Reservation SET handle_status='DELETED', ChangeUploaded=0,&s1 WHERE booking_id=?",
    "UPDATE P_Reservation SET handle_status=?, isNewInetResv=0, ChangeUploaded=0, CancelBy=?, cancel_date=NULL, "
    "LastUploadDateTime=NULL,&s1 WHERE booking_id=?",
    "UPDATE P_Reservation SET handle_status=?, isNewInetResv=0, ChangeUploaded=0, CancelBy=?, cancel_date=qv_now(), "
    "LastUploadDateTime=NULL,&s1 WHERE booking_id=?",
    "UPDATE P_TableReserved SET ReserveStatus=?,&s1 WHERE booking_id=?",
    "UPDATE P_TableReserved SET covers=?,&s1 WHERE id=?",
    "UPDATE P_WaitingList SET AccountDate=?,duration=?,ArrivalTime=?,service_item_id=?,issmoke=?,&s1 WHERE Booking_Id=?",
    "UPDATE P_WaitingList SET "
    "AccountDate=?,duration=?,cust_name=?,cust_lastname=?,title=?,contact_phone1=?,contact_phone2=?,email=?,notes=?,ArrivalTime=?"
    ",service_item_id=?,issmoke=?,&s1 WHERE Booking_Id=?",
    "UPDATE P_WaitingList SET RecStatus=?,&s1 WHERE Booking_Id=?",
    // rules/CheckLines.cpp
    "DELETE FROM P_CheckDtlFormula WHERE 1=1 AND (CheckDtlId=?)",
    "DELETE FROM P_CheckDtls WHERE 1=1 AND (SubParentId=? AND ItemType='I' AND InstructionType IN ('H','R','P','S','V','M'))",
    "INSERT INTO P_CheckDtls "
    "(id,CheckId,ItemId,ItemName,ItemType,InstructionType,Quantity,Price,Adjustment,ParentId,SubParentId,itemLevel,ExtraId,IsSet,"
    "HoldUntilTime,SuppressZeroPrice,StatusChanged,EmployeeId,&s1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,NULL,?,?,?,&s2)",
    "INSERT INTO P_CheckDtls "
    "(id,CheckId,ItemId,ItemName,ItemType,InstructionType,Quantity,Price,Adjustment,ParentId,SubParentId,itemLevel,ExtraId,IsSet,"
    "HoldUntilTime,SuppressZeroPrice,StatusChanged,EmployeeId,&s1) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,qv_dateadd('n',?,qv_now()),?,?,?,&s2)",
    "SELECT 1 FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I' AND InstructionType=?",
    "SELECT CheckId,ItemType,ParentId,RemindOrderCount FROM P_CheckDtls WHERE id=?",
    "SELECT ItemId,Quantity,OrderItemStatus FROM P_CheckDtls WHERE id=?",
    "UPDATE P_CheckDtls SET OrderItemStatus=?,&s1 WHERE id=?",
    "UPDATE P_CheckDtls SET OrderItemStatus=?,HoldUntilTime=qv_dateadd('n',?,qv_now()),&s1 WHERE id=?",
    "UPDATE P_CheckDtls SET Quantity=Quantity+?,&s1 WHERE id=?",
    // rules/Checks.cpp
    "INSERT INTO P_Check (id,CheckDate,CheckSerial,service_item_id,CashRegisterId,ServerID,CheckType,SessionId,&s1) VALUES "
    "(?,?,?,?,?,?,'S',?,&s2)",
    "INSERT INTO P_Check "
    "(id,Cust_id,CheckDate,NonMember_Id,Service_Item_Id,NumberOfGuest,CheckSerial,ExpectedDuration,ItemSubTotal,SurchargeTotal,"
    "DiscountTotal,ExtraTotal,isCombinedCheck,MobileLoginPasscode,ServerId,SessionId,&s1) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId,&s1) VALUES (?,?,?,?,&s2)",
    "INSERT INTO S_KeySequence (NextKey,TableName,ColumnName) VALUES (?,'P_Check','CheckSerial')",
    "SELECT MAX(CAST(CheckSerial AS INTEGER)) FROM P_Check",
    "SELECT NextKey FROM S_KeySequence WHERE TableName='P_Check' AND ColumnName='CheckSerial'",
    "SELECT service_item_id,ReservedCovers,Duration,cust_id,nonmember_id FROM P_Reservation WHERE booking_id=?",
    "UPDATE P_Check SET CashierID=?,&s1 WHERE id=?",
    "UPDATE P_Reservation SET handle_status='ARRIVED',&s1 WHERE booking_id=?",
    "UPDATE P_TableReserved SET ArrivalTime=COALESCE(ArrivalTime,qv_now()),ReserveStatus='ORDERED',&s1 WHERE booking_id=? AND "
    "table_id=?",
    "UPDATE P_Tables SET TableStatus='ORDERED',&s1 WHERE id=?",
    "UPDATE S_KeySequence SET NextKey=? WHERE TableName='P_Check' AND ColumnName='CheckSerial'",
    "UPDATE l_sysinfo SET paravalue=? WHERE paratype='SYS' AND paraname='NEXT_CHECK_NO'",
    // rules/CustomerDisplay.cpp
    "SELECT COUNT(*) FROM P_Reservation WHERE cust_id=? AND handle_status='ARRIVED'",
    "SELECT COUNT(*) FROM P_Reservation WHERE nonmember_id=? AND handle_status='ARRIVED'",
    "SELECT calendar_date, schedule_time FROM P_Reservation WHERE cust_id=? AND handle_status='ARRIVED' ORDER BY calendar_date "
    "DESC, schedule_time DESC LIMIT 1",
    "SELECT salutation FROM P_Salutation WHERE rec_status='A' ORDER BY id LIMIT 1",
    // rules/Formulas.cpp
    "SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND ItemType='X' AND OrderItemStatus<>'V'",
    "UPDATE P_CheckDtls SET Price=?,&s1 WHERE CheckId=? AND ItemType='X' AND ExtraId=?",
    "SELECT 1 FROM P_FoodItem WHERE FoodCode=?",
    "SELECT NumberOfGuest FROM P_Check WHERE id=?",
    "SELECT "
    "b.FormulaName,b.Item1,b.Formula1,b.Item2,b.Formula2,b.Item3,b.Formula3,b.Item4,b.Formula4,b.Item5,b.Formula5,b.Item6,b."
    "Formula6,b.Item7,b.Formula7,b.SuppressZero1,b.SuppressZero2,b.SuppressZero3,b.SuppressZero4,b.SuppressZero5,b.SuppressZero6,"
    "b.SuppressZero7 FROM P_MealPeriodItem a JOIN P_Formula b ON a.formula_id=b.id WHERE a.service_item_id=?",
    "SELECT d.id,d.ItemType,d.ParentId,d.Price,d.Quantity,d.Adjustment,d.OrderItemStatus,i.FoodCode FROM P_CheckDtls d LEFT JOIN "
    "P_FoodItem i ON i.id=d.ItemId WHERE d.CheckId=? ORDER BY d.id",
    // rules/KitchenProgress.cpp
    "UPDATE P_CheckDtls SET StatusChanged=-1,Printed=0,RequestAction=?,&s1 WHERE CheckId=? AND ItemType<>'X' AND "
    "OrderItemStatus<>'V' AND StatusChanged=0",
    "UPDATE P_CheckDtls SET StatusChanged=-1,Printed=0,RequestAction=?,&s1 WHERE (id=? OR ParentId=? OR SubParentId=?)",
    "UPDATE P_CheckDtls SET Printed=-1,&s1 WHERE CheckId=? AND Printed=0 AND (id IN (?) OR (ItemType='C' AND id IN "
    "(SELECT ParentId FROM P_CheckDtls WHERE ParentId IS NOT NULL AND id IN (?))) OR (ItemType='P' AND (ParentId IN (?) OR "
    "SubParentId IN (?) OR ParentId IN (SELECT ParentId FROM P_CheckDtls WHERE ParentId IS NOT NULL AND id IN (?)) OR "
    "SubParentId IN (SELECT ParentId FROM P_CheckDtls WHERE ParentId IS NOT NULL AND id IN (?))))) AND OrderItemStatus<>'V'",
    "UPDATE P_CheckDtls SET StatusChanged=0,Printed=-1,&s1 WHERE CheckId=? AND StatusChanged<>0",
    "UPDATE P_CheckDtls SET CancelPrinted=-1,&s1 WHERE CheckId=? AND OrderItemStatus='V' AND CancelPrinted=0",
    // rules/NoShow.cpp
    "UPDATE P_Reservation SET handle_status='NOSHOW', reservedtables=reservedtables || '(released)',&s1 WHERE booking_id=? AND "
    "EXISTS (SELECT 1 FROM P_TableReserved t WHERE t.booking_id=? AND t.table_id=? AND t.ReserveStatus IN ('PAST','KEEP'))",
    "DELETE FROM P_TableReserved WHERE 1=1 AND (booking_id=? AND table_id=? AND ReserveStatus IN ('PAST','KEEP'))",
    "SELECT b.booking_id, b.table_id, b.ReserveStatus, a.calendar_date, a.schedule_time, b.curKeepCount FROM P_Reservation a "
    "JOIN P_TableReserved b ON a.booking_id = b.booking_id WHERE b.ReserveStatus IN ('SET','PAST','KEEP') AND "
    "qv_format(a.calendar_date,'yyyymmdd') <= qv_format(qv_now(),'yyyymmdd') ORDER BY b.id",
    "SELECT table_id FROM qryReservedTables WHERE booking_id=?",
    "SELECT tablename FROM qryReservedTables WHERE service_item_id=? AND qv_format(calendar_date,'yyyymmdd')=? AND "
    "ReserveStatus='ARRIVED' AND booking_id<>? AND table_id IN (?,?)",
    "UPDATE P_TableReserved SET ReserveStatus='PAST',&s1 WHERE booking_id=? AND table_id=? AND ReserveStatus='SET'",
    // rules/OrderMenus.cpp
    "SELECT DefaultPrice FROM P_FoodItem WHERE id=?",
    "SELECT Price FROM P_PriceLevel WHERE FoodItemId=? AND service_item_id=?",
    "SELECT id FROM P_OrderMenu WHERE ? >= (CASE WHEN EffectiveFrom IS NULL THEN '19000101' ELSE "
    "qv_format(EffectiveFrom,'yyyymmdd') END) AND ? <= (CASE WHEN EffectiveTo IS NULL THEN '20991231' ELSE "
    "qv_format(EffectiveTo,'yyyymmdd') END) AND MenuStatus='A' AND (ServiceItemId=? OR ServiceItemId IS NULL) AND isEveryWed<>0 "
    "ORDER BY isDefault,id",
    "SELECT id FROM P_OrderMenu WHERE ? >= (CASE WHEN EffectiveFrom IS NULL THEN '19000101' ELSE "
    "qv_format(EffectiveFrom,'yyyymmdd') END) AND ? <= (CASE WHEN EffectiveTo IS NULL THEN '20991231' ELSE "
    "qv_format(EffectiveTo,'yyyymmdd') END) AND MenuStatus='A' AND isEveryWed<>0 ORDER BY isDefault,id",
    // rules/Settlement.cpp
    "SELECT 1 FROM P_CheckDtls WHERE ItemType IN ('B','F','C') AND OrderItemStatus NOT IN ('S','V') AND CheckId=?",
    "SELECT CashInCashierId, CashOutCashierId, CashInDate, CashOutDate, SignIOStatus FROM P_CashRegHistory WHERE "
    "CashRegisterId=? ORDER BY id DESC LIMIT 1",
    "SELECT CheckType FROM P_Check WHERE id=?",
    "SELECT table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY id",
    "UPDATE P_Check SET RequestCheck=?, RequestCheckTime=qv_now(),&s1 WHERE id=?",
    // rules/Stock.cpp
    "INSERT INTO P_InventoryUsage (Id,InventoryItemId,AccountDate,UnitUse,&s1) VALUES (?,?,?,?,&s2)",
    "SELECT 1 FROM P_Check WHERE CheckStatus='O' AND id=?",
    "SELECT 1 FROM P_Check WHERE LastCheckStatus='O' AND id=?",
    "SELECT 1 FROM P_FoodItem WHERE ItemType IN ('B','F','C') AND RestrictedQtyMax>0 AND id=?",
    "SELECT 1 FROM P_InventoryUsage WHERE InventoryItemId=? AND qv_format(AccountDate,'yyyymmdd')=?",
    "SELECT d.id,d.ItemId,d.Quantity,u.CheckDtlId,COALESCE(u.Quantity,0) FROM P_CheckDtls d LEFT JOIN P_CheckStockUse u "
    "ON u.CheckDtlId=d.id WHERE d.CheckId=? AND d.ItemType IN ('B','F') AND d.OrderItemStatus<>'V'",
    "SELECT d.id,d.ItemId,CASE WHEN d.OrderItemStatus='S' THEN 0 ELSE d.Quantity-d.TotalServedQuantity END,u.CheckDtlId,"
    "COALESCE(u.Quantity,0) FROM P_CheckDtls d LEFT JOIN P_CheckStockUse u ON u.CheckDtlId=d.id WHERE d.CheckId=? AND "
    "d.ItemType IN ('B','F') AND d.OrderItemStatus<>'V'",
    "INSERT INTO P_CheckStockUse (Quantity,CheckDtlId,CheckId,&s1) VALUES (?,?,?,&s2)",
    "UPDATE P_CheckStockUse SET Quantity=Quantity+?,&s1 WHERE CheckDtlId=?",
    "SELECT d.ItemId,d.Quantity FROM P_CheckDtls d JOIN P_FoodItem f ON d.ItemId=f.id WHERE d.CheckId=? AND d.ItemType IN "
    "('B','F','C') AND f.RestrictedQtyMax>0 AND d.OldOrderItemStatus IS NOT NULL AND d.OldOrderItemStatus NOT IN ('V','S')",
    "SELECT d.ItemId,d.Quantity FROM P_CheckDtls d JOIN P_FoodItem f ON d.ItemId=f.id WHERE d.CheckId=? AND d.ItemType IN "
    "('B','F','C') AND f.RestrictedQtyMax>0 AND d.OrderItemStatus NOT IN ('V','S')",
    "SELECT d.ItemId,d.Quantity FROM P_CheckDtls d JOIN P_FoodItem f ON d.ItemId=f.id WHERE d.id=? AND f.RestrictedQtyMax>0",
    "SELECT isPending,RestrictedQtyMax,RestrictedQtySold FROM P_FoodItem WHERE id=?",
    "SELECT r.InventoryItemId,i.RecipeUnitPerPack,r.UnitUse FROM P_FoodItemInventory r JOIN P_InventoryItem i ON "
    "r.InventoryItemId=i.id WHERE r.FoodItemId=? AND i.rec_status='A'",
    "UPDATE P_FoodItem SET RestrictedQtySold=RestrictedQtySold+?,&s1 WHERE id=?",
    "UPDATE P_InventoryItem SET PackSizeQtyOnHand=PackSizeQtyOnHand-?,&s1 WHERE id=?",
    "UPDATE P_InventoryUsage SET UnitUse=UnitUse+?,&s1 WHERE InventoryItemId=? AND qv_format(AccountDate,'yyyymmdd')=?",
    // rules/TableColors.cpp
    "SELECT booking_id, CASE WHEN qv_datetime(P_Reservation.calendar_date,P_Reservation.schedule_time) < qv_now() AND "
    "P_Reservation.handle_status='NEW' THEN 'EXPIRED' ELSE P_Reservation.handle_status END AS StatusCode FROM P_Reservation "
    "ORDER BY booking_id",
    "SELECT paraname, paravalue FROM sysinfo WHERE paratype='COLOR'",
    "UPDATE l_sysinfo SET paravalue=?,&s1 WHERE paratype=? AND paraname=?",
    // rules/TableStatus.cpp
    "SELECT 'T', COUNT(*) FROM qryTables t JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = t.FloorPlanid JOIN P_Venue v ON "
    "t.venueid = v.id WHERE m.service_item_id=? AND v.rec_status='A' UNION SELECT 'W', COUNT(*) FROM P_WaitingList WHERE "
    "isAssigned = 0 AND RecStatus NOT IN ('DELETED','CANCEL') AND qv_format(AccountDate,'yyyymmdd')=? AND service_item_id=?",
    "SELECT 'T', COUNT(*) FROM qryTables WHERE venueid=? AND FloorPlanid=? UNION SELECT 'W', COUNT(*) FROM P_WaitingList WHERE "
    "isAssigned = 0 AND RecStatus NOT IN ('DELETED','CANCEL') AND qv_format(AccountDate,'yyyymmdd')=? AND service_item_id=?",
    "DELETE FROM P_TableReserved WHERE 1=1 AND (booking_id=? AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck c WHERE c.table_id = "
    "P_TableReserved.table_id AND c.booking_id = P_TableReserved.booking_id))",
    "INSERT INTO P_TableReserved (id,booking_id,table_id,&s1) VALUES (?,?,?,&s2)",
    "SELECT 1 FROM P_BlockedServiceTableDate WHERE table_id=? AND Status=0 AND service_item_id=? AND "
    "qv_format(calendar_date,'yyyymmdd')=?",
    "SELECT 1 FROM P_TableReserved WHERE booking_id=? AND table_id=?",
    "SELECT Covers FROM P_FloorTables WHERE FloorPlanId=? AND Table_Id=?",
    "SELECT SUM((CASE WHEN a.RequestCheck <> 0 THEN 1 ELSE 0 END)) AS RequestCheckCount, COUNT(*) AS OpenCount FROM P_Check a "
    "JOIN P_ResTableCheck b ON a.id = b.CheckId WHERE b.table_id=? AND a.CheckStatus='O'",
    "SELECT SumCovers FROM qryTableResArriveCount WHERE table_id=?",
    "SELECT booking_id, table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY id LIMIT 1",
    "SELECT duration FROM P_MealPeriodItem WHERE Service_Item_Id=?",
    "SELECT f.Id FROM P_FloorPlan f JOIN P_MealPeriodFloorPlan m ON f.Id = m.FloorPlanId WHERE f.VenueId=? AND "
    "m.service_item_id=? ORDER BY f.Id LIMIT 1",
    "SELECT table_id FROM qryReservedTablesDuration WHERE (ReserveStatus IN ('SET','KEEP') AND service_item_id=? AND ((qv_now() "
    "BETWEEN reservestarttime AND ExpectedEndTime) OR (qv_dateadd('n',?,qv_now()) BETWEEN reservestarttime AND "
    "ExpectedEndTime))) UNION SELECT table_id FROM P_BlockedServiceTableDate WHERE Status=1 AND "
    "qv_format(calendar_date,'yyyymmdd')=? AND (service_item_id IS NULL OR (service_item_id=? AND (qv_now() BETWEEN "
    "BlockFromTime AND BlockToTime OR qv_dateadd('n',?,qv_now()) BETWEEN BlockFromTime AND BlockToTime))) UNION SELECT "
    "s.table_id FROM P_Service_Table s JOIN P_MealPeriodFloorPlan m ON s.floorplan_id = m.FloorPlanId WHERE m.service_item_id=? "
    "AND s.status=1 AND s.table_id NOT IN (SELECT table_id FROM P_BlockedServiceTableDate WHERE service_item_id=? AND "
    "qv_format(calendar_date,'yyyymmdd')=? AND Status=0)",
    "SELECT table_id FROM qryReservedTablesDuration WHERE ReserveStatus IN ('ARRIVED','ORDERED','SEATED') OR (ReserveStatus IN "
    "('SET','KEEP') AND service_item_id=? AND ((qv_now() BETWEEN reservestarttime AND ExpectedEndTime) OR "
    "(qv_dateadd('n',?,qv_now()) BETWEEN reservestarttime AND ExpectedEndTime))) UNION SELECT table_id FROM "
    "P_BlockedServiceTableDate WHERE Status=1 AND qv_format(calendar_date,'yyyymmdd')=? AND (service_item_id IS NULL OR "
    "(service_item_id=? AND (qv_now() BETWEEN BlockFromTime AND BlockToTime OR qv_dateadd('n',?,qv_now()) BETWEEN BlockFromTime "
    "AND BlockToTime))) UNION SELECT s.table_id FROM P_Service_Table s JOIN P_MealPeriodFloorPlan m ON s.floorplan_id = "
    "m.FloorPlanId WHERE m.service_item_id=? AND s.status=1 AND s.table_id NOT IN (SELECT table_id FROM "
    "P_BlockedServiceTableDate WHERE service_item_id=? AND qv_format(calendar_date,'yyyymmdd')=? AND Status=0)",
    "UPDATE P_ResTableCheck SET table_id=?,&s1 WHERE CheckId=?",
    "UPDATE P_Tables SET TableStatus=?,&s1 WHERE id=?",
    "UPDATE P_Tables SET TableStatus=?,&s1 WHERE id=? AND TableStatus IN (?,?)",
    "UPDATE P_Tables SET isFull=?,&s1 WHERE id=?",
    // rules/Totals.cpp
    "SELECT 1 FROM P_Check WHERE id=?",
    "SELECT ItemType,Quantity,Price,Adjustment FROM qryCheckDtlsNotVoid WHERE CheckId=?",
    "SELECT Price,Quantity,CheckId FROM P_CheckDtls WHERE id=?",
    "SELECT id,DtlItemFormula FROM qryCheckDtls WHERE CheckId=? AND ItemType='D' AND ParentId=? ORDER BY id",
    "SELECT id,DtlItemFormula FROM qryCheckDtls WHERE CheckId=? AND ItemType=? ORDER BY id",
    "UPDATE P_Check SET ItemSubTotal=?,&s1 WHERE id=?",
    "UPDATE P_Check SET ItemSubTotal=?,DiscountTotal=?,ExtraTotal=?,&s1 WHERE id=?",
    "UPDATE P_CheckDtls SET Price=?,&s1 WHERE id=?",
    // rules/Voids.cpp
    "SELECT id,VoidReason FROM p_VoidReason WHERE rec_status='A' ORDER BY id",
    "SELECT CheckStatus FROM P_Check WHERE id=?",
    "SELECT DISTINCT CashRegHistId FROM P_Payment WHERE CheckID=? AND PaymentStatus<>'V' ORDER BY CashRegHistId",
    "SELECT DISTINCT CashRegHistId FROM P_Payment WHERE CheckID=? AND VoidedWithCheck<>0 ORDER BY CashRegHistId",
    "SELECT DISTINCT table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY table_id",
    "UPDATE P_Check SET VoidReasonId=?,VoidDate=qv_now(),VoidBy=?,LastCheckStatus=CheckStatus,CheckStatus='V',&s1 WHERE id=? AND "
    "CheckStatus<>'V'",
    "UPDATE P_Check SET "
    "VoidReasonId=NULL,VoidDate=NULL,VoidBy=NULL,CheckStatus=COALESCE(LastCheckStatus,'O'),LastCheckStatus=NULL,&s1 WHERE id=? "
    "AND CheckStatus='V'",
    "UPDATE P_CheckDtls SET "
    "StatusChanged=-1,RequestAction=0,OldOrderItemStatus=OrderItemStatus,OrderItemStatus='V',VoidDate=qv_now(),VoidBy=?,"
    "VoidReasonId=?,&s1 WHERE CheckId=? AND OrderItemStatus<>'V'",
    "UPDATE P_CheckDtls SET "
    "VoidReasonId=NULL,VoidDate=NULL,VoidBy=NULL,OrderItemStatus=OldOrderItemStatus,OldOrderItemStatus=NULL,&s1 WHERE CheckId=? "
    "AND OldOrderItemStatus IS NOT NULL",
    "UPDATE P_Payment SET VoidDate=NULL,VoidBy=NULL,PaymentStatus='C',VoidedWithCheck=0,&s1 WHERE CheckID=? AND "
    "VoidedWithCheck<>0",
    "UPDATE P_Payment SET VoidDate=qv_now(),VoidBy=?,PaymentStatus='V',VoidedWithCheck=-1,&s1 WHERE CheckID=? AND "
    "PaymentStatus<>'V'",
    // rules/Waiting.cpp
    "INSERT INTO P_WaitingList "
    "(id,QueueSequence,VenueId,AccountDate,service_item_id,Cust_id,nonmember_id,Cust_Name,Cust_LastName,Title,Contact_Phone1,"
    "Contact_Phone2,email,Notes,Preference,ReserveCustomerType,Covers,duration,EstimateWait,CalculatedWait,WaitTableId,"
    "ArrivalTime,isWalkin,isSmoke,isTableShare,Booking_Id,&s1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "SELECT MAX(QueueSequence) FROM P_WaitingList WHERE Covers BETWEEN ? AND ?",
    "SELECT MAX(QueueSequence) FROM P_WaitingList WHERE Covers BETWEEN ? AND ? AND service_item_id=?",
    "SELECT MAX(QueueSequence) FROM P_WaitingList WHERE Covers BETWEEN ? AND ? AND service_item_id=? AND "
    "qv_format(AccountDate,'yyyymmdd')=?",
    "SELECT MAX(id) FROM P_WaitingList WHERE QueueSequence=? AND service_item_id=?",
    "SELECT MinCovers, MaxCovers, TicketStartNumber FROM P_WaitingQueue WHERE ? BETWEEN MinCovers AND MaxCovers ORDER BY id "
    "LIMIT 1",
    "SELECT q.Table_Id, qv_datediff('n',qv_now(),qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime)) AS LeftTime FROM "
    "qryQueueTableStatus q JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = q.FloorPlanId JOIN P_Venue v ON v.id = q.VenueId "
    "WHERE v.rec_status='A' AND q.ReserveStatus IN ('ARRIVED','ORDERED') AND q.ArrivalTime IS NOT NULL AND q.QueueId=? AND "
    "m.service_item_id=? AND q.TableSmoke <> 0 ORDER BY qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime) LIMIT 1",
    "SELECT q.Table_Id, qv_datediff('n',qv_now(),qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime)) AS LeftTime FROM "
    "qryQueueTableStatus q JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = q.FloorPlanId JOIN P_Venue v ON v.id = q.VenueId "
    "WHERE v.rec_status='A' AND q.ReserveStatus IN ('ARRIVED','ORDERED') AND q.ArrivalTime IS NOT NULL AND q.QueueId=? AND "
    "m.service_item_id=? AND q.TableSmoke = 0 AND q.VenueId=? AND q.Table_Id NOT IN (?) ORDER BY "
    "qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime) LIMIT 1",
    "SELECT q.Table_Id, qv_datediff('n',qv_now(),qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime)) AS LeftTime FROM "
    "qryQueueTableStatus q JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = q.FloorPlanId JOIN P_Venue v ON v.id = q.VenueId "
    "WHERE v.rec_status='A' AND q.ReserveStatus IN ('ARRIVED','ORDERED') AND q.ArrivalTime IS NOT NULL AND q.QueueId=? AND "
    "m.service_item_id=? AND q.TableSmoke = 0 AND q.VenueId=? ORDER BY qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime) "
    "LIMIT 1",
    "SELECT q.Table_Id, qv_datediff('n',qv_now(),qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime)) AS LeftTime FROM "
    "qryQueueTableStatus q JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = q.FloorPlanId JOIN P_Venue v ON v.id = q.VenueId "
    "WHERE v.rec_status='A' AND q.ReserveStatus IN ('ARRIVED','ORDERED') AND q.ArrivalTime IS NOT NULL AND q.QueueId=? AND "
    "m.service_item_id=? AND q.TableSmoke = 0 ORDER BY qv_dateadd('n',COALESCE(q.duration,0),q.ArrivalTime) LIMIT 1",
    // staff/Employee.cpp
    "INSERT INTO P_Employee "
    "(EmployeeId,EmpId,EmployeeName,FamilyName,eMail,TitleID,Sex,DateJoin,DOB,DateTerminate,Notes,LoginId,LoginPassword,isLocked,"
    "LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4,&s1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)",
    "SELECT 1 FROM P_Employee WHERE EmployeeName=?",
    "SELECT 1 FROM P_Employee WHERE EmployeeName=? AND EmployeeId<>?",
    "SELECT 1 FROM P_Employee WHERE LoginId=?",
    "SELECT 1 FROM P_Employee WHERE LoginId=? AND EmployeeId<>?",
    "SELECT 1 FROM P_LoginGroup WHERE id=? AND isSuperUser<>0",
    "SELECT COUNT(*) FROM P_Employee WHERE EmpId=?",
    "SELECT "
    "EmployeeId,EmpId,EmployeeName,FamilyName,eMail,TitleID,Sex,DateJoin,DOB,DateTerminate,Notes,LoginId,isLocked,LoginGroupID,"
    "LoginGroupID2,LoginGroupId3,LoginGroupId4,IsSystem FROM P_Employee WHERE EmployeeId=?",
    "SELECT LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4 FROM P_Employee WHERE EmployeeId=?",
    "SELECT LoginPassword FROM P_Employee WHERE EmployeeId=?",
    "SELECT MAX(EmployeeId) FROM P_Employee",
    "UPDATE P_Employee SET "
    "EmployeeName=?,FamilyName=?,eMail=?,Sex=?,TitleID=?,DateJoin=?,DOB=?,DateTerminate=?,Notes=?,LoginId=?,LoginPassword="
    "COALESCE(?,LoginPassword),isLocked=?,LoginGroupID=?,LoginGroupID2=?,LoginGroupId3=?,LoginGroupId4=?,&s1 WHERE EmployeeId=?",
    // staff/LoginGroup.cpp
    "DELETE FROM P_LoginGroupDiscount WHERE 1=1 AND (LoginGroupId=?)",
    "DELETE FROM P_LoginGroupDtl WHERE 1=1 AND (LoginGroupId=? AND FunctionID IN (?,?))",
    "DELETE FROM P_LoginGroupDtl WHERE 1=1 AND (LoginGroupId=?)",
    "INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,&s1) VALUES (?,?,?,&s2)",
    "INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountID,&s1) VALUES (?,?,?,&s2)",
    "INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify,&s1) VALUES (?,?,?,?,&s2)",
    "SELECT 1 FROM P_LoginGroup WHERE LoginGroupName=?",
    "SELECT 1 FROM P_LoginGroup WHERE LoginGroupName=? AND id<>?",
    "SELECT MAX(id) FROM P_LoginGroupDiscount",
    "SELECT id,LoginGroupName FROM P_LoginGroup WHERE id IN (?)",
    "SELECT id,LoginGroupName FROM P_LoginGroup WHERE id IN (?,?)",
    "UPDATE P_Employee SET LoginGroupID2=NULL,&s1 WHERE LoginGroupID2=?",
    "UPDATE P_Employee SET LoginGroupID=NULL,&s1 WHERE LoginGroupID=?",
    "UPDATE P_Employee SET LoginGroupId3=NULL,&s1 WHERE LoginGroupId3=?",
    "UPDATE P_Employee SET LoginGroupId4=NULL,&s1 WHERE LoginGroupId4=?",
    "UPDATE P_LoginGroup SET LoginGroupName=?,SysRoleID=?,&s1 WHERE id=?",
};

// The system databases of every edition: menu tree and roles.
const char* const kSysStatements[] = {
    // menu/CommonRoutines.cpp
    "SELECT RoleCode FROM P_SysRole WHERE isActive<>0 AND id=?",
    // menu/MenuTree.cpp
    "SELECT MenuCode FROM p_SysMenu WHERE isActive<>0 AND id=?",
    "SELECT ParentId FROM p_SysMenu WHERE id=?",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuCode<>'CHGSYSLANG' AND MenuLevel=? AND MenuMode IN ('B','AB','A') ORDER BY "
    "ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuCode<>'CHGSYSLANG' AND MenuLevel=? AND MenuMode IN ('F','AF','A') ORDER BY "
    "ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuCode<>'CHGSYSLANG' AND MenuLevel=? AND ParentId=? AND MenuMode IN "
    "('B','AB','A') ORDER BY ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuCode<>'CHGSYSLANG' AND MenuLevel=? ORDER BY ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuLevel=? AND MenuMode IN ('B','AB','A') ORDER BY ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuLevel=? AND MenuMode IN ('F','AF','A') ORDER BY ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuLevel=? AND ParentId=? AND MenuMode IN ('B','AB','A') ORDER BY "
    "ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuLevel=? AND ParentId=? AND MenuMode IN ('F','AF','A') ORDER BY "
    "ParentId,SortOrder",
    "SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture FROM p_SysMenu WHERE "
    "isActive<>0 AND MenuMode IS NOT NULL AND MenuLevel=? ORDER BY ParentId,SortOrder",
};

// The language database: texts, menu captions, role and function names.
const char* const kLangStatements[] = {
    // core/LangText.cpp
    "SELECT FunctionGroupName IS NULL, FunctionGroupName FROM SystemFunctionGroup WHERE FunctionGroupCode=?",
    "SELECT FunctionGroupName2 IS NULL, FunctionGroupName2 FROM SystemFunctionGroup WHERE FunctionGroupCode=?",
    "SELECT FunctionGroupName3 IS NULL, FunctionGroupName3 FROM SystemFunctionGroup WHERE FunctionGroupCode=?",
    "SELECT FunctionName IS NULL, FunctionName FROM SystemFunction WHERE FunctionCode=?",
    "SELECT FunctionName IS NULL, FunctionName FROM SystemFunction WHERE SysMenuCode=?",
    "SELECT FunctionName2 IS NULL, FunctionName2 FROM SystemFunction WHERE FunctionCode=?",
    "SELECT FunctionName3 IS NULL, FunctionName3 FROM SystemFunction WHERE FunctionCode=?",
    "SELECT Lang1 IS NULL, Lang1 FROM RptLang WHERE id=?",
    "SELECT Lang1 IS NULL, Lang1 FROM SysLang WHERE id=?",
    "SELECT Lang2 IS NULL, Lang2 FROM SysLang WHERE id=?",
    "SELECT Lang3 IS NULL, Lang3 FROM SysLang WHERE id=?",
    "SELECT MenuDescription IS NULL, MenuDescription FROM SysMenu WHERE MenuCode=?",
    "SELECT MenuDescription2 IS NULL, MenuDescription2 FROM SysMenu WHERE MenuCode=?",
    "SELECT MenuDescription3 IS NULL, MenuDescription3 FROM SysMenu WHERE MenuCode=?",
    "SELECT RoleNameLang1 IS NULL, RoleNameLang1 FROM SysRole WHERE RoleCode=?",
    "SELECT RoleNameLang2 IS NULL, RoleNameLang2 FROM SysRole WHERE RoleCode=?",
    "SELECT RoleNameLang3 IS NULL, RoleNameLang3 FROM SysRole WHERE RoleCode=?",
};

// The number of "?" placeholders outside quoted text.
int Placeholders(const QString& sql)
{
    // The count starts at zero, and a statement without parameters keeps it there, as "SELECT
    // CompanyName FROM P_Company" does. Compile then builds an empty parameter list for it. The
    // counter only ever goes up, so the later cast to size_t never sees a negative number.
    int n = 0;
    // The flag is true while the scan stands between two single quotes. Only the single quote is
    // tracked: a "?" inside a double-quoted name or an SQL comment would be counted as a
    // placeholder, so statements in the lists have to avoid both.
    bool quoted = false;
    // One pass over the UTF-16 units is enough, because the quote and the question mark are each a
    // single unit and can't be mistaken for half of a surrogate pair. The flag carries over from
    // one character to the next, so the text has to be read from its start and in order.
    for (QChar c : sql) {
        // Each quote flips the flag. In "VALUES (?,?,'D')" the two marks are counted before the
        // first quote, D is skipped, the second quote clears the flag, and the result is 2. An
        // escaped quote needs no case of its own: in 'it''s ?' the doubled quote flips the flag
        // off and straight back on, so the mark after it is still treated as text.
        if (c == u'\'')
            quoted = !quoted;
        else if (c == u'?' && !quoted)
            ++n;
    }
    // Balanced quotes leave the flag false by this point. With an unclosed quote, everything
    // behind it would have been taken as text and its marks left out of the count, but SQLite
    // rejects such a statement as a syntax error anyway, so the low count doesn't hide the
    // mistake.
    return n;
}

// Compiles the statement on the connection without running it; throws DbError when the
// database lacks a table, view, column or function it needs.
void Compile(qv::IConnection& conn, QString sql)
{
    // The markers have to be replaced before SQLite sees the text, because "SET isFull=?,&s1
    // WHERE" is not valid SQL. The call edits the string in place, which is why sql is taken by
    // value: the entry in the list stays as written and can be quoted in a failure message. In an
    // INSERT, &s1 stands among the columns and &s2 among the values, so both expansions must have
    // the same number of items. In an UPDATE, &s1 stands alone among the assignments.
    modDBRtn::ExpandAuditMarks(sql);
    // EXPLAIN makes SQLite prepare the statement, which resolves its tables, columns and functions
    // and checks that an INSERT has as many values as columns, and then return the compiled
    // program as rows instead of running it. That holds for INSERT, UPDATE and DELETE too, so
    // everything can go through Query, and the rows are dropped. The placeholders are counted in
    // the expanded text, so that marks brought in by the expansion are included. Nulls are enough
    // as values, since no row is read or written: "UPDATE P_Tables SET isFull=?,&s1 WHERE id=?"
    // needs two, plus any the marker adds.
    conn.Query(QStringLiteral("EXPLAIN ") + sql, qv::Params(static_cast<size_t>(Placeholders(sql)), qv::Value::null()));
}

// Googletest builds a new fixture object for each test, so the generator runs again for every
// TEST_F here and no test sees files left by another. The databases are written below the
// inherited dir, and the tests name them relative to that folder. The helpers are protected rather
// than private because each TEST_F body becomes a member of a class derived from this one. A test
// needs only to pick a database and a list and hand both to ExpectAll.
class DeliveredDatabases : public qvtest::QvTest {
protected:
    // Generation happens here rather than in the tests because of how googletest treats a fatal
    // failure in SetUp: the test body is then skipped. A generator that fails is therefore
    // reported once, with its own message, and not as hundreds of statements that can't find their
    // tables. The ASSERT macros return from the function they stand in, so this work has to stay
    // in a function returning void.
    void SetUp() override
    {
        // The override replaces the base version, so the base has to be called explicitly. It
        // comes first so that whatever QvTest prepares is in place before this class uses the
        // inherited dir and starts the generator.
        QvTest::SetUp();
        // The process object is local on purpose of scope: if an assertion below leaves SetUp
        // early, its destructor kills a generator that is still running and waits for it to end.
        // Nothing then goes on writing into the folder while the fixture is being torn down.
        QProcess gen;
        // QVDBGEN_PATH has to be defined by the build as a string literal, because QStringLiteral
        // works on literals and not on variables. The arguments are passed as a list and no shell
        // is involved, so a source or output path with spaces arrives as one argument. The
        // generator reads from DbSourceDir and writes only where --out points, to this test's
        // folder. start() returns at once, so the files can't be relied on until the wait below
        // has succeeded.
        gen.start(QStringLiteral(QVDBGEN_PATH),
                  {QStringLiteral("--source"), qvtest::DbSourceDir(), QStringLiteral("--out"), dir.path()});
        // The limit is in milliseconds, so 120000 gives the generator two minutes, where the
        // default of waitForFinished is 30 seconds. The call returns false when the time runs out
        // and also when the program could not be started, so a wrong QVDBGEN_PATH shows up on this
        // line rather than at the exit code.
        ASSERT_TRUE(gen.waitForFinished(120000));
        // Finishing is not the same as succeeding, so the exit code is checked separately, and
        // only after the wait, since it has no meaning while the process runs. Googletest
        // evaluates the streamed part only when the assertion fails, so the generator's error
        // output is read just when it is needed to explain the failure.
        ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    }
    // Compiles every statement in the half-open range from first up to but not including last
    // against one database, and reports each one that doesn't compile. The file is given relative
    // to the generator's output folder and may include a subfolder, as in "data/Quorvane134.mdb".
    // Failures recorded here are non-fatal, so the caller carries on afterwards. An empty range
    // would still open the database but check nothing and pass.
    void ExpectAll(const QString& file, const char* const* first, const char* const* last)
    {
        // Adds the file name to every failure reported until this function returns. The failure
        // text itself holds only the statement and the database error, and the same system
        // statements are compiled against several files, so without the trace there would be no
        // telling which file lacks the table or column.
        SCOPED_TRACE(file.toStdString());
        // One connection serves the whole list. EXPLAIN leaves the data as it was, so an entry
        // can't influence the ones after it. The connection is opened through qv::OpenDatabase
        // because the statements call functions such as qv_now, qv_format and qv_dateadd, which
        // SQLite doesn't have itself: on a connection that doesn't know them, those entries would
        // fail to compile even with a complete schema. Opening stands outside the try block, so an
        // exception thrown here ends the test instead of being charged to a statement.
        auto conn = qv::OpenDatabase(dir.path() + u'/' + file);
        // The pointer walks the array of C strings, so s points at an entry and *s is the text of
        // the statement. The test against last comes before the body, which keeps the
        // one-past-the-end pointer from being read.
        for (const char* const* s = first; s != last; ++s) {
            // The try block sits inside the loop so that a statement that fails doesn't end the
            // run. If three entries use a column that was renamed in the schema, all three are
            // listed in one go. Only qv::DbError is turned into a statement failure; an exception
            // of another type leaves the loop and is reported by googletest as a failure of the
            // whole test.
            try {
                // fromUtf8 makes a fresh QString for each entry, and Compile expands the markers
                // in its own copy. Compile returns nothing, so coming back without an exception is
                // the whole proof that the statement fits the database.
                Compile(*conn, QString::fromUtf8(*s));
            } catch (const qv::DbError& e) {
                // ADD_FAILURE marks the test as failed and lets the loop continue, where FAIL
                // would return from the function at the first error. The statement is printed as
                // it stands in the list, with &s1 and &s2 unexpanded, so it can be matched to its
                // entry, while the database's message names what could not be resolved. If that
                // name is not in the printed statement, it came in with the audit markers.
                ADD_FAILURE() << *s << "\n  " << e.message().toStdString();
            }
        }
    }
};

// Works in two halves: the first expects every entry to compile, the second expects two wrong
// statements to be refused. The second half is what gives the first its worth, because ExpectAll
// treats the absence of an exception as success. If Query ever stopped reporting errors as
// DbError, or prepared statements only later on, the long list would pass without having checked a
// thing, and the two refusals would fail instead.
TEST_F(DeliveredDatabases, TheMainDatabaseAnswersEveryStatementOfTheProgram)
{
    // This is set on the object returned by qv::g() and not on the fixture, so it has to happen
    // before the first Compile call for the statements below to be expanded with it in force.
    // Nothing in these tests reads it back. Of the three lists only kMainStatements contains the
    // audit markers, and the other two tests don't set the value.
    qv::g().gRepGroupId = 99;
    // std::begin and std::end take the bounds from the array type, so an entry added to the list
    // is checked without a count to keep up to date. That works only while kMainStatements is a
    // real array: turned into a plain pointer it would no longer compile here. Despite its .mdb
    // ending the file is opened as an SQLite database, as the sqlite_version() entry in the list
    // requires. SQLite compares table and column names without regard to case, so p_Venue and
    // P_Venue in the entries mean the same table.
    ExpectAll(QStringLiteral("data/Quorvane134.mdb"), std::begin(kMainStatements), std::end(kMainStatements));
    // The check itself fails on what is missing.
    auto conn = qv::OpenDatabase(dir.path() + QStringLiteral("/data/Quorvane134.mdb"));
    // Covers an unknown table. The statement is otherwise well formed and its one placeholder gets
    // a null, so the table name is the reason for the refusal. The expected type is qv::DbError
    // because that is the one ExpectAll catches; another type would mean that schema errors end
    // the loop at the first bad entry.
    EXPECT_THROW(Compile(*conn, QStringLiteral("SELECT id FROM P_NoSuchTable WHERE id=?")), qv::DbError);
    // Covers an unknown column in a table that does exist: the list above selects id and
    // VoidReason from the same table, so the table name and the WHERE clause resolve and
    // NoSuchColumn is left to be refused. It also takes the path through the marker expansion,
    // which the SELECT before it doesn't. Should P_VoidReason ever be dropped or renamed, this
    // line would still pass, but it would then only repeat the check for an unknown table, so it
    // needs to name a table that is in the schema.
    EXPECT_THROW(Compile(*conn, QStringLiteral("UPDATE P_VoidReason SET NoSuchColumn=?,&s1 WHERE id=?")), qv::DbError);
}

// The same list is compiled against each system database, so a table or column added to only some
// of them is caught here. A database that fails doesn't keep the next one from being checked,
// because ExpectAll reports without stopping, and its trace tells the files apart in the output.
TEST_F(DeliveredDatabases, EverySystemDatabaseAnswersTheMenuAndRoleStatements)
{
    // The upper bound is inclusive, so types 0, 1 and 2 are asked for and three files are opened.
    // SysDbFileName turns each number into a name, which ExpectAll looks up below the generator's
    // output folder. The bound is written out here and not taken from the schema code: a further
    // type would go unchecked, with the test still passing, until the 2 is raised.
    for (int type = 0; type <= 2; ++type)
        ExpectAll(qv::schema::SysDbFileName(type), std::begin(kSysStatements), std::end(kSysStatements));
}

// The texts live in a database of their own, so none of these tables is looked for in the main or
// system files. The language columns follow no single pattern, for instance FunctionName,
// FunctionName2 and FunctionName3 beside Lang1, Lang2 and Lang3. Each column therefore needs its
// own entry in the list, as a check of one says nothing about its neighbours.
TEST_F(DeliveredDatabases, TheLanguageDatabaseAnswersEveryTextStatement)
{
    // This file is expected directly in the output folder, whereas the main database is in the
    // data subfolder. Each statement in this list has a single placeholder, so Compile binds one
    // null for it. Under EXPLAIN the lookup is never made, so a text that is absent or null
    // doesn't fail the test; only the tables and columns have to exist.
    ExpectAll(QStringLiteral("qvLang.mdb"), std::begin(kLangStatements), std::end(kLangStatements));
}

} // namespace
