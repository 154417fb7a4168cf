/*
 * Supplies the small parts the T-SQL rewriter builds statements from: error throwers that report a
 * token's offset, upper-case lookup tables for keywords, table hints and renamed functions,
 * quoting and spacing helpers, and builders of typed Pieces. The rest works on whole query levels:
 * levelText rejoins a compound query's arms with each TOP as a LIMIT, caseType derives a CASE's
 * type from its branches, and groupWhole adds the GROUP BY that a lone HAVING needs. Each table is
 * a function-local static, built on first use and only read afterwards.
 */
#include "RewriteParts.h"

#include "db/DbError.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace quiral::db::tsql {

// Every error here carries the offending token's offset, so the message can point at its place in
// the statement text.
[[noreturn]] void unsupported(const QString& construct, const Token& at) {
    throw DbError(QString("Unsupported construct '%1'").arg(construct), at.offset);
}

[[noreturn]] void unbalanced(const Token& at) {
    throw DbError("Unbalanced parenthesis", at.offset);
}

// An open "(" is reported as an unbalanced parenthesis; any other open token reaching here, in
// practice a CASE, is reported as lacking its END.
[[noreturn]] void unclosed(const Token& at) {
    if (at.isPunct('('))
        unbalanced(at);
    throw DbError("Missing END for CASE", at.offset);
}

// Words that are never operands; the rest are names.
bool isKeywordText(const QString& upper) {
    // Lookups are case-sensitive, so callers pass the word already upper-cased; "select" would not
    // be found.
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
    // The same upper-case rule holds; the rewriter drops these words together with the
    // parenthesised group that holds them.
    static const QSet<QString> hints{"NOLOCK",         "READUNCOMMITTED", "UPDLOCK",  "ROWLOCK",
                                     "HOLDLOCK",       "TABLOCK",         "TABLOCKX", "PAGLOCK",
                                     "READPAST",       "XLOCK",           "NOWAIT",   "READCOMMITTED",
                                     "REPEATABLEREAD", "SERIALIZABLE",    "FORCESEEK"};
    return hints.contains(upper);
}

// Functions that only change their name; empty when the name stays.
QString renamedFunction(const QString& upper) {
    // ISNULL maps to SQLite's COALESCE and the rest to the engine's tsql_ functions; QHash::value
    // gives an empty QString for a missing key. LEFT and RIGHT are also in the keyword table, and
    // the rewriter treats them as calls only when a "(" follows.
    static const QHash<QString, QString> renames{
        {"ISNULL", "COALESCE"},  {"GETDATE", "tsql_getdate"},
        {"NEWID", "tsql_newid"}, {"IDENT_CURRENT", "tsql_ident_current"},
        {"LEN", "tsql_len"},     {"LEFT", "tsql_left"},
        {"RIGHT", "tsql_right"}, {"CHARINDEX", "tsql_charindex"},
        {"UPPER", "tsql_upper"}, {"LOWER", "tsql_lower"},
        {"SPACE", "tsql_space"}, {"REPLICATE", "tsql_replicate"},
        {"STR", "tsql_str"},     {"ISNUMERIC", "tsql_isnumeric"},
        {"SUBSTRING", "tsql_substring"}, {"STUFF", "tsql_stuff"}};
    return renames.value(upper);
}

// Functions whose first argument names a date part; empty for other names.
QString datePartFunction(const QString& upper) {
    // Each name maps to the engine function that receives the date part as a string, e.g. DATEADD
    // to tsql_dateadd.
    static const QHash<QString, QString> functions{{"DATEADD", "tsql_dateadd"},
                                                   {"DATEDIFF", "tsql_datediff"},
                                                   {"DATEPART", "tsql_datepart"},
                                                   {"DATENAME", "tsql_datename"}};
    return functions.value(upper);
}

// Embedded double quotes are doubled: a"b becomes "a""b".
QString quoteName(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}
// Embedded single quotes are doubled: it's becomes 'it''s'.
QString stringLiteral(const QString& text) {
    return '\'' + QString(text).replace('\'', "''") + '\'';
}
// The inside keeps a space on each side, "x" giving "( x )", and an empty inside gives "( )"
// rather than a doubled space.
QString parenthesised(const QString& inner) {
    return inner.isEmpty() ? "( )" : "( " + inner + " )";
}
// Writes the name, a space, then the spaced group: functionCall("f", "a , b") gives "f ( a , b )".
QString functionCall(const QString& name, const QString& arguments) {
    return name + " " + parenthesised(arguments);
}

// Accepts non-empty names that do not start with a digit and hold only letters, digits and
// underscores: "col_1" passes, "1col" and "a-b" do not. QChar::isLetterOrNumber also accepts
// non-ASCII letters.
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

