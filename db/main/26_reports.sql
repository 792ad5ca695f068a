-- The lists the listing reports read: customers ranked by spending, employees and their time
-- cards, bookings, waiting tickets, tables by floor plan, food items. Dates stay in their
-- stored form; the reports format them.

-- One row per closed check of a member: cust_id, membership_no, cust_name, TotalPrice (the
-- amount due), CheckDate (the column the picker's date range filters on). The status test
-- leaves the index choice to the date: a period's checks are found by their day
-- (ix_p_check_date), not among every closed check.
CREATE VIEW IF NOT EXISTS qrptTopNCustomer AS
SELECT c.Cust_id AS cust_id, m.membership_no, m.cust_name, d.AmountDue AS TotalPrice, c.CheckDate
  FROM P_Check c
  JOIN P_Customer m ON m.cust_id = c.Cust_id
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
 WHERE +c.CheckStatus = 'C';
-- A customer's last visit is the newest check of the customer.
CREATE INDEX IF NOT EXISTS ix_p_check_cust_date ON P_Check (Cust_id, CheckDate);

-- One row per employee: EmployeeId, EmpId, EmployeeName, Sex, DOB, DateJoin, DateTerminate,
-- Title (the job title's name), LoginID, isLocked, GroupName1-4 (the names of the employee's
-- four login-group slots, Null for an empty slot).
CREATE VIEW IF NOT EXISTS qlisEmployee AS
SELECT e.EmployeeId, e.EmpId, e.EmployeeName, e.Sex, e.DOB, e.DateJoin, e.DateTerminate, t.Title, e.LoginId AS LoginID,
       e.isLocked, g1.LoginGroupName AS GroupName1, g2.LoginGroupName AS GroupName2, g3.LoginGroupName AS GroupName3,
       g4.LoginGroupName AS GroupName4
  FROM P_Employee e
  LEFT JOIN P_EmployeeTitle t ON t.id = e.TitleID
  LEFT JOIN P_LoginGroup g1 ON g1.id = e.LoginGroupID
  LEFT JOIN P_LoginGroup g2 ON g2.id = e.LoginGroupID2
  LEFT JOIN P_LoginGroup g3 ON g3.id = e.LoginGroupId3
  LEFT JOIN P_LoginGroup g4 ON g4.id = e.LoginGroupId4;

-- One row per time card: EmployeeId, EmpID, EmployeeName, ClockInDateTime, ClockOutDateTime
-- (Null while clocked in).
CREATE VIEW IF NOT EXISTS qlisEmployeeClockIO AS
SELECT e.EmployeeId, e.EmpId AS EmpID, e.EmployeeName, k.ClockInDateTime, k.ClockOutDateTime
  FROM P_EmployeeClockInOut k
  JOIN P_Employee e ON e.EmployeeId = k.EmployeeID;
CREATE INDEX IF NOT EXISTS ix_p_employeeclockinout_in ON P_EmployeeClockInOut (ClockInDateTime);

-- One row per booking (ResType 0) and future waiting entry (ResType 1): every column of the
-- reservation manager's list, so that its condition runs on this view as it stands, and what
-- the printed list shows: category_name, service_desc, service_item (the meal period's sort
-- keys); the guest's phones (the booking's own, else the guest record's) as custContactPhone1-2.
-- The guest's name, last name, title and phones also under the non-member names (nonmbr…), so
-- that a member's booking without a membership number still prints its guest.
CREATE VIEW IF NOT EXISTS qlisReservation AS
SELECT b.*, b.cust_name AS nonmbrcustname, b.cust_lastname AS nonmbrcustlastname, b.title AS nonmbrTitle,
       b.custContactPhone1 AS nonmbrContactPhone1, b.custContactPhone2 AS nonmbrcontactphone2
  FROM (SELECT q.*, mp.category_name, mp.service_desc, mp.service_item,
               COALESCE(NULLIF(q.contact_phone1, ''),
                        CASE WHEN q.ReserveCustomerType = 0 THEN c.contact_phone1 ELSE n.contact_phone1 END)
                   AS custContactPhone1,
               COALESCE(NULLIF(q.contact_phone2, ''),
                        CASE WHEN q.ReserveCustomerType = 0 THEN c.contact_phone2 ELSE n.contact_phone2 END)
                   AS custContactPhone2
          FROM qryResResWaiting q
          LEFT JOIN P_Customer c ON q.ReserveCustomerType = 0 AND c.cust_id = q.cust_id
          LEFT JOIN P_NonMbrCustomer n ON q.ReserveCustomerType <> 0 AND n.id = q.nonmember_id
          LEFT JOIN qryMealPeriod mp ON mp.service_item_id = q.service_item_id) b;

-- One row per waiting ticket: RecCreationDate (when it was taken), RecCreationDay (its day, at
-- midnight), AccountDate, service_item_id, MealPeriodDesc, QueueName (the first queue, by key,
-- whose band of covers holds the ticket's covers; Null when none does), Covers, IsAssigned.
-- The day is cut from the stored text: a year of tickets is grouped by it without a call out of
-- the engine per ticket.
CREATE VIEW IF NOT EXISTS qrptWaitingList AS
SELECT w.id, w.RecCreationDate, substr(w.RecCreationDate, 1, 10) || ' 00:00:00' AS RecCreationDay, w.AccountDate,
       w.service_item_id, mp.MealPeriodDesc,
       (SELECT q.QueueName FROM P_WaitingQueue q WHERE COALESCE(w.Covers, 0) BETWEEN q.MinCovers AND q.MaxCovers
         ORDER BY q.id LIMIT 1) AS QueueName,
       w.Covers, w.isAssigned AS IsAssigned
  FROM P_WaitingList w
  LEFT JOIN qryMealPeriod mp ON mp.service_item_id = w.service_item_id;
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_created ON P_WaitingList (RecCreationDate);

-- One row per active table placed on an active floor plan: VenueId and VenueName (the floor
-- plan's venue), FloorPlanId, FloorPlanName, TableId, TableName, covers (the placement's, else
-- the table's), Smoke, Notes (the placement's, else the table's).
CREATE VIEW IF NOT EXISTS qlisVenueFloorTables AS
SELECT fp.VenueId, v.VenueName, fp.Id AS FloorPlanId, fp.FloorPlanName, t.id AS TableId, t.TableName,
       COALESCE(ft.Covers, t.Covers) AS covers, ft.Smoke, COALESCE(NULLIF(ft.Notes, ''), t.Notes) AS Notes
  FROM P_FloorTables ft
  JOIN P_FloorPlan fp ON fp.Id = ft.FloorPlanId
  JOIN P_Tables t ON t.id = ft.Table_Id
  LEFT JOIN P_Venue v ON v.id = fp.VenueId
 WHERE fp.rec_status = 'A' AND t.rec_status = 'A';

-- One row per food item: Id, CategoryId, CategoryName, rec_status, FoodCode, DescriptionLang1-2,
-- KitchenDescription, ItemLevel, ItemType, CookTime, PrinterName, KitchenName, ShowPriceMode,
-- IsAskQuantity, IsPending, UnitName, DefaultPrice.
CREATE VIEW IF NOT EXISTS qlisFoodItem AS
SELECT f.id AS Id, f.CategoryId, c.CategoryName, f.rec_status, f.FoodCode, f.descriptionLang1 AS DescriptionLang1,
       f.descriptionLang2 AS DescriptionLang2, f.KitchenDescription, f.itemlevel AS ItemLevel, f.ItemType,
       f.cooktime AS CookTime, p.PrinterName, k.KitchenName, f.ShowPriceMode, f.IsAskQuantity, f.isPending AS IsPending,
       f.UnitName, f.defaultprice AS DefaultPrice
  FROM P_FoodItem f
  LEFT JOIN P_FoodCategory c ON c.Id = f.CategoryId
  LEFT JOIN P_Printer p ON p.id = f.PrinterId
  LEFT JOIN P_Kitchen k ON k.id = f.KitchenId;
