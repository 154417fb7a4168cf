#pragma once

#include "Schema.h"
#include "db/Token.h"

#include <vector>

namespace quiral::db::tsql {

// A table a query level reads or writes, with the alias it goes by (lower-cased).
struct Source {
    QString table;
    QString alias;
};

// The tables named at the outer depth of tokens [begin, end): after FROM, JOIN, UPDATE, INTO and
// DELETE, with their aliases. partner gives each "(" its ")" and each CASE its END.
std::vector<Source> sourcesOf(const Tokens& tokens, const std::vector<size_t>& partner, size_t begin, size_t end);

// The sources of the query levels being rewritten, innermost last.
class Scopes {
public:
    explicit Scopes(const Schema* schema) : schema_(schema) {}

    void push(std::vector<Source> sources) { levels_.push_back(std::move(sources)); }
    void pop() { levels_.pop_back(); }

    // The declared column the name refers to, from the innermost level that has it; null when none.
    const ColumnInfo* column(const QString& qualifier, const QString& name) const;
    const std::vector<ColumnInfo>* table(const QString& name) const;
    // Whether every source of the innermost level is a table whose columns are known.
    bool innermostKnown() const;

private:
    const ColumnInfo* columnOf(const Source& source, const QString& name) const;

    const Schema* schema_;
    std::vector<std::vector<Source>> levels_;
};

} // namespace quiral::db::tsql
