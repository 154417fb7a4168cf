#pragma once

#include "Pieces.h"
#include "db/Token.h"

#include <QString>
#include <optional>
#include <vector>

// The small parts the rewriter builds statements from: errors, quoting, the tables of words and
// functions, and the arms of a compound query.
namespace quiral::db::tsql {

// Errors naming the construct and its place.
[[noreturn]] void unsupported(const QString& construct, const Token& at);
[[noreturn]] void unbalanced(const Token& at);
[[noreturn]] void unclosed(const Token& at);

// Words that are never operands; the rest are names.
bool isKeywordText(const QString& upper);

// Table hints: NOLOCK and the like.
bool isHintWord(const QString& upper);

// Functions that only change their name; empty when the name stays.
QString renamedFunction(const QString& upper);

// Functions whose first argument names a date part; empty for other names.
QString datePartFunction(const QString& upper);

QString quoteName(const QString& name);
QString stringLiteral(const QString& text);
QString parenthesised(const QString& inner);
QString functionCall(const QString& name, const QString& arguments);

bool isPlainIdentifier(const QString& name);

Piece value(QString text);
Piece keywordPiece(QString text);

// The engine's session values are bound as parameters of these names.
Piece systemVariable(const Token& token);

// T-SQL's !< and !> as SQLite writes them.
Piece operatorPiece(const Token& token);

// The parts of one query level between UNION, EXCEPT and INTERSECT.
struct Arm {
    Pieces lead; // the set operator before the arm
    Pieces body;
    QString limit; // from TOP
};

using Arms = std::vector<Arm>;

// The arms joined again by their set operators, each with its TOP as LIMIT.
QString levelText(const Arms& arms);

// A rewritten query level or expression, with its type: an expression's own, a query's first column's.
struct Level {
    QString text;
    SqlType type;
    std::vector<SqlType> columns; // of a query level
};

// The common type of the values after THEN and ELSE, when the pieces are the inside of a CASE.
std::optional<SqlType> caseType(const Pieces& body);

// HAVING without GROUP BY makes the whole query one group; SQLite wants a GROUP BY for that.
// Answers whether it did.
bool groupWhole(Pieces& body);

} // namespace quiral::db::tsql
