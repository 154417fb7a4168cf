#include "Program.h"

#include "Rewriter.h"
#include "SelectList.h"
#include "db/DbError.h"

#include <QRegularExpression>

namespace quiral::db::tsql {

namespace {

// A type the server knows is checked as it checks it; another name is left to the statements.
SqlType declaredType(const VariableDeclaration& declaration) {
    try {
        return SqlType::parse(declaration.type);
    } catch (const DbError& error) {
        if (error.message().startsWith("Type "))
            return SqlType{};
        throw;
    }
}

void collectVariables(const std::vector<Node>& nodes, Program& program) {
    for (const Node& node : nodes) {
        if (node.kind == Node::DeclareTable)
            program.tableVariables.insert(node.name);
        for (const VariableDeclaration& declaration : node.declarations)
            program.variables.insert(declaration.name, declaredType(declaration));
        collectVariables(node.children, program);
    }
}

// A value that needs no statement to be read: a literal, NULL, a parameter, a variable, or a bare
// word, which EXEC takes as text.
bool isPlainValue(const Tokens& value) {
    if (value.size() == 2 && value[0].isOperator(u"-") && value[1].kind == Token::Number)
        return true;
    if (value.size() != 1)
        return false;
    const Token& t = value.front();
    return t.kind == Token::Number || t.kind == Token::String || t.kind == Token::Parameter ||
           t.kind == Token::Variable || t.kind == Token::Word;
}

bool isTextType(const Token& t) {
    for (const char* type : {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"})
        if (t.isWord(QLatin1String(type)))
            return true;
    return false;
}

bool startsConstraint(const Token& t) {
    for (const char* word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "INDEX"})
        if (t.isWord(QLatin1String(word)))
            return true;
    return false;
}

// Where COLLATE goes in a column definition: after its text type and length; 0 when it keeps
// its own collation or is not a text column.
size_t collationPoint(const Tokens& column) {
    const bool collated =
        std::any_of(column.begin(), column.end(), [](const Token& t) { return t.isWord(u"COLLATE"); });
    if (collated || column.size() < 2 || startsConstraint(column[0]) || !isTextType(column[1]))
        return 0;
    if (column.size() == 2 || !column[2].isPunct('('))
        return 2;
    const auto close = std::find_if(column.begin() + 3, column.end(), [](const Token& t) { return t.isPunct(')'); });
    return close == column.end() ? 0 : size_t(close - column.begin()) + 1;
}

// A column's declared type is checked as the server checks it; MAX is kept as a length of -1,
// which SQLite accepts in a type and the engine reads back as MAX.
void checkColumnType(Tokens& column) {
    if (column.size() < 2 || startsConstraint(column[0]))
        return;
    QString type = column[1].text;
    for (size_t j = 2; j < column.size() && (column[j].kind != Token::Word || column[j].isWord(u"MAX")); ++j) {
        if (column[j].isWord(u"MAX"))
            column[j] = Token{Token::Number, "-1", column[j].offset, column[j].length};
        type += column[j].text;
        if (column[j].isPunct(')'))
            break;
    }
    try {
        SqlType::parse(type);
    } catch (const DbError& error) {
        if (!error.message().startsWith("Type "))
            throw DbError(error.message(), column[1].offset);
    }
}

// Text columns compare as the server's default collation does, unless they name another. A comma
// after the last column is allowed, as the server allows it.
// columns: the tokens between the parentheses of a table definition.
Tokens withDefaultCollation(const Tokens& columns) {
    Tokens result;
    Tokens column;
    auto flush = [&] {
        checkColumnType(column);
        const size_t point = collationPoint(column);
        for (size_t j = 0; j <= column.size(); ++j) {
            if (point != 0 && j == point) {
                result.push_back(Token{Token::Word, "COLLATE", column[j - 1].offset, 0});
                result.push_back(Token{Token::Word, "TSQL", column[j - 1].offset, 0});
            }
            if (j < column.size())
                result.push_back(column[j]);
        }
        column.clear();
    };
    int depth = 0;
    for (const Token& t : columns) {
        if (depth == 0 && t.isPunct(',')) {
            flush();
            result.push_back(t);
            continue;
        }
        depth += t.isPunct('(') ? 1 : (t.isPunct(')') ? -1 : 0);
        column.push_back(t);
    }
    if (column.empty() && !result.empty() && result.back().isPunct(','))
        result.pop_back();
    flush();
    return result;
}

// CREATE [TEMP|TEMPORARY] TABLE name ( columns ) ...
Tokens createTableWithDefaultCollation(const Tokens& tokens) {
    size_t open = 0;
    const bool create = !tokens.empty() && tokens[0].isWord(u"CREATE");
    const bool table = create && tokens.size() > 2 &&
                       (tokens[1].isWord(u"TABLE") || (tokens[2].isWord(u"TABLE") &&
                                                        (tokens[1].isWord(u"TEMP") || tokens[1].isWord(u"TEMPORARY"))));
    if (!table)
        return tokens;
    while (open < tokens.size() && !tokens[open].isPunct('('))
        ++open;
    size_t close = open;
    for (int depth = 0; close < tokens.size(); ++close) {
        depth += tokens[close].isPunct('(') ? 1 : (tokens[close].isPunct(')') ? -1 : 0);
        if (depth == 0)
            break;
    }
    if (close >= tokens.size())
        return tokens;
    Tokens result(tokens.begin(), tokens.begin() + open + 1);
    const Tokens columns = withDefaultCollation(Tokens(tokens.begin() + open + 1, tokens.begin() + close));
    result.insert(result.end(), columns.begin(), columns.end());
    result.insert(result.end(), tokens.begin() + close, tokens.end());
    return result;
}

bool isCreateTrigger(const Tokens& tokens) {
    return tokens.size() > 2 && tokens[0].isWord(u"CREATE") &&
           std::any_of(tokens.begin() + 1, tokens.begin() + std::min<size_t>(4, tokens.size()),
                       [](const Token& t) { return t.isWord(u"TRIGGER"); });
}

// A trigger's body holds statements of its own: each is rewritten alone, between BEGIN and END.
QString rewriteTrigger(const Tokens& tokens, const RewriteContext& context) {
    const auto begin = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.isWord(u"BEGIN"); });
    if (begin == tokens.end() || !tokens.back().isWord(u"END"))
        return rewriteStatement(tokens, context);
    QString sql = rewriteStatement(Tokens(tokens.begin(), begin), context) + " BEGIN ";
    Tokens statement;
    for (auto it = begin + 1; it != tokens.end() - 1; ++it) {
        if (!it->isPunct(';')) {
            statement.push_back(*it);
            continue;
        }
        if (!statement.empty())
            sql += rewriteStatement(statement, context) + " ; ";
        statement.clear();
    }
    if (!statement.empty())
        sql += rewriteStatement(statement, context) + " ; ";
    return sql + "END";
}

// An error that names no place of its own lies in the statement being compiled.
DbError withOffset(const DbError& error, qsizetype statement) {
    return error.hasOffset() ? error : DbError(error.message(), statement);
}

// SQLite's own limits on nesting, below the engine's.
bool isTooDeep(const QString& message) {
    return message == "parser stack overflow" || message.startsWith("Expression tree is too large");
}

// What SQLite says of text it cannot parse at all, whatever the schema holds.
bool isSyntaxError(const QString& message) {
    return message.endsWith(": syntax error") || message == "incomplete input" ||
           message.startsWith("unrecognized token") || isTooDeep(message);
}

// SQLite names the token where its parsing stopped: the error lies there when the statement holds
// that token once, else at the statement.
DbError syntaxErrorIn(const QString& message, const CompiledStatement& statement, const QString& batch) {
    static const QRegularExpression near("^near \"(.*)\": syntax error$");
    const QRegularExpressionMatch match = near.match(message);
    if (!match.hasMatch())
        return DbError(isTooDeep(message) ? QString(nestedTooDeeply) : message, statement.position);
    const QString token = match.captured(1);
    const auto written = [&](const Token& t) {
        return QStringView(batch).mid(t.offset, t.length).compare(token, Qt::CaseInsensitive) == 0;
    };
    const auto found = std::find_if(statement.tokens.begin(), statement.tokens.end(), written);
    const bool once = found != statement.tokens.end() && std::none_of(found + 1, statement.tokens.end(), written);
    return DbError(QString("Incorrect syntax near '%1'").arg(token), once ? found->offset : statement.position);
}

bool changesSchema(const QString& sql) {
    static const QRegularExpression definition("^\\s*(CREATE|DROP|ALTER)\\b",
                                                QRegularExpression::CaseInsensitiveOption);
    return definition.match(sql).hasMatch();
}

using Form = CompiledStatement::Form;

Rewritten render(const CompiledStatement& statement, const RewriteContext& context) {
    switch (statement.form) {
    case Form::Trigger:
        return {rewriteTrigger(statement.tokens, context), {}};
    case Form::Expression: {
        const Rewritten expression = rewriteTyped(statement.tokens, context);
        const SqlType target = statement.targets.empty() ? SqlType{} : statement.targets.front();
        if (needsConversion(target, expression.type))
            return {"SELECT " + convertedText(expression.sql, target, expression.type), {target}};
        return {"SELECT " + expression.sql, {expression.type}};
    }
    case Form::Condition:
        return {"SELECT CASE WHEN " + rewriteStatement(statement.tokens, context) + " THEN 1 ELSE 0 END", {}};
    case Form::TableVariable:
        return {"CREATE TEMP TABLE \"" + statement.name + "\" (" +
                    rewriteStatement(withDefaultCollation(statement.tokens), context) + ")",
                {}};
    case Form::Statement:
        break;
    }
    RewriteContext assigning = context;
    assigning.selectTargets = statement.targets;
    return rewriteTyped(createTableWithDefaultCollation(statement.tokens), assigning);
}

class Compiler {
public:
    Compiler(Program& program, const Schema& schema, quint64 generation)
        : program_(program), context_(program.context(schema)), generation_(generation) {}

