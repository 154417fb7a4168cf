/*
 * Splits one batch of tokens into statement nodes. Statements may run together without semicolons,
 * so a statement's end is found from its keywords. parseBatch first checks how deeply parentheses
 * and CASE nest, then a Parser walks the tokens with one cursor. DECLARE, SET, IF, BEGIN, EXEC,
 * the transaction verbs, RETURN, PRINT and SELECT @v = each get a node shaped for the interpreter.
 * Any other statement keeps its token slice up to the point plainEnd finds. Recursion through
 * statement() is limited to maximumNesting levels, and every error carries a token offset.
 */
#include "Parser.h"

#include "RewriteParts.h"
#include "db/DbError.h"

namespace quiral::db::tsql {

namespace {

// Used both to recognise where a statement begins and as the boundary where expressions and plain
// statements stop.
bool startsStatement(const Token& t) {
    static const char* const keywords[] = {"SELECT", "INSERT",   "UPDATE", "DELETE", "DECLARE", "SET",
                                           "IF",     "ELSE",     "BEGIN",  "END",    "EXEC",    "EXECUTE",
                                           "CREATE", "DROP",     "ALTER",  "TRUNCATE", "COMMIT", "ROLLBACK",
                                           "SAVE",   "RETURN",   "PRINT",  "WHILE",  "WITH"};
    if (t.kind != Token::Word)
        return false;
    for (const char* k : keywords)
        if (t.isWord(QLatin1String(k)))
            return true;
    return false;
}

// A keyword is never taken as a name, so in "COMMIT SELECT 1" the SELECT starts the next
// statement.
bool isTransactionName(const Token& t) {
    return t.kind == Token::QuotedName || (t.kind == Token::Word && !startsStatement(t));
}

[[noreturn]] void syntaxError(const Token& t) {
    throw DbError(QString("Incorrect syntax near '%1'").arg(t.text), t.offset);
}

// Far above what any program sends, far below what the recursion of the parser, the rewriter and
// the interpreter can take.
constexpr int maximumNesting = 1000;

[[noreturn]] void tooDeep(const Token& t) { throw DbError(nestedTooDeeply, t.offset); }

// Parentheses and CASE ... END nest expressions, which the rewriter follows level by level.
void checkExpressionNesting(const Tokens& tokens) {
    // Each entry records which closer is awaited: ")" for "(" and END for CASE. A closer of the
    // other kind is ignored. Nesting beyond the limit fails here, before any recursive parsing
    // begins, while unbalanced parentheses are left to the parser.
    std::vector<bool> open; // true for "(", false for CASE
    for (const Token& t : tokens) {
        if (t.isPunct('(') || t.isWord(u"CASE")) {
            open.push_back(t.isPunct('('));
            if (open.size() > size_t(maximumNesting))
                tooDeep(t);
        } else if (!open.empty() && (open.back() ? t.isPunct(')') : t.isWord(u"END"))) {
            open.pop_back();
        }
    }
}

class Parser {
public:
    explicit Parser(const Tokens& tokens) : t_(tokens) {}

    // Semicolons before and between statements are skipped; an empty batch gives no nodes.
    std::vector<Node> batch() {
        std::vector<Node> nodes;
        while (skipSemicolons())
            nodes.push_back(statement());
        return nodes;
    }

private:
    bool atEnd() const { return pos_ >= qsizetype(t_.size()); }
    // Lookahead past the end returns one empty punctuation token, so callers can peek freely
    // without reading outside the vector.
    const Token& peek(qsizetype ahead = 0) const {
        static const Token none{Token::Punct, QString(), 0, 0};
        const qsizetype i = pos_ + ahead;
        return i < qsizetype(t_.size()) ? t_[i] : none;
    }
    bool skipSemicolons() {
        while (!atEnd() && peek().isPunct(';'))
            ++pos_;
        return !atEnd();
    }
    Tokens slice(qsizetype from, qsizetype to) const { return Tokens(t_.begin() + from, t_.begin() + to); }
    // Placed just after the last token, or at 0 for an empty batch.
    [[noreturn]] void unexpectedEnd() const {
        throw DbError("Incorrect syntax: the batch ends inside a statement",
                      t_.empty() ? 0 : t_.back().offset + t_.back().length);
    }
    void expectPunct(QChar c) {
        if (atEnd())
            unexpectedEnd();
        if (!peek().isPunct(c))
            syntaxError(peek());
        ++pos_;
    }

