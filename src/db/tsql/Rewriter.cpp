#include "Rewriter.h"

#include "Pieces.h"
#include "db/DbError.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace quiral::db::tsql {

namespace {

[[noreturn]] void unsupported(const QString& construct, const Token& at) {
    throw DbError(QString("Unsupported construct '%1' at position %2").arg(construct).arg(at.offset + 1));
}

[[noreturn]] void unbalanced(const Token& at) {
    throw DbError(QString("Unbalanced parenthesis at position %1").arg(at.offset + 1));
}

[[noreturn]] void unclosed(const Token& at) {
    if (at.isPunct('('))
        unbalanced(at);
    throw DbError(QString("Missing END for CASE at position %1").arg(at.offset + 1));
}

// Words that are never operands; the rest are names.
bool isKeywordText(const QString& upper) {
    static const QSet<QString> keywords{
        "ADD",      "ALL",   "ALTER",   "AND",        "ANY",        "AS",     "ASC",     "BETWEEN",   "BY",
        "CASE",     "CHECK", "COLLATE", "CONSTRAINT", "CREATE",     "CROSS",  "DEFAULT", "DELETE",    "DESC",
        "DISTINCT", "DROP",  "ELSE",    "END",        "ESCAPE",     "EXCEPT", "EXISTS",  "FOREIGN",   "FROM",
        "FULL",     "GROUP", "HAVING",  "IN",         "INDEX",      "INNER",  "INSERT",  "INTERSECT", "INTO",
        "IS",       "JOIN",  "KEY",     "LEFT",       "LIKE",       "NOT",    "ON",      "OR",        "ORDER",
        "OUTER",    "OVER",  "PERCENT", "PRIMARY",    "REFERENCES", "RIGHT",  "SELECT",  "SET",       "SOME",
        "TABLE",    "THEN",  "TIES",    "TOP",        "UNION",      "UNIQUE", "UPDATE",  "VALUES",    "WHEN",
        "WHERE",    "WITH"};
    return keywords.contains(upper);
}

bool isHintWord(const QString& upper) {
    static const QSet<QString> hints{"NOLOCK",         "READUNCOMMITTED", "UPDLOCK",  "ROWLOCK",
                                     "HOLDLOCK",       "TABLOCK",         "TABLOCKX", "PAGLOCK",
                                     "READPAST",       "XLOCK",           "NOWAIT",   "READCOMMITTED",
                                     "REPEATABLEREAD", "SERIALIZABLE",    "FORCESEEK"};
    return hints.contains(upper);
}

// Functions that only change their name; empty when the name stays.
QString renamedFunction(const QString& upper) {
    static const QHash<QString, QString> renames{
        {"ISNULL", "COALESCE"},  {"GETDATE", "tsql_getdate"},
        {"NEWID", "tsql_newid"}, {"SCOPE_IDENTITY", "last_insert_rowid"},
        {"LEN", "tsql_len"},     {"LEFT", "tsql_left"},
        {"RIGHT", "tsql_right"}, {"CHARINDEX", "tsql_charindex"},
        {"UPPER", "tsql_upper"}, {"LOWER", "tsql_lower"},
        {"SPACE", "tsql_space"}, {"REPLICATE", "tsql_replicate"},
        {"STR", "tsql_str"},     {"ISNUMERIC", "tsql_isnumeric"},
        {"SUBSTRING", "substr"}};
    return renames.value(upper);
}

// Functions whose first argument names a date part; empty for other names.
QString datePartFunction(const QString& upper) {
    static const QHash<QString, QString> functions{{"DATEADD", "tsql_dateadd"},
                                                   {"DATEDIFF", "tsql_datediff"},
                                                   {"DATEPART", "tsql_datepart"},
                                                   {"DATENAME", "tsql_datename"}};
    return functions.value(upper);
}

QString quoteName(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}
QString stringLiteral(const QString& text) {
    return '\'' + QString(text).replace('\'', "''") + '\'';
}
QString parenthesised(const QString& inner) {
    return inner.isEmpty() ? "( )" : "( " + inner + " )";
}
QString functionCall(const QString& name, const QString& arguments) {
    return name + " " + parenthesised(arguments);
}

bool isPlainIdentifier(const QString& name) {
    return !name.isEmpty() && !name[0].isDigit() &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == '_'; });
}

