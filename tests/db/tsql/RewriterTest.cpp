#include "db/tsql/Rewriter.h"

#include "db/DbError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

struct Case {
    const char* sql;
    const char* expected;
};

QString rewrite(const QString& sql, const tsql::RewriteContext& context = {}) {
    return tsql::rewriteStatement(tsql::tokenize(sql), context);
}

void expectRewrites(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(QString(c.expected), rewrite(c.sql)) << c.sql;
}

TEST(Rewriter, LiteralsNamesAndVariables) {
    expectRewrites({
        {"SELECT 'it''s', N'ção'", "SELECT 'it''s' , 'ção'"},
        {"SELECT [a b], \"x\"\"y\", [dbo]", "SELECT \"a b\" , \"x\"\"y\" , \"dbo\""},
        {"SELECT * FROM #tmp t WHERE t.a = :Cd", "SELECT * FROM \"#tmp\" t WHERE t . a = :Cd"},
        {"SELECT @Total, @x + 1", "SELECT @total , tsql_add ( @x , 1 )"},
        {"SELECT 1 Enviar", "SELECT 1 Enviar"},
        {"SELECT 0x1F, 1.5E3, x FROM t;", "SELECT 0x1F , 1.5E3 , x FROM t"},
    });
    tsql::RewriteContext context;
    context.tableVariables.insert("@tmp_faixaspesquisa");
    EXPECT_EQ(
        QString("SELECT flOrderBy , fltipopesq FROM \"@tmp_faixaspesquisa\" ORDER BY cdOrderCol , "
                "dsFaixaHora DESC"),
        rewrite("SELECT flOrderBy, fltipopesq FROM @tmp_faixaspesquisa ORDER BY cdOrderCol, dsFaixaHora DESC",
                context));
    EXPECT_EQ(QString("DELETE FROM \"@t\" WHERE @v = 1"), rewrite("DELETE FROM @T WHERE @V = 1", {{"@t"}}));
}

TEST(Rewriter, SystemVariablesAndIdentity) {
    expectRewrites({
        {"Select @@SPID SPID", "Select tsql_spid ( ) SPID"},
        {"SELECT @@identity, SCOPE_IDENTITY()", "SELECT last_insert_rowid ( ) , last_insert_rowid ( )"},
        {"SELECT @@ROWCOUNT, @@ERROR, @@TRANCOUNT", "SELECT changes ( ) , 0 , 0"},
    });
}

TEST(Rewriter, DropsTableHints) {
    expectRewrites({
        {"SELECT p.cdPesq FROM Pesquisa p ( NOLOCK ) LEFT JOIN Op (NOLOCK) ON op.cdop = p.CdOpAtual",
         "SELECT p . cdPesq FROM Pesquisa p LEFT JOIN Op ON op . cdop = p . CdOpAtual"},
        {"SELECT 1 FROM t WITH (NOLOCK, INDEX(ix_a)) JOIN u (updlock rowlock) ON 1=1",
         "SELECT 1 FROM t JOIN u ON 1 = 1"},
        {"SELECT 1 FROM [t] WITH (INDEX = ix_a, HOLDLOCK), @v (READPAST)", "SELECT 1 FROM \"t\" , @v"},
        {"EXISTS (SELECT 1 FROM t (NOLOCK))", "EXISTS ( SELECT 1 FROM t )"},
        // Not a hint list: stays.
        {"SELECT f(nolock_col) FROM t WHERE a IN (NOLOCK)",
         "SELECT f ( nolock_col ) FROM t WHERE a IN ( NOLOCK )"},
    });
}

TEST(Rewriter, DropsTheDboSchema) {
    expectRewrites({
        {"SELECT dbo.F_SITUACAOCADASTRAL(3)", "SELECT F_SITUACAOCADASTRAL ( 3 )"},
        {"SELECT [DBO].[GETULTSOLPESQVEICULO](v.cdveic, sp.cdsolpesq) FROM DBO.X, [dbo].Y, other.Z",
         "SELECT GETULTSOLPESQVEICULO ( v . cdveic , sp . cdsolpesq ) FROM X , Y , other . Z"},
        {"SELECT [odd name](1), dbo.t.c FROM [dbo].[T]", "SELECT \"odd name\" ( 1 ) , t . c FROM \"T\""},
        {"INSERT INTO dbo.Tarefa (a) VALUES (1)", "INSERT INTO Tarefa ( a ) VALUES ( 1 )"},
    });
}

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