    // IF and BEGIN hold statements of their own; each level is one more call of statement().
    Node statement() {
        // depth_ counts the statement() calls now open.
        if (depth_ >= maximumNesting)
            tooDeep(peek());
        ++depth_;
        Node node = statementAt(peek());
        --depth_;
        return node;
    }

    Node statementAt(const Token& first) {
        Node node;
        node.position = first.offset;
        // ELSE, END and WHILE are statement keywords but cannot begin one: ELSE is read only by
        // ifStatement, END only by begin, and WHILE is rejected here.
        if (!startsStatement(first))
            syntaxError(first);
        if (first.isWord(u"DECLARE"))
            return declare(node);
        if (first.isWord(u"SET"))
            return set(node);
        if (first.isWord(u"IF"))
            return ifStatement(node);
        if (first.isWord(u"BEGIN"))
            return begin(node);
        if (first.isWord(u"EXEC") || first.isWord(u"EXECUTE"))
            return exec(node);
        if (first.isWord(u"COMMIT") || first.isWord(u"ROLLBACK"))
            return transaction(node, first.text.toUpper());
        if (first.isWord(u"SAVE"))
            return savepoint(node);
        if (first.isWord(u"RETURN") || first.isWord(u"PRINT")) {
            node.kind = first.isWord(u"RETURN") ? Node::Return : Node::Print;
            ++pos_;
            node.tokens = expression(false);
            return node;
        }
        // SELECT becomes an assignment only when "@v =" or "@v op=" follows SELECT or its TOP
        // clause.
        if (first.isWord(u"SELECT") && selectAssigns())
            return selectAssign(node);
        if (first.isWord(u"ELSE") || first.isWord(u"END") || first.isWord(u"WHILE"))
            syntaxError(first);
        // The slice stops before the token that ends the statement; a ";" there is left for
        // skipSemicolons.
        const qsizetype start = pos_;
        pos_ = plainEnd(pos_);
        node.tokens = slice(start, pos_);
        return node;
    }

    // Where a plain statement ends: at a depth-0 keyword that starts a statement and that the
    // statement's own grammar cannot take (SELECT after UNION or in INSERT ... SELECT, SET in UPDATE).
    qsizetype plainEnd(qsizetype i) const {
        const Token& first = t_[i];
        const bool insert = first.isWord(u"INSERT");
        const bool update = first.isWord(u"UPDATE");
        const bool with = first.isWord(u"WITH");
        const bool trigger = first.isWord(u"CREATE") && createsA(i, u"TRIGGER");
        const bool view = first.isWord(u"CREATE") && createsA(i, u"VIEW");
        bool bodySeen = false, values = false;
        int depth = 0, caseDepth = 0, blockDepth = 0;
        // In "UPDATE t SET a = 1 SELECT a FROM t", the first SET continues the UPDATE. The SELECT
        // ends it, because an UPDATE takes no SELECT.
        for (qsizetype j = i + 1; j < qsizetype(t_.size()); ++j) {
            const Token& tk = t_[j];
            // Words inside parentheses never end a statement, so the SELECT of a subquery stays
            // inside it. A ")" with no "(" is an error.
            if (tk.isPunct('(') || tk.isPunct(')')) {
                depth += tk.isPunct('(') ? 1 : -1;
                if (depth < 0)
                    unbalanced(tk);
                continue;
            }
            if (depth > 0 || tk.kind != Token::Word) {
                // A semicolon at depth 0 ends the statement, except inside a trigger body, where
                // semicolons belong to the body.
                if (depth == 0 && blockDepth == 0 && tk.isPunct(';'))
                    return j;
                continue;
            }
            // INSERT ... VALUES (...), (...) ends with its last row, whatever word follows.
            if (values && t_[j - 1].isPunct(')'))
                return j;
            // A nested CASE raises caseDepth through this first test, and while caseDepth is above
            // zero only END matters.
            if (tk.isWord(u"CASE")) {
                ++caseDepth;
            } else if (caseDepth > 0) {
                caseDepth -= tk.isWord(u"END") ? 1 : 0;
            } else if (trigger) {
                blockDepth += tk.isWord(u"BEGIN") ? 1 : (tk.isWord(u"END") ? -1 : 0);
                if (tk.isWord(u"END") && blockDepth == 0)
                    return j + 1;
            } else if (insert && tk.isWord(u"VALUES")) {
                bodySeen = values = true;
            } else if (startsStatement(tk)) {
                // INSERT, WITH and CREATE VIEW may each take one SELECT as their body.
                const bool takesSelect = insert || with || view;
                if (dropIfExists(i, j) || continues(tk, t_[j - 1], takesSelect, update, bodySeen, j))
                    continue;
                return j;
            }
        }
        // When the tokens run out, an unclosed "(" is reported at the statement's first token;
        // otherwise the statement runs to the end.
        if (depth != 0)
            unbalanced(first);
        return qsizetype(t_.size());
    }