    void compile(std::vector<Node>& nodes) {
        for (Node& node : nodes)
            compile(node);
    }

private:
    int add(Form form, const Tokens& tokens, const QString& name = {}, std::vector<SqlType> targets = {}) {
        CompiledStatement statement{{}, position_};
        statement.form = form;
        statement.tokens = tokens;
        statement.name = name;
        statement.targets = std::move(targets);
        statement.generation = generation_;
        Rewritten rewritten = render(statement, context_);
        statement.sql = std::move(rewritten.sql);
        statement.columns = std::move(rewritten.columns);
        program_.statements.push_back(std::move(statement));
        return int(program_.statements.size()) - 1;
    }

    void compile(Node& node) {
        try {
            position_ = node.position;
            compileOne(node);
        } catch (const DbError& error) {
            throw withOffset(error, node.position);
        }
        compile(node.children);
    }

    void compileOne(Node& node) {
        switch (node.kind) {
        case Node::Plain:
            node.slot = add(isCreateTrigger(node.tokens) ? Form::Trigger : Form::Statement, node.tokens);
            break;
        case Node::SelectAssign:
            node.slot = add(Form::Statement, node.tokens, {}, typesOf(node.assignedVariables));
            break;
        case Node::If:
            node.slot = add(Form::Condition, node.tokens);
            break;
        case Node::SetVariable:
            node.slot = add(Form::Expression, node.tokens, {}, typesOf({node.name}));
            break;
        case Node::DeclareTable:
            node.slot = add(Form::TableVariable, node.tokens, node.name);
            break;
        case Node::Declare:
            for (VariableDeclaration& declaration : node.declarations)
                if (!declaration.initialiser.empty())
                    declaration.slot = add(Form::Expression, declaration.initialiser, {}, typesOf({declaration.name}));
            break;
        case Node::Exec:
            for (ExecArgument& argument : node.arguments)
                if (!isPlainValue(argument.value))
                    argument.slot = add(Form::Expression, argument.value);
            break;
        default:
            break;
        }
    }