Piece value(QString text) {
    return {Piece::Value, std::move(text)};
}
Piece keywordPiece(QString text) {
    return {Piece::Keyword, std::move(text)};
}

Piece systemVariable(const Token& token) {
    static const QHash<QString, QString> values{{"@@SPID", "tsql_spid ( )"},
                                                {"@@IDENTITY", "last_insert_rowid ( )"},
                                                {"@@ROWCOUNT", "changes ( )"},
                                                {"@@ERROR", "0"},
                                                {"@@TRANCOUNT", "0"}};
    const auto found = values.constFind(token.text.toUpper());
    if (found == values.constEnd())
        unsupported(token.text, token);
    return {Piece::Value, *found, *found == "0"};
}

Piece operatorPiece(const Token& token) {
    if (token.text == "!<")
        return {Piece::Operator, ">="};
    if (token.text == "!>")
        return {Piece::Operator, "<="};
    return {Piece::Operator, token.text};
}

// The parts of one query level between UNION, EXCEPT and INTERSECT.
struct Arm {
    Pieces lead; // the set operator before the arm
    Pieces body;
    QString limit; // from TOP
};

using Arms = std::vector<Arm>;

QString withLimit(const QString& text, const QString& limit) {
    return limit.isEmpty() ? text : text + " LIMIT " + limit;
}

size_t orderByStart(const Pieces& body) {
    const auto found =
        std::find_if(body.begin(), body.end(), [](const Piece& p) { return p.isKeyword(u"ORDER"); });
    return size_t(found - body.begin());
}

// An arm of a compound query cannot carry LIMIT, so one with TOP becomes a subquery; the ORDER BY
// after the last arm sorts the whole result and stays outside.
QString compoundArmText(const Arm& arm, bool last) {
    if (arm.limit.isEmpty())
        return joinPieces(arm.body);
    const size_t orderBy = last ? orderByStart(arm.body) : arm.body.size();
    QString text = "SELECT * FROM ( " + withLimit(joinPieces(arm.body, 0, orderBy), arm.limit) + " )";
    if (orderBy < arm.body.size())
        text += " " + joinPieces(arm.body, orderBy, arm.body.size());
    return text;
}

QString levelText(Arms& arms) {
    for (Arm& arm : arms) {
        arm.body = foldArithmetic(arm.body);
        collateTextComparisons(arm.body);
    }
    if (arms.size() == 1)
        return withLimit(joinPieces(arms[0].body), arms[0].limit);
    QStringList parts;
    for (size_t k = 0; k < arms.size(); ++k) {
        if (!arms[k].lead.empty())
            parts << joinPieces(arms[k].lead);
        parts << compoundArmText(arms[k], k + 1 == arms.size());
    }
    return parts.join(' ');
}

class Rewriter {
public:
    Rewriter(const Tokens& tokens, const RewriteContext& context) : t_(tokens), context_(context) {
        upper_.reserve(t_.size());
        for (const Token& token : t_)
            upper_.push_back(token.kind == Token::Word ? token.text.toUpper() : QString());
        matchGroups();
    }

    QString run() {
        // The caller runs one statement at a time, so a closing semicolon adds nothing.
        const size_t end = !t_.empty() && t_.back().isPunct(';') ? t_.size() - 1 : t_.size();
        checkStatementShape(end);
        return level(0, end);
    }

private:
    // Pairs each "(" with its ")" and each CASE with its END.
    void matchGroups() {
        partner_.assign(t_.size(), 0);
        std::vector<size_t> open;
        for (size_t i = 0; i < t_.size(); ++i) {
            if (t_[i].isPunct('(') || upper_[i] == "CASE")
                open.push_back(i);
            else if (t_[i].isPunct(')') || upper_[i] == "END")
                closeGroup(open, i);
        }
        if (!open.empty())
            unclosed(t_[open.back()]);
    }