    bool continues(const Token& tk, const Token& previous, bool takesSelect, bool update, bool& bodySeen,
                   qsizetype j) const {
        // The first SELECT of a body sets bodySeen, so in "INSERT t SELECT 1 SELECT 2" the second
        // SELECT starts a new statement. The same holds for the first SET after UPDATE. A WITH
        // directly followed by "(" continues the statement.
        if (tk.isWord(u"SELECT")) {
            if (previous.isWord(u"UNION") || previous.isWord(u"ALL") || previous.isWord(u"EXCEPT") ||
                previous.isWord(u"INTERSECT"))
                return true;
            if (takesSelect && !bodySeen)
                return bodySeen = true;
            return false;
        }
        if (tk.isWord(u"SET") && update && !bodySeen)
            return bodySeen = true;
        return tk.isWord(u"WITH") && j + 1 < qsizetype(t_.size()) && t_[j + 1].isPunct('(');
    }

    // DROP TABLE IF EXISTS name, and so for views, indexes and triggers: the IF is the statement's own.
    bool dropIfExists(qsizetype i, qsizetype j) const {
        // The IF must be the third token: DROP at i, the object word at i + 1, IF at j.
        return t_[i].isWord(u"DROP") && j == i + 2 && t_[j].isWord(u"IF") && j + 1 < qsizetype(t_.size()) &&
               t_[j + 1].isWord(u"EXISTS");
    }

    // CREATE [TEMP] [UNIQUE] TRIGGER / VIEW ...
    bool createsA(qsizetype i, QStringView object) const {
        // Looks at most three tokens past CREATE for the object word.
        for (qsizetype j = i + 1; j < qsizetype(t_.size()) && j <= i + 3; ++j)
            if (t_[j].isWord(object))
                return true;
        return false;
    }

    // An expression runs to a depth-0 statement keyword, or to a comma when asked.
    Tokens expression(bool stopAtComma, bool stopAtClause = false) {
        // The token that stops the expression is not consumed; pos_ is left on it. In "SET @a = 1
        // SELECT 2" the expression is just "1". A ")" with no "(" fails, and an unclosed "(" is
        // reported at the expression's first token.
        const qsizetype start = pos_;
        int depth = 0, caseDepth = 0;
        for (; !atEnd(); ++pos_) {
            const Token& tk = peek();
            if (tk.isPunct('('))
                ++depth;
            else if (tk.isPunct(')') && --depth < 0)
                unbalanced(tk);
            if (depth > 0)
                continue;
            if (tk.isPunct(';') || (stopAtComma && tk.isPunct(',')))
                break;
            if (tk.isWord(u"CASE"))
                ++caseDepth;
            else if (caseDepth > 0 && tk.isWord(u"END"))
                --caseDepth;
            else if (caseDepth == 0 && (startsStatement(tk) || (stopAtClause && isClause(tk))))
                break;
        }
        if (depth > 0)
            unbalanced(t_[start]);
        return slice(start, pos_);
    }

