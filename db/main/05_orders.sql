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
