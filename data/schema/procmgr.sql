-- Process registry ProcMgr.mdb, in the meet-data root: per meet, the kind and number of
-- processes working on it. Owner: the shell's process registry. Conventions: see swim.sql.
CREATE TABLE ProcMgr (
  DBNO   INTEGER NOT NULL,
  PTYPE  INTEGER NOT NULL DEFAULT 0,
  PCOUNT INTEGER NOT NULL DEFAULT 0,
  RSV    INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX DBNO ON ProcMgr (DBNO);
