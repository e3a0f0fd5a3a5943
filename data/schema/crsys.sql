-- The certificate program's own database CRSYS.mdb, in its program folder beside CRSYS.ini.
-- It holds the named certificate layouts, the decided layout and three work tables; the
-- meet databases are only read. Conventions: see swim.sql. Column names are written with
-- half-width letters; the database layer finds them under either letter width.

-- Layout names: one row per layout (number 1 upward; 0 is the built-in default and has no row).
CREATE TABLE 保存名 (
  SaveNumber INTEGER PRIMARY KEY,
  savename   TEXT COLLATE JETTEXT,
  taikai_no  INTEGER
);

-- Print settings, one row per layout. Readers address FLDB to FLDN by position as well as by
-- name, so the column order is part of the format.
CREATE TABLE CRS210 (
  SaveNumber INTEGER PRIMARY KEY,
  FLDA INTEGER,
  FLDB INTEGER,
  FLDC INTEGER,
  FLDD INTEGER,
  FLDE INTEGER,
  FLDF TEXT COLLATE JETTEXT,
  FLDG TEXT COLLATE JETTEXT,
  FLDH TEXT COLLATE JETTEXT,
  FLDI TEXT COLLATE JETTEXT,
  FLDJ TEXT COLLATE JETTEXT,
  FLDK TEXT COLLATE JETTEXT,
  FLDL TEXT COLLATE JETTEXT,
  FLDM TEXT COLLATE JETTEXT,
  FLDN INTEGER
);

-- Item offsets in millimetres, one row per layout; the honorific's pair is not written by a
-- new layout and so defaults to 0.
CREATE TABLE 座標 (
  SaveNumber INTEGER PRIMARY KEY,
  タイトルX INTEGER,
  タイトルY INTEGER,
  大会回数X INTEGER,
  大会回数Y INTEGER,
  大会名前段X INTEGER,
  大会名前段Y INTEGER,
  大会名後段X INTEGER,
  大会名後段Y INTEGER,
  選手名X INTEGER,
  選手名Y INTEGER,
  所属X INTEGER,
  所属Y INTEGER,
  クラスデX INTEGER,
  クラスデY INTEGER,
  種目デX INTEGER,
  種目デY INTEGER,
  順位デX INTEGER,
  順位デY INTEGER,
  記録デX INTEGER,
  記録デY INTEGER,
  クラス項目X INTEGER,
  クラス項目Y INTEGER,
  種目項目X INTEGER,
  種目項目Y INTEGER,
  順位項目X INTEGER,
  順位項目Y INTEGER,
  記録項目X INTEGER,
  記録項目Y INTEGER,
  本文X INTEGER,
  本文Y INTEGER,
  日付X INTEGER,
  日付Y INTEGER,
  授与者肩書きX INTEGER,
  授与者肩書きY INTEGER,
  授与者X INTEGER,
  授与者Y INTEGER,
  殿X INTEGER DEFAULT 0,
  殿Y INTEGER DEFAULT 0
);