// The engine's session values are bound as parameters of these names.
Piece systemVariable(const Token& token) {
    // Lookup is by upper-cased text, so @@rowcount and @@ROWCOUNT match; @@SPID becomes a call and
    // @@ERROR the constant 0.
    static const QHash<QString, QString> values{{"@@SPID", "tsql_spid ( )"},
                                                {"@@IDENTITY", "@__identity"},
                                                {"@@ROWCOUNT", "@__rowcount"},
                                                {"@@ERROR", "0"},
                                                {"@@TRANCOUNT", "@__trancount"}};
    const QString upper = token.text.toUpper();
    const auto found = values.constFind(upper);
    // Any other @@ name is refused rather than passed through.
    if (found == values.constEnd())
        unsupported(token.text, token);
    // The third field is set only for the constant "0", the same field the rewriter sets on number
    // literals.
    Piece piece{Piece::Value, *found, *found == "0"};
    // @@IDENTITY is typed decimal(38,0) and the rest int; this line picks the kind and the next
    // gives the decimal its precision and scale.
    piece.type = SqlType::of(upper == "@@IDENTITY" ? SqlType::Decimal : SqlType::Int);
    if (upper == "@@IDENTITY")
        piece.type = SqlType::decimal(38, 0);
    return piece;
}

Piece operatorPiece(const Token& token) {
    // Only the two negated comparisons change; every other operator keeps its text.
    if (token.text == "!<")
        return {Piece::Operator, ">="};
    if (token.text == "!>")
        return {Piece::Operator, "<="};
    return {Piece::Operator, token.text};
}


namespace {

// An empty limit means no TOP, so the text is returned unchanged.
QString withLimit(const QString& text, const QString& limit) {
    return limit.isEmpty() ? text : text + " LIMIT " + limit;
}

// Returns body.size() when no ORDER keyword exists, so callers can use the answer directly as an
// end index.
size_t orderByStart(const Pieces& body) {
    const auto found =
        std::find_if(body.begin(), body.end(), [](const Piece& p) { return p.isKeyword(u"ORDER"); });
    return size_t(found - body.begin());
}

// An arm of a compound query cannot carry LIMIT, so one with TOP becomes a subquery; the ORDER BY
// after the last arm sorts the whole result and stays outside.
QString compoundArmText(const Arm& arm, bool last) {
    // Example: a last arm "SELECT a FROM t ORDER BY a" with limit 5 gives "SELECT * FROM ( SELECT
    // a FROM t LIMIT 5 ) ORDER BY a"; an arm that is not last puts its whole body inside the
    // subquery.
    if (arm.limit.isEmpty())
        return joinPieces(arm.body);
    const size_t orderBy = last ? orderByStart(arm.body) : arm.body.size();
    QString text = "SELECT * FROM ( " + withLimit(joinPieces(arm.body, 0, orderBy), arm.limit) + " )";
    if (orderBy < arm.body.size())
        text += " " + joinPieces(arm.body, orderBy, arm.body.size());
    return text;
}

} // namespace

// With one arm the LIMIT simply goes at the end; with more, each arm's lead, empty for the first,
// comes before it, as in "SELECT a FROM t UNION ALL SELECT a FROM u".
QString levelText(const Arms& arms) {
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


// The common type of the values after THEN and ELSE, when the pieces are the inside of a CASE.
std::optional<SqlType> caseType(const Pieces& body) {
    std::optional<SqlType> type;
    // Only THEN and ELSE start a result; the WHEN conditions are skipped.
    for (size_t i = 0; i < body.size(); ++i) {
        if (!body[i].isKeyword(u"THEN") && !body[i].isKeyword(u"ELSE"))
            continue;
        // A branch is typed only when it is one piece followed by a keyword or the end: in "THEN a
        // + 1 WHEN" the piece after a is an operator, so that branch counts as an unknown type and
        // is merged through commonType like any other.
        const bool single = i + 2 >= body.size() || body[i + 2].kind == Piece::Keyword;
        const SqlType branch = single && i + 1 < body.size() ? body[i + 1].type : SqlType{};
        type = type ? commonType(*type, branch) : branch;
    }
    // nullopt when no THEN or ELSE was found, which lets callers tell a body that is not a CASE
    // from a CASE of unknown type.
    return type;
}

// HAVING without GROUP BY makes the whole query one group; SQLite wants a GROUP BY for that.
// Answers whether it did.
bool groupWhole(Pieces& body) {
    const auto having = std::find_if(body.begin(), body.end(), [](const Piece& p) { return p.isKeyword(u"HAVING"); });
    const bool grouped = std::any_of(body.begin(), body.end(), [](const Piece& p) { return p.isKeyword(u"GROUP"); });
    // A body with GROUP anywhere among its pieces, or with no HAVING, is left alone.
    if (having == body.end() || grouped)
        return false;
    // Inserted just before HAVING: "SELECT COUNT(*) FROM t HAVING COUNT(*) > 1" becomes "SELECT
    // COUNT(*) FROM t GROUP BY NULL HAVING COUNT(*) > 1".
    body.insert(having, {{Piece::Keyword, "GROUP"}, {Piece::Keyword, "BY"}, {Piece::Value, "NULL"}});
    return true;
}

} // namespace quiral::db::tsql
