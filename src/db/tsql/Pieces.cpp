#include "Pieces.h"

#include "db/SqlArithmetic.h"

#include <QStringList>
#include <algorithm>

namespace quiral::db::tsql {

namespace {

// A run of pieces folded into one operand.
struct Operand {
    QString text;
    SqlType type;
    bool number = false; // only numeric literals: SQLite computes them as T-SQL does
    bool isText = false; // a text literal or a concatenation: + means ||
    bool bare = true;    // needs no parentheses beside ||
};

bool isUnaryOperator(const Piece& p) {
    return p.kind == Piece::Operator && (p.text == "+" || p.text == "-" || p.text == "~");
}
bool isAdditive(const Piece& p) {
    return p.isOperator(u"+") || p.isOperator(u"-");
}
bool isMultiplicative(const Piece& p) {
    return p.isOperator(u"*") || p.isOperator(u"/") || p.isOperator(u"%");
}

bool isComparison(const Piece& p) {
    static const QStringList comparisons{"=", "<>", "!=", "<", ">", "<=", ">="};
    return p.kind == Piece::Operator && comparisons.contains(p.text);
}

// End of the factor (signs, then one operand) starting at i, or i when none starts there.
size_t factorEnd(const Pieces& p, size_t i) {
    size_t j = i;
    while (j < p.size() && isUnaryOperator(p[j]))
        ++j;
    return j < p.size() && p[j].kind == Piece::Value ? j + 1 : i;
}

// A long number literal travels as text; its sign goes inside, where SQLite leaves it alone.
QString signedNumber(const Pieces& p, size_t begin, size_t end) {
    const QString& number = p[end - 1].text;
    if (!(p[end - 1].number && number.startsWith('\'')) || end - begin != 2 || !p[begin].isOperator(u"-"))
        return joinPieces(p, begin, end);
    return "'-" + number.mid(1);
}

Operand factor(const Pieces& p, size_t begin, size_t end) {
    Operand o{signedNumber(p, begin, end), p[end - 1].type};
    o.bare = end - begin == 1;
    o.isText = o.bare && p[begin].literal;
    o.number = p[end - 1].number && std::all_of(p.begin() + begin, p.begin() + end - 1, isUnaryOperator);
    return o;
}

QString besideConcat(const Operand& o) {
    return o.bare ? o.text : "( " + o.text + " )";
}

bool concatenates(const Operand& left, const QString& op, const Operand& right) {
    return op == "+" && (left.isText || right.isText || (left.type.isText() && right.type.isText()));
}

// Exact results are computed by the engine; SQLite's operators would go through binary floating point.
Operand typedCall(const Operand& left, const QString& op, const Operand& right, const SqlType& type) {
    return {QString("tsql_arith ( '%1' , %2 , %3 , '%4' )").arg(op, left.text, right.text, type.name()), type};
}

Operand combine(const Operand& left, const QString& op, const Operand& right) {
    if (concatenates(left, op, right))
        return {besideConcat(left) + " || " + besideConcat(right), SqlType{}, false, true, true};
    const SqlType type = arithmeticType(op[0].toLatin1(), left.type, right.type);
    const bool numbers = left.type.isNumeric() && right.type.isNumeric();
    if (numbers && type.isExact())
        return typedCall(left, op, right, type);
    if (numbers || (op != "+" && op != "-"))
        return {left.text + " " + op + " " + right.text, type, left.number && right.number, false, false};
    const QString function = op == "+" ? "tsql_add" : "tsql_sub";
    return {QString("%1 ( %2 , %3 )").arg(function, left.text, right.text), type};
}

// Folds the operands joined by the operators that match, starting with the one at [begin, end);
// next(i) gives the end of the operand starting at i. Returns where the run ends.
template <typename IsOperator, typename Next>
size_t foldRun(const Pieces& p, size_t begin, Operand& folded, IsOperator isOperator, Next next) {
    size_t end = begin;
    while (end < p.size() && isOperator(p[end])) {
        Operand right;
        const size_t after = next(end + 1, right);
        if (after == end + 1)
            break;
        folded = combine(folded, p[end].text, right);
        end = after;
    }
    return end;
}

// A term: factors joined by * / %.
size_t term(const Pieces& p, size_t i, Operand& folded) {
    const size_t end = factorEnd(p, i);
    if (end == i)
        return i;
    folded = factor(p, i, end);
    return foldRun(p, end, folded, isMultiplicative, [&](size_t at, Operand& right) {
        const size_t after = factorEnd(p, at);
        if (after != at)
            right = factor(p, at, after);
        return after;
    });
}

Piece foldedPiece(const Operand& o) {
    Piece piece{Piece::Value, o.text, o.number};
    piece.type = o.type;
    return piece;
}

bool besideComparison(const Pieces& p, size_t i) {
    return (i > 0 && isComparison(p[i - 1])) || (i + 1 < p.size() && isComparison(p[i + 1]));
}

} // namespace

QString joinPieces(const Pieces& pieces, size_t begin, size_t end) {
    QString text;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin)
            text += ' ';
        text += pieces[i].text;
    }
    return text;
}

Pieces foldArithmetic(const Pieces& pieces) {
    Pieces out;
    out.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size();) {
        Operand folded;
        const size_t first = term(pieces, i, folded);
        if (first == i) {
            out.push_back(pieces[i++]);
            continue;
        }
        const size_t end = foldRun(pieces, first, folded, isAdditive,
                                   [&](size_t at, Operand& right) { return term(pieces, at, right); });
        const bool shortSigned = end - i == 2 && isUnaryOperator(pieces[i]) && pieces[i + 1].number &&
                                 !pieces[i + 1].text.startsWith('\'');
        if (end - i == 1 || shortSigned)
            out.insert(out.end(), pieces.begin() + i, pieces.begin() + end);
        else
            out.push_back(foldedPiece(folded));
        i = end;
    }
    return out;
}

void collateTextComparisons(Pieces& pieces) {
    // The = of UPDATE's SET clause assigns rather than compares.
    bool assigning = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].kind == Piece::Keyword)
            assigning = pieces[i].isKeyword(u"SET");
        else if (!assigning && pieces[i].literal && besideComparison(pieces, i))
            pieces[i].text += " COLLATE TSQL";
    }
}

} // namespace quiral::db::tsql
