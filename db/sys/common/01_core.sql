-- One row through which expressions without a table are evaluated.
CREATE TABLE IF NOT EXISTS xdummy (id INTEGER PRIMARY KEY CHECK (id = 1));
INSERT OR IGNORE INTO xdummy (id) VALUES (1);
