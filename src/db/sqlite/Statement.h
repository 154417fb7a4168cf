#pragma once

#include "db/ResultSet.h"
#include "db/sqlite/RepeatedTexts.h"

#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quiral::db {

// One prepared SQLite statement: binds values by parameter name, steps, reads rows.
class Statement {
public:
    // Prepares the first statement of sql; tail() is what follows it.
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isEmpty() const { return stmt_ == nullptr; }
    const QString& tail() const { return tail_; }

    // Binds every parameter of the statement whose name (without its ":" or "@") matches one of
    // the values, without regard to case; the others are bound as NULL.
    void bindAll(const Params& values);
    void bind(int index, const QVariant& value);
    int parameterCount() const { return int(parameterNames_.size()); }
    // The parameter's name with its ":" or "@"; index counts from 1.
    const QString& parameterName(int index) const { return parameterNames_[size_t(index - 1)]; }

    bool step();
    void reset();
    // The rows, each value read as its column's type: the one given, else the declared one.
    ResultSet readAll(const std::vector<SqlType>& types = {});
    bool returnsRows() const;

private:
    QVariant column(int index, const SqlType& type, RepeatedTexts& texts) const;
    [[noreturn]] void fail() const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString tail_;
    // Kept from preparation, so a statement run many times does not rebuild them.
    std::vector<QString> parameterNames_;
    QStringList columnNames_;
    // The types of the last rows read, shared with their result sets while the types stay the same.
    std::vector<SqlType> given_;
    QList<SqlType> types_;
    // Rows of the last run: the next run of the same statement mostly returns as many.
    size_t lastRows_ = 0;
};

// Runs SQL text on the connection directly, outside the engine; failures throw DbError.
void executeDirect(sqlite3* db, const char* sql);

} // namespace quiral::db