    std::vector<SqlType> typesOf(const std::vector<QString>& variables) const {
        std::vector<SqlType> types;
        for (const QString& variable : variables)
            types.push_back(program_.variables.value(variable));
        return types;
    }

    Program& program_;
    const RewriteContext context_;
    quint64 generation_;
    qsizetype position_ = 0;
};

} // namespace

std::shared_ptr<Program> Program::compile(const QString& batch, sqlite3* db, const Schema& schema,
                                          quint64 generation) {
    auto program = std::make_shared<Program>();
    program->nodes = parseBatch(tokenize(batch));
    collectVariables(program->nodes, *program);
    Compiler(*program, schema, generation).compile(program->nodes);
    program->prepare(db, batch);
    return program;
}

// SQL Server compiles a whole batch before it runs any of it, so a syntax error anywhere runs none
// of it. Other failures, such as a table that an earlier statement creates, wait for the run.
void Program::prepare(sqlite3* db, const QString& batch) {
    bool schemaChanged = false;
    for (CompiledStatement& statement : statements) {
        try {
            auto prepared = std::make_unique<Statement>(db, statement.sql);
            // Rows read through a preparation made before the schema changed would carry the old columns.
            if (!schemaChanged || !prepared->returnsRows())
                statement.prepared = std::move(prepared);
        } catch (const DbError& error) {
            if (isSyntaxError(error.message()))
                throw syntaxErrorIn(error.message(), statement, batch);
        }
        schemaChanged = schemaChanged || changesSchema(statement.sql);
    }
}

RewriteContext Program::context(const Schema& schema) const {
    return RewriteContext{tableVariables, variables, &schema};
}

void Program::refresh(CompiledStatement& statement, const Schema& schema, quint64 generation) const {
    if (statement.generation == generation && statement.tableVariablesKnown == createdTableVariables.size())
        return;
    statement.generation = generation;
    statement.tableVariablesKnown = createdTableVariables.size();
    Rewritten rewritten = render(statement, context(schema));
    if (rewritten.sql != statement.sql) {
        statement.sql = std::move(rewritten.sql);
        statement.prepared.reset();
    }
    statement.columns = std::move(rewritten.columns);
}

} // namespace quiral::db::tsql
