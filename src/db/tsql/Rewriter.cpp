/*
 * Rewrites one tokenised T-SQL statement into SQLite text, returned with its type and column
 * types. The constructor upper-cases each word and pairs every "(" and CASE with its closer; run
 * then refuses UPDATE and DELETE joins, records the table an INSERT, UPDATE or DELETE writes, and
 * rewrites the statement as one level. A level walks its tokens into Pieces, split into arms at
 * set operators, and rewrites each nested group, CASE body or call argument as its own level that
 * returns as one typed piece; finish then converts, names and joins the arms. Scopes and derived_
 * are pushed and popped per level.
 */
#include "Rewriter.h"

#include "ExpressionTypes.h"
#include "Pieces.h"
#include "RewriteParts.h"
#include "SelectList.h"
#include "Sources.h"
#include "db/DbError.h"
#include "db/SqlArithmetic.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace quiral::db::tsql {

namespace {

// One instance serves one statement: the constructor and findTarget fill its fields, and nothing
// resets them.
class Rewriter {
public:
    Rewriter(const Tokens& tokens, const RewriteContext& context)
        : t_(tokens), context_(context), scopes_(context.schema) {
        // upper_ is indexed like t_ and holds text only for Word tokens, so a string or quoted
        // name spelled "case" never counts as a keyword.
        upper_.reserve(t_.size());
        for (const Token& token : t_)
            upper_.push_back(token.kind == Token::Word ? token.text.toUpper() : QString());
        // Pairing runs first and throws on any mismatch, so every later lookup of partner_ for a
        // "(" or CASE finds its closer.
        matchGroups();
    }

    Rewritten run() {
        // The caller runs one statement at a time, so a closing semicolon adds nothing.
        end_ = !t_.empty() && t_.back().isPunct(';') ? t_.size() - 1 : t_.size();
        // findTarget must run before the first level, since word, punct, name and values read the
        // target table, column list and identity column it records.
        checkStatementShape(end_);
        findTarget();
        Level top = level(0, end_);
        return {top.text, std::move(top.columns), top.type};
    }

private:
    // Pairs each "(" with its ")" and each CASE with its END.
    void matchGroups() {
        // Only openers get an entry; closers keep 0. Example: "( CASE WHEN a THEN ( b ) END )" as
        // tokens 0 to 9 gives partner_[0] = 9, partner_[1] = 8 and partner_[5] = 7.
        partner_.assign(t_.size(), 0);
        std::vector<size_t> open;
        for (size_t i = 0; i < t_.size(); ++i) {
            if (t_[i].isPunct('(') || upper_[i] == "CASE")
                open.push_back(i);
            else if (t_[i].isPunct(')') || upper_[i] == "END")
                closeGroup(open, i);
        }
        // A leftover opener is reported at the innermost one still open.
        if (!open.empty())
            unclosed(t_[open.back()]);
    }

    void closeGroup(std::vector<size_t>& open, size_t i) {
        const bool paren = t_[i].isPunct(')');
        // A ")" with nothing open is unbalanced; an END with nothing open closes no CASE and is
        // refused as unsupported.
        if (open.empty() && paren)
            unbalanced(t_[i]);
        if (open.empty())
            unsupported("END", t_[i]);
        // A closer of the other kind reports the open group: "( CASE WHEN a THEN b )" fails as a
        // missing END.
        if (t_[open.back()].isPunct('(') != paren)
            unclosed(t_[open.back()]);
        partner_[open.back()] = i;
        open.pop_back();
    }

    size_t skipNested(size_t j) const {
        // Moves past a whole group, so a scan using it stays on one level: at a "(" whose partner
        // is 9 it returns 10, and any other token gives j + 1.
        return t_[j].isPunct('(') || upper_[j] == "CASE" ? partner_[j] + 1 : j + 1;
    }

    // Where a statement's words go on after its verb and an optional TOP (n).
    size_t afterTop() const {
        // Positions count from the statement start: "DELETE TOP (5) FROM t" gives 5, "DELETE TOP 5
        // FROM t" gives 3, and without TOP the answer is 1.
        if (t_.size() < 3 || upper_[1] != "TOP")
            return 1;
        return t_[2].isPunct('(') ? partner_[2] + 1 : 3;
    }

    // T-SQL's UPDATE ... FROM and DELETE ... FROM join differently from SQLite's.
    void checkStatementShape(size_t end) const {
        const bool update = end > 0 && upper_[0] == "UPDATE";
        const bool remove = end > 0 && upper_[0] == "DELETE";
        if (!update && !remove)
            return;
        // Only top-level tokens are checked, so a FROM inside a subquery passes; the one FROM
        // allowed is DELETE's own right after the verb or TOP, so "DELETE FROM t" passes and
        // "DELETE t FROM t JOIN u ON ..." is refused.
        for (size_t j = 1; j < end; j = skipNested(j))
            if (upper_[j] == "FROM" && !(remove && j == afterTop()))
                unsupported(update ? "UPDATE ... FROM" : "DELETE ... FROM", t_[j]);
    }