    void closeGroup(std::vector<size_t>& open, size_t i) {
        const bool paren = t_[i].isPunct(')');
        if (open.empty() && paren)
            unbalanced(t_[i]);
        if (open.empty())
            unsupported("END", t_[i]);
        if (t_[open.back()].isPunct('(') != paren)
            unclosed(t_[open.back()]);
        partner_[open.back()] = i;
        open.pop_back();
    }

    size_t skipNested(size_t j) const {
        return t_[j].isPunct('(') || upper_[j] == "CASE" ? partner_[j] + 1 : j + 1;
    }

    // T-SQL's UPDATE ... FROM and DELETE ... FROM join differently from SQLite's.
    void checkStatementShape(size_t end) const {
        const bool update = end > 0 && upper_[0] == "UPDATE";
        const bool remove = end > 0 && upper_[0] == "DELETE";
        if (!update && !remove)
            return;
        for (size_t j = 1; j < end; j = skipNested(j))
            if (upper_[j] == "FROM" && !(remove && j == 1))
                unsupported(update ? "UPDATE ... FROM" : "DELETE ... FROM", t_[j]);
    }

    QString level(size_t begin, size_t end) {
        Arms arms(1);
        for (size_t i = begin; i < end;)
            i = step(i, begin, arms);
        return levelText(arms);
    }

    size_t step(size_t i, size_t begin, Arms& arms) {
        Pieces& out = arms.back().body;
        switch (t_[i].kind) {
        case Token::Word:
            return word(i, begin, arms);
        case Token::QuotedName:
            return name(i, out);
        case Token::Punct:
            return punct(i, begin, out);
        case Token::Operator:
            out.push_back(operatorPiece(t_[i]));
            return i + 1;
        default:
            out.push_back(atom(t_[i]));
            return i + 1;
        }
    }

    size_t word(size_t i, size_t begin, Arms& arms) {
        const QString& w = upper_[i];
        Pieces& out = arms.back().body;
        if (w == "CASE") {
            out.push_back(value("CASE " + level(i + 1, partner_[i]) + " END"));
            return partner_[i] + 1;
        }
        if (w == "TOP")
            return top(i, begin, arms.back());
        if (w == "WITH" && isHintGroup(i + 1))
            return partner_[i + 1] + 1;
        if (w == "UNION" || w == "EXCEPT" || w == "INTERSECT")
            return setOperator(i, arms);
        if (w == "CURRENT_TIMESTAMP") {
            out.push_back(value("tsql_getdate ( )"));
            return i + 1;
        }
        if (!isKeyword(i))
            return name(i, out);
        keyword(i, out);
        return i + 1;
    }

    void keyword(size_t i, Pieces& out) const {
        out.push_back(keywordPiece(t_[i].text));
        const QString& w = upper_[i];
        // Only a statement's own INSERT or DELETE: a trigger's "AFTER INSERT ON t" stays as it is.
        if (w == "INSERT" && i == 0 && !wordAt(i + 1, u"INTO"))
            out.push_back(keywordPiece("INTO"));
        else if (w == "DELETE" && i == 0 && !wordAt(i + 1, u"FROM"))
            out.push_back(keywordPiece("FROM"));
        else if (w == "CREATE" && wordAt(i + 1, u"TABLE") && isTempTableName(i + 2))
            out.push_back(keywordPiece("TEMP"));
    }

    size_t punct(size_t i, size_t begin, Pieces& out) {
        if (!t_[i].isPunct('(')) {
            out.push_back({Piece::Punct, t_[i].text});
            return i + 1;
        }
        if (!(i > begin && namesSource(i - 1) && isHintGroup(i)))
            out.push_back(value(parenthesised(level(i + 1, partner_[i]))));
        return partner_[i] + 1;
    }

    size_t setOperator(size_t i, Arms& arms) const {
        Arm next;
        next.lead.push_back(keywordPiece(t_[i].text));
        size_t j = i + 1;
        if (wordAt(j, u"ALL"))
            next.lead.push_back(keywordPiece(t_[j++].text));
        arms.push_back(std::move(next));
        return j;
    }

