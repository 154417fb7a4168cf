/*
 * Adapts T-SQL style function bodies to SQLite's C scalar function interface. SqlArgs reads the
 * arguments of one call, turning numbers into T-SQL text and parsing text into numbers.
 * runFunction short-circuits NULL arguments, calls the body, and converts its SqlResult or
 * exception into the SQLite result. registerFunction installs the C entry point. The fail helpers
 * throw DbError with SQL Server wording.
 */
#include "TsqlCall.h"

#include "db/DbError.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace quiral::db {

SqlArgs::SqlArgs(sqlite3_context* context, int count, sqlite3_value** values)
    : context_(context), count_(count), values_(values) {}

int SqlArgs::type(int index) const { return sqlite3_value_type(values_[index]); }

bool SqlArgs::isNull(int index) const { return type(index) == SQLITE_NULL; }

bool SqlArgs::isNumber(int index) const { return type(index) == SQLITE_INTEGER || type(index) == SQLITE_FLOAT; }

// Integers and reals are rendered into texts_, so the returned view outlives this call; only
// indexes 0 to 2 have a slot, and .at throws for higher ones. A second call for the same index
// overwrites the slot and invalidates the earlier view. Blobs and text are viewed in SQLite's own
// memory. Text is fetched before its byte count, so the count matches the UTF-8 form. NULL falls
// through to an empty view.
std::string_view SqlArgs::text(int index) {
    sqlite3_value* value = values_[index];
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return texts_.at(index) = std::to_string(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return texts_.at(index) = realText(sqlite3_value_double(value));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return {bytes, size_t(sqlite3_value_bytes(value))};
    }
    case SQLITE_TEXT: {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return {chars, size_t(sqlite3_value_bytes(value))};
    }
    }
    return {};
}

std::optional<Number> SqlArgs::number(int index) {
    switch (type(index)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(values_[index]);
    case SQLITE_FLOAT:
        return sqlite3_value_double(values_[index]);
    case SQLITE_NULL:
        return std::nullopt;
    }
    // Text and blob arguments are parsed, so '12' yields the integer 12.
    return parseNumber(text(index));
}

// Text that parses only as a real is refused ('2.5' fails the conversion), while a real argument
// is truncated (2.7 gives 2). The range is that of a 32-bit int even though the value is returned
// as qint64, so 3e9 fails as overflow.
qint64 SqlArgs::integer(int index) {
    const std::optional<Number> read = number(index);
    if (!read || (std::holds_alternative<double>(*read) && !isNumber(index)))
        failConversion(text(index), "int");
    const double truncated = std::trunc(asReal(*read));
    if (truncated < std::numeric_limits<qint32>::min() || truncated > std::numeric_limits<qint32>::max())
        failOverflow("int");
    return qint64(truncated);
}

void* SqlArgs::userData() const { return sqlite3_user_data(context_); }

void* SqlArgs::auxData(int index) const { return sqlite3_get_auxdata(context_, index); }

void SqlArgs::setAuxData(int index, void* data, void (*destroy)(void*)) {
    sqlite3_set_auxdata(context_, index, data, destroy);
}

qint64 SqlArgs::maxLength() const {
    // A limit value of -1 only queries the current limit and leaves it unchanged.
    return sqlite3_limit(sqlite3_context_db_handle(context_), SQLITE_LIMIT_LENGTH, -1);
}

void returnResult(sqlite3_context* context, const SqlResult& result) {
    if (const auto* integer = std::get_if<qint64>(&result))
        sqlite3_result_int64(context, *integer);
    else if (const auto* real = std::get_if<double>(&result))
        sqlite3_result_double(context, *real);
    else if (const auto* text = std::get_if<std::string>(&result))
        sqlite3_result_text64(context, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else
        sqlite3_result_null(context);
}

void runFunction(sqlite3_context* context, int count, sqlite3_value** values, FunctionBody body, bool seesNulls) {
    SqlArgs args(context, count, values);
    // With seesNulls false, a NULL in any position returns NULL without running the body.
    for (int i = 0; !seesNulls && i < count; ++i)
        if (args.isNull(i))
            return sqlite3_result_null(context);
    try {
        returnResult(context, body(args));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        // A length of -1 makes SQLite read the message up to its terminating NUL.
        sqlite3_result_error(context, error.what(), -1);
    }
}

void registerFunction(sqlite3* db, const char* name, int arguments, int flags, void* data, ScalarFunction run,
                      void (*destroy)(void*)) {
    // Passing only xFunc, with no step or final callbacks, registers a scalar function. SQLite
    // keeps data for the function's lifetime and uses destroy to release it.
    if (sqlite3_create_function_v2(db, name, arguments, flags, data, run, nullptr, nullptr, destroy) != SQLITE_OK)
        throw DbError(QString("Cannot register the function %1: %2").arg(name, sqlite3_errmsg(db)));
}

void failConversion(std::string_view text, std::string_view type) {
    fail("Conversion failed when converting the varchar value '" + std::string(text) + "' to data type " +
         std::string(type) + ".");
}

void failOverflow(std::string_view type) {
    fail("Arithmetic overflow error converting expression to data type " + std::string(type) + ".");
}

void fail(const std::string& message) { throw DbError(QString::fromStdString(message)); }

} // namespace quiral::db
