/*
 * Fixture for the T-SQL functions installed into a raw SQLite connection. Each test gets a fresh
 * in-memory database and compares the first column of each result, written as literal strings.
 * column drives prepare, step and finalize, turning each value into text through literal, and eval
 * and expectAll build on it for single expressions. The clock member is handed to
 * installTsqlFunctions in SetUp, and TearDown closes the handle.
 */
#pragma once

#include "db/sqlite/TsqlFunctions.h"

#include <QDateTime>
#include <charconv>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace quiral::test {

struct Case {
    const char* expression;
    const char* expected;
};

// Plain SQLite SQL on a connection with the T-SQL functions and a clock stopped at a known time.
class SqliteFunctions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db));
        // The clock is passed by address, so the fixture member has to stay alive as long as db,
        // and TearDown closes db before the members go.
        quiral::db::installTsqlFunctions(db, &clock, 4321);
    }
    void TearDown() override { sqlite3_close(db); }

    // The first column of every row, each written as a literal: 3, 3.5, 'text', NULL, or
    // "error: ..." where the statement failed.
    std::vector<std::string> column(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        // A statement that fails to compile yields a single error entry instead of rows.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return {"error: " + std::string(sqlite3_errmsg(db))};
        std::vector<std::string> values;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            values.push_back(literal(statement));
        // A failure part-way keeps the rows read so far and adds the error after them.
        if (step != SQLITE_DONE)
            values.push_back("error: " + std::string(sqlite3_errmsg(db)));
        sqlite3_finalize(statement);
        return values;
    }
    // at(0) throws std::out_of_range if the SELECT returns no row.
    std::string eval(const std::string& expression) { return column("SELECT " + expression).at(0); }
    void exec(const char* sql) { ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) << sql; }
    void expectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(c.expected, eval(c.expression)) << c.expression;
    }

    std::function<QDateTime()> clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5, 120)); };
    sqlite3* db = nullptr;

private:
    static std::string literal(sqlite3_stmt* statement) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(statement, 0));
        case SQLITE_FLOAT: {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(statement, 0)).ptr;
            const std::string text(buffer, end);
            // std::to_chars writes the shortest text that reads back to the same double, so 3.0
            // becomes "3". Adding ".0" keeps floats apart from integers, while "3.5" or "1e+20"
            // are left as they are.
            return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
        }
        }
        // Text and every remaining column type are read as text and wrapped in single quotes.
        return "'" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + "'";
    }
};

} // namespace quiral::test
