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

// A value that needs no statement to be read: a literal, NULL, a parameter or a variable.
bool isPlainValue(const Tokens& value) {
    if (value.size() == 2 && value[0].isOperator(u"-") && value[1].kind == Token::Number)
        return true;
    if (value.size() != 1)
        return false;
    const Token& t = value.front();
    return t.kind == Token::Number || t.kind == Token::String || t.kind == Token::Parameter ||
           t.kind == Token::Variable || t.isWord(u"NULL");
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
            node.slot = add("CREATE TEMP TABLE \"" + node.name + "\" (" + rewrite(node.tokens) + ")");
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
