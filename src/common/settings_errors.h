#pragma once
// How the meet-settings procedures of this module report a database failure: the reader's
// box (a known condition with the exclamation icon and, for the table-held family, the
// data line; any other error with its general text and the stop icon) and the editor's
// cases in front of it (refusal on 3022/3260, the overwrite question on 3167/3197).

#include <QString>

#include <exception>
#include <functional>

namespace dao {
class Recordset;
}

namespace settingsdb {

// "(対象：" + name + ")"
QString dataLine(const char* name);

// The engine number of a failure, 0 for one that is not a database error.
int errorNumber(const std::exception& error);

// Fills swgene::gErrMsg and returns the number for a known database condition, 0 for
// any other (3078 gets the other-version text and sets swgene::gVerErrFlg).
int classify(int number);

// The reader's box under `title`.
void reportReadError(const std::exception& error, const QString& title, const QString& dataLine);

// Runs `step`; when it fails, shows the editor's box under `title`. The overwrite question
// answered Yes runs the step again; answered No, `requery` (when given and restartable)
// is read again. True when the step finally succeeded.
bool editorStep(const std::function<void()>& step, const QString& title, const QString& dataLine,
                dao::Recordset* requery = nullptr);

// Runs a reading procedure's body; on failure shows the reader's box and returns false.
bool readerBody(const std::function<void()>& body, const QString& title,
                const std::function<QString()>& dataLine);

// Run-time failures outside the engine, shown as errors that are not known database
// conditions: a null where a value must be, a line number out of range.
[[noreturn]] void failInvalidNull();
[[noreturn]] void failOutOfRange();

} // namespace settingsdb