-- Item fonts, one row per layout: name, size in points, bold and italic (1 on, 2 off).
CREATE TABLE フォント (
  SaveNumber INTEGER PRIMARY KEY,
  タイトルF TEXT COLLATE JETTEXT,
  タイトルS INTEGER,
  タイトルB INTEGER,
  タイトルi INTEGER,
  大会回数F TEXT COLLATE JETTEXT,
  大会回数S INTEGER,
  大会回数B INTEGER,
  大会回数i INTEGER,
  大会名前段F TEXT COLLATE JETTEXT,
  大会名前段S INTEGER,
  大会名前段B INTEGER,
  大会名前段i INTEGER,
  大会名後段F TEXT COLLATE JETTEXT,
  大会名後段S INTEGER,
  大会名後段B INTEGER,
  大会名後段i INTEGER,
  選手名F TEXT COLLATE JETTEXT,
  選手名S INTEGER,
  選手名B INTEGER,
  選手名i INTEGER,
  所属F TEXT COLLATE JETTEXT,
  所属S INTEGER,
  所属B INTEGER,
  所属i INTEGER,
  クラスデF TEXT COLLATE JETTEXT,
  クラスデS INTEGER,
  クラスデB INTEGER,
  クラスデi INTEGER,
  種目デF TEXT COLLATE JETTEXT,
  種目デS INTEGER,
  種目デB INTEGER,
  種目デi INTEGER,
  順位デF TEXT COLLATE JETTEXT,
  順位デS INTEGER,
  順位デB INTEGER,
  順位デi INTEGER,
  記録デF TEXT COLLATE JETTEXT,
  記録デS INTEGER,
  記録デB INTEGER,
  記録デi INTEGER,
  クラス項目F TEXT COLLATE JETTEXT,
  クラス項目S INTEGER,
  クラス項目B INTEGER,
  クラス項目i INTEGER,
  種目項目F TEXT COLLATE JETTEXT,
  種目項目S INTEGER,
  種目項目B INTEGER,
  種目項目i INTEGER,
  順位項目F TEXT COLLATE JETTEXT,
  順位項目S INTEGER,
  順位項目B INTEGER,
  順位項目i INTEGER,
  記録項目F TEXT COLLATE JETTEXT,
  記録項目S INTEGER,
  記録項目B INTEGER,
  記録項目i INTEGER,
  本文F TEXT COLLATE JETTEXT,
  本文S INTEGER,
  本文B INTEGER,
  本文i INTEGER,
  日付F TEXT COLLATE JETTEXT,
  日付S INTEGER,
  日付B INTEGER,
  日付i INTEGER,
  授与者肩書きF TEXT COLLATE JETTEXT,
  授与者肩書きS INTEGER,
  授与者肩書きB INTEGER,
  授与者肩書きi INTEGER,
  授与者名F TEXT COLLATE JETTEXT,
  授与者名S INTEGER,
  授与者名B INTEGER,
  授与者名i INTEGER
);

-- Print flags, one row per layout: 0 prints the item, any other value leaves it off.
CREATE TABLE showornot (
  SaveNumber INTEGER PRIMARY KEY,
  タイトル INTEGER,
  大会回数 INTEGER,
  大会名前段 INTEGER,
  大会名後段 INTEGER,
  氏名 INTEGER,
  所属 INTEGER,
  クラスデ INTEGER,
  種目デ INTEGER,
  順位デ INTEGER,
  記録デ INTEGER,
  クラス項目 INTEGER,
  種目項目 INTEGER,
  順位項目 INTEGER,
  記録項目 INTEGER,
  本文 INTEGER,
  日付 INTEGER,
  授与者肩書き INTEGER,
  授与者 INTEGER
);

-- The decided layout (0: none) and the certificate font; exactly one row.
CREATE TABLE 全体フォント (
  決定 INTEGER DEFAULT 0,
  全体フォント TEXT COLLATE JETTEXT
);
INSERT INTO 全体フォント (決定) VALUES (0);

-- Work table of the meet list of the start-up window.
CREATE TABLE CRSSEL (
  FLDA TEXT COLLATE JETTEXT,
  FLDB TEXT COLLATE JETTEXT,
  FLDE TEXT COLLATE JETTEXT,
  FLDF TEXT COLLATE JETTEXT
);

-- Work table of the print screen's event grid; the print run reads its cells by position.
CREATE TABLE CRS40 (
  FLDA INTEGER,
  FLDB TEXT COLLATE JETTEXT,
  FLDC TEXT COLLATE JETTEXT,
  FLDD TEXT COLLATE JETTEXT,
  FLDE TEXT COLLATE JETTEXT,
  FLDF INTEGER,
  FLDG TEXT COLLATE JETTEXT
);

-- Work table emptied when the print screen closes; nothing fills it.
CREATE TABLE CRS30 (
  FLDA TEXT COLLATE JETTEXT
);
