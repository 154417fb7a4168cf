#pragma once

#include <QString>

#include <vector>

namespace quiral::db::tsql {

struct Token {
    enum Kind {
        Word,           // identifier or keyword, as written
        QuotedName,     // [name] or "name"; text is the name itself
        String,         // '...' or N'...'; text is the content, quotes undoubled
        Number,         // 12, 1.5, 2E3, $12.50 (text without the "$")
        Hex,            // 0x1F, as written
        Variable,       // @name, as written
        SystemVariable, // @@name, as written
        Parameter,      // :name; text is the name without ":"
        Operator,       // + - * / % = <> != < > <= >= !< !> & | ^ ~
        Punct,          // ( ) , . ;
    };

    Kind kind;
    QString text;
    qsizetype offset = 0; // where the token starts in the statement text
    qsizetype length = 0; // how many characters of the statement text it spans
    bool national = false; // N'...'
    bool money = false;    // $12.50: a number of type money

    bool isWord(QStringView keyword) const {
        return kind == Word && text.compare(keyword, Qt::CaseInsensitive) == 0;
    }
    bool isWord(QLatin1String keyword) const {
        return kind == Word && text.compare(keyword, Qt::CaseInsensitive) == 0;
    }
    bool isPunct(QChar c) const { return kind == Punct && text.size() == 1 && text[0] == c; }
    bool isOperator(QStringView op) const { return kind == Operator && text == op; }
};

using Tokens = std::vector<Token>;

// Splits T-SQL text into tokens, leaving out blanks and comments (-- and nesting /* */).
// Throws DbError naming the construct, with its offset, for an unterminated literal, name or comment.
Tokens tokenize(const QString& sql);

} // namespace quiral::db::tsql
