-- Template meet database Swim.mdb: every permanent table of a meet.
-- A new meet's database is a file copy of this one; the programs create none of these tables.
--
-- Conventions of every schema file in this folder:
--   * texts are TEXT COLLATE JETTEXT (case-insensitive, trailing blanks ignored, CP932 order;
--     the database layer registers the collation on every connection);
--   * booleans are INTEGER holding -1 (true) or 0 (false); 16- and 32-bit integers are INTEGER;
--   * dates and times are stored as the texts the screens write ("yyyy/mm/dd", "hh:nn");
--   * the index a program names "PrimaryKey" is the table's PRIMARY KEY; every other index
--     a program names (for Index and Seek) is the SQLite index of exactly that name, so
--     such names are unique within one database file.

------------------------------------------------------------------------------------------
-- Meet settings: one row. Written by the initial data of a new meet (shared helpers),
-- edited by meet set-up. Every column has a default so that no writer leaves a null
-- (a null here sends the meet through a full re-initialisation).
CREATE TABLE 大会設定 (
  大会名1              TEXT COLLATE JETTEXT DEFAULT '',
  大会名2              TEXT COLLATE JETTEXT DEFAULT '',
  開催地               TEXT COLLATE JETTEXT DEFAULT '',
  始期間               TEXT COLLATE JETTEXT DEFAULT '',
  終期間               TEXT COLLATE JETTEXT DEFAULT '',
  備考                 TEXT COLLATE JETTEXT DEFAULT '',
  クラス分け           INTEGER DEFAULT 0,
  プール               INTEGER DEFAULT 1,
  タッチ板             INTEGER DEFAULT 1,
  使用水路予選         INTEGER DEFAULT 8,
  使用水路タイム決勝   INTEGER DEFAULT 8,
  使用水路決勝         INTEGER DEFAULT 8,
  組内最少人数         INTEGER DEFAULT 3,
  選手使用所属         INTEGER DEFAULT 1,
  選手エントリーチェック INTEGER DEFAULT 1,
  大会名印刷           INTEGER DEFAULT 1,
  備考欄               INTEGER DEFAULT 1,
  プールコンディション INTEGER DEFAULT 1,
  新記録上段           INTEGER DEFAULT 0,
  新記録上段カナ       TEXT COLLATE JETTEXT DEFAULT '',
  新記録下段           INTEGER DEFAULT 0,
  新記録下段カナ       TEXT COLLATE JETTEXT DEFAULT '',
  団体名               INTEGER DEFAULT 1,
  学校                 INTEGER DEFAULT 1,
  ラップ               INTEGER DEFAULT 1,
  印刷用競技番号       INTEGER DEFAULT 2
);
-- The template carries the one row; opening a new meet overwrites its 大会名1.
INSERT INTO 大会設定 DEFAULT VALUES;

-- Classes 1 to 99 with their eligibility bands. Owner: meet set-up.
CREATE TABLE クラス (
  番号         INTEGER NOT NULL,
  クラス名称   TEXT COLLATE JETTEXT,
  カナ         TEXT COLLATE JETTEXT,
  始生年月日   TEXT COLLATE JETTEXT,
  終生年月日   TEXT COLLATE JETTEXT,
  始学校       TEXT COLLATE JETTEXT,
  始学年       TEXT COLLATE JETTEXT,
  終学校       TEXT COLLATE JETTEXT,
  終学年       TEXT COLLATE JETTEXT,
  始年齢       TEXT COLLATE JETTEXT,
  終年齢       TEXT COLLATE JETTEXT,
  PRIMARY KEY (番号)
);

-- The programme of events. Owner: meet set-up.
CREATE TABLE プログラム (
  競技番号     INTEGER NOT NULL,
  印刷用番号   INTEGER,
  性別         INTEGER,
  種目         TEXT COLLATE JETTEXT,
  距離         TEXT COLLATE JETTEXT,
  予決         TEXT COLLATE JETTEXT,
  組           INTEGER,
  クラス番号   INTEGER,
  日付         TEXT COLLATE JETTEXT,
  時間         TEXT COLLATE JETTEXT,
  PRIMARY KEY (競技番号)
);
CREATE INDEX 種目順 ON プログラム (性別, 種目, 距離, 予決, クラス番号);