    // With stopAtClause, these words end the value of SELECT @v = ... before the FROM or other
    // clause.
    static bool isClause(const Token& tk) {
        for (const char* k : {"FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION"})
            if (tk.isWord(QLatin1String(k)))
                return true;
        return false;
    }

    // Joins upper-cased tokens up to a depth-0 "=", ",", ";" or statement keyword. A space goes
    // between two words only. So "decimal ( 10 , 2 )" gives "DECIMAL(10,2)", keeping the comma
    // inside the parentheses, and "double precision" gives "DOUBLE PRECISION".
    QString typeText() {
        QString type;
        int depth = 0;
        for (; !atEnd(); ++pos_) {
            const Token& tk = peek();
            if (depth == 0 && (tk.isOperator(u"=") || tk.isPunct(',') || tk.isPunct(';') || startsStatement(tk)))
                break;
            depth += tk.isPunct('(') ? 1 : (tk.isPunct(')') ? -1 : 0);
            if (!type.isEmpty() && tk.kind == Token::Word && type.back().isLetterOrNumber())
                type += ' ';
            type += tk.text.toUpper();
        }
        return type;
    }

    // Reads one or more "@name [AS] type [= expr]", storing names lower-cased. A TABLE after the
    // first name switches to declareTable. The ++pos_ in the loop condition is never zero here, so
    // it only consumes the comma.
    Node declare(Node& node) {
        ++pos_;
        node.kind = Node::Declare;
        do {
            if (peek().kind != Token::Variable)
                atEnd() ? unexpectedEnd() : syntaxError(peek());
            const QString name = peek().text.toLower();
            ++pos_;
            if (peek().isWord(u"TABLE"))
                return declareTable(node, name);
            if (peek().isWord(u"AS"))
                ++pos_;
            VariableDeclaration declaration{name, typeText(), {}};
            if (declaration.type.isEmpty())
                atEnd() ? unexpectedEnd() : syntaxError(peek());
            if (peek().isOperator(u"=")) {
                ++pos_;
                declaration.initialiser = expression(true);
            }
            node.declarations.push_back(std::move(declaration));
        } while (peek().isPunct(',') && ++pos_);
        return node;
    }

    // A table variable must be the only declaration in its DECLARE. node.tokens holds what lies
    // between the outer parentheses, and the loop leaves pos_ past the closing ")".
    Node declareTable(Node& node, const QString& name) {
        if (!node.declarations.empty())
            syntaxError(peek());
        ++pos_;
        node.kind = Node::DeclareTable;
        node.name = name;
        const qsizetype open = pos_;
        expectPunct('(');
        int depth = 1;
        for (; !atEnd() && depth > 0; ++pos_)
            depth += peek().isPunct('(') ? 1 : (peek().isPunct(')') ? -1 : 0);
        if (depth > 0)
            unbalanced(t_[open]);
        node.tokens = slice(open + 1, pos_ - 1);
        return node;
    }

    // Anything after SET that is not a variable is an option: its name is upper-cased and the rest
    // kept as tokens, so SET LOCK_TIMEOUT 500 keeps "500".
    Node set(Node& node) {
        ++pos_;
        if (atEnd())
            unexpectedEnd();
        if (peek().kind == Token::Variable) {
            node.kind = Node::SetVariable;
            node.name = peek().text.toLower();
            const Token variable = peek();
            ++pos_;
            if (compoundAssignment())
                return compound(node, variable);
            if (!peek().isOperator(u"="))
                atEnd() ? unexpectedEnd() : syntaxError(peek());
            ++pos_;
            node.tokens = expression(false);
            return node;
        }
        node.kind = Node::SetOption;
        node.name = peek().text.toUpper();
        ++pos_;
        node.tokens = expression(false);
        return node;
    }

    // +=, -=, *=, /=, %=, &= or |=, written together, ahead tokens from here.
    bool compoundAssignment(qsizetype ahead = 0) const {
        const Token& op = peek(ahead);
        const bool arithmetic = op.isOperator(u"+") || op.isOperator(u"-") || op.isOperator(u"*") ||
                                op.isOperator(u"/") || op.isOperator(u"%") || op.isOperator(u"&") ||
                                op.isOperator(u"|");
        // The "=" must sit directly after the operator character, so "+ =" with a space is not a
        // compound assignment.
        return arithmetic && peek(ahead + 1).isOperator(u"=") && peek(ahead + 1).offset == op.offset + 1;
    }

