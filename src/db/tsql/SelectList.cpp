/*
 * Finds the items of a select list in a piece sequence and rewrites "alias = expression" items in
 * place as "expression AS alias". It also wraps an item's expression in a tsql_convert call when
 * the type it is assigned to needs the engine's conversion. selectList yields piece positions
 * first, and convertItem then edits the pieces and shrinks the bounds of the item it is given. It
 * adjusts only that item, so positions held for later items no longer match once pieces are
 * removed.
 */
#include "SelectList.h"

namespace quiral::db::tsql {

namespace {

// Any of these keywords closes the select list; INTO is among them, so "SELECT a INTO t" ends the
// list at INTO.
bool endsSelectList(const Piece& p) {
    for (const char* word : {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT"})
        if (p.isKeyword(QString::fromLatin1(word)))
            return true;
    return false;
}

bool isName(const Piece& p) {
    return p.kind == Piece::Value && (p.literal || p.column);
}

// A name written as a text literal ('year' = a) becomes a quoted name.
QString aliasText(const Piece& p) {
    if (!p.literal)
        return p.text;
    // Strips the outer quotes and undoes doubled single quotes, then doubles any double quote;
    // 'it''s' becomes "it's".
    const QString inner = p.text.mid(1, p.text.size() - 2).replace("''", "'");
    return '"' + QString(inner).replace('"', "\"\"") + '"';
}

SelectItem itemOf(Pieces& pieces, size_t begin, size_t end) {
    SelectItem item{begin, end, begin, end};
    // For pieces [y, =, a, +, 1] with begin 0 and end 5, the first two are erased and AS "y" is
    // inserted at index 3, giving [a, +, 1, AS, "y"]. The item keeps its length, its expression is
    // [0, 3), and the fifth initializer sets named.
    if (end - begin >= 3 && isName(pieces[begin]) && pieces[begin + 1].isOperator(u"=")) {
        const Pieces alias{{Piece::Keyword, "AS"}, {Piece::Value, aliasText(pieces[begin])}};
        pieces.erase(pieces.begin() + begin, pieces.begin() + begin + 2);
        pieces.insert(pieces.begin() + end - 2, alias.begin(), alias.end());
        return {begin, end, begin, end - 2, true};
    }
    // A trailing alias, written "expr AS y" or "expr y", is left out of the expression range.
    if (end - begin >= 2 && isName(pieces[end - 1]) &&
        (pieces[end - 2].isKeyword(u"AS") || pieces[end - 2].kind == Piece::Value)) {
        item.expressionEnd = pieces[end - 2].isKeyword(u"AS") ? end - 2 : end - 1;
        item.named = true;
    } else {
        // A column names itself; so does t.*, which is no expression.
        item.named = end - begin == 1 && (pieces[begin].column || pieces[begin].kind != Piece::Value ||
                                          pieces[begin].text.endsWith('*'));
    }
    return item;
}

} // namespace

std::vector<SelectItem> selectList(Pieces& pieces) {
    std::vector<SelectItem> items;
    size_t i = 0;
    while (i < pieces.size() && !pieces[i].isKeyword(u"SELECT"))
        ++i;
    if (i == pieces.size())
        return items;
    ++i;
    while (i < pieces.size() && (pieces[i].isKeyword(u"DISTINCT") || pieces[i].isKeyword(u"ALL")))
        ++i;
    // Each item runs up to the next comma piece or ending keyword; the step at the loop's end
    // moves past that comma.
    for (size_t begin = i; begin < pieces.size() && !endsSelectList(pieces[begin]);) {
        size_t end = begin;
        while (end < pieces.size() && !endsSelectList(pieces[end]) &&
               !(pieces[end].kind == Piece::Punct && pieces[end].text == ","))
            ++end;
        SelectItem item = itemOf(pieces, begin, end);
        // Only a one-piece expression carries a type; a longer one keeps a default SqlType.
        if (item.expressionEnd - item.expressionBegin == 1)
            item.type = pieces[item.expressionBegin].type;
        items.push_back(item);
        begin = end < pieces.size() && pieces[end].kind == Piece::Punct ? end + 1 : end;
    }
    return items;
}

// NULL values, same types and unknown targets never convert. Padded, date/time, bit and real
// targets always convert. An exact target skips conversion only for an integer going into a
// decimal whose precision minus scale can hold the integer's decimal precision. Integer targets
// convert only known non-integers, and float targets convert only text.
bool needsConversion(const SqlType& target, const SqlType& value) {
    if (!target.isKnown() || target == value || value.kind == SqlType::Null)
        return false;
    if (target.isPadded() || target.isDateTime() || target.kind == SqlType::Bit || target.kind == SqlType::Real)
        return true;
    if (target.isExact())
        return !(value.isInteger() && target.kind == SqlType::Decimal &&
                 value.asDecimal().precision <= target.precision - target.scale);
    if (target.isInteger())
        return value.isKnown() && !value.isInteger();
    if (target.kind == SqlType::Float)
        return value.isText();
    return false;
}

QString convertedText(const QString& text, const SqlType& target, const SqlType& source) {
    // The source type is passed as a fourth argument, after NULL, only for numeric sources.
    if (source.isExact() || source.isApproximate())
        return QString("tsql_convert ( '%1' , %2 , NULL , '%3' )").arg(target.name(), text, source.name());
    return QString("tsql_convert ( '%1' , %2 )").arg(target.name(), text);
}

void convertItem(Pieces& pieces, SelectItem& item, const SqlType& target) {
    const SqlType source = item.expressionEnd - item.expressionBegin == 1 ? pieces[item.expressionBegin].type : SqlType{};
    if (!needsConversion(target, source))
        return;
    Piece converted{Piece::Value, convertedText(joinPieces(pieces, item.expressionBegin, item.expressionEnd), target,
                                                source)};
    converted.type = target;
    // An expression over pieces [3, 6) becomes one piece at 3, so removed is 2 and both ends move
    // down by 2.
    const size_t removed = item.expressionEnd - item.expressionBegin - 1;
    pieces.erase(pieces.begin() + item.expressionBegin + 1, pieces.begin() + item.expressionEnd);
    pieces[item.expressionBegin] = converted;
    item.expressionEnd -= removed;
    item.end -= removed;
}

} // namespace quiral::db::tsql