    // The table an INSERT or UPDATE writes, and the types its values take.
    void findTarget() {
        // DELETE is included too, since limitedChange needs its table name.
        if (end_ < 2 || (upper_[0] != "INSERT" && upper_[0] != "UPDATE" && upper_[0] != "DELETE"))
            return;
        size_t i = 1;
        // TOP (n) is skipped to after its ")" and TOP n by two tokens; then INTO, or DELETE's
        // FROM, is skipped.
        if (upper_[i] == "TOP" && i + 1 < end_)
            i = t_[i + 1].isPunct('(') ? partner_[i + 1] + 1 : i + 2;
        if (i < end_ && (upper_[i] == "INTO" || (upper_[0] == "DELETE" && upper_[i] == "FROM")))
            ++i;
        // Without a token that can name a table there is no target, and targetName_ stays at
        // size_t(-1).
        if (i >= end_ || (t_[i].kind != Token::Word && t_[i].kind != Token::QuotedName && t_[i].kind != Token::Variable))
            return;
        targetName_ = i;
        // For "dbo . s . t" the target moves to the last part, t, and the table is looked up by
        // that name lower-cased.
        for (; i + 2 < end_ && t_[i + 1].isPunct('.'); i += 2)
            targetName_ = i + 2;
        targetColumns_ = scopes_.table(t_[targetName_].text.toLower());
        // An unknown table leaves targetColumns_ null, and then no value is converted to a column
        // type.
        if (!targetColumns_ || upper_[0] != "INSERT")
            return;
        // 0 marks "no column list": the name starts at index 1 or later, so index 0 is never the
        // "(" after it.
        listOpen_ = targetName_ + 1 < end_ && t_[targetName_ + 1].isPunct('(') ? targetName_ + 1 : 0;
        insertTypes();
    }

    // The columns an INSERT fills, in order; an identity column left out gets the next key.
    void insertTypes() {
        std::vector<QString> named;
        // Each non-comma token of the list is taken as one column name.
        if (listOpen_)
            for (size_t j = listOpen_ + 1; j < partner_[listOpen_]; ++j)
                if (!t_[j].isPunct(','))
                    named.push_back(t_[j].text);
        bool identityNamed = false;
        for (const ColumnInfo& column : *targetColumns_)
            identityNamed |= column.identity && std::any_of(named.begin(), named.end(), [&](const QString& n) {
                return n.compare(column.name, Qt::CaseInsensitive) == 0;
            });
        if (listOpen_) {
            // With a list, types follow the list's order; a name the table lacks gets an unknown
            // type, so its values are not converted.
            for (const QString& name : named) {
                const ColumnInfo* column = findColumn(*targetColumns_, name);
                insertTypes_.push_back(column ? column->type : SqlType{});
            }
        } else {
            // Without a list the values fill the non-identity columns in table order, and their
            // quoted names are kept so insertColumns can write the list out.
            for (const ColumnInfo& column : *targetColumns_)
                if (!column.identity) {
                    insertTypes_.push_back(column.type);
                    insertNames_ << quoteName(column.name);
                }
        }
        // Example: t(id identity, a int, b varchar) with "INSERT INTO t VALUES (1, 'x')" gives
        // types int and varchar, names "a" and "b", and identity_ id; with several identity
        // columns left out, the last one is kept.
        for (const ColumnInfo& column : *targetColumns_)
            if (column.identity && !identityNamed)
                identity_ = column.name;
    }

    // The table name goes lower-cased as a string literal, and the engine function returns that
    // table's next key.
    QString identityCall() const { return "tsql_identity ( " + stringLiteral(t_[targetName_].text.toLower()) + " )"; }

    bool startsQuery(size_t begin) const {
        // Position 0 counts as a query whatever its verb, so the statement's own sources are
        // pushed; a nested range counts only when it starts with one of these verbs.
        return begin == 0 || upper_[begin] == "SELECT" || upper_[begin] == "INSERT" || upper_[begin] == "UPDATE" ||
               upper_[begin] == "DELETE";
    }

    Level level(size_t begin, size_t end) {
        const bool query = begin < end && startsQuery(begin);
        // The sources of this query's FROM are pushed so names inside resolve against them, and
        // popped only after finish, which still types columns through them.
        if (query)
            scopes_.push(sourcesOf(t_, partner_, begin, end));
        if (begin == 0 && upper_[0] == "SELECT")
            checkOrderAliases(end);
        // A level starts with one arm and setOperator adds the rest; derived_ gets one entry per
        // level, which punct fills when this level reads a derived table.
        Arms arms(1);
        derived_.emplace_back();
        for (size_t i = begin; i < end;)
            i = step(i, begin, arms);
        Level result = finish(arms, begin);
        derived_.pop_back();
        if (query)
            scopes_.pop();
        return result;
    }

    // UPDATE TOP (n) and DELETE TOP (n) change the first n rows that match: SQLite takes them by rowid.
    QString limitedChange(const Arm& arm) const {
        // Without a recorded target, TOP on a change is refused at token 1.
        if (targetName_ >= t_.size())
            unsupported("TOP", t_[1]);
        const Pieces& body = arm.body;
        // Only the first top-level WHERE is found; a nested query's WHERE sits inside a single
        // piece.
        const auto where = std::find_if(body.begin(), body.end(), [](const Piece& p) { return p.isKeyword(u"WHERE"); });
        const size_t at = size_t(where - body.begin());
        const QString condition = at < body.size() ? " WHERE " + joinPieces(body, at + 1, body.size()) : QString();
        const QString table = nameText(t_[targetName_]);
        // Example: "DELETE TOP (10) FROM t WHERE a = 1" gives "DELETE FROM t WHERE rowid IN (
        // SELECT rowid FROM t WHERE a = 1 LIMIT 10 )"; with no WHERE the subquery has no
        // condition.
        return joinPieces(body, 0, at) + " WHERE rowid IN ( SELECT rowid FROM " + table + condition + " LIMIT " +
               arm.limit + " )";
    }