    // TOP becomes LIMIT at the end of its arm.
    size_t top(size_t i, size_t begin, Arm& arm) {
        const bool afterSelect =
            i > begin && (wordAt(i - 1, u"SELECT") || wordAt(i - 1, u"DISTINCT") || wordAt(i - 1, u"ALL"));
        if (!afterSelect || !arm.limit.isEmpty())
            unsupported("TOP", t_[i]);
        const size_t j = i + 1;
        size_t next = j + 1;
        if (j < t_.size() && t_[j].isPunct('(')) {
            arm.limit = level(j + 1, partner_[j]);
            next = partner_[j] + 1;
        } else if (j < t_.size() && isCount(t_[j])) {
            arm.limit = atom(t_[j]).text;
        }
        if (arm.limit.isEmpty())
            unsupported("TOP", t_[i]);
        if (wordAt(next, u"PERCENT"))
            unsupported("TOP ... PERCENT", t_[i]);
        if (wordAt(next, u"WITH") && wordAt(next + 1, u"TIES"))
            unsupported("TOP ... WITH TIES", t_[i]);
        return next;
    }

    // A name, maybe dotted and schema-qualified, or a function call.
    size_t name(size_t i, Pieces& out) {
        std::vector<size_t> parts{i};
        while (parts.back() + 2 < t_.size() && t_[parts.back() + 1].isPunct('.') &&
               isNamePart(t_[parts.back() + 2]))
            parts.push_back(parts.back() + 2);
        const size_t next = parts.back() + 1;
        if (parts.size() > 1 && isSchema(t_[i]))
            parts.erase(parts.begin());
        if (parts.size() == 1 && startsCall(i, next))
            return call(parts[0], next, out);
        QStringList texts;
        for (size_t part : parts)
            texts << nameText(t_[part]);
        out.push_back(value(texts.join(" . ")));
        return next;
    }

    size_t call(size_t nameIndex, size_t open, Pieces& out) {
        QString text = callText(t_[nameIndex], open);
        size_t next = partner_[open] + 1;
        if (wordAt(next, u"OVER") && next + 1 < t_.size() && t_[next + 1].isPunct('(')) {
            text += " OVER " + parenthesised(level(next + 2, partner_[next + 1]));
            next = partner_[next + 1] + 1;
        }
        out.push_back(value(text));
        return next;
    }

    QString callText(const Token& name, size_t open) {
        const QString upper = name.text.toUpper();
        const size_t begin = open + 1;
        const size_t end = partner_[open];
        if (upper == "CONVERT")
            return convertCall(name, begin, end);
        if (upper == "CAST")
            return castCall(name, begin, end);
        if (const QString function = datePartFunction(upper); !function.isEmpty())
            return datePartCall(name, function, begin, end);
        if (upper == "GETUTCDATE")
            unsupported(upper, name);
        return functionCall(functionName(name, upper), level(begin, end));
    }

    // Plain names go out bare, the way SQLite writes calls; other names keep their quotes.
    static QString functionName(const Token& name, const QString& upper) {
        const QString renamed = renamedFunction(upper);
        if (!renamed.isEmpty())
            return renamed;
        return isPlainIdentifier(name.text) ? name.text : quoteName(name.text);
    }

    // CONVERT(type, expression [, style])
    QString convertCall(const Token& name, size_t begin, size_t end) {
        size_t comma = begin;
        while (comma < end && !t_[comma].isPunct(','))
            comma = skipNested(comma);
        if (comma == begin || comma + 1 >= end)
            unsupported("CONVERT", name);
        return functionCall("tsql_convert", typeLiteral(begin, comma) + " , " + level(comma + 1, end));
    }

    // CAST(expression AS type)
    QString castCall(const Token& name, size_t begin, size_t end) {
        size_t as = end;
        for (size_t j = begin; j < end; j = skipNested(j))
            if (upper_[j] == "AS")
                as = j;
        if (as == begin || as + 1 >= end)
            unsupported("CAST", name);
        return functionCall("tsql_convert", typeLiteral(as + 1, end) + " , " + level(begin, as));
    }

    QString datePartCall(const Token& name, const QString& function, size_t begin, size_t end) {
        if (begin + 2 >= end || t_[begin].kind != Token::Word || !t_[begin + 1].isPunct(','))
            unsupported(name.text.toUpper(), name);
        return functionCall(function,
                            stringLiteral(t_[begin].text.toLower()) + " , " + level(begin + 2, end));
    }

