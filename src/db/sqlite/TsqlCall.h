#pragma once

#include "TsqlNumbers.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace quiral::db {

// What a T-SQL function returns: NULL, an integer, a real or a text.
using SqlResult = std::variant<std::monostate, qint64, double, std::string>;

// The arguments of one call of a registered function, read as T-SQL reads them.
class SqlArgs {
public:
    SqlArgs(sqlite3_context* context, int count, sqlite3_value** values);

    int count() const { return count_; }
    int type(int index) const;
    bool isNull(int index) const;
    bool isNumber(int index) const;
    // The text form: numbers as T-SQL writes them, blobs as their bytes. Valid during the call.
    std::string_view text(int index);
    // An int argument (a length, a count, a style): reals are truncated, text must be an integer.
    qint64 integer(int index);
    std::optional<Number> number(int index);
    void* userData() const;
    // Data kept with an argument while it stays the same (a compiled pattern); see sqlite3_get_auxdata.
    void* auxData(int index) const;
    void setAuxData(int index, void* data, void (*destroy)(void*));
    // The longest text the connection accepts, in bytes.
    qint64 maxLength() const;

private:
    sqlite3_context* context_;
    int count_;
    sqlite3_value** values_;
    std::array<std::string, 3> texts_;
};

// Hands a function's result to SQLite.
void returnResult(sqlite3_context* context, const SqlResult& result);

using FunctionBody = SqlResult (*)(SqlArgs&);

// Runs a function body for SQLite: NULL in gives NULL out unless the body sees NULLs itself, and
// failures become SQL errors instead of crossing the C boundary.
void runFunction(sqlite3_context* context, int count, sqlite3_value** values, FunctionBody body, bool seesNulls);

template <FunctionBody body, bool seesNulls = false>
void call(sqlite3_context* context, int count, sqlite3_value** values) {
    runFunction(context, count, values, body, seesNulls);
}

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

// Registers a scalar function on the connection; throws DbError when SQLite refuses it.
void registerFunction(sqlite3* db, const char* name, int arguments, int flags, void* data, ScalarFunction run,
                      void (*destroy)(void*) = nullptr);

// Errors worded as SQL Server words them; they end the call with sqlite3_result_error.
[[noreturn]] void failConversion(std::string_view text, std::string_view type);
[[noreturn]] void failOverflow(std::string_view type);
[[noreturn]] void fail(const std::string& message);

} // namespace quiral::db