    // ORDER BY may name a select list's alias alone, never inside an expression.
    void checkOrderAliases(size_t end) const {
        // Aliases are the words after each top-level AS, lower-cased; orderBy keeps the last
        // top-level ORDER, and 0 means none, since position 0 holds SELECT.
        QSet<QString> aliases;
        size_t orderBy = 0;
        for (size_t j = 0; j < end; j = skipNested(j)) {
            if (upper_[j] == "AS" && j + 1 < end)
                aliases.insert(t_[j + 1].text.toLower());
            if (upper_[j] == "ORDER")
                orderBy = j;
        }
        // Skipped without ORDER BY or aliases, or when scopes_ does not report the innermost scope
        // as known.
        if (orderBy == 0 || aliases.isEmpty() || !scopes_.innermostKnown())
            return;
        // Starts past ORDER BY and splits the list at top-level commas.
        for (size_t start = orderBy + 2; start < end;) {
            size_t stop = start;
            while (stop < end && !t_[stop].isPunct(','))
                stop = skipNested(stop);
            // A trailing ASC or DESC is left out, so "x DESC" counts as the alias alone.
            const size_t last = stop > start && (upper_[stop - 1] == "ASC" || upper_[stop - 1] == "DESC") ? stop - 1 : stop;
            // Only items of two or more tokens are searched, but every token in them is, nested
            // ones included: with "a + 1 AS x", "ORDER BY x" passes while "ORDER BY x + 1" fails
            // unless a source has a column x; "x.c" is taken as a qualifier.
            for (size_t j = start; last - start > 1 && j < last; ++j)
                if (t_[j].kind == Token::Word && aliases.contains(t_[j].text.toLower()) &&
                    !(j + 1 < last && t_[j + 1].isPunct('.')) && !scopes_.column(QString(), t_[j].text))
                    throw DbError(QString("Invalid column name '%1'.").arg(t_[j].text), t_[j].offset);
            start = stop + 1;
        }
    }

    Level finish(Arms& arms, size_t begin) {
        Level result;
        bool selects = false;
        for (Arm& arm : arms) {
            // Arithmetic is folded and GROUP BY NULL added first, so the select list and the
            // checks see the final body; assignments are converted before the select list is read.
            arm.body = foldArithmetic(arm.body);
            const bool wholeGroup = groupWhole(arm.body);
            if (begin == 0 && upper_[0] == "UPDATE")
                convertAssignments(arm.body);
            std::vector<SelectItem> items = selectList(arm.body);
            selects |= !items.empty();
            // Only a query that groupWhole grouped is checked for ungrouped columns.
            if (wholeGroup)
                checkUngrouped(arm.body, items);
            typeColumns(arm.body, items, result.columns, begin == 0);
            // After the select list, whose 'alias' = expression is no comparison.
            collateTextComparisons(arm.body);
        }
        // A top-level UPDATE or DELETE with TOP takes the rowid form; every other level, SELECT
        // and INSERT with TOP included, is joined by levelText with a LIMIT.
        result.text = begin == 0 && !arms[0].limit.isEmpty() && upper_[0] != "SELECT" && upper_[0] != "INSERT"
                          ? limitedChange(arms[0])
                          : levelText(arms);
        // The type comes from the first column when any arm has a select list, else from the CASE
        // branches, else from a lone piece or the one after DISTINCT, as for "( 5 )"; otherwise it
        // stays unknown.
        if (selects)
            result.type = result.columns.empty() ? SqlType{} : result.columns.front();
        else if (const std::optional<SqlType> branches = caseType(arms[0].body))
            result.type = *branches;
        else if (arms.size() == 1 && arms[0].body.size() == 1)
            result.type = arms[0].body[0].type;
        else if (arms.size() == 1 && arms[0].body.size() == 2 && arms[0].body[0].isKeyword(u"DISTINCT"))
            result.type = arms[0].body[1].type;
        return result;
    }

    // The statement's own select list: what INSERT ... SELECT stores is converted to its columns'
    // types, and what a query returns is typed and named as the server names it.
    void typeColumns(Pieces& body, std::vector<SelectItem>& items, std::vector<SqlType>& columns, bool top) {
        const bool inserting = top && upper_[0] == "INSERT";
        // Only the statement's own list is converted: to the INSERT's column types, or else to
        // context_.selectTargets.
        const std::vector<SqlType>& targets = inserting ? insertTypes_ : context_.selectTargets;
        for (size_t k = 0; k < items.size(); ++k) {
            if (top && k < targets.size()) {
                const size_t before = body.size();
                // convertItem can change the body's size, so later items move by the difference to
                // keep their bounds on the same pieces.
                convertItem(body, items[k], targets[k]);
                for (size_t later = k + 1; later < items.size(); ++later)
                    shift(items[later], before - body.size());
            }
            // Arms of a compound query widen each column: int in one arm and decimal in another
            // give their commonType.
            if (k < columns.size())
                columns[k] = commonType(columns[k], items[k].type);
            else
                columns.push_back(items[k].type);
        }
        // A lone "*" over a derived table takes that table's recorded column types.
        if (items.size() == 1 && body[items[0].expressionBegin].isOperator(u"*") && !derived_.back().empty())
            columns = derived_.back();
        // An INSERT ... SELECT that leaves the identity column out gets the key call after its
        // last item, matching the column added to the list.
        if (inserting && !identity_.isEmpty() && !items.empty())
            body.insert(body.begin() + items.back().end, {{Piece::Punct, ","}, {Piece::Value, identityCall()}});
        // Only a plain top-level SELECT without conversion targets gets empty headers.
        if (top && upper_[0] == "SELECT" && context_.selectTargets.empty())
            nameUnnamed(body, items);
    }

    static void shift(SelectItem& item, size_t removed) {
        // The caller passes the change in body size, and every bound of the item moves by it.
        item.begin -= removed;
        item.end -= removed;
        item.expressionBegin -= removed;
        item.expressionEnd -= removed;
    }

    // A query grouped as a whole by HAVING may show no column outside an aggregate.
    static void checkUngrouped(const Pieces& body, const std::vector<SelectItem>& items) {
        // A one-piece item marked as a column is refused; longer items are not inspected.
        for (const SelectItem& item : items)
            if (item.expressionEnd - item.expressionBegin == 1)
                refuseUngrouped(body[item.expressionBegin], "the select list");
        const auto having = std::find_if(body.begin(), body.end(), [](const Piece& p) { return p.isKeyword(u"HAVING"); });
        // Every piece after HAVING up to ORDER is checked: "SELECT COUNT(*) FROM t HAVING a > 1"
        // fails on a.
        for (size_t i = size_t(having - body.begin()) + 1; i < body.size() && !body[i].isKeyword(u"ORDER"); ++i)
            refuseUngrouped(body[i], "the HAVING clause");
    }