    QString typeLiteral(size_t begin, size_t end) const {
        QString type;
        for (size_t j = begin; j < end; ++j)
            type += t_[j].text.toUpper();
        return stringLiteral(type);
    }

    Piece atom(const Token& token) const {
        switch (token.kind) {
        case Token::String:
            return {Piece::Value, stringLiteral(token.text), false, true};
        case Token::Number:
            return {Piece::Value, token.text, true};
        case Token::Variable:
            return value(variableText(token));
        case Token::SystemVariable:
            return systemVariable(token);
        case Token::Parameter:
            return value(':' + token.text);
        default:
            return value(token.text);
        }
    }

    // SQLite binds variables as parameters; a table variable is a temporary table.
    QString variableText(const Token& token) const {
        const QString lower = token.text.toLower();
        return context_.tableVariables.contains(lower) ? quoteName(lower) : lower;
    }

    static QString nameText(const Token& token) {
        if (token.kind == Token::QuotedName || token.text.startsWith('#'))
            return quoteName(token.text);
        return token.text;
    }

    bool isHintGroup(size_t open) const {
        return open < t_.size() && t_[open].isPunct('(') && hintsOnly(open + 1, partner_[open]);
    }

    // T-SQL lets commas between hints be left out.
    bool hintsOnly(size_t begin, size_t end) const {
        for (size_t j = begin; j < end;) {
            if (!skipHint(j, end))
                return false;
            if (j < end && t_[j].isPunct(','))
                ++j;
        }
        return begin < end;
    }

    // Moves j past one table hint; false when none starts there.
    bool skipHint(size_t& j, size_t end) const {
        if (isHintWord(upper_[j])) {
            ++j;
            return true;
        }
        if (upper_[j] != "INDEX" || j + 1 >= end)
            return false;
        if (t_[j + 1].isPunct('(')) {
            j = partner_[j + 1] + 1;
            return true;
        }
        if (!t_[j + 1].isOperator(u"=") || j + 2 >= end)
            return false;
        j += 3;
        return true;
    }

    bool startsCall(size_t nameStart, size_t next) const {
        const bool namesTable =
            nameStart > 0 && (wordAt(nameStart - 1, u"INTO") || wordAt(nameStart - 1, u"TABLE") ||
                              wordAt(nameStart - 1, u"REFERENCES") || wordAt(nameStart - 1, u"INSERT"));
        return !namesTable && next < t_.size() && t_[next].isPunct('(') && !isHintGroup(next);
    }

    bool isKeyword(size_t i) const {
        const bool call =
            (upper_[i] == "LEFT" || upper_[i] == "RIGHT") && i + 1 < t_.size() && t_[i + 1].isPunct('(');
        return !call && isKeywordText(upper_[i]);
    }

    // What a table hint may follow: a table name, alias or table variable.
    bool namesSource(size_t j) const {
        return t_[j].kind == Token::QuotedName || t_[j].kind == Token::Variable ||
               (t_[j].kind == Token::Word && !isKeyword(j));
    }

    bool wordAt(size_t j, QStringView word) const { return j < t_.size() && t_[j].isWord(word); }
    bool isTempTableName(size_t j) const {
        return j < t_.size() && t_[j].kind == Token::Word && t_[j].text.startsWith('#');
    }
    static bool isNamePart(const Token& t) {
        return t.kind == Token::Word || t.kind == Token::QuotedName || t.isOperator(u"*");
    }
    static bool isSchema(const Token& t) {
        return (t.kind == Token::Word || t.kind == Token::QuotedName) &&
               t.text.compare("dbo", Qt::CaseInsensitive) == 0;
    }
    static bool isCount(const Token& t) {
        return t.kind == Token::Number || t.kind == Token::Variable || t.kind == Token::Parameter;
    }

    const Tokens& t_;
    const RewriteContext& context_;
    std::vector<QString> upper_;  // the upper-cased text of each word, empty for other tokens
    std::vector<size_t> partner_; // for each "(" its ")", for each CASE its END
};

} // namespace

QString rewriteStatement(const Tokens& tokens, const RewriteContext& context) {
    return Rewriter(tokens, context).run();
}

} // namespace quiral::db::tsql
