/*
 * Provides tsql_sum and tsql_avg, SQLite aggregates taking a value, the text of its SQL type and
 * an optional DISTINCT flag. Each group's Total is made at its first non-NULL value, grows through
 * step and addValue, and is freed by finish, which computes the result with sumOf or averageOf.
 * Approximate types add as doubles. Integers add as machine integers until that would overflow,
 * then as Decimal, and exact types add as Decimal.
 */
#include "TsqlExact.h"
#include "TsqlNumeric.h"
#include "db/DbError.h"
#include "db/SqlArithmetic.h"

#include <QtNumeric>
#include <memory>
#include <set>
#include <sqlite3.h>

namespace quiral::db {

namespace {

// The running state of one group of SUM or AVG.
struct Total {
    SqlType type;
    // Set from the third argument when there is one; a DISTINCT total keeps each value seen so
    // repeats are skipped.
    bool distinct = false;
    // Counts only values actually added, so a group with nothing counted yields NULL.
    qint64 count = 0;
    // Integers without DISTINCT add up as machine integers until they would overflow one, then as
    // exact numbers.
    qint64 integer = 0;
    bool integerOnly = false;
    Decimal exact; // integers past a machine integer, decimals and money
    double real = 0;
    std::set<Decimal> seenExact;
    std::set<double> seenReal;
};

// SQLite keeps a pointer per group; the total itself lives on the heap until the final call.
Total& totalOf(sqlite3_context* context, SqlArgs& args) {
    // SQLite zeroes this memory on the first call for a group, so a null slot means the Total does
    // not exist yet.
    auto** slot = static_cast<Total**>(sqlite3_aggregate_context(context, sizeof(Total*)));
    if (!slot)
        throw std::bad_alloc();
    if (!*slot) {
        auto total = std::make_unique<Total>();
        total->type = typeNamed(args.text(1));
        total->distinct = args.count() > 2 && args.integer(2) != 0;
        // DISTINCT integers go straight to the exact path, where seenExact can skip repeats.
        total->integerOnly = total->type.isInteger() && !total->distinct;
        *slot = total.release();
    }
    return **slot;
}

bool counted(Total& total, const Decimal& value) {
    return !total.distinct || total.seenExact.insert(value).second;
}
bool counted(Total& total, double value) {
    return !total.distinct || total.seenReal.insert(value).second;
}

void addValue(Total& total, SqlArgs& args) {
    const SqlType& type = total.type;
    if (!type.isInteger() && !type.isExact()) {
        const double value = floatArg(args, 0);
        if (counted(total, value)) {
            total.real += value;
            ++total.count;
        }
        return;
    }
    if (total.integerOnly) {
        const qint64 value = integerArg(args, 0, type);
        qint64 sum = 0;
        // Example: with integer at the largest qint64 minus 1, adding 5 overflows, so the running
        // total moves to exact and the 5 is added there.
        if (!qAddOverflow(total.integer, value, &sum)) {
            total.integer = sum;
            ++total.count;
            return;
        }
        total.integerOnly = false;
        total.exact = Decimal::of(total.integer);
        total.integer = 0;
    }
    // Reached by exact types, by DISTINCT integers and by integers that have left integerOnly.
    const Decimal value =
        type.isInteger() ? Decimal::of(integerArg(args, 0, type)) : exactArg(args, 0, type, ArgScale::Type);
    if (!counted(total, value))
        return;
    // Added at the larger scale, so 1.5 plus 2.25 gives 3.75; an empty result means the sum did
    // not fit, reported with the name of SUM's type.
    const std::optional<Decimal> sum = add(total.exact, value, std::max(total.exact.scale(), value.scale()));
    if (!sum)
        failOverflow(messageName(sumType(type)));
    total.exact = *sum;
    ++total.count;
}

void step(sqlite3_context* context, int count, sqlite3_value** values) {
    SqlArgs args(context, count, values);
    // NULL values are skipped before any Total exists.
    if (args.isNull(0))
        return;
    // Exceptions must not cross back into SQLite's C code, so they become an SQL error on the
    // context.
    try {
        addValue(totalOf(context, args), args);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

SqlResult sumOf(const Total& total) {
    const SqlType type = sumType(total.type);
    if (type.isApproximate())
        return checkedReal(total.real, type);
    if (type.isInteger())
        return checkedInteger(total.exact.toInteger(Rounding::TowardZero), type);
    return exactResult(checkedFit(total.exact, type), type);
}

// The sum must fit the type of SUM before it is divided; integers and decimals are cut, money rounds.
SqlResult averageOf(const Total& total) {
    const SqlType type = avgType(total.type);
    if (type.isApproximate())
        return checkedReal(total.real / double(total.count), type);
    const Decimal sum = type.isInteger()
                            ? Decimal::of(checkedInteger(total.exact.toInteger(Rounding::TowardZero), type))
                            : checkedFit(total.exact, sumType(total.type));
    const Rounding rounding = type.isMoney() ? Rounding::HalfAwayFromZero : Rounding::TowardZero;
    // Example with a scale of 4: a money sum of 2 over 3 values gives 0.6667, while a decimal one
    // is cut to 0.6666.
    const std::optional<Decimal> average = divide(sum, Decimal::of(total.count), type.scale, rounding);
    if (!average)
        failOverflow(messageName(type));
    if (type.isInteger())
        return *average->toInteger(Rounding::TowardZero);
    return exactResult(*average, type);
}

template <SqlResult (*result)(const Total&)> void finish(sqlite3_context* context) {
    // Asking for 0 bytes does not create the context, so slot is null for a group that never got a
    // non-NULL value; the unique_ptr frees the Total either way.
    auto** slot = static_cast<Total**>(sqlite3_aggregate_context(context, 0));
    const std::unique_ptr<Total> total(slot ? *slot : nullptr);
    if (!total || total->count == 0)
        return sqlite3_result_null(context);
    if (total->integerOnly)
        total->exact = Decimal::of(total->integer);
    try {
        returnResult(context, result(*total));
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void registerAggregate(sqlite3* db, const char* name, int arguments, void (*final)(sqlite3_context*)) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC;
    // SQLITE_DETERMINISTIC tells SQLite equal inputs give equal results, and SQLITE_INNOCUOUS
    // marks the functions as free of side effects.
    if (sqlite3_create_function_v2(db, name, arguments, kFlags, nullptr, nullptr, step, final, nullptr) !=
        SQLITE_OK)
        throw DbError(QString("Cannot register the function %1: %2").arg(name, sqlite3_errmsg(db)));
}

} // namespace

void installNumericAggregates(sqlite3* db) {
    // Registered under both arities, so a call may leave out the DISTINCT flag.
    for (const int arguments : {2, 3}) {
        registerAggregate(db, "tsql_sum", arguments, finish<sumOf>);
        registerAggregate(db, "tsql_avg", arguments, finish<averageOf>);
    }
}

} // namespace quiral::db