    static void refuseUngrouped(const Piece& piece, const char* where) {
        if (piece.column)
            throw DbError(QString("Column '%1' is invalid in %2 because it is not contained in either an aggregate "
                                  "function or the GROUP BY clause.")
                              .arg(QString(piece.text).remove(' '), where));
    }

    // SQL Server leaves the header of an expression without alias empty; SQLite would show its text.
    static void nameUnnamed(Pieces& body, const std::vector<SelectItem>& items) {
        // Walks backwards, so an insertion never moves the items still to handle; "SELECT a + 1
        // FROM t" gets AS and an empty quoted name after a + 1.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (!item->named)
                body.insert(body.begin() + item->end, {{Piece::Keyword, "AS"}, {Piece::Value, "\"\""}});
    }

    // UPDATE t SET column = value, ...: each value takes its column's type.
    void convertAssignments(Pieces& body) const {
        size_t i = 0;
        // Starts after the first SET; a body without one ends the loop at once.
        while (i < body.size() && !body[i].isKeyword(u"SET"))
            ++i;
        // Each round needs "column =" and a piece after it; the value runs to the next keyword or
        // top-level comma, as in "SET a = 1 , b = c + 1 WHERE ...".
        for (++i; i + 2 < body.size() && body[i + 1].isOperator(u"=");) {
            size_t end = i + 2;
            while (end < body.size() && body[end].kind != Piece::Keyword &&
                   !(body[end].kind == Piece::Punct && body[end].text == ","))
                ++end;
            // Names are joined with " . ", so the last space-separated part is the column: "t . a"
            // gives a.
            const ColumnInfo* column = targetColumns_ ? findColumn(*targetColumns_, body[i].text.split(' ').last())
                                                      : nullptr;
            SelectItem value{i + 2, end, i + 2, end};
            if (column)
                convertItem(body, value, column->type);
            // convertItem updates the value's bounds, so the next assignment starts after the
            // comma at its new end; any other piece ends the list.
            i = value.end < body.size() && body[value.end].kind == Piece::Punct ? value.end + 1 : body.size();
        }
    }

    size_t step(size_t i, size_t begin, Arms& arms) {
        // Each handler returns the next token to handle, which may lie past a whole group.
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
            // Strings, numbers, variables and parameters; a table variable that is the INSERT
            // target also gets the column list.
            out.push_back(atom(t_[i]));
            insertColumns(i, out);
            return i + 1;
        }
    }

    size_t word(size_t i, size_t begin, Arms& arms) {
        const QString& w = upper_[i];
        Pieces& out = arms.back().body;
        // The CASE body is its own level, so its WHEN and THEN stay inside one piece and caseType
        // can type its branches.
        if (w == "CASE") {
            const Level inside = level(i + 1, partner_[i]);
            Piece piece = value("CASE " + inside.text + " END");
            piece.type = inside.type;
            out.push_back(piece);
            return partner_[i] + 1;
        }
        if (w == "TOP")
            return top(i, begin, arms.back());
        // A WITH followed by a group of table hints is dropped together with the group.
        if (w == "WITH" && isHintGroup(i + 1))
            return partner_[i + 1] + 1;
        if (w == "UNION" || w == "EXCEPT" || w == "INTERSECT")
            return setOperator(i, arms);
        if (w == "CURRENT_TIMESTAMP") {
            out.push_back(typed(value("tsql_getdate ( )"), SqlType::of(SqlType::DateTime)));
            return i + 1;
        }
        // Only the statement's own VALUES of an INSERT into a known table is typed row by row; any
        // other VALUES passes as a keyword.
        if (w == "VALUES" && begin == 0 && upper_[0] == "INSERT" && targetColumns_)
            return values(i, out);
        // NULL is typed as the NULL constant, which checkArguments tests for COALESCE.
        if (w == "NULL") {
            out.push_back(typed(value("NULL"), SqlType::of(SqlType::Null)));
            return i + 1;
        }
        // Words outside the keyword table are names or calls.
        if (!isKeyword(i))
            return name(i, out);
        keyword(i, out);
        return i + 1;
    }

    // VALUES (...), (...): each value takes the type of its column.
    size_t values(size_t i, Pieces& out) {
        out.push_back(keywordPiece(t_[i].text));
        size_t j = i + 1;
        // Rows follow while each starts with "("; a row becomes one piece and the comma between
        // rows is kept.
        while (j < end_ && t_[j].isPunct('(')) {
            QStringList row;
            // Values match insertTypes_ by position; values past its end are left unconverted.
            for (const Level& item : arguments(j + 1, partner_[j])) {
                const size_t k = size_t(row.size());
                const SqlType target = k < insertTypes_.size() ? insertTypes_[k] : SqlType{};
                row << (needsConversion(target, item.type) ? convertedText(item.text, target, item.type) : item.text);
            }
            // The key call ends each row, matching the identity column added to the list: "( 1 ,
            // 'x' )" becomes "( 1 , 'x' , tsql_identity ( 't' ) )".
            if (!identity_.isEmpty())
                row << identityCall();
            out.push_back(value(parenthesised(row.join(" , "))));
            j = partner_[j] + 1;
            // Stops at the first token after a row that is not a comma.
            if (j >= end_ || !t_[j].isPunct(','))
                break;
            out.push_back({Piece::Punct, ","});
            ++j;
        }
        return j;
    }

    void keyword(size_t i, Pieces& out) const {
        out.push_back(keywordPiece(t_[i].text));
        // "INSERT t" gains INTO and "DELETE t" gains FROM, the latter looked for after any TOP;
        // "CREATE TABLE #x" gains TEMP right after CREATE.
        const QString& w = upper_[i];
        // Only a statement's own INSERT or DELETE: a trigger's "AFTER INSERT ON t" stays as it is.
        if (w == "INSERT" && i == 0 && !wordAt(i + 1, u"INTO"))
            out.push_back(keywordPiece("INTO"));
        else if (w == "DELETE" && i == 0 && !wordAt(afterTop(), u"FROM"))
            out.push_back(keywordPiece("FROM"));
        else if (w == "CREATE" && wordAt(i + 1, u"TABLE") && isTempTableName(i + 2))
            out.push_back(keywordPiece("TEMP"));
    }

