/*
 * Finds the tables each query level reads or writes within a token range, and resolves column
 * names against them through a Schema. sourcesOf walks the range at its outer depth and jumps over
 * every parenthesized group using partner. After each introducing keyword it hands the reference
 * to Scanner, which reads the dotted name, the hints and the alias. Scopes keeps one source list
 * per nested level, and column searches from the innermost level outward, returning the first
 * declared column that matches the qualifier. Without a schema, or with an empty table name,
 * nothing is found.
 */
#include "Sources.h"

#include <algorithm>

namespace quiral::db::tsql {

namespace {

bool introducesSource(const Token& t) {
    for (const char* word : {"FROM", "JOIN", "UPDATE", "INTO", "DELETE"})
        if (t.isWord(QLatin1String(word)))
            return true;
    return false;
}

// Words that can be neither a table name nor an alias, so they end a table reference.
bool endsSourceName(const Token& t) {
    for (const char* word : {"ON", "WHERE", "GROUP", "ORDER", "HAVING", "JOIN", "INNER", "LEFT", "RIGHT", "FULL",
                             "CROSS", "OUTER", "SET", "VALUES", "SELECT", "UNION", "EXCEPT", "INTERSECT", "WITH",
                             "OUTPUT", "DEFAULT", "AS", "FROM"})
        if (t.isWord(QLatin1String(word)))
            return true;
    return false;
}

bool isHint(const Token& t) {
    for (const char* word : {"NOLOCK", "READUNCOMMITTED", "UPDLOCK", "ROWLOCK", "HOLDLOCK", "TABLOCK", "TABLOCKX",
                             "PAGLOCK", "READPAST", "XLOCK", "NOWAIT", "READCOMMITTED", "INDEX", "FORCESEEK"})
        if (t.isWord(QLatin1String(word)))
            return true;
    return false;
}

bool isNamePart(const Token& t) {
    return t.kind == Token::Word || t.kind == Token::QuotedName || t.kind == Token::Variable;
}

class Scanner {
public:
    Scanner(const Tokens& t, const std::vector<size_t>& partner, size_t end) : t_(t), partner_(partner), end_(end) {}

    // Reads "name [AS] alias" (or "(subquery) alias") at i; returns where it ends.
    size_t source(size_t i, std::vector<Source>& out) const {
        Source source;
        // For a derived table the scan jumps past its ")", so the source has an alias but no
        // table.
        if (t_[i].isPunct('(')) {
            i = partner_[i] + 1;
        } else if (isNamePart(t_[i]) && !endsSourceName(t_[i])) {
            source.table = t_[i++].text.toLower();
            // Only the last part of a dotted name is kept: db.dbo.Orders gives "orders".
            for (; i + 1 < end_ && t_[i].isPunct('.') && isNamePart(t_[i + 1]); i += 2)
                source.table = t_[i + 1].text.toLower();
        }
        i = skipHints(i);
        if (i < end_ && t_[i].isWord(u"AS"))
            ++i;
        // A variable is never taken as an alias, only a word or a quoted name.
        if (i < end_ && (t_[i].kind == Token::Word || t_[i].kind == Token::QuotedName) && !endsSourceName(t_[i])) {
            source.alias = t_[i].text.toLower();
            ++i;
        }
        out.push_back(source);
        return skipHints(i);
    }

private:
    size_t skipHints(size_t i) const {
        // Handles both "WITH (NOLOCK)" and a bare "(NOLOCK)"; the bare form is recognized only by
        // its first word inside the parentheses.
        if (i < end_ && t_[i].isWord(u"WITH") && i + 1 < end_ && t_[i + 1].isPunct('('))
            return partner_[i + 1] + 1;
        if (i + 1 < end_ && t_[i].isPunct('(') && isHint(t_[i + 1]))
            return partner_[i] + 1;
        return i;
    }

    const Tokens& t_;
    const std::vector<size_t>& partner_;
    size_t end_;
};

} // namespace

std::vector<Source> sourcesOf(const Tokens& tokens, const std::vector<size_t>& partner, size_t begin, size_t end) {
    std::vector<Source> sources;
    const Scanner scanner(tokens, partner, end);
    for (size_t i = begin; i < end;) {
        // Subqueries are jumped over whole, so their tables are not sources of this level.
        if (tokens[i].isPunct('(')) {
            i = partner[i] + 1;
            continue;
        }
        if (!introducesSource(tokens[i]) || i + 1 >= end) {
            ++i;
            continue;
        }
        size_t next = i + 1;
        // For DELETE FROM t the FROM is consumed here, so t is read once. UPDATE, INTO and DELETE
        // take a single target, and only when a name follows, while FROM and JOIN take comma
        // lists: "FROM a x, b" yields a/x and b.
        if (tokens[i].isWord(u"DELETE") && tokens[next].isWord(u"FROM"))
            ++next;
        if (tokens[i].isWord(u"UPDATE") || tokens[i].isWord(u"INTO") || tokens[i].isWord(u"DELETE")) {
            if (next < end && isNamePart(tokens[next]))
                next = scanner.source(next, sources);
        } else {
            for (next = scanner.source(next, sources); next < end && tokens[next].isPunct(',');)
                next = scanner.source(next + 1, sources);
        }
        // Ensures the loop always advances by at least one token.
        i = std::max(next, i + 1);
    }
    return sources;
}

const std::vector<ColumnInfo>* Scopes::table(const QString& name) const {
    return schema_ && !name.isEmpty() ? schema_->columns(name) : nullptr;
}

bool Scopes::innermostKnown() const {
    // False when there is no level, or when the innermost level has no sources.
    return !levels_.empty() && !levels_.back().empty() &&
           std::all_of(levels_.back().begin(), levels_.back().end(),
                       [this](const Source& source) { return table(source.table) != nullptr; });
}

const ColumnInfo* Scopes::columnOf(const Source& source, const QString& name) const {
    const std::vector<ColumnInfo>* columns = table(source.table);
    return columns ? findColumn(*columns, name) : nullptr;
}

const ColumnInfo* Scopes::column(const QString& qualifier, const QString& name) const {
    if (!schema_)
        return nullptr;
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
        for (const Source& source : *level) {
            // An empty qualifier matches every source. A table name matches only an unaliased
            // source, so with "orders o" the qualifier "orders" finds nothing in that source.
            const bool named = qualifier.isEmpty() || qualifier.compare(source.alias, Qt::CaseInsensitive) == 0 ||
                               (source.alias.isEmpty() && qualifier.compare(source.table, Qt::CaseInsensitive) == 0);
            if (!named)
                continue;
            if (const ColumnInfo* found = columnOf(source, name))
                return found;
        }
    return nullptr;
}

// Returns the first column whose name matches without regard to case.
const ColumnInfo* findColumn(const std::vector<ColumnInfo>& columns, QStringView name) {
    for (const ColumnInfo& column : columns)
        if (name.compare(column.name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

} // namespace quiral::db::tsql