-- Federation member bodies, reloaded from NEWNO.txt / OLDNO.txt. Owner: meet set-up.
CREATE TABLE 加盟団体 (
  加盟団体番号 INTEGER,
  加盟団体名称 TEXT COLLATE JETTEXT
);
CREATE INDEX 加盟団体番号 ON 加盟団体 (加盟団体番号);

-- Pool conditions by day and time. Owner: meet set-up.
CREATE TABLE プールコンディション (
  日付 TEXT COLLATE JETTEXT NOT NULL,
  時刻 TEXT COLLATE JETTEXT NOT NULL,
  天気 TEXT COLLATE JETTEXT,
  室温 REAL,
  水温 REAL,
  湿度 REAL
);
CREATE UNIQUE INDEX 日付 ON プールコンディション (日付, 時刻);

------------------------------------------------------------------------------------------
-- Swimmers. Owner: swimmer register.
CREATE TABLE 選手マスター (
  選手番号       INTEGER NOT NULL,
  性別           INTEGER,
  氏名           TEXT COLLATE JETTEXT,
  カナ           TEXT COLLATE JETTEXT,
  所属1          INTEGER,
  所属2          INTEGER,
  所属3          INTEGER,
  所属名称1      TEXT COLLATE JETTEXT,
  所属名称2      TEXT COLLATE JETTEXT,
  所属名称3      TEXT COLLATE JETTEXT,
  所属名称1カナ  TEXT COLLATE JETTEXT,
  所属名称2カナ  TEXT COLLATE JETTEXT,
  所属名称3カナ  TEXT COLLATE JETTEXT,
  学校           TEXT COLLATE JETTEXT,
  学年           INTEGER,
  生年月日       TEXT COLLATE JETTEXT,
  団体番号       INTEGER,
  日水連コード   TEXT COLLATE JETTEXT,
  検索コード     TEXT COLLATE JETTEXT,
  加盟団体番号   INTEGER,
  主所属         INTEGER,
  新日水連コード TEXT COLLATE JETTEXT,
  PRIMARY KEY (選手番号)
);