    size_t punct(size_t i, size_t begin, Pieces& out) {
        // Any punctuation but "(" passes through as itself.
        if (!t_[i].isPunct('(')) {
            out.push_back({Piece::Punct, t_[i].text});
            return i + 1;
        }
        // A group of hints after a table name or alias, as in "t (NOLOCK)", is dropped.
        if (i > begin && namesSource(i - 1) && isHintGroup(i))
            return partner_[i] + 1;
        // "a IN (1, 2, 3)" may become comparisons; otherwise the list is rewritten like any group.
        if (i > begin && upper_[i - 1] == "IN" && comparisonsForIn(i, out))
            return partner_[i] + 1;
        const Level inside = level(i + 1, partner_[i]);
        // After the inner level returns, derived_.back() is this level's entry again, so "FROM (
        // SELECT ... )" records its columns for a SELECT * here.
        if (i > 0 && upper_[i - 1] == "FROM" && upper_[i + 1] == "SELECT")
            derived_.back() = inside.columns;
        QString text = inside.text;
        // The INSERT's own column list gains the identity column that the rows will fill.
        if (i == listOpen_ && !identity_.isEmpty())
            text += " , " + quoteName(identity_);
        out.push_back(typed(value(parenthesised(text)), inside.type));
        return partner_[i] + 1;
    }

    // A column against a short list of whole numbers: SQLite builds a table for a list of three or
    // more on every run and looks every row up in it, where a few comparisons cost a fraction.
    // NULL and the column's affinity give the same answers either way.
    bool comparisonsForIn(size_t open, Pieces& out) const {
        constexpr qsizetype kMostComparisons = 8;
        const auto wholeNumber = [](const Token& token) {
            return token.kind == Token::Number &&
                   std::all_of(token.text.begin(), token.text.end(), [](QChar c) { return c.isDigit(); });
        };
        const size_t close = partner_[open];
        QStringList numbers;
        // Tokens must alternate whole number and comma; a sign, point or other token keeps the IN
        // list, so "(1, -2, 3)" stays.
        for (size_t j = open + 1; j < close; j += 2) {
            if (!wholeNumber(t_[j]) || (j + 1 < close && !t_[j + 1].isPunct(',')))
                return false;
            numbers << t_[j].text;
        }
        // Only 3 to 8 numbers, and only right after "column IN" or "column NOT IN".
        if (numbers.size() < 3 || numbers.size() > kMostComparisons || out.size() < 2 ||
            !out.back().isKeyword(u"IN"))
            return false;
        const bool negated = out.size() >= 3 && out[out.size() - 2].isKeyword(u"NOT");
        const size_t columnAt = out.size() - (negated ? 3 : 2);
        // The piece before IN must be marked as a column.
        if (!out[columnAt].column)
            return false;
        QStringList comparisons;
        for (const QString& number : numbers)
            comparisons << out[columnAt].text + " = " + number;
        // Example: "a IN (1, 2, 3)" replaces the pieces a and IN with "( a = 1 OR a = 2 OR a = 3
        // )"; with NOT, three pieces give way to "NOT ( ... )".
        out.resize(columnAt);
        out.push_back(value((negated ? "NOT " : "") + parenthesised(comparisons.join(" OR "))));
        return true;
    }

    size_t setOperator(size_t i, Arms& arms) const {
        // The operator and ALL become the new arm's lead, outside any body, and the tokens after
        // them fill this arm.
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
        // TOP is accepted after SELECT, SELECT DISTINCT or SELECT ALL, or as the second token of
        // the statement's own UPDATE or DELETE; a second TOP in one arm is refused.
        const bool afterSelect =
            i > begin && (wordAt(i - 1, u"SELECT") || wordAt(i - 1, u"DISTINCT") || wordAt(i - 1, u"ALL"));
        const bool changing = begin == 0 && i == 1 && (upper_[0] == "UPDATE" || upper_[0] == "DELETE");
        if ((!afterSelect && !changing) || !arm.limit.isEmpty())
            unsupported("TOP", t_[i]);
        const size_t j = i + 1;
        size_t next = j + 1;
        // "TOP (expr)" takes the rewritten expression and "TOP n" a number, variable or parameter:
        // "SELECT TOP 5 a FROM t" leaves "SELECT a FROM t" with limit 5, which levelText writes as
        // LIMIT 5.
        if (j < t_.size() && t_[j].isPunct('(')) {
            arm.limit = level(j + 1, partner_[j]).text;
            next = partner_[j] + 1;
        } else if (j < t_.size() && isCount(t_[j])) {
            arm.limit = atom(t_[j]).text;
        }
        // Anything else after TOP leaves the limit empty and is refused.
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
        // Collects dotted parts, each a word, quoted name or "*", as in "t . *".
        std::vector<size_t> parts{i};
        while (parts.back() + 2 < t_.size() && t_[parts.back() + 1].isPunct('.') &&
               isNamePart(t_[parts.back() + 2]))
            parts.push_back(parts.back() + 2);
        const size_t next = parts.back() + 1;
        // A leading dbo is dropped when more parts follow: "dbo.t.a" becomes t . a, and "dbo.f(x)"
        // calls f.
        if (parts.size() > 1 && isSchema(t_[i]))
            parts.erase(parts.begin());
        // Only an undotted name before "(" can be a call.
        if (parts.size() == 1 && startsCall(i, next))
            return call(parts[0], next, out);
        QStringList texts;
        for (size_t part : parts)
            texts << nameText(t_[part]);
        Piece piece = value(texts.join(" . "));
        // A name ending in "*" is not a column; one or two parts are typed from scopes_, while
        // three are left untyped.
        piece.column = !t_[parts.back()].isOperator(u"*");
        if (piece.column && parts.size() <= 2)
            if (const ColumnInfo* column =
                    scopes_.column(parts.size() == 2 ? t_[parts[0]].text : QString(), t_[parts.back()].text))
                piece.type = column->type;
        out.push_back(piece);
        insertColumns(i, out);
        return next;
    }

