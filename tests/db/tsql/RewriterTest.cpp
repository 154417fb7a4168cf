/*
 * Checks the T-SQL rewriter. Each case is tokenized, rewritten with a default context and compared
 * with an expected text whose tokens are joined by single spaces. Cases are tables of RewriterCase
 * run in a loop, so one failing statement does not stop the rest, and each failure names its
 * input. The expected strings also show that a select item which is not a plain column reference
 * gets an empty alias, so 1 becomes 1 AS "" while p.cdPesq stays as it is. Refusal cases reuse the
 * same struct, with the expected text standing for the DbError message.
 */
#include "db/tsql/Rewriter.h"

#include "db/DbError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

struct RewriterCase {
    const char* sql;
    const char* expected;
    qsizetype offset = -1; // of a refusal: where, in the statement, the construct starts
};

// Any DbError raised while tokenizing or rewriting reaches the caller unchanged, and the refusal
// test depends on that.
QString rewrite(const QString& sql, const tsql::RewriteContext& context = {}) {
    return tsql::rewriteStatement(tsql::tokenize(sql), context);
}

// EXPECT is used rather than ASSERT so that every case runs, and the input SQL is streamed after
// the comparison to name the failing case.
void expectRewrites(const std::vector<RewriterCase>& cases) {
    for (const RewriterCase& c : cases)
        EXPECT_EQ(QString(c.expected), rewrite(c.sql)) << c.sql;
}

// A parenthesized hint list after a table or alias is removed, with or without WITH and even
// inside EXISTS. A parenthesized NOLOCK after IN, or inside a call argument, does not follow a
// table and stays.
TEST(Rewriter, DropsTableHints) {
    expectRewrites({
        {"SELECT p.cdPesq FROM Pesquisa p ( NOLOCK ) LEFT JOIN Op (NOLOCK) ON op.cdop = p.CdOpAtual",
         "SELECT p . cdPesq FROM Pesquisa p LEFT JOIN Op ON op . cdop = p . CdOpAtual"},
        {"SELECT 1 FROM t WITH (NOLOCK, INDEX(ix_a)) JOIN u (updlock rowlock) ON 1=1",
         "SELECT 1 AS \"\" FROM t JOIN u ON 1 = 1"},
        {"SELECT 1 FROM [t] WITH (INDEX = ix_a, HOLDLOCK), @v (READPAST)", "SELECT 1 AS \"\" FROM \"t\" , @v"},
        {"EXISTS (SELECT 1 FROM t (NOLOCK))", "EXISTS ( SELECT 1 FROM t )"},
        // Not a hint list: stays.
        {"SELECT f(nolock_col) FROM t WHERE a IN (NOLOCK)",
         "SELECT f ( nolock_col ) AS \"\" FROM t WHERE a IN ( NOLOCK )"},
    });
}

// A column against three to eight whole numbers becomes comparisons; anything else stays a list.
TEST(Rewriter, ShortListsOfNumbersBecomeComparisons) {
    // NOT around an IN keeps its own parentheses and also gains those of the OR group, while NOT
    // IN turns into NOT over the group. Two or nine values, a decimal, a quoted value, a computed
    // left side or a subquery all keep the list.
    expectRewrites({
        {"SELECT a FROM t WHERE NOT (s IN (6, 7, 8))",
         "SELECT a FROM t WHERE NOT ( ( s = 6 OR s = 7 OR s = 8 ) )"},
        {"SELECT a FROM t WHERE t.s NOT IN (6, 7, 8)",
         "SELECT a FROM t WHERE NOT ( t . s = 6 OR t . s = 7 OR t . s = 8 )"},
        {"SELECT CASE WHEN s IN (1,2,3) THEN 1 END x FROM t",
         "SELECT CASE WHEN ( s = 1 OR s = 2 OR s = 3 ) THEN 1 END x FROM t"},
        {"SELECT a FROM t WHERE s IN (6, 7)", "SELECT a FROM t WHERE s IN ( 6 , 7 )"},
        {"SELECT a FROM t WHERE s IN (1, 2, 3, 4, 5, 6, 7, 8, 9)",
         "SELECT a FROM t WHERE s IN ( 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 , 9 )"},
        {"SELECT a FROM t WHERE s IN (6, 7.5, 8)", "SELECT a FROM t WHERE s IN ( 6 , 7.5 , 8 )"},
        {"SELECT a FROM t WHERE s IN ('6', 7, 8)", "SELECT a FROM t WHERE s IN ( '6' , 7 , 8 )"},
        {"SELECT a FROM t WHERE s + 1 IN (6, 7, 8)",
         "SELECT a FROM t WHERE tsql_add ( s , 1 ) IN ( 6 , 7 , 8 )"},
        {"SELECT a FROM t WHERE s IN (SELECT 6)", "SELECT a FROM t WHERE s IN ( SELECT 6 )"},
    });
}

