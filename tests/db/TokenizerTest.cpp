/*
 * Checks tsql::tokenize on statements shaped like the program's own. Each token carries a kind,
 * its text with quoting and prefixes removed, a national flag, and its offset and length in the
 * source. Comments vanish, nested block comments included. Malformed input throws a DbError whose
 * offset points at the construct that could not be closed or read.
 */
#include "db/DbError.h"
#include "db/Token.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quiral::db;
using tsql::Token;

namespace {

// Writes each token as "kind:text", with the kind as its enum integer, so these expectations
// depend on the enum's order.
QStringList kindsAndTexts(const QString& sql) {
    QStringList out;
    for (const Token& t : tsql::tokenize(sql))
        out << QString("%1:%2").arg(int(t.kind)).arg(t.text);
    return out;
}

TEST(Tokenizer, ReadsTheProgramsStatementShapes) {
    const auto tokens = tsql::tokenize("SELECT p.cdPesq FROM Pesquisa p ( NOLOCK ) WHERE CdSolPesq = :cdSolPesq "
                                       "AND x <> N'it''s' -- comment\n/* outer /* inner */ still */ AND @v >= 0x1F");
    QStringList texts;
    for (const Token& t : tokens)
        texts << t.text;
    EXPECT_EQ((QStringList{"SELECT", "p", ".", "cdPesq", "FROM", "Pesquisa", "p", "(", "NOLOCK", ")", "WHERE",
                           "CdSolPesq", "=", "cdSolPesq", "AND", "x", "<>", "it's", "AND", "@v", ">=", "0x1F"}),
              texts);
    EXPECT_EQ(Token::Parameter, tokens[13].kind);
    EXPECT_EQ(Token::String, tokens[17].kind);
    EXPECT_TRUE(tokens[17].national);
    EXPECT_EQ(Token::Variable, tokens[19].kind);
    EXPECT_EQ(Token::Hex, tokens[21].kind);
    // Offsets and lengths count characters in the source: SELECT starts at 0 and spans 6.
    EXPECT_EQ(0, tokens[0].offset);
    EXPECT_EQ(6, tokens[0].length);
}

TEST(Tokenizer, NamesNumbersAndSystemVariables) {
    // Brackets are stripped, and "]]" inside them stands for one "]", so [GET]]X] reads as GET]X.
    // @@SPID and #tmp each get a kind of their own.
    EXPECT_EQ((QStringList{"1:DBO", "9:.", "1:GET]X", "9:(", "3:1.5", "9:,", "3:2E3", "9:)", "6:@@SPID", "0:#tmp"}),
              kindsAndTexts("[DBO].[GET]]X](1.5, 2E3) @@SPID #tmp"));
    EXPECT_EQ((QStringList{"1:a b"}), kindsAndTexts("\"a b\""));
}

TEST(Tokenizer, UnterminatedConstructsNameThemselvesAndWhere) {
    struct Case {
        QString sql;
        QString message;
        qsizetype offset;
    };
    const std::vector<Case> cases{
        {"SELECT 'abc", "Unterminated string literal", 7},
        {"SELECT [abc", "Unterminated bracketed name", 7},
        {"SELECT 1 /* x /* y */", "Unterminated comment", 9},
        {"SELECT 1 ?", "Unexpected character '?'", 9},
    };
    for (const Case& c : cases) {
        try {
            tsql::tokenize(c.sql);
            ADD_FAILURE() << "no error for " << c.sql.toStdString();
        } catch (const DbError& error) {
            EXPECT_EQ(c.message, error.message());
            EXPECT_EQ(c.offset, error.offset()) << c.sql.toStdString();
        }
    }
}

} // namespace