-- Individual entries of the swimmers (no unique key). Owner: swimmer register.
CREATE TABLE エントリー (
  種目             TEXT COLLATE JETTEXT,
  距離             TEXT COLLATE JETTEXT,
  クラス番号       INTEGER,
  選手番号         INTEGER,
  性別             INTEGER,
  エントリータイム TEXT COLLATE JETTEXT,
  不参加           INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX 選手番号 ON エントリー (選手番号);
-- The register keeps this index selected between look-ups: event, then entry-time order.
CREATE INDEX タイム ON エントリー (性別, 種目, 距離, クラス番号, エントリータイム);

------------------------------------------------------------------------------------------
-- Affiliations. Owner: affiliations, organisations and relay teams.
CREATE TABLE 所属 (
  所属番号 INTEGER NOT NULL,
  所属名   TEXT COLLATE JETTEXT,
  ヨミガナ TEXT COLLATE JETTEXT,
  PRIMARY KEY (所属番号)
);
CREATE INDEX ヨミガナ ON 所属 (ヨミガナ);

-- Registered organisations. Owner: affiliations, organisations and relay teams.
CREATE TABLE 団体 (
  団体番号 INTEGER NOT NULL,
  団体名   TEXT COLLATE JETTEXT,
  カナ     TEXT COLLATE JETTEXT,
  PRIMARY KEY (団体番号)
);

-- Relay teams. Owner: affiliations, organisations and relay teams.
CREATE TABLE チームマスター (
  チーム番号       INTEGER NOT NULL,
  チーム名         TEXT COLLATE JETTEXT,
  ヨミガナ         TEXT COLLATE JETTEXT,
  所属番号         INTEGER,
  加盟団体番号     INTEGER,
  学校             TEXT COLLATE JETTEXT,
  クラス番号       INTEGER,
  種目             TEXT COLLATE JETTEXT,
  距離             TEXT COLLATE JETTEXT,
  性別             INTEGER,
  エントリータイム TEXT COLLATE JETTEXT,
  第1泳者          INTEGER,
  第2泳者          INTEGER,
  第3泳者          INTEGER,
  第4泳者          INTEGER,
  PRIMARY KEY (チーム番号)
);

------------------------------------------------------------------------------------------
-- Heat sheets and results, one row per seat (lanes 1-10, reserves from 50).
-- Rows by heat seeding, results by result entry.
CREATE TABLE 記録マスター (
  競技番号           INTEGER NOT NULL,
  組                 INTEGER NOT NULL,
  水路               INTEGER NOT NULL,
  事由入力ステータス INTEGER,
  ゴール             TEXT COLLATE JETTEXT,
  中間記録           TEXT COLLATE JETTEXT,
  選手番号           INTEGER,
  第1泳者            INTEGER,
  第2泳者            INTEGER,
  第3泳者            INTEGER,
  第4泳者            INTEGER,
  新記録印刷マーク   TEXT COLLATE JETTEXT,
  新記録電光マーク   TEXT COLLATE JETTEXT,
  棄権印刷マーク     TEXT COLLATE JETTEXT,
  棄権電光マーク     TEXT COLLATE JETTEXT,
  中間新記録マーク   TEXT COLLATE JETTEXT,
  エントリータイム   TEXT COLLATE JETTEXT,
  予選タイム         TEXT COLLATE JETTEXT,
  失格泳者           INTEGER,
  ラップ1            TEXT COLLATE JETTEXT,
  ラップ2            TEXT COLLATE JETTEXT,
  ラップ3            TEXT COLLATE JETTEXT,
  引継タイム1        TEXT COLLATE JETTEXT,
  引継タイム2        TEXT COLLATE JETTEXT,
  引継タイム3        TEXT COLLATE JETTEXT,
  クラス番号         INTEGER,
  PRIMARY KEY (競技番号, 組, 水路)
);

------------------------------------------------------------------------------------------
-- Records and standard times. Owner: records and standard times.
CREATE TABLE 新記録 (
  記録区分番号 INTEGER NOT NULL,
  記録名称番号 INTEGER NOT NULL,
  性別         INTEGER NOT NULL,
  種目         TEXT COLLATE JETTEXT NOT NULL,
  距離         TEXT COLLATE JETTEXT NOT NULL,
  記録         TEXT COLLATE JETTEXT,
  日付         TEXT COLLATE JETTEXT,
  記録保持者   TEXT COLLATE JETTEXT,
  所属         TEXT COLLATE JETTEXT,
  会場         TEXT COLLATE JETTEXT,
  PRIMARY KEY (記録区分番号, 記録名称番号, 性別, 種目, 距離)
);

-- Record names with their priorities per category. Starting rows by the initial data of a
-- new meet (shared helpers); edited by records and standard times.
CREATE TABLE 新記録名称 (
  記録区分番号 INTEGER NOT NULL,
  記録名称番号 INTEGER NOT NULL,
  記録名称     TEXT COLLATE JETTEXT,
  カナ         TEXT COLLATE JETTEXT,
  対象         TEXT COLLATE JETTEXT,
  PRIMARY KEY (記録区分番号, 記録名称番号)
);

------------------------------------------------------------------------------------------
-- Lane boxes: one row per course 1-10. Starting rows by the initial data of a new meet;
-- edited by the lane-box settings of the shell.
CREATE TABLE レーンボックス (
  番号           INTEGER NOT NULL,
  レーンボックス INTEGER,
  班組使用水路   INTEGER,
  PRIMARY KEY (番号)
);
INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES
  (1, 1, -1), (2, 2, -1), (3, 3, -1), (4, 4, -1), (5, 5, -1),
  (6, 6, -1), (7, 7, -1), (8, 8, -1), (9, 9, -1), (10, 0, -1);

------------------------------------------------------------------------------------------
-- Team points. Owner: team points set-up and calculation.
-- Point options: one row, FLDA = 0.
CREATE TABLE SWPSYS (
  FLDA INTEGER NOT NULL,
  FLDB INTEGER,
  FLDC INTEGER,
  FLDD INTEGER,
  FLDE INTEGER,
  FLDF INTEGER,
  PRIMARY KEY (FLDA)
);
INSERT INTO SWPSYS (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES (0, 1, 1, 1, 1, 1);

-- Point systems: FLDV the name, FLDB to FLDU the points of places 1 to 20 as texts.
CREATE TABLE SWPNT (
  FLDA INTEGER NOT NULL,
  FLDB TEXT COLLATE JETTEXT, FLDC TEXT COLLATE JETTEXT, FLDD TEXT COLLATE JETTEXT,
  FLDE TEXT COLLATE JETTEXT, FLDF TEXT COLLATE JETTEXT, FLDG TEXT COLLATE JETTEXT,
  FLDH TEXT COLLATE JETTEXT, FLDI TEXT COLLATE JETTEXT, FLDJ TEXT COLLATE JETTEXT,
  FLDK TEXT COLLATE JETTEXT, FLDL TEXT COLLATE JETTEXT, FLDM TEXT COLLATE JETTEXT,
  FLDN TEXT COLLATE JETTEXT, FLDO TEXT COLLATE JETTEXT, FLDP TEXT COLLATE JETTEXT,
  FLDQ TEXT COLLATE JETTEXT, FLDR TEXT COLLATE JETTEXT, FLDS TEXT COLLATE JETTEXT,
  FLDT TEXT COLLATE JETTEXT, FLDU TEXT COLLATE JETTEXT,
  FLDV TEXT COLLATE JETTEXT,
  PRIMARY KEY (FLDA)
);

-- Each event's point system (FLDB) and its calculated marks per settings code (FLDC-FLDN).
CREATE TABLE SWPSET (
  FLDA INTEGER NOT NULL,
  FLDB INTEGER,
  FLDC INTEGER NOT NULL DEFAULT 0, FLDD INTEGER NOT NULL DEFAULT 0,
  FLDE INTEGER NOT NULL DEFAULT 0, FLDF INTEGER NOT NULL DEFAULT 0,
  FLDG INTEGER NOT NULL DEFAULT 0, FLDH INTEGER NOT NULL DEFAULT 0,
  FLDI INTEGER NOT NULL DEFAULT 0, FLDJ INTEGER NOT NULL DEFAULT 0,
  FLDK INTEGER NOT NULL DEFAULT 0, FLDL INTEGER NOT NULL DEFAULT 0,
  FLDM INTEGER NOT NULL DEFAULT 0, FLDN INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (FLDA)
);

-- Each target's points per event, settings code and class key.
CREATE TABLE SWRSTN (
  FLDA INTEGER,
  FLDB TEXT COLLATE JETTEXT,
  FLDC TEXT COLLATE JETTEXT,
  FLDD INTEGER,
  FLDE TEXT COLLATE JETTEXT
);
CREATE INDEX SWRSTN_得点 ON SWRSTN (FLDA, FLDB, FLDC, FLDD);

-- Point totals by settings code, target, sex row and class.
CREATE TABLE SWPTOT (
  FLDA TEXT COLLATE JETTEXT,
  FLDB TEXT COLLATE JETTEXT,
  FLDC TEXT COLLATE JETTEXT,
  FLDD INTEGER,
  FLDE TEXT COLLATE JETTEXT,
  FLDF REAL
);
CREATE INDEX SWPTOT_総計 ON SWPTOT (FLDA, FLDB, FLDC, FLDD);

-- Point groups: only ever emptied by initialisation and restore; no screen reads a column.
CREATE TABLE SWPGRP (
  FLDA INTEGER,
  FLDB TEXT COLLATE JETTEXT
);