    // "@v =" or "@v op=" ahead tokens from here.
    bool assignsVariable(qsizetype ahead) const {
        return peek(ahead).kind == Token::Variable && (peek(ahead + 1).isOperator(u"=") || compoundAssignment(ahead + 1));
    }

    // The value a SELECT assigns: the expression, or "@v op (expression)" for op=.
    Tokens assignedValue(const Token& variable) {
        // Moves past the operator, and past its "=" when compound. "SELECT @t += x FROM r" gives
        // "@t + ( x )". The added parentheses carry the operator's offset and zero length.
        const bool compounded = compoundAssignment();
        const Token op = peek();
        pos_ += compounded ? 2 : 1;
        const Tokens value = expression(true, true);
        if (value.empty())
            atEnd() ? unexpectedEnd() : syntaxError(peek());
        if (!compounded)
            return value;
        Tokens result{variable, op, Token{Token::Punct, "(", op.offset, 0}};
        result.insert(result.end(), value.begin(), value.end());
        result.push_back(Token{Token::Punct, ")", op.offset, 0});
        return result;
    }

    // SET @v += expr runs as SET @v = @v + (expr).
    Node compound(Node& node, const Token& variable) {
        // Skips the operator and its "="; the value runs to the next statement keyword or ";".
        const Token op = peek();
        pos_ += 2;
        const Tokens value = expression(false);
        if (value.empty())
            atEnd() ? unexpectedEnd() : syntaxError(peek());
        node.tokens = {variable, op, Token{Token::Punct, "(", op.offset, 0}};
        node.tokens.insert(node.tokens.end(), value.begin(), value.end());
        node.tokens.push_back(Token{Token::Punct, ")", op.offset, 0});
        return node;
    }

    // SELECT [TOP n | TOP (n)] @v = ...
    bool selectAssigns() const {
        // TOP n skips two tokens and TOP (n) skips four. In "SELECT TOP (1) @v = a", i lands on 5,
        // the @v.
        qsizetype i = 1;
        if (peek(i).isWord(u"TOP"))
            i += peek(i + 1).isPunct('(') ? 4 : 2;
        return assignsVariable(i);
    }

    // "SELECT @a = x, @b = y FROM t" becomes "SELECT x, y FROM t", with @a and @b recorded in
    // column order. The interpreter later matches them to columns by position.
    Node selectAssign(Node& node) {
        node.kind = Node::SelectAssign;
        const qsizetype start = pos_;
        // selectAssigns has already confirmed that a variable lies ahead, so this scan stops on
        // it.
        while (peek().kind != Token::Variable)
            ++pos_;
        Tokens select = slice(start, pos_);
        for (;;) {
            const Token variable = peek();
            node.assignedVariables.push_back(variable.text.toLower());
            ++pos_;
            const Tokens value = assignedValue(variable);
            select.insert(select.end(), value.begin(), value.end());
            if (!peek().isPunct(','))
                break;
            select.push_back(peek());
            ++pos_;
            // After a comma another assignment must follow; plain columns cannot be mixed in.
            if (!assignsVariable(0))
                atEnd() ? unexpectedEnd() : syntaxError(peek());
        }
        const qsizetype rest = pos_;
        if (!atEnd() && isClause(peek()))
            pos_ = plainEnd(rest - 1);
        const Tokens tail = slice(rest, pos_);
        select.insert(select.end(), tail.begin(), tail.end());
        node.tokens = std::move(select);
        return node;
    }

    // The condition runs to the next statement keyword, and each branch is one statement, so a
    // group needs BEGIN ... END. Semicolons before ELSE are skipped, and ELSE must be followed by
    // a statement.
    Node ifStatement(Node& node) {
        ++pos_;
        node.kind = Node::If;
        node.tokens = expression(false);
        if (node.tokens.empty() || atEnd())
            atEnd() ? unexpectedEnd() : syntaxError(peek());
        node.children.push_back(statement());
        skipSemicolons();
        if (!atEnd() && peek().isWord(u"ELSE")) {
            ++pos_;
            if (!skipSemicolons())
                unexpectedEnd();
            node.children.push_back(statement());
        }
        return node;
    }

