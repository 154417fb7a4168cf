/*
 * Implements SUBSTRING, STUFF and DATALENGTH as SQLite functions. Positions and lengths are
 * counted in characters through firstCharacters and characterCount, so multi-byte UTF-8 characters
 * are never split. installStringFunctions registers all three, with DATALENGTH taking an optional
 * type name.
 */
#include "TsqlStrings.h"

#include "TsqlCall.h"
#include "TsqlText.h"
#include "db/SqlType.h"

#include <QString>
#include <sqlite3.h>

namespace quiral::db {

namespace {

// The characters from start (counting from 1) to start + length - 1; those before the first do not exist.
std::string_view characters(std::string_view text, qint64 start, qint64 length) {
    // Positions before 1 do not exist, so start 0 with length 3 covers positions 0 to 2 and yields
    // only the first two characters.
    const qint64 first = std::max<qint64>(start, 1);
    const qint64 last = start + length - 1;
    // For example, start -5 with length 3 ends at -3, before the first character, so the result is
    // empty.
    if (last < first)
        return {};
    // The skipped prefix is measured in characters and then dropped by its byte size.
    const std::string_view from = text.substr(firstCharacters(text, first - 1).size());
    return firstCharacters(from, last - first + 1);
}

SqlResult substring(SqlArgs& args) {
    const qint64 start = args.integer(1);
    const qint64 length = args.integer(2);
    // A negative length is an error, while a start past the end only gives empty text.
    if (length < 0)
        fail("Invalid length parameter passed to the substring function.");
    return std::string(characters(args.text(0), start, length));
}

// STUFF: NULL when start is outside the text or the length is negative.
SqlResult stuff(SqlArgs& args) {
    const std::string_view text = args.text(0);
    const qint64 start = args.integer(1);
    const qint64 length = args.integer(2);
    // For example, STUFF('abcdef', 2, 3, 'XY') keeps head "a", resumes at the fifth character with
    // "ef", and gives "aXYef".
    if (start < 1 || start > characterCount(text) || length < 0)
        return {};
    const std::string_view head = firstCharacters(text, start - 1);
    const std::string_view rest = text.substr(firstCharacters(text, start - 1 + length).size());
    return std::string(head) + std::string(args.text(3)) + std::string(rest);
}

// DATALENGTH: bytes the server keeps for the value of that type; the engine's text counts one byte
// a character, two for national text.
void dataLength(sqlite3_context* context, int count, sqlite3_value** values) {
    SqlArgs args(context, count, values);
    if (args.isNull(0))
        return sqlite3_result_null(context);
    // With no second argument, or a type name that does not parse, the kind is Unknown and the
    // default branch measures the value itself.
    const std::optional<SqlType> type =
        count > 1 ? SqlType::tryParse(QString::fromUtf8(args.text(1).data(), qsizetype(args.text(1).size())))
                  : std::nullopt;
    const SqlType::Kind kind = type ? type->kind : SqlType::Unknown;
    qint64 bytes = 0;
    switch (kind) {
    case SqlType::Bit:
    case SqlType::TinyInt:
        bytes = 1;
        break;
    case SqlType::SmallInt:
        bytes = 2;
        break;
    case SqlType::Int:
    case SqlType::Real:
    case SqlType::SmallMoney:
    case SqlType::SmallDateTime:
        bytes = 4;
        break;
    case SqlType::BigInt:
    case SqlType::Float:
    case SqlType::Money:
    case SqlType::DateTime:
        bytes = 8;
        break;
    case SqlType::Date:
        bytes = 3;
        break;
    case SqlType::Decimal:
        // Decimal storage grows with precision: 1 to 9 digits take 5 bytes, 10 to 19 take 9, 20 to
        // 28 take 13, and more take 17.
        bytes = type->precision <= 9 ? 5 : type->precision <= 19 ? 9 : type->precision <= 28 ? 13 : 17;
        break;
    default: {
        const bool national = kind == SqlType::NChar || kind == SqlType::NVarChar || kind == SqlType::NText;
        // Blobs count bytes and text counts characters, doubled for nchar, nvarchar and ntext, so
        // 'abc' as nvarchar gives 6.
        bytes = args.type(0) == SQLITE_BLOB ? qint64(args.text(0).size()) : characterCount(args.text(0));
        bytes *= national ? 2 : 1;
    }
    }
    sqlite3_result_int64(context, bytes);
}

} // namespace

void installStringFunctions(sqlite3* db) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC;
    registerFunction(db, "tsql_substring", 3, kFlags, nullptr, call<substring>);
    registerFunction(db, "tsql_stuff", 4, kFlags, nullptr, call<stuff>);
    // Registered for both one and two arguments, so the type name may be left out.
    registerFunction(db, "tsql_datalength", 1, kFlags, nullptr, dataLength);
    registerFunction(db, "tsql_datalength", 2, kFlags, nullptr, dataLength);
}

} // namespace quiral::db
