#pragma once
// The database-error classifier every error handler uses, and the texts of the
// convention (data lines, the refusal and the overwrite question).

#include <QString>

#include <cstdint>

// Sorts an engine error number into a known database condition (returns the number)
// or any other error (returns 0); always writes the message text: the general text
// followed by the number in parentheses, "" for any other error. 3078 gives the
// other-version text and sets swgene::gVerErrFlg, unless the program turned that off.
std::int32_t FNC_DBErrCheck(std::int32_t lErrNo, QString& sErrMsg);

namespace dberr {

// The program's title, shown by boxes without a title of their own.
QString appTitle();

// Options of the program that links this code; the main program keeps the defaults.
// The certificate program names itself and knows no other-version case: 3078 is then an
// error like any other that the classifier does not know.
void setAppTitle(const QString& title);
void setVersionCheck(bool on);

// "(対象：" + name + ")"
QString dataLine(const QString& name);

// Editors' answer to 3022 and 3260.
QString refusalText();

// The overwrite question asked on 3167 and 3197, in its two wordings.
enum class Wording { A, B };
QString overwriteQuestion(Wording wording);

// Exclusive opens: 3006/3045 (another terminal maintains the meet) and 3356 (others use it).
QString maintenanceText();
QString inUseText();

} // namespace dberr
