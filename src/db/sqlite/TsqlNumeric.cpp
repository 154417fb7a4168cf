/*
 * Registers the numeric scalar functions on a SQLite connection, then the aggregates. Each table
 * row binds one SQL name and argument count to a call wrapper around a function in TsqlMath or the
 * converter. A name is listed once for each argument count it accepts, because SQLite registers
 * each arity separately.
 */
#include "TsqlNumeric.h"

#include "TsqlConvert.h"
#include "TsqlExact.h"

#include <sqlite3.h>

namespace quiral::db {

namespace {

struct NumericFunction {
    const char* name;
    int arguments;
    void (*run)(sqlite3_context*, int, sqlite3_value**);
};

constexpr NumericFunction kNumericFunctions[] = {
    {"tsql_arith", 4, call<typedArithmetic>},   {"tsql_convert", 4, call<convertValue, true>},
    {"tsql_round", 2, call<roundNumber, true>}, {"tsql_round", 3, call<roundNumber, true>},
    {"tsql_round", 4, call<roundNumber, true>}, {"tsql_abs", 1, call<absNumber>},
    {"tsql_abs", 2, call<absNumber>},           {"tsql_ceiling", 1, call<ceilingNumber>},
    {"tsql_ceiling", 2, call<ceilingNumber>},   {"tsql_floor", 1, call<floorNumber>},
    {"tsql_floor", 2, call<floorNumber>},       {"tsql_sign", 1, call<signNumber>},
    {"tsql_sign", 2, call<signNumber>},         {"tsql_power", 2, call<powerNumber>},
    {"tsql_power", 3, call<powerNumber>},       {"tsql_sqrt", 1, call<squareRoot>},
};

} // namespace

void installNumericFunctions(sqlite3* db) {
    // The deterministic flag lets SQLite treat equal arguments as giving equal results.
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC;
    for (const NumericFunction& function : kNumericFunctions)
        registerFunction(db, function.name, function.arguments, kFlags, nullptr, function.run);
    installNumericAggregates(db);
}

} // namespace quiral::db
