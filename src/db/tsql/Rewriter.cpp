#include "Rewriter.h"

namespace quiral::db::tsql {

QString rewriteStatement(const Tokens& tokens, const RewriteContext& context) {
    QStringList parts;
    for (const Token& t : tokens) {
        if (t.kind == Token::String)
            parts << "'" + QString(t.text).replace("'", "''") + "'";
        else if (t.kind == Token::QuotedName)
            parts << "\"" + t.text + "\"";
        else if (t.kind == Token::Parameter)
            parts << ":" + t.text;
        else if (t.kind == Token::Variable)
            parts << (context.tableVariables.contains(t.text.toLower()) ? "\"" + t.text.toLower() + "\"" : t.text.toLower());
        else
            parts << t.text;
    }
    return parts.join(' ');
}

} // namespace quiral::db::tsql
