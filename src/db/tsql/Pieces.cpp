#include "Pieces.h"

#include <QStringList>
#include <algorithm>

namespace quiral::db::tsql {

namespace {

// A term, or the result of folding terms, ready to become an argument or an operand of ||.
struct Operand {
    QString text;
    bool number = false; // only numeric literals: + and - can stay as they are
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

// End of the term (factors joined by * / %) starting at i, or i when none starts there.
size_t termEnd(const Pieces& p, size_t i) {
    size_t end = factorEnd(p, i);
    while (end > i && end < p.size() && isMultiplicative(p[end])) {
        const size_t next = factorEnd(p, end + 1);
        if (next == end + 1)
            break;
        end = next;
    }
    return end;
}

Operand operand(const Pieces& p, size_t begin, size_t end) {
    Operand o{joinPieces(p, begin, end)};
    o.bare = end - begin == 1;
    o.isText = o.bare && p[begin].literal;
    o.number = p[end - 1].number && std::all_of(p.begin() + begin, p.begin() + end - 1, isUnaryOperator);
    return o;
}

QString besideConcat(const Operand& o) {
    return o.bare ? o.text : "( " + o.text + " )";
}

Operand combine(const Operand& left, const QString& op, const Operand& right) {
    if (left.number && right.number)
        return {left.text + " " + op + " " + right.text, true, false, false};
    if (op == "+" && (left.isText || right.isText))
        return {besideConcat(left) + " || " + besideConcat(right), false, true, true};
    const QString function = op == "+" ? "tsql_add" : "tsql_sub";
    return {QString("%1 ( %2 , %3 )").arg(function, left.text, right.text)};
}

// Folds the run whose first term is [begin, end) into out; returns where the run ends.
size_t foldRun(const Pieces& p, size_t begin, size_t end, Pieces& out) {
    Operand folded = operand(p, begin, end);
    bool combined = false;
    while (end < p.size() && isAdditive(p[end])) {
        const size_t next = termEnd(p, end + 1);
        if (next == end + 1)
            break;
        folded = combine(folded, p[end].text, operand(p, end + 1, next));
        combined = true;
        end = next;
    }
    if (combined)
        out.push_back({Piece::Value, folded.text});
    else
        out.insert(out.end(), p.begin() + begin, p.begin() + end);
    return end;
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
        const size_t end = termEnd(pieces, i);
        if (end == i)
            out.push_back(pieces[i++]);
        else
            i = foldRun(pieces, i, end, out);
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
