/*
 * Gives an SQLite connection a text collation and three SQL functions, so that statements can use
 * them by name. registerJetFunctions hands SQLite the callbacks, which it then calls with values
 * of its own. Comparison and pattern matching are passed on to the jet functions as views of UTF-8
 * text, while blanks and number parsing are worked out here.
 */
#include "platform/dao/sql_functions.h"

#include "platform/dao/jet_text.h"

#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace dao::detail {
namespace {

int jetTextCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return jet::compareUtf8(std::string_view(static_cast<const char*>(a), static_cast<size_t>(lengthA)),
                            std::string_view(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
}

std::string_view textArg(sqlite3_value* v)
{
    // The text is asked for before its length: sqlite3_value_text may convert the value to UTF-8,
    // and sqlite3_value_bytes then counts the bytes of that form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {text, static_cast<size_t>(sqlite3_value_bytes(v))};
}

// like(pattern, value): the LIKE operator with the engine's wildcards.
void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite turns `value LIKE pattern` into like(pattern, value), so the pattern is argument 0
    // and the two are swapped for likeUtf8.
    sqlite3_result_int(ctx, jet::likeUtf8(textArg(argv[1]), textArg(argv[0])) ? 1 : 0);
}

// Space(n): n blanks.
void spaceFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative count gives an empty text, not an error.
    const int n = std::max(0, sqlite3_value_int(argv[0]));
    const std::string blanks(static_cast<size_t>(n), ' ');
    sqlite3_result_text(ctx, blanks.data(), static_cast<int>(blanks.size()), SQLITE_TRANSIENT);
}

// Val(text): the number at the start of the text, blanks skipped, 0 when none.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    std::string digits;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    bool seenDot = false;
    for (; p != nullptr && *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t')
            continue;
        // A sign counts only before the first digit or dot, and a second dot ends the scan: "1-2"
        // gives 1 and "1.2.3" gives 1.2. As blanks are skipped anywhere, " 1 2.5x" collects
        // "12.5".
        const bool sign = (c == '-' || c == '+') && digits.empty();
        const bool dot = c == '.' && !seenDot;
        if (!(sign || dot || (c >= '0' && c <= '9')))
            break;
        seenDot = seenDot || dot;
        digits.push_back(c);
    }
    // Without a dot the result stays an integer; with nothing collected strtoll gives 0, and it
    // stops at the 64-bit limits when there are too many digits.
    if (!seenDot) {
        sqlite3_result_int64(ctx, std::strtoll(digits.c_str(), nullptr, 10));
        return;
    }
    sqlite3_result_double(ctx, std::strtod(digits.c_str(), nullptr));
}

} // namespace

void registerJetFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, jetTextCollation);
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "space", 1, flags, nullptr, spaceFunction, nullptr, nullptr);
    sqlite3_create_function(db, "val", 1, flags, nullptr, valFunction, nullptr, nullptr);
}

} // namespace dao::detail