    Node begin(Node& node) {
        ++pos_;
        // BEGIN TRAN steps back one token so that transaction() consumes BEGIN as its verb.
        if (peek().isWord(u"TRAN") || peek().isWord(u"TRANSACTION")) {
            --pos_;
            return transaction(node, "BEGIN");
        }
        node.kind = Node::Block;
        // Reads statements until END, which is consumed. Running out of tokens first is an error.
        while (skipSemicolons() && !peek().isWord(u"END"))
            node.children.push_back(statement());
        if (atEnd())
            unexpectedEnd();
        ++pos_;
        return node;
    }

    // TRAN, TRANSACTION or WORK is optional, and so is a one-token name.
    Node transaction(Node& node, const QString& verb) {
        node.kind = Node::Transaction;
        node.name = verb;
        ++pos_;
        if (peek().isWord(u"TRAN") || peek().isWord(u"TRANSACTION") || peek().isWord(u"WORK"))
            ++pos_;
        if (!atEnd() && isTransactionName(peek())) {
            node.tokens = slice(pos_, pos_ + 1);
            ++pos_;
        }
        return node;
    }

    // SAVE TRAN[SACTION] name: the name is required.
    Node savepoint(Node& node) {
        node.kind = Node::Transaction;
        node.name = "SAVE";
        ++pos_;
        if (atEnd())
            unexpectedEnd();
        if (!peek().isWord(u"TRAN") && !peek().isWord(u"TRANSACTION"))
            syntaxError(peek());
        ++pos_;
        if (atEnd())
            unexpectedEnd();
        if (!isTransactionName(peek()))
            syntaxError(peek());
        node.tokens = slice(pos_, pos_ + 1);
        ++pos_;
        return node;
    }

    // Reads an optional "@r =" for the return value, then the name and then arguments separated by
    // commas. Each argument may be "@p =", stored as p without the "@", and a trailing OUTPUT or
    // OUT is dropped. The argument list ends at ";", at a statement keyword or where no comma
    // follows.
    Node exec(Node& node) {
        ++pos_;
        node.kind = Node::Exec;
        if (atEnd())
            unexpectedEnd();
        if (peek().kind == Token::Variable && peek(1).isOperator(u"=")) {
            node.assignedVariables.push_back(peek().text.toLower());
            pos_ += 2;
        }
        node.name = procedureName();
        while (!atEnd() && !peek().isPunct(';') && !startsStatement(peek())) {
            ExecArgument argument;
            if (peek().kind == Token::Variable && peek(1).isOperator(u"=")) {
                argument.name = peek().text.mid(1);
                pos_ += 2;
            }
            argument.value = expression(true);
            if (!argument.value.empty() &&
                (argument.value.back().isWord(u"OUTPUT") || argument.value.back().isWord(u"OUT")))
                argument.value.pop_back();
            if (argument.value.empty())
                atEnd() ? unexpectedEnd() : syntaxError(peek());
            node.arguments.push_back(std::move(argument));
            if (!peek().isPunct(','))
                break;
            ++pos_;
        }
        return node;
    }

    // The last part of [db.][dbo.]name, without its brackets.
    QString procedureName() {
        // Each pass keeps the latest part, so db.dbo.name gives name; the ++pos_ in the condition
        // consumes the dot.
        QString name;
        do {
            const Token& part = peek();
            if (part.kind != Token::Word && part.kind != Token::QuotedName)
                syntaxError(part);
            name = part.text;
            ++pos_;
        } while (peek().isPunct('.') && ++pos_);
        return name;
    }

    // A reference to the caller's tokens, which must outlive the parser; pos_ is the cursor shared
    // by every method.
    const Tokens& t_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

} // namespace

std::vector<Node> parseBatch(const Tokens& tokens) {
    // Checking the whole list first means expressions nested too deeply fail before any recursion.
    checkExpressionNesting(tokens);
    return Parser(tokens).batch();
}

} // namespace quiral::db::tsql
