-- The tables of area.db. The build creates them, then fills "region" from region.csv.
-- Readers decode rows by column position: keep the column order.

CREATE TABLE region (
    id         TEXT PRIMARY KEY NOT NULL,  -- GB/T 2260 code cut to its level: 2, 4 or 6 characters
    parentId   TEXT NOT NULL DEFAULT '',   -- empty for a province
    name       TEXT NOT NULL,
    fullName   TEXT NOT NULL,
    showName   TEXT NOT NULL,
    isCapital  TEXT NOT NULL DEFAULT '0',
    code       TEXT NOT NULL,              -- the full six-digit code
    spell      TEXT NOT NULL,
    shortSpell TEXT NOT NULL,
    xName      TEXT NOT NULL
);
CREATE INDEX region_parent ON region (parentId);

CREATE TABLE tb_msg (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    massage TEXT,
    isread  TEXT,
    title   TEXT,
    date    TEXT,
    userId  TEXT NOT NULL DEFAULT ''
);
CREATE INDEX tb_msg_user ON tb_msg (userId);

CREATE TABLE tb_readed (
    id     TEXT NOT NULL,
    userId TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (id, userId)
);

CREATE TABLE tb_favor (
    id     TEXT NOT NULL,
    userId TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (id, userId)
);

CREATE TABLE tb_statistics (
    sid         INTEGER PRIMARY KEY AUTOINCREMENT,
    useraccount TEXT NOT NULL DEFAULT '',
    name        TEXT NOT NULL,
    typeId      TEXT NOT NULL DEFAULT '',
    touchcount  TEXT NOT NULL
);
CREATE INDEX tb_statistics_key ON tb_statistics (useraccount, name, typeId);