    // An INSERT that leaves an identity column out names the columns it fills.
    void insertColumns(size_t i, Pieces& out) const {
        // Example: an INSERT into t(id identity, a, b) without a list writes t ( "a" , "b" , "id"
        // ).
        if (i == targetName_ && !listOpen_ && !identity_.isEmpty())
            out.push_back(value(parenthesised(insertNames_.join(" , ") + " , " + quoteName(identity_))));
    }

    size_t call(size_t nameIndex, size_t open, Pieces& out) {
        size_t next = partner_[open] + 1;
        // windowed keeps SUM and AVG as SQLite's own; the OVER group is rewritten as its own
        // level, while an OVER without "(" is left to the next step.
        const bool windowed = wordAt(next, u"OVER");
        Piece piece = callPiece(t_[nameIndex], open, windowed);
        if (wordAt(next, u"OVER") && next + 1 < t_.size() && t_[next + 1].isPunct('(')) {
            piece.text += " OVER " + parenthesised(level(next + 2, partner_[next + 1]).text);
            next = partner_[next + 1] + 1;
        }
        out.push_back(piece);
        return next;
    }

    // The arguments of a call, each rewritten alone.
    std::vector<Level> arguments(size_t begin, size_t end) {
        std::vector<Level> list;
        // Splits at top-level commas: "f(a, (b, c))" gives two arguments, and an empty range gives
        // none.
        for (size_t start = begin; start < end;) {
            size_t comma = start;
            while (comma < end && !t_[comma].isPunct(','))
                comma = skipNested(comma);
            list.push_back(level(start, comma));
            start = comma + 1;
        }
        return list;
    }

    // A window function stays SQLite's own: its aggregates cannot be the engine's.
    Piece callPiece(const Token& name, size_t open, bool windowed) {
        const QString upper = name.text.toUpper();
        const size_t begin = open + 1;
        const size_t end = partner_[open];
        // These forms are handled before the arguments are split, since their type, AS or date
        // part is no plain argument.
        if (upper == "CONVERT")
            return convertCall(name, begin, end);
        if (upper == "CAST")
            return castCall(name, begin, end);
        if (const QString function = datePartFunction(upper); !function.isEmpty())
            return datePartCall(name, function, begin, end);
        if (upper == "GETUTCDATE")
            unsupported(upper, name);
        // SCOPE_IDENTITY reads the same bound value as @@IDENTITY.
        if (upper == "SCOPE_IDENTITY")
            return typed(value("@__identity"), SqlType::decimal(38, 0));
        const std::vector<Level> args = arguments(begin, end);
        std::vector<SqlType> types;
        QStringList texts;
        for (const Level& argument : args) {
            types.push_back(argument.type);
            texts << argument.text;
        }
        checkArguments(name, upper, types);
        // For LEFT, LEN and the like, a numeric or date-time first argument is first converted to
        // varchar(8000).
        if (readsText(upper) && !texts.isEmpty() && (types[0].isNumeric() || types[0].isDateTime()))
            texts[0] = convertedText(texts[0], SqlType::text(SqlType::VarChar, 8000), types[0]);
        const SqlType type = functionType(upper, types);
        // Example: ROUND(x, 2) with x of known type gets the type name added, and the 0 inserted
        // before it stands for the absent third argument: tsql_round ( x , 2 , 0 , type ).
        if (numericFunction(upper) && !types.empty() && types[0].isKnown()) {
            texts << stringLiteral(types[0].name());
            if (upper == "ROUND" && texts.size() == 3)
                texts.insert(2, "0");
            return typed(value(functionCall("tsql_" + upper.toLower(), texts.join(" , "))), type);
        }
        // Outside a window, SUM and AVG of one integer or exact argument go to typedAggregate.
        if ((upper == "SUM" || upper == "AVG") && !windowed && types.size() == 1 &&
            (types[0].isInteger() || types[0].isExact()))
            return typedAggregate(upper, texts[0], types[0]);
        // DATALENGTH of a known type gets the type name as a second argument.
        if (upper == "DATALENGTH" && types.size() == 1 && types[0].isKnown())
            texts << stringLiteral(types[0].name());
        QString text = functionCall(upper == "DATALENGTH" ? QString("tsql_datalength") : functionName(name, upper),
                                    texts.join(" , "));
        // A numeric or date-time COALESCE with a text argument is wrapped in a conversion to its
        // result type.
        if (upper == "COALESCE" && (type.isNumeric() || type.isDateTime()) &&
            std::any_of(types.begin(), types.end(), [&](const SqlType& t) { return t.isText(); }))
            text = convertedText(text, type, SqlType{});
        return typed(value(text), type);
    }

    // Plain names go out bare, the way SQLite writes calls; other names keep their quotes.
    static QString functionName(const Token& name, const QString& upper) {
        // A rename wins; otherwise a plain name keeps its spelling and case, and any other is
        // quoted.
        const QString renamed = renamedFunction(upper);
        if (!renamed.isEmpty())
            return renamed;
        return isPlainIdentifier(name.text) ? name.text : quoteName(name.text);
    }

