-- Staging database TEMP.MDB, in the program folder; every terminal has its own.
-- Conventions: see swim.sql.

-- Transfer between systems: rows staged for a copy. Owner: transfer.
CREATE TABLE システム間出 (
  キー   TEXT COLLATE JETTEXT NOT NULL,
  データ TEXT COLLATE JETTEXT,
  PRIMARY KEY (キー)
);

-- Transfer between systems: rows staged by a restore. Owner: transfer.
CREATE TABLE システム間入 (
  キー    TEXT COLLATE JETTEXT NOT NULL,
  データ  TEXT COLLATE JETTEXT,
  データ2 TEXT COLLATE JETTEXT,
  PRIMARY KEY (キー)
);

-- Standard-time qualifiers of the last collection run (any number of equal rows).
-- Owner: records and standard times; its screen drops and recreates it on opening.
CREATE TABLE ＫＤＷＳＹＳ出 (
  選手番号 TEXT COLLATE JETTEXT,
  種目     TEXT COLLATE JETTEXT,
  距離     TEXT COLLATE JETTEXT,
  クラス   TEXT COLLATE JETTEXT,
  タイム   TEXT COLLATE JETTEXT,
  性別     TEXT COLLATE JETTEXT
);
CREATE INDEX メインキー ON ＫＤＷＳＹＳ出 (選手番号, 種目, 距離, クラス, タイム, 性別);
