#pragma once

#include "Pieces.h"

namespace quiral::db::tsql {

// One item of a select list: [alias =] expression [[AS] alias], as positions in its pieces.
struct SelectItem {
    size_t begin = 0;
    size_t end = 0;
    size_t expressionBegin = 0;
    size_t expressionEnd = 0;
    bool named = false; // an alias, or a column that names itself
    SqlType type;       // of the expression, when it is one piece
};

// The items of the select list that starts after the first SELECT of the pieces; none when there
// is no SELECT. "alias = expression" items are turned into "expression AS alias".
std::vector<SelectItem> selectList(Pieces& pieces);

// Whether storing a value of type value in a column of type target needs the engine's conversion
// (padding, rounding to the scale or to the clock's steps, range checks).
bool needsConversion(const SqlType& target, const SqlType& value);
// The value's text converted to the type, with the source type when it tells something.
QString convertedText(const QString& text, const SqlType& target, const SqlType& source);

// Replaces the pieces of an item's expression with one piece holding its converted text.
void convertItem(Pieces& pieces, SelectItem& item, const SqlType& target);

} // namespace quiral::db::tsql
