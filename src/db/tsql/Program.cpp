#include "Program.h"

#include "Rewriter.h"

namespace quiral::db::tsql {

namespace {

void collectTableVariables(const std::vector<Node>& nodes, QSet<QString>& names) {
    for (const Node& node : nodes) {
        if (node.kind == Node::DeclareTable)
            names.insert(node.name);
        collectTableVariables(node.children, names);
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

// Text columns compare as the server's default collation does, unless they name another.
// columns: the tokens between the parentheses of a table definition.
Tokens withDefaultCollation(const Tokens& columns) {
    Tokens result;
    Tokens column;
    auto flush = [&] {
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

class Compiler {
public:
    explicit Compiler(Program& program) : program_(program) {}

    void compile(std::vector<Node>& nodes) {
        for (Node& node : nodes)
            compile(node);
    }

private:
    int add(const QString& sql) {
        program_.statements.push_back({sql, nullptr, false});
        return int(program_.statements.size()) - 1;
    }
    QString rewrite(const Tokens& tokens) const {
        return rewriteStatement(tokens, RewriteContext{program_.tableVariables});
    }
    QString select(const Tokens& expression) const { return "SELECT " + rewrite(expression); }

    void compile(Node& node) {
        switch (node.kind) {
        case Node::Plain:
            node.slot = add(isCreateTrigger(node.tokens)
                                ? rewriteTrigger(node.tokens, RewriteContext{program_.tableVariables})
                                : rewrite(createTableWithDefaultCollation(node.tokens)));
            break;
        case Node::SelectAssign:
            node.slot = add(rewrite(node.tokens));
            break;
        case Node::If:
            node.slot = add("SELECT CASE WHEN " + rewrite(node.tokens) + " THEN 1 ELSE 0 END");
            break;
        case Node::SetVariable:
            node.slot = add(select(node.tokens));
            break;
        case Node::DeclareTable:
            node.slot = add("CREATE TEMP TABLE \"" + node.name + "\" (" + rewrite(withDefaultCollation(node.tokens)) + ")");
            break;
        case Node::Declare:
            for (VariableDeclaration& declaration : node.declarations)
                if (!declaration.initialiser.empty())
                    declaration.slot = add(select(declaration.initialiser));
            break;
        case Node::Exec:
            for (ExecArgument& argument : node.arguments)
                if (!isPlainValue(argument.value))
                    argument.slot = add(select(argument.value));
            break;
        default:
            break;
        }
        compile(node.children);
    }

    Program& program_;
};

} // namespace

std::shared_ptr<Program> Program::compile(const QString& batch) {
    auto program = std::make_shared<Program>();
    program->nodes = parseBatch(tokenize(batch));
    collectTableVariables(program->nodes, program->tableVariables);
    Compiler(*program).compile(program->nodes);
    return program;
}

} // namespace quiral::db::tsql