    // SUM and AVG of exact numbers are computed exactly, in the server's result type.
    static Piece typedAggregate(const QString& upper, QString argument, const SqlType& type) {
        // "DISTINCT " is nine characters; the argument loses it and the call gets a trailing 1
        // instead, so SUM(DISTINCT a) gives tsql_sum ( a , type , 1 ).
        const bool distinct = argument.startsWith("DISTINCT ");
        if (distinct)
            argument = argument.mid(9);
        QString arguments = argument + " , " + stringLiteral(type.name());
        if (distinct)
            arguments += " , 1";
        return typed(value(functionCall("tsql_" + upper.toLower(), arguments)),
                     upper == "SUM" ? sumType(type) : avgType(type));
    }

    // Functions whose result keeps the type of their first argument, computed by the engine.
    static bool numericFunction(const QString& upper) {
        static const QSet<QString> names{"ROUND", "ABS", "CEILING", "FLOOR", "SIGN", "POWER"};
        return names.contains(upper);
    }

    // Functions that read their first argument as text: the server converts a number or a date-time
    // to text first.
    static bool readsText(const QString& upper) {
        static const QSet<QString> names{"LEFT",  "RIGHT",   "UPPER",     "LOWER",   "LTRIM", "RTRIM",
                                         "TRIM",  "REPLACE", "REPLICATE", "REVERSE", "LEN"};
        return names.contains(upper);
    }

    // Argument types the server refuses before running anything.
    static void checkArguments(const Token& name, const QString& upper, const std::vector<SqlType>& types) {
        // Each failure throws at the function name's offset with the server's wording.
        const auto fail = [&](const QString& message) {
            throw DbError(message, name.offset);
        };
        // COALESCE fails only when every argument is the NULL constant.
        if (upper == "COALESCE" && !types.empty() &&
            std::all_of(types.begin(), types.end(), [](const SqlType& t) { return t.kind == SqlType::Null; }))
            fail("At least one of the arguments to COALESCE must be an expression that is not the NULL constant.");
        const bool aggregate = upper == "SUM" || upper == "AVG" || upper == "MIN" || upper == "MAX";
        if (aggregate && types.size() == 1 && types[0].kind == SqlType::Bit)
            fail(QString("Operand data type bit is invalid for %1 operator.").arg(upper.toLower()));
        if (upper == "SUBSTRING" && !types.empty() && (types[0].kind == SqlType::Null || types[0].isNumeric()))
            fail(QString("Argument data type %1 is invalid for argument 1 of substring function.")
                     .arg(types[0].kind == SqlType::Null ? "NULL" : types[0].name()));
    }

    // CONVERT(type, expression [, style])
    Piece convertCall(const Token& name, size_t begin, size_t end) {
        // The type is everything before the first top-level comma; CONVERT with no type or nothing
        // after the comma is refused.
        size_t comma = begin;
        while (comma < end && !t_[comma].isPunct(','))
            comma = skipNested(comma);
        if (comma == begin || comma + 1 >= end)
            unsupported("CONVERT", name);
        // A further top-level comma starts the optional style.
        size_t style = comma + 1;
        while (style < end && !t_[style].isPunct(','))
            style = skipNested(style);
        const Level expression = level(comma + 1, style);
        const QString styleText = style < end ? level(style + 1, end).text : QString();
        return converted(begin, comma, expression, styleText);
    }

    // CAST(expression AS type)
    Piece castCall(const Token& name, size_t begin, size_t end) {
        size_t as = end;
        // The last top-level AS wins; nested groups are skipped, so "CAST(CAST(a AS int) AS
        // varchar)" finds the outer AS.
        for (size_t j = begin; j < end; j = skipNested(j))
            if (upper_[j] == "AS")
                as = j;
        // Without AS, as stays at end and the call is refused.
        if (as == begin || as + 1 >= end)
            unsupported("CAST", name);
        return converted(as + 1, end, level(begin, as), QString());
    }

    // The target type is checked here, so that a wrong one fails before anything runs.
    Piece converted(size_t typeBegin, size_t typeEnd, const Level& expression, const QString& style) {
        // typeText joins the tokens without spaces: "varchar ( 10 )" gives VARCHAR(10).
        const QString written = typeText(typeBegin, typeEnd);
        SqlType type = SqlType::parse(written);
        // A text type written without a length gets 30, while VARCHAR(1) keeps 1.
        if (type.isText() && type.length == 1 && !written.contains('('))
            type.length = 30;
        QString arguments = stringLiteral(written) + " , " + expression.text;
        // Exact and approximate sources get a style slot, NULL when none was written, then their
        // type name: tsql_convert ( 'VARCHAR' , d , NULL , type ).
        const bool exactSource = expression.type.isExact() || expression.type.isApproximate();
        if (!style.isEmpty() || exactSource)
            arguments += " , " + (style.isEmpty() ? QString("NULL") : style);
        if (exactSource)
            arguments += " , " + stringLiteral(expression.type.name());
        return typed(value(functionCall("tsql_convert", arguments)), type);
    }

    Piece datePartCall(const Token& name, const QString& function, size_t begin, size_t end) {
        // The date part must be one word followed by a comma: "DATEADD(day, 1, d)" becomes
        // tsql_dateadd ( 'day' , 1 , d ), while a quoted 'day' is refused.
        if (begin + 2 >= end || t_[begin].kind != Token::Word || !t_[begin + 1].isPunct(','))
            unsupported(name.text.toUpper(), name);
        const std::vector<Level> args = arguments(begin + 2, end);
        QStringList texts{stringLiteral(t_[begin].text.toLower())};
        // The date part takes an unknown type at position 0, so the argument types keep their
        // positions for functionType.
        std::vector<SqlType> types{SqlType{}};
        for (const Level& argument : args) {
            texts << argument.text;
            types.push_back(argument.type);
        }
        return typed(value(functionCall(function, texts.join(" , "))), functionType(name.text.toUpper(), types));
    }

    QString typeText(size_t begin, size_t end) const {
        QString type;
        for (size_t j = begin; j < end; ++j)
            type += t_[j].text.toUpper();
        return type;
    }

