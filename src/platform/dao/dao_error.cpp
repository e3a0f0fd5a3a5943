/*
 * Turns failures into an engine error number with a Japanese text. A SQLite result gets its number
 * from numberForSqlite(); a DaoError built with that number looks its text up in one table through
 * errorText() and adds the detail in brackets. The error carries both forms, the full text and the
 * general one, and messageText() later picks by number which of them a message shows.
 */
#include "platform/dao/dao_error.h"

#include <sqlite3.h>

#include <cstring>
#include <unordered_map>

namespace dao {
namespace {

// Some numbers here, such as 3186 and 3996, have no constant in dao_error.h, so searching for the
// constants does not show which entries matter.
const std::unordered_map<int, const char*>& texts()
{
    // Built at the first call, so an error raised during another file's static initialisation
    // still finds the table filled. A number listed twice would keep a single text, without a
    // compile error.
    static const std::unordered_map<int, const char*> table = {
        {3006, "データベースは他のユーザーによって排他的にロックされています。"},
        {3008, "テーブルは他のユーザーによって排他的に開かれています。"},
        {3019, "カレントインデックスがないため、この操作は実行できません。"},
        {3020, "AddNew または Edit を実行せずに Update または CancelUpdate が実行されました。"},
        {3021, "カレントレコードがありません。"},
        {3022, "インデックス、主キー、またはリレーションシップで重複する値が生じるため、変更できませんでした。"},
        {3024, "ファイルが見つかりません。"},
        {3026, "ディスクの空き容量が不足しています。"},
        {3027, "データベースまたはオブジェクトは読み取り専用のため、更新できません。"},
        {3028, "ワークグループ情報ファイルが見つからないか、他のユーザーが排他的に開いています。"},
        {9, "インデックスが有効範囲にありません。"},
        {53, "ファイルが見つかりません。"},
        {70, "書き込みできません。"},
        {75, "パス名が無効です。"},
        {76, "パスが見つかりません。"},
        {94, "Null の使い方が不正です。"},
        {3043, "ディスクまたはネットワークのエラーです。"},
        {3044, "パスが正しくありません。"},
        {3045, "ファイルは既に使用中のため、使用できません。"},
        {3049, "データベースを開けません。データベースではないか、ファイルが壊れている可能性があります。"},
        {3051, "ロックファイルに書き込めないため、データベースを読み書きできるように開けません。ロックファイルとフォルダーの書き込み権限を確認してください。"},
        {3061, "パラメータが少なすぎます。"},
        {3070, "フィールド名または式を認識できません。"},
        {3075, "クエリ式の構文エラーです。"},
        {3078, "入力テーブルまたはクエリが見つかりません。"},
        {3158, "レコードを保存できません。他のユーザーがロックしています。"},
        {3159, "ブックマークが正しくありません。"},
        {3164, "フィールドは更新できません。"},
        {3167, "レコードは削除されています。"},
        {3186, "他のユーザーがロックしているため、保存できません。"},
        {3187, "他のユーザーがロックしているため、読み取れません。"},
        {3188, "このコンピュータの他のセッションがロックしているため、更新できません。"},
        {3189, "テーブルは他のユーザーによって排他的にロックされています。"},
        {3197, "他のユーザーが同じデータを同時に変更しようとしたため、処理を中止しました。"},
        {3201, "関連するレコードが必要なため、レコードを追加または変更できません。"},
        {3202, "他のユーザーがロックしているため、保存できません。"},
        {3204, "データベースは既に存在します。"},
        {3211, "テーブルは使用中のため、ロックできません。"},
        {3218, "ロックされているため、更新できません。"},
        {3251, "この種類のオブジェクトでは、この操作はサポートされていません。"},
        {3260, "他のユーザーがロックしているため、更新できません。"},
        {3261, "テーブルは他のユーザーによって排他的にロックされています。"},
        {3262, "テーブルは他のユーザーが使用中のため、ロックできません。"},
        {3265, "コレクションに項目が見つかりません。"},
        {3314, "フィールドには Null 値を入力できません。"},
        {3317, "入力規則に違反しています。"},
        {3343, "データベースの形式を認識できません。"},
        {3356, "データベースは他のユーザーが使用中のため、排他的に開けません。"},
        {3420, "オブジェクトが無効か、設定されていません。"},
        {3464, "抽出条件でデータ型が一致しません。"},
        {3800, "指定された名前はこのテーブルのインデックスではありません。"},
        {3996, "トランザクションの途中でデータベースを開こうとしたため、処理を中止しました。"},
        {3997, "トランザクションで更新したデータベースを、トランザクションの終了前に閉じようとしたため、処理を中止しました。"},
        {3998, "ひとつのトランザクションで別のデータベースも更新しようとしたため、処理を中止しました。"},
        {3999, "トランザクションの外でデータベースを更新しようとしたため、処理を中止しました。"},
    };
    return table;
}

bool startsWith(const char* message, const char* prefix)
{
    // A null message matches no prefix, so the caller falls through to its general case. The
    // comparison is case-sensitive.
    return message != nullptr && std::strncmp(message, prefix, std::strlen(prefix)) == 0;
}

// With 3078 and the detail "T1" the result is the text for 3078 followed by " (T1)"; an empty
// detail adds no brackets.
QString composeText(int number, const QString& detail)
{
    const QString general = errorText(number);
    return detail.isEmpty() ? general : general + QStringLiteral(" (") + detail + QStringLiteral(")");
}

} // namespace

DaoError::DaoError(int number, const QString& detail, int sqliteCode)
    : platform::Error(number, composeText(number, detail), errorText(number)), sqliteCode_(sqliteCode)
{
}

// The private OwnText tag means only withText() can choose this overload, which skips the table.
// The code 0 is SQLITE_OK: no SQLite result lies behind the error.
DaoError::DaoError(OwnText, int number, const QString& text) : platform::Error(number, text), sqliteCode_(0) {}

QString errorText(int number)
{
    const auto it = texts().find(number);
    // The table holds narrow literals decoded as UTF-8, so the compiler must emit them in that
    // encoding.
    if (it != texts().end())
        return QString::fromUtf8(it->second);
    return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
}

QString messageText(const platform::Error& error)
{
    // Decided by number alone: whatever detail was given with 3024 or 3044 reaches the operator as
    // it stands.
    const bool missing = error.number() == err::FileNotFound || error.number() == err::InvalidPath;
    return missing ? error.text() : error.generalText();
}

int numberForSqlite(int extendedCode, const char* message)
{
    // The full extended code comes first, because the low byte alone cannot tell a duplicate key
    // from a null in a required field: both reduce to SQLITE_CONSTRAINT.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return err::Duplicate;
    case SQLITE_CONSTRAINT_NOTNULL: return err::NullNotAllowed;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return err::RelatedRecordRequired;
    case SQLITE_CONSTRAINT_CHECK: return err::ValidationRule;
    case SQLITE_CANTOPEN_ISDIR:
    case SQLITE_CANTOPEN_FULLPATH: return err::InvalidPath;
    default: break;
    }
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY. Extended codes not listed above are therefore still classified by their family.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return err::LockedByOther;
    case SQLITE_READONLY:
    case SQLITE_PERM: return err::ReadOnly;
    case SQLITE_CANTOPEN: return err::FileNotFound;
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL: return err::DiskError;
    case SQLITE_FULL: return err::DiskFull;
    case SQLITE_CORRUPT: return err::Corrupt;
    case SQLITE_NOTADB: return err::UnrecognizedFormat;
    case SQLITE_CONSTRAINT: return err::ValidationRule;
    case SQLITE_MISMATCH: return err::TypeMismatch;
    case SQLITE_RANGE: return err::TooFewParameters;
    case SQLITE_ERROR:
        if (startsWith(message, "no such table") || startsWith(message, "no such view"))
            return err::NoSuchTable;
        // The engine takes a name it does not know in a query for a parameter without a value,
        // hence 3061 and not a syntax error.
        if (startsWith(message, "no such column"))
            return err::TooFewParameters;
        return err::SyntaxError;
    default: return err::DiskError;
    }
}

} // namespace dao