TEST(Rewriter, RenamesFunctions) {
    expectRewrites({
        {"SELECT isnull(a, 0), GetDate(), CURRENT_TIMESTAMP, NEWID()",
         "SELECT COALESCE ( a , 0 ) , tsql_getdate ( ) , tsql_getdate ( ) , tsql_newid ( )"},
        {"SELECT LEN(a), LEFT(a, 2), RIGHT(a, 2), CHARINDEX('x', a), UPPER(a), LOWER(a)",
         "SELECT tsql_len ( a ) , tsql_left ( a , 2 ) , tsql_right ( a , 2 ) , tsql_charindex ( 'x' , a ) , "
         "tsql_upper ( a ) , tsql_lower ( a )"},
        {"SELECT SPACE(2), REPLICATE('0', 3), STR(a), ISNUMERIC(a), SUBSTRING(a, 1, 2), YEAR(d), MONTH(d), "
         "DAY(d)",
         "SELECT tsql_space ( 2 ) , tsql_replicate ( '0' , 3 ) , tsql_str ( a ) , tsql_isnumeric ( a ) , "
         "substr ( a , 1 , 2 ) , YEAR ( d ) , MONTH ( d ) , DAY ( d )"},
        {"SELECT 1 FROM a LEFT JOIN b ON 1 = 1 RIGHT OUTER JOIN c ON 1 = 1",
         "SELECT 1 FROM a LEFT JOIN b ON 1 = 1 RIGHT OUTER JOIN c ON 1 = 1"},
        {"SELECT ROW_NUMBER() OVER (ORDER BY a) + 1",
         "SELECT tsql_add ( ROW_NUMBER ( ) OVER ( ORDER BY a ) , 1 )"},
    });
}

TEST(Rewriter, DatePartFunctionsTakeThePartAsText) {
    expectRewrites({
        {"SELECT DATEADD(DAY, -1, GETDATE())", "SELECT tsql_dateadd ( 'day' , - 1 , tsql_getdate ( ) )"},
        {"SELECT datediff(dd, a, b + 1), DATEPART(Hh, a), DATENAME(dw, a)",
         "SELECT tsql_datediff ( 'dd' , a , tsql_add ( b , 1 ) ) , tsql_datepart ( 'hh' , a ) , "
         "tsql_datename ( 'dw' , a )"},
    });
}

TEST(Rewriter, ConvertAndCastNameTheTypeAsText) {
    expectRewrites({
        {"SELECT CONVERT(VARCHAR(50),isnull(CDPFJ,CDVEIC)) FROM x",
         "SELECT tsql_convert ( 'VARCHAR(50)' , COALESCE ( CDPFJ , CDVEIC ) ) FROM x"},
        {"SELECT convert(numeric(10, 2), f(a, b), 102), CONVERT([varchar](max), a)",
         "SELECT tsql_convert ( 'NUMERIC(10,2)' , f ( a , b ) , 102 ) , tsql_convert ( 'VARCHAR(MAX)' , a )"},
        {"SELECT CAST(a + b AS int), cast((SELECT x AS y FROM t) as DateTime)",
         "SELECT tsql_convert ( 'INT' , tsql_add ( a , b ) ) , "
         "tsql_convert ( 'DATETIME' , ( SELECT x AS y FROM t ) )"},
    });
}

