#pragma once
// The engine's SQL forms that the programs write, turned into SQLite SQL in one place:
// True/False as -1/0, "DELETE * FROM", & as concatenation, DISTINCTROW, #date#
// literals, double-quoted texts and full-width digits in names (所属名称１). LIKE keeps
// its * and ? (the registered like() understands them); Space() and Val() are
// registered functions; RIGHT JOIN runs as written (SQLite has it since 3.39).
// Values from input are never pasted in: they are bound as ? parameters.

#include <QString>

namespace dao::jet {

QString translateSql(const QString& sql);

} // namespace dao::jet
