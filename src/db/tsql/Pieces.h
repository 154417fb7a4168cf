#pragma once

#include "db/SqlType.h"

#include <QString>
#include <vector>

namespace quiral::db::tsql {

// One part of a rewritten statement level, already in SQLite form: a keyword, an operator, a punctuation
// mark, or a whole operand (name, literal, call, parenthesised group, CASE ... END).
struct Piece {
    enum Kind { Value, Keyword, Operator, Punct };

    Kind kind;
    QString text;
    bool number = false;  // a numeric literal
    bool literal = false; // a text literal
    SqlType type{};       // of a value, when the engine can tell
    bool column = false;  // a column reference, which names its result column itself

    bool isKeyword(QStringView word) const {
        return kind == Keyword && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isOperator(QStringView op) const { return kind == Operator && text == op; }
};

using Pieces = std::vector<Piece>;

QString joinPieces(const Pieces& pieces, size_t begin, size_t end);
inline QString joinPieces(const Pieces& pieces) {
    return joinPieces(pieces, 0, pieces.size());
}

// Replaces each run of operands joined by arithmetic operators with what gives T-SQL's results:
// SQLite's own operators where both sides are numbers of a kind it computes alike, typed calls for
// exact numbers, || for text, and calls that decide by the values where the types are unknown.
Pieces foldArithmetic(const Pieces& pieces);

// Makes text literals compared with = <> < > <= >= use T-SQL's default comparison (collation TSQL).
void collateTextComparisons(Pieces& pieces);

} // namespace quiral::db::tsql