TEST(Rewriter, FoldsAdditionAndSubtraction) {
    expectRewrites({
        {"SELECT a - b + c", "SELECT tsql_add ( tsql_sub ( a , b ) , c )"},
        {"SELECT a * b + c / d - e % 2", "SELECT tsql_sub ( tsql_add ( a * b , c / d ) , e % 2 )"},
        {"SELECT 1 + 2 - 3, -1 + a, a - -1",
         "SELECT 1 + 2 - 3 , tsql_add ( - 1 , a ) , tsql_sub ( a , - 1 )"},
        {"SELECT pfj.dsnome + ' ' + x nome", "SELECT pfj . dsnome || ' ' || x nome"},
        {"SELECT 'n: ' + a * 2, 1 + 2 + 'x'", "SELECT 'n: ' || ( a * 2 ) , ( 1 + 2 ) || 'x'"},
        {"SELECT CASE WHEN a + 1 > 2 THEN b - 1 ELSE 0 END + 1",
         "SELECT tsql_add ( CASE WHEN tsql_add ( a , 1 ) > 2 THEN tsql_sub ( b , 1 ) ELSE 0 END , 1 )"},
        {"SELECT (a + b) * c, f(a - b) x", "SELECT ( tsql_add ( a , b ) ) * c , f ( tsql_sub ( a , b ) ) x"},
        {"ISNULL(@x, 0) + 1", "tsql_add ( COALESCE ( @x , 0 ) , 1 )"},
        {"SELECT * FROM t WHERE d > GETDATE()-365 AND a BETWEEN b - 1 AND b + 1",
         "SELECT * FROM t WHERE d > tsql_sub ( tsql_getdate ( ) , 365 ) AND a BETWEEN tsql_sub ( b , 1 ) AND "
         "tsql_add ( b , 1 )"},
    });
}

TEST(Rewriter, TextComparisonsUseTheTsqlCollation) {
    expectRewrites({
        {"SELECT 1 WHERE a = 'x' AND 'y' <> b AND c LIKE 'z%' AND d IN ('w')",
         "SELECT 1 WHERE a = 'x' COLLATE TSQL AND 'y' COLLATE TSQL <> b AND c LIKE 'z%' AND d IN ( 'w' )"},
        {"SELECT 1 WHERE a !< 'x' OR b !> 2", "SELECT 1 WHERE a >= 'x' COLLATE TSQL OR b <= 2"},
        {"UPDATE t SET a = 'x', b = 2 WHERE c >= 'y'",
         "UPDATE t SET a = 'x' , b = 2 WHERE c >= 'y' COLLATE TSQL"},
    });
}

TEST(Rewriter, CompletesStatementShapes) {
    expectRewrites({
        {"CREATE TABLE #x (a INT)", "CREATE TEMP TABLE \"#x\" ( a INT )"},
        {"INSERT Tarefa (a) SELECT 1", "INSERT INTO Tarefa ( a ) SELECT 1"},
        {"DELETE Tarefa WHERE a = 1", "DELETE FROM Tarefa WHERE a = 1"},
        {"UPDATE t SET a = (SELECT b FROM u) WHERE c = 1",
         "UPDATE t SET a = ( SELECT b FROM u ) WHERE c = 1"},
    });
}

TEST(Rewriter, RefusesWhatItCannotTranslate) {
    const std::vector<Case> cases{
        {"SELECT TOP 10 PERCENT a FROM t", "Unsupported construct 'TOP ... PERCENT' at position 8"},
        {"SELECT TOP (5) WITH TIES a FROM t ORDER BY a",
         "Unsupported construct 'TOP ... WITH TIES' at position 8"},
        {"SELECT TOP a FROM t", "Unsupported construct 'TOP' at position 8"},
        {"UPDATE TOP (5) t SET a = 1", "Unsupported construct 'TOP' at position 8"},
        {"SELECT (a + (b)", "Unbalanced parenthesis at position 8"},
        {"SELECT a) FROM t", "Unbalanced parenthesis at position 9"},
        {"SELECT (CASE WHEN a THEN b)", "Missing END for CASE at position 9"},
        {"SELECT a END", "Unsupported construct 'END' at position 10"},
        {"SELECT @@VERSION", "Unsupported construct '@@VERSION' at position 8"},
        {"SELECT GETUTCDATE()", "Unsupported construct 'GETUTCDATE' at position 8"},
        {"SELECT CONVERT(INT)", "Unsupported construct 'CONVERT' at position 8"},
        {"SELECT CAST(a)", "Unsupported construct 'CAST' at position 8"},
        {"SELECT DATEADD('d', 1, a)", "Unsupported construct 'DATEADD' at position 8"},
        {"UPDATE t SET a = u.b FROM t JOIN u ON u.c = t.c",
         "Unsupported construct 'UPDATE ... FROM' at position 22"},
        {"DELETE t FROM t JOIN u ON u.c = t.c", "Unsupported construct 'DELETE ... FROM' at position 10"},
    };
    for (const Case& c : cases) {
        try {
            rewrite(c.sql);
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const DbError& error) {
            EXPECT_EQ(QString(c.expected), error.message());
        }
    }
}

} // namespace
