-- The lists the meal-period, member and inventory reports read. Plain column names; a key that
-- two joined tables share is named after its meaning.

-- One row per meal-period schedule with its category: the category's key and name, the
-- service, the schedule's name, default duration (minutes), weekly hours and rest days, effective
-- dates, internet-booking and upload flags and its status.
CREATE VIEW IF NOT EXISTS qlisMealPeriod AS
SELECT c.MealPeriodCategoryId, c.category_name, s.Service_id AS service_id, s.Service_desc AS service_desc,
       i.Service_Item_Id AS service_item_id, i.service_item, i.duration AS Duration, i.rec_status,
       i.effective_from AS Effective_from, i.effective_to AS Effective_to, i.accept_ibook AS Accept_ibook,
       i.upload AS Upload,
       i.sun_from_time, i.sun_to_time, i.sun_rest, i.mon_from_time, i.mon_to_time, i.mon_rest,
       i.tue_from_time, i.tue_to_time, i.tue_rest, i.wed_from_time, i.wed_to_time, i.wed_rest,
       i.thu_from_time, i.thu_to_time, i.thu_rest, i.fri_from_time, i.fri_to_time, i.fri_rest,
       i.sat_from_time, i.sat_to_time, i.sat_rest
FROM P_MealPeriodItem i
JOIN P_MealPeriod s ON s.Service_id = i.Service_id
JOIN P_MealPeriodCategory c ON c.MealPeriodCategoryId = s.MealPeriodCategoryId;

-- One row per member: particulars, registration and expiry dates, the referral source's name
-- (SourceName), the customer type's description (Description) and the last booking's date.
CREATE VIEW IF NOT EXISTS qlisCustomer AS
SELECT m.cust_id, m.membership_no AS Membership_no, m.cust_name, m.cust_lastname, m.title, m.dob, m.email,
       m.contact_phone1, m.contact_phone2, m.registration_date, m.memb_expiry_date, r.SourceName, t.Description,
       m.last_reservation_date
FROM P_Customer m
LEFT JOIN P_ReferralSource r ON r.id = m.referral_source_id
LEFT JOIN P_CustType t ON t.id = m.cust_type_id;

-- One row per active stock item with its group: GroupId, InventoryGroupName, DisplaySequence,
-- Id (the item), name, pack size, recipe units per pack and their name, cost per pack, reorder
-- level and quantity on hand (in packs).
CREATE VIEW IF NOT EXISTS qrptInventoryLevel AS
SELECT i.InventoryGroupId AS GroupId, g.InventoryGroupName, i.DisplaySequence, i.id AS Id, i.InventoryItemName,
       i.PackSizeDescription, i.RecipeUnitPerPack, i.RecipeUnitName, i.CostPerPackSizeQty,
       i.PackSizeReOrderPoint AS PackSizeReorderPoint, i.PackSizeQtyOnHand
FROM P_InventoryItem i
LEFT JOIN P_InventoryGroup g ON g.id = i.InventoryGroupId
WHERE i.rec_status = 'A';

-- One row per active stock item with its storage location and group, for the count sheet:
-- LocationId, InventoryLocationName, GroupId, InventoryGroupName, DisplaySequence, ItemId, name,
-- pack size, reorder level and the quantity on hand the system holds (in packs).
CREATE VIEW IF NOT EXISTS qrptInventoryCount AS
SELECT i.InventoryLocationId AS LocationId, l.InventoryLocationName, i.InventoryGroupId AS GroupId,
       g.InventoryGroupName, i.DisplaySequence, i.id AS ItemId, i.InventoryItemName, i.PackSizeDescription,
       i.PackSizeReOrderPoint AS PackSizeReorderPoint, i.PackSizeQtyOnHand
FROM P_InventoryItem i
LEFT JOIN P_InventoryLocation l ON l.id = i.InventoryLocationId
LEFT JOIN P_InventoryGroup g ON g.id = i.InventoryGroupId
WHERE i.rec_status = 'A';

-- One row per recipe line: the food item (Id and FoodItemId are its key; Id sorts), its code,
-- name and default price, the stock item used (InventoryItemId, name), the recipe units one
-- portion uses and their name, the cost per pack and recipe units per pack. RptDate is the
-- recipe line's last change.
CREATE VIEW IF NOT EXISTS qrptRecipeCostListing AS
SELECT f.id AS Id, f.id AS FoodItemId, f.FoodCode, f.DescriptionLang1, f.DefaultPrice, i.id AS InventoryItemId,
       i.InventoryItemName, r.UnitUse, i.RecipeUnitName, i.CostPerPackSizeQty, i.RecipeUnitPerPack,
       r.LastUpdated AS RptDate
FROM P_FoodItemInventory r
JOIN P_FoodItem f ON f.id = r.FoodItemId
JOIN P_InventoryItem i ON i.id = r.InventoryItemId;

-- The usage report reads a period of days of every item.
CREATE INDEX IF NOT EXISTS ix_p_inventoryusage_day ON P_InventoryUsage (AccountDate);

-- One row per stock item and business day of use: the item's group (GroupId,
-- InventoryGroupName, DisplaySequence), the item (InventoryItemId, name), the recipe units used
-- that day and their name, the cost per pack and recipe units per pack. RptDate is the day
-- (AccountDate).
CREATE VIEW IF NOT EXISTS qrptInventoryUsage AS
SELECT i.InventoryGroupId AS GroupId, g.InventoryGroupName, i.DisplaySequence, i.id AS InventoryItemId,
       i.InventoryItemName, u.UnitUse, i.RecipeUnitName, i.CostPerPackSizeQty, i.RecipeUnitPerPack,
       u.AccountDate AS RptDate
FROM P_InventoryUsage u
JOIN P_InventoryItem i ON i.id = u.InventoryItemId
LEFT JOIN P_InventoryGroup g ON g.id = i.InventoryGroupId;