TEST(Rewriter, DropsTheDboSchema) {
    expectRewrites({
        {"SELECT dbo.F_SITUACAOCADASTRAL(3)", "SELECT F_SITUACAOCADASTRAL ( 3 ) AS \"\""},
        {"SELECT [DBO].[GETULTSOLPESQVEICULO](v.cdveic, sp.cdsolpesq) FROM DBO.X, [dbo].Y, other.Z",
         "SELECT GETULTSOLPESQVEICULO ( v . cdveic , sp . cdsolpesq ) AS \"\" FROM X , Y , other . Z"},
        {"SELECT [odd name](1), dbo.t.c FROM [dbo].[T]", "SELECT \"odd name\" ( 1 ) AS \"\" , t . c FROM \"T\""},
        {"INSERT INTO dbo.Tarefa (a) VALUES (1)", "INSERT INTO Tarefa ( a ) VALUES ( 1 )"},
    });
}

// The LIMIT lands after that SELECT's own ORDER BY, or just inside a subquery's closing
// parenthesis. In a UNION ALL or EXCEPT, each limited arm is wrapped in SELECT * FROM ( ... ), so
// its limit applies to that arm only and a trailing ORDER BY stays on the whole compound. A
// trailing semicolon is dropped.
TEST(Rewriter, TopBecomesLimitAtItsQueryLevel) {
    expectRewrites({
        {"SELECT top 1000 a FROM t ORDER BY a", "SELECT a FROM t ORDER BY a LIMIT 1000"},
        {"SELECT DISTINCT TOP (@n) a FROM t", "SELECT DISTINCT a FROM t LIMIT @n"},
        {"SELECT TOP :Qt a FROM t", "SELECT a FROM t LIMIT :Qt"},
        {"SELECT a FROM t WHERE b = (SELECT top 1 b FROM u (NOLOCK) WHERE u.c = t.c) AND d = 1",
         "SELECT a FROM t WHERE b = ( SELECT b FROM u WHERE u . c = t . c LIMIT 1 ) AND d = 1"},
        {"SELECT TOP 2 a FROM t UNION ALL SELECT TOP 3 b FROM u ORDER BY 1",
         "SELECT * FROM ( SELECT a FROM t LIMIT 2 ) UNION ALL SELECT * FROM ( SELECT b FROM u LIMIT 3 ) "
         "ORDER BY 1"},
        {"SELECT a FROM t EXCEPT SELECT TOP 1 b FROM u",
         "SELECT a FROM t EXCEPT SELECT * FROM ( SELECT b FROM u LIMIT 1 )"},
        {"INSERT INTO t SELECT TOP 5 a FROM u;", "INSERT INTO t SELECT a FROM u LIMIT 5"},
    });
}

// A # temp table becomes CREATE TEMP TABLE with its name quoted, and INSERT or DELETE without INTO
// or FROM gains the keyword.
TEST(Rewriter, CompletesStatementShapes) {
    expectRewrites({
        {"CREATE TABLE #x (a INT)", "CREATE TEMP TABLE \"#x\" ( a INT )"},
        {"INSERT Tarefa (a) SELECT 1", "INSERT INTO Tarefa ( a ) SELECT 1"},
        {"DELETE Tarefa WHERE a = 1", "DELETE FROM Tarefa WHERE a = 1"},
        {"UPDATE t SET a = (SELECT b FROM u) WHERE c = 1",
         "UPDATE t SET a = ( SELECT b FROM u ) WHERE c = 1"},
    });
}

// Offsets count zero-based characters into the statement. SELECT and its space take 7, so TOP
// starts at 7. In SELECT (CASE WHEN a THEN b) the refusal points at CASE, at 8, not at the
// parenthesis. In the UPDATE case, the 21 characters of UPDATE t SET a = u.b and its space come
// before FROM.
TEST(Rewriter, RefusesWhatItCannotTranslate) {
    const std::vector<RewriterCase> cases{
        {"SELECT TOP 10 PERCENT a FROM t", "Unsupported construct 'TOP ... PERCENT'", 7},
        {"SELECT TOP (5) WITH TIES a FROM t ORDER BY a",
         "Unsupported construct 'TOP ... WITH TIES'", 7},
        {"SELECT TOP a FROM t", "Unsupported construct 'TOP'", 7},
        {"SELECT (a + (b)", "Unbalanced parenthesis", 7},
        {"SELECT a) FROM t", "Unbalanced parenthesis", 8},
        {"SELECT (CASE WHEN a THEN b)", "Missing END for CASE", 8},
        {"SELECT a END", "Unsupported construct 'END'", 9},
        {"SELECT @@VERSION", "Unsupported construct '@@VERSION'", 7},
        {"SELECT GETUTCDATE()", "Unsupported construct 'GETUTCDATE'", 7},
        {"SELECT CONVERT(INT)", "Unsupported construct 'CONVERT'", 7},
        {"SELECT CAST(a)", "Unsupported construct 'CAST'", 7},
        {"SELECT DATEADD('d', 1, a)", "Unsupported construct 'DATEADD'", 7},
        {"UPDATE t SET a = u.b FROM t JOIN u ON u.c = t.c",
         "Unsupported construct 'UPDATE ... FROM'", 21},
        {"DELETE t FROM t JOIN u ON u.c = t.c", "Unsupported construct 'DELETE ... FROM'", 9},
    };
    // Each statement must throw DbError; one that returns is recorded with ADD_FAILURE and the
    // loop goes on.
    for (const RewriterCase& c : cases) {
        try {
            rewrite(c.sql);
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const DbError& error) {
            EXPECT_EQ(QString(c.expected), error.message());
            EXPECT_EQ(c.offset, error.offset()) << c.sql;
        }
    }
}

} // namespace