    Piece atom(const Token& token) const {
        switch (token.kind) {
        case Token::String:
            // The third field is set for numbers and the fourth for strings.
            return typed({Piece::Value, stringLiteral(token.text), false, true}, literalType(token));
        case Token::Number:
            return typed({Piece::Value, numberText(token), true}, literalType(token));
        case Token::Variable:
            // A variable's type comes from context_.variables by its lower-cased name; an unlisted
            // one gets QHash::value's default.
            return typed(value(variableText(token)), context_.variables.value(token.text.toLower()));
        case Token::SystemVariable:
            return systemVariable(token);
        case Token::Parameter:
            return value(':' + token.text);
        default:
            return value(token.text);
        }
    }

    // SQLite reads a number literal as a double: one with more digits than a double keeps goes as
    // text, which the engine's exact functions read exactly.
    static QString numberText(const Token& token) {
        // Example: 1234567890.1234567 has 17 digits and a point, so it goes as
        // '1234567890.1234567'; a whole number or one with an exponent keeps its text.
        const bool exact = !token.text.contains('e', Qt::CaseInsensitive);
        const qsizetype digits = std::count_if(token.text.begin(), token.text.end(), [](QChar c) { return c.isDigit(); });
        return exact && digits > 15 && token.text.contains('.') ? stringLiteral(token.text) : token.text;
    }

    static Piece typed(Piece piece, const SqlType& type) {
        piece.type = type;
        return piece;
    }
    // SQLite binds variables as parameters; a table variable is a temporary table.
    QString variableText(const Token& token) const {
        const QString lower = token.text.toLower();
        // Names are lower-cased, so @X and @x bind the same; a listed table variable is quoted as
        // a table name.
        return context_.tableVariables.contains(lower) ? quoteName(lower) : lower;
    }

    static QString nameText(const Token& token) {
        // Quoted names and #temp names are quoted again, so the # stays part of the name.
        if (token.kind == Token::QuotedName || token.text.startsWith('#'))
            return quoteName(token.text);
        return token.text;
    }

    bool isHintGroup(size_t open) const {
        // Needs a "(" whose whole inside is hints.
        return open < t_.size() && t_[open].isPunct('(') && hintsOnly(open + 1, partner_[open]);
    }

    // T-SQL lets commas between hints be left out.
    bool hintsOnly(size_t begin, size_t end) const {
        // Example: "(NOLOCK UPDLOCK)" and "(NOLOCK, INDEX(ix))" pass, while "()" does not, since
        // it holds no hint.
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
        // INDEX takes either a group, INDEX(ix), or three tokens, INDEX = ix.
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
        // A name after INTO, TABLE, REFERENCES or INSERT is a table before its column list, as in
        // "REFERENCES p (id)", not a call.
        const bool namesTable =
            nameStart > 0 && (wordAt(nameStart - 1, u"INTO") || wordAt(nameStart - 1, u"TABLE") ||
                              wordAt(nameStart - 1, u"REFERENCES") || wordAt(nameStart - 1, u"INSERT"));
        return !namesTable && next < t_.size() && t_[next].isPunct('(') && !isHintGroup(next);
    }

    bool isKeyword(size_t i) const {
        // LEFT and RIGHT followed by "(" are string functions; LEFT JOIN keeps them as keywords.
        const bool call =
            (upper_[i] == "LEFT" || upper_[i] == "RIGHT") && i + 1 < t_.size() && t_[i + 1].isPunct('(');
        return !call && isKeywordText(upper_[i]);
    }

    // What a table hint may follow: a table name, alias or table variable.
    bool namesSource(size_t j) const {
        return t_[j].kind == Token::QuotedName || t_[j].kind == Token::Variable ||
               (t_[j].kind == Token::Word && !isKeyword(j));
    }

    // A position past the end answers false, so callers may look ahead freely.
    bool wordAt(size_t j, QStringView word) const { return j < t_.size() && t_[j].isWord(word); }
    bool isTempTableName(size_t j) const {
        return j < t_.size() && t_[j].kind == Token::Word && t_[j].text.startsWith('#');
    }
    static bool isNamePart(const Token& t) {
        return t.kind == Token::Word || t.kind == Token::QuotedName || t.isOperator(u"*");
    }
    // Only dbo is treated as a schema to drop.
    static bool isSchema(const Token& t) {
        return (t.kind == Token::Word || t.kind == Token::QuotedName) &&
               t.text.compare("dbo", Qt::CaseInsensitive) == 0;
    }
    static bool isCount(const Token& t) {
        return t.kind == Token::Number || t.kind == Token::Variable || t.kind == Token::Parameter;
    }

    // Referenced, not owned: the tokens and context must outlive the Rewriter, which rewriteTyped
    // uses and discards at once.
    const Tokens& t_;
    const RewriteContext& context_;
    Scopes scopes_;
    std::vector<QString> upper_;  // the upper-cased text of each word, empty for other tokens
    std::vector<size_t> partner_; // for each "(" its ")", for each CASE its END
    // Set by run; wordAt and several lookahead checks are still bounded by t_.size().
    size_t end_ = 0;
    // What an INSERT or UPDATE writes: the table's name token, its column list's "(", its columns.
    size_t targetName_ = size_t(-1);
    size_t listOpen_ = 0;
    // Null when there is no target or scopes_ does not know its table.
    const std::vector<ColumnInfo>* targetColumns_ = nullptr;
    std::vector<SqlType> insertTypes_; // of the values an INSERT gives, in order
    QStringList insertNames_;          // the columns an INSERT without a column list fills
    // Empty when no identity column is left to the engine; every identity addition tests this.
    QString identity_;                 // the identity column an INSERT leaves to the engine
    // Per level being rewritten: the column types of the derived table it reads, if any.
    std::vector<std::vector<SqlType>> derived_;
};

} // namespace

Rewritten rewriteTyped(const Tokens& tokens, const RewriteContext& context) {
    // A fresh Rewriter per call, so no state carries from one statement to the next.
    return Rewriter(tokens, context).run();
}

} // namespace quiral::db::tsql
