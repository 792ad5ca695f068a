-- Order entry: the formula rows of formula-priced check lines and the order menus.

-- One row per formula-priced check line: "C" check discount, "S" surcharge, "D" item discount.
CREATE TABLE IF NOT EXISTS P_CheckDtlFormula (
    id             INTEGER PRIMARY KEY,
    CheckDtlId     INTEGER NOT NULL,
    DtlItemFormula TEXT COLLATE NOCASE,
    DtlItemType    TEXT COLLATE NOCASE,
    LastUpdated    TEXT,
    LastUpdatedBy  INTEGER,
    Posted         INTEGER NOT NULL DEFAULT 0,
    ChangePosted   INTEGER NOT NULL DEFAULT 0,
    SourceSiteId   REAL
);
CREATE INDEX IF NOT EXISTS ix_p_checkdtlformula_line ON P_CheckDtlFormula (CheckDtlId);

CREATE TABLE IF NOT EXISTS P_OrderMenu (
    id            INTEGER PRIMARY KEY,
    MenuName      TEXT COLLATE NOCASE,
    ServiceItemId INTEGER,
    isDefault     INTEGER NOT NULL DEFAULT 0,
    isShowPrice   INTEGER NOT NULL DEFAULT 0,
    isEverySun    INTEGER NOT NULL DEFAULT 0,
    isEveryMon    INTEGER NOT NULL DEFAULT 0,
    isEveryTue    INTEGER NOT NULL DEFAULT 0,
    isEveryWed    INTEGER NOT NULL DEFAULT 0,
    isEveryThu    INTEGER NOT NULL DEFAULT 0,
    isEveryFri    INTEGER NOT NULL DEFAULT 0,
    isEverySat    INTEGER NOT NULL DEFAULT 0,
    EffectiveFrom TEXT,
    EffectiveTo   TEXT,
    MenuStatus    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

CREATE TABLE IF NOT EXISTS P_ItemCatMenu (
    Id            INTEGER PRIMARY KEY,
    MenuId        INTEGER NOT NULL,
    ButtonText    TEXT COLLATE NOCASE,
    ButtonText2   TEXT COLLATE NOCASE,
    ButtonNo      INTEGER NOT NULL DEFAULT 0,
    PageNo        INTEGER NOT NULL DEFAULT 1,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_itemcatmenu_menu ON P_ItemCatMenu (MenuId);

CREATE TABLE IF NOT EXISTS P_ItemMenu (
    id            INTEGER PRIMARY KEY,
    MenuId        INTEGER NOT NULL,
    ItemId        INTEGER,
    MenuLevel     INTEGER NOT NULL DEFAULT 1,
    ParentId      INTEGER,
    ItemCatId     INTEGER,
    ButtonNo      INTEGER NOT NULL DEFAULT 0,
    ButtonText    TEXT COLLATE NOCASE,
    ButtonText2   TEXT COLLATE NOCASE,
    ButtonColor   INTEGER,
    Price         REAL NOT NULL DEFAULT 0,
    Adjustment    REAL NOT NULL DEFAULT 0,
    PriceMethod   INTEGER,
    ShowPriceMode TEXT COLLATE NOCASE,
    PriceFormula  TEXT COLLATE NOCASE,
    IsSetMeal     INTEGER NOT NULL DEFAULT 0,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_itemmenu_menu ON P_ItemMenu (MenuId, ItemCatId, MenuLevel, ParentId);
-- Child rows of a button are looked up by their parent when a button is pressed.
CREATE INDEX IF NOT EXISTS ix_p_itemmenu_parent ON P_ItemMenu (ParentId);

-- One row per order menu with the names of its meal period (a menu without a meal period
-- keeps its row, with empty names).
CREATE VIEW IF NOT EXISTS qryMenuService AS
SELECT m.id, m.MenuName AS menuname, m.ServiceItemId, m.isDefault, m.isShowPrice, m.EffectiveFrom, m.EffectiveTo,
       m.isEverySun, m.isEveryMon, m.isEveryTue, m.isEveryWed, m.isEveryThu, m.isEveryFri, m.isEverySat,
       m.MenuStatus, q.category_name, q.service_desc, q.service_item
  FROM P_OrderMenu m
  LEFT JOIN qryMealPeriod q ON q.service_item_id = m.ServiceItemId;

-- One row per menu button with its menu's header and its food item (a button without an
-- item, or whose item is gone, has empty item columns).
CREATE VIEW IF NOT EXISTS qryItemMenu AS
SELECT m.MenuId, o.MenuName, m.id, m.ParentId, m.MenuLevel, m.ItemCatId, m.ButtonNo, m.ItemId,
       m.ButtonText, m.ButtonText2, m.Price, m.Adjustment, m.PriceMethod, m.PriceFormula, m.ShowPriceMode,
       m.IsSetMeal, o.ServiceItemId, o.EffectiveFrom, o.EffectiveTo, o.isDefault, o.MenuStatus,
       o.isEverySun, o.isEveryMon, o.isEveryTue, o.isEveryWed, o.isEveryThu, o.isEveryFri, o.isEverySat,
       f.ItemType, f.DescriptionLang1, f.DescriptionLang2, f.DefaultPrice
  FROM P_ItemMenu m
  JOIN P_OrderMenu o ON o.id = m.MenuId
  LEFT JOIN P_FoodItem f ON f.id = m.ItemId;

-- One row per check and table link, with the table's name and the check's member and
-- non-member names; a check without a link (quick service) has one row with empty table
-- columns.
CREATE VIEW IF NOT EXISTS qryCheckCustomer AS
SELECT c.id, l.booking_id, c.CheckSerial, c.NumberOfGuest, t.TableName, l.table_id,
       mb.cust_name AS cust_name, nm.cust_name AS nonmbrcustname, c.isCombinedCheck, c.service_item_id,
       c.CheckStatus, c.CheckType
  FROM P_Check c
  LEFT JOIN P_ResTableCheck l ON l.CheckId = c.id
  LEFT JOIN P_Tables t ON t.id = l.table_id
  LEFT JOIN P_Customer mb ON mb.cust_id = c.Cust_id
  LEFT JOIN P_NonMbrCustomer nm ON nm.id = c.NonMember_Id;
