#pragma once
// The one exception type of the database layer. It carries the engine's error number
// (the numbers every error handler of the programs classifies), a Japanese text, and
// SQLite's extended result code when SQLite raised it.

#include "platform/platform_error.h"

#include <QString>

namespace dao {

// Error numbers the layer raises, and the run-time errors the programs raise beside them.
namespace err {
constexpr int SubscriptOutOfRange = 9;
constexpr int InvalidUseOfNull = 94;    // a null where a value is needed
constexpr int DbExclusive = 3006;        // database held exclusively by another user
constexpr int TableExclusive = 3008;     // table held exclusively by another user
constexpr int NoCurrentRecord = 3021;
constexpr int Duplicate = 3022;
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;
constexpr int DiskError = 3043;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int Corrupt = 3049;
constexpr int LockFileDenied = 3051;   // the lock file cannot be written: no read-write open
constexpr int TooFewParameters = 3061;
constexpr int SyntaxError = 3075;
constexpr int NoSuchTable = 3078;
constexpr int NotInEditMode = 3020;
constexpr int NoCurrentIndex = 3019;
constexpr int UnknownName = 3070;
constexpr int FieldNotUpdatable = 3164;
constexpr int InvalidBookmark = 3159;
constexpr int RecordDeleted = 3167;
constexpr int ReadLocked = 3187;       // read refused, locked by another user
constexpr int WriteConflict = 3197;
constexpr int RelatedRecordRequired = 3201;
constexpr int DatabaseExists = 3204;
constexpr int UpdateLocked = 3218;
constexpr int NotSupported = 3251;
constexpr int LockedByOther = 3260;
constexpr int TableLockRefused = 3262;
constexpr int ItemNotFound = 3265;
constexpr int NullNotAllowed = 3314;
constexpr int ValidationRule = 3317;
constexpr int UnrecognizedFormat = 3343;
constexpr int DbOpenedByOthers = 3356;
constexpr int ObjectInvalid = 3420;
constexpr int TypeMismatch = 3464;
constexpr int NotAnIndex = 3800;
// The layer's own: a write of a database that needs a transaction for it, with none open.
constexpr int WriteOutsideTransaction = 3999;
} // namespace err

// text(): the general text of the number, with the detail (an object name, SQLite's message)
// after it when there is one; generalText(): the general text alone.
class DaoError : public platform::Error {
public:
    DaoError(int number, const QString& detail = {}, int sqliteCode = 0);

    int sqliteCode() const { return sqliteCode_; }
    // An error whose text says more than the number's general text can.
    static DaoError withText(int number, const QString& text) { return DaoError(OwnText{}, number, text); }

private:
    struct OwnText {};
    DaoError(OwnText, int number, const QString& text);

    int sqliteCode_;
};

// The general Japanese text of an engine error number; a generic text for others.
QString errorText(int number);

// What a message shows of an error: the general text of its number, so that no engine wording
// (SQLite's English, a statement) reaches the operator; a missing file or folder keeps its
// name, which tells the operator what to put in place.
QString messageText(const platform::Error& error);

// The engine number for a SQLite result. `message` is SQLite's own text, which tells
// some cases apart (a missing table from other SQL errors).
int numberForSqlite(int extendedCode, const char* message);

} // namespace dao
