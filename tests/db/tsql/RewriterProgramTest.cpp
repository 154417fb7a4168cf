/*
 * Feeds client-program statements through tsql::tokenize and tsql::rewriteStatement and has SQLite
 * prepare the result against a schema of untyped tables and stub functions. The fixture opens a
 * fresh in-memory database for each test, creates the tables, registers every name in functions
 * for any argument count and adds a TSQL collation. rewriteAndPrepare marks @tmp_faixaspesquisa as
 * a table variable, rewrites the statement and records a failure if preparing fails. One test
 * compares the full rewritten text; the other requires only that preparing succeeds.
 */
#include "db/tsql/Rewriter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quiral::db;

namespace {

// Pairs an input statement with its exact rewritten text, in which tokens are separated by single
// spaces.
struct ProgramCase {
    const char* sql;
    const char* expected;
};

// Columns carry no types because statements are only prepared. The table variable appears as a
// temp table under the quoted name the expected rewrites use for it.
const char* const rewriterSchema = R"(
    CREATE TABLE SOLICITACAOPESQUISA (cdSolPesq, cdPAS, fltipopesq, dhSolPesq, CDVEIC, CDCLI, CDPFJ, STSOLPESQ, dhConc);
    CREATE TABLE CLIENTE (CDCLI);
    CREATE TABLE VEICULO (CDVEIC, NRPLACA);
    CREATE TABLE RefPes (CdPesq, flClassifRef);
    CREATE TABLE Pesquisa (CdPesq, cdSolPesq, CdOpAtual, tppesq);
    CREATE TABLE Op (cdop, DsNomeAcesso, cdgrupo);
    CREATE TABLE Tarefa (cdTarefa, cdPesq, dhRequis, cdOp, stTarefa, dtIncl, dtAlter);
    CREATE TABLE aplgrupo (cdapl, cdgrupo);
    CREATE TABLE PAS (CdPAS);
    CREATE TABLE t (a, b, c, d);
    CREATE TABLE u (a, b, c);
    CREATE TEMP TABLE "@tmp_faixaspesquisa" (flOrderBy, fltipopesq);
)";

// Every function the rewritten statements call that SQLite lacks.
const char* const functions[] = {"tsql_add",
                                 "tsql_sub",
                                 "tsql_getdate",
                                 "tsql_convert",
                                 "tsql_spid",
                                 "tsql_dateadd",
                                 "tsql_datediff",
                                 "tsql_left",
                                 "YEAR",
                                 "CalculaFaixaHoraPesquisa",
                                 "GETULTSOLPESQVEICULO",
                                 "GetDtExpProvVeic",
                                 "F_SITUACAOCADASTRAL"};

// Statements are prepared but never stepped, so this result is never read; the stub only lets the
// name resolve.
void returnNull(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_null(context);
}
// Reports every pair of texts as equal; registering the collation is what lets text naming TSQL
// prepare.
int compareBytes(void*, int, const void*, int, const void*) {
    return 0;
}

// Proves that SQLite parses the rewritten text, against the tables and functions it names.
class RewriterInSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp ends the test if the database or schema cannot be set up, before any
        // rewrite is tried.
        ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db_));
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db_, rewriterSchema, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db_);
        // A count of -1 accepts any number of arguments, so each stub matches every call shape
        // below.
        for (const char* name : functions)
            sqlite3_create_function(db_, name, -1, SQLITE_UTF8, nullptr, returnNull, nullptr, nullptr);
        sqlite3_create_collation(db_, "TSQL", SQLITE_UTF8, nullptr, compareBytes);
    }
    void TearDown() override { sqlite3_close(db_); }

    // The rewritten text, after checking that SQLite prepares it.
    QString rewriteAndPrepare(const QString& sql) {
        tsql::RewriteContext context;
        // The expected texts show this name rewritten as a quoted identifier, which the temp table
        // in the schema matches.
        context.tableVariables.insert("@tmp_faixaspesquisa");
        const QString rewritten = tsql::rewriteStatement(tsql::tokenize(sql), context);
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(db_, rewritten.toUtf8().constData(), -1, &statement, nullptr);
        // EXPECT rather than ASSERT, so the rewritten text is still returned and compared after a
        // prepare failure, and the message carries that text.
        EXPECT_EQ(SQLITE_OK, rc) << sqlite3_errmsg(db_) << "\n" << rewritten.toStdString();
        // sqlite3_finalize on a null statement is a no-op, so this runs whether or not preparing
        // succeeded.
        sqlite3_finalize(statement);
        return rewritten;
    }

    sqlite3* db_ = nullptr;
};

// The rewrites shown: TOP n moves to LIMIT n at the end of its own SELECT, also inside a subquery;
// table hints vanish; ISNULL becomes COALESCE; an IN list becomes parenthesized ORs of equalities;
// dbo. and [DBO]. prefixes go. A + beside a text literal becomes ||, while V.NRPLACA plus a
// function call becomes tsql_add. A minus after GETDATE() becomes tsql_sub, CONVERT's type becomes
// a quoted string, and GETDATE and @@SPID become calls.
TEST_F(RewriterInSqlite, TranslatesTheProgramsStatements) {
    const std::vector<ProgramCase> cases{
        {"SELECT  top 1000 CASE WHEN sp.cdPAS = 821 THEN 0 ELSE ISNULL(sp.fltipopesq, 2) END flOrderBy, "
         "ISNULL(sp.fltipopesq, 2) flTipoPesq, dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
         "ISNULL(sp.fltipopesq, 2)) cdFaixaHora, SP.*, V.NRPLACA + [DBO].[GETULTSOLPESQVEICULO](V.CDVEIC, "
         "SP.CDSOLPESQ) NRPLACA, ISNULL((SELECT COUNT(CdPesq) qt FROM RefPes (NOLOCK) WHERE CdPesq = (SELECT "
         "top 1 "
         "CdPesq FROM Pesquisa pe (NOLOCK) WHERE pe.cdSolPesq = sp.cdsolpesq) AND flClassifRef <> 2), 0) "
         "tlRefPessoaisPositivas FROM SOLICITACAOPESQUISA SP (NOLOCK) INNER JOIN CLIENTE CLI (NOLOCK) ON "
         "CLI.CDCLI = SP.CDCLI LEFT JOIN VEICULO V (NOLOCK) ON V.CDVEIC = SP.CDVEIC WHERE ((:PFJ = 0 AND "
         "SP.CDPFJ "
         "IS NULL) OR (:PFJ = 1 AND SP.CDPFJ IS NOT NULL)) AND NOT (SP.STSOLPESQ IN (6, 7, 8)) ORDER BY 1, 3 "
         "DESC, "
         "sp.dhSolPesq, sp.cdSolPesq",
         "SELECT CASE WHEN sp . cdPAS = 821 THEN 0 ELSE COALESCE ( sp . fltipopesq , 2 ) END flOrderBy , "
         "COALESCE ( sp . fltipopesq , 2 ) flTipoPesq , CalculaFaixaHoraPesquisa ( sp . dhSolPesq , sp . "
         "cdpas , "
         "COALESCE ( sp . fltipopesq , 2 ) ) cdFaixaHora , SP . * , tsql_add ( V . NRPLACA , "
         "GETULTSOLPESQVEICULO ( V . CDVEIC , SP . CDSOLPESQ ) ) NRPLACA , COALESCE ( ( SELECT COUNT ( "
         "CdPesq ) qt "
         "FROM RefPes WHERE CdPesq = ( SELECT CdPesq FROM Pesquisa pe WHERE pe . cdSolPesq = sp . cdsolpesq "
         "LIMIT 1 ) AND flClassifRef <> 2 ) , 0 ) tlRefPessoaisPositivas FROM SOLICITACAOPESQUISA SP INNER "
         "JOIN "
         "CLIENTE CLI ON CLI . CDCLI = SP . CDCLI LEFT JOIN VEICULO V ON V . CDVEIC = SP . CDVEIC WHERE ( ( "
         ":PFJ = "
         "0 AND SP . CDPFJ IS NULL ) OR ( :PFJ = 1 AND SP . CDPFJ IS NOT NULL ) ) AND NOT ( ( SP . STSOLPESQ "
         "= 6 OR SP . STSOLPESQ = 7 OR SP . STSOLPESQ = 8 ) ) ORDER BY 1 , 3 DESC , sp . dhSolPesq , "
         "sp . cdSolPesq LIMIT 1000"},
        {"SELECT p.cdPesq, op.DsNomeAcesso FROM Pesquisa p ( NOLOCK ) LEFT JOIN Op (NOLOCK) ON op.cdop = "
         "p.CdOpAtual WHERE CdSolPesq = :cdSolPesq ORDER BY tppesq",
         "SELECT p . cdPesq , op . DsNomeAcesso FROM Pesquisa p LEFT JOIN Op ON op . cdop = p . CdOpAtual "
         "WHERE "
         "CdSolPesq = :cdSolPesq ORDER BY tppesq"},
        {"INSERT INTO Tarefa ( cdTarefa, cdPesq, dhRequis, cdOp, stTarefa, dtIncl, dtAlter) VALUES "
         "(:cdTarefa, "
         ":cdPesq, GETDATE(), :cdOp, 0, GETDATE(), GETDATE())",
         "INSERT INTO Tarefa ( cdTarefa , cdPesq , dhRequis , cdOp , stTarefa , dtIncl , dtAlter ) VALUES ( "
         ":cdTarefa , :cdPesq , tsql_getdate ( ) , :cdOp , 0 , tsql_getdate ( ) , tsql_getdate ( ) )"},
        {"UPDATE solicitacaopesquisa SET dhConc = getdate(), stSolPesq = :stSolPesq WHERE cdSolPesq = "
         ":cdSolPesq",
         "UPDATE solicitacaopesquisa SET dhConc = tsql_getdate ( ) , stSolPesq = :stSolPesq WHERE cdSolPesq "
         "= "
         ":cdSolPesq"},
        {"INSERT INTO @tmp_faixaspesquisa SELECT DISTINCT CASE WHEN sp.cdPAS = 821 THEN 5 ELSE "
         "ISNULL(sp.flTipoPesq, 4) END, ISNULL(sp.fltipopesq, 2) FROM PAS (NOLOCK) INNER JOIN "
         "SolicitacaoPesquisa "
         "sp (NOLOCK) ON sp.CdPAS = PAS.CdPAS WHERE NOT ( sp.StSolPesq IN ( 6, 7, 8 ) ) AND sp.flTipoPesq = "
         "4 AND "
         "sp.cdPAS = 821",
         "INSERT INTO \"@tmp_faixaspesquisa\" SELECT DISTINCT CASE WHEN sp . cdPAS = 821 THEN 5 ELSE "
         "COALESCE ( "
         "sp . flTipoPesq , 4 ) END , COALESCE ( sp . fltipopesq , 2 ) FROM PAS INNER JOIN "
         "SolicitacaoPesquisa sp "
         "ON sp . CdPAS = PAS . CdPAS WHERE NOT ( ( sp . StSolPesq = 6 OR sp . StSolPesq = 7 OR "
         "sp . StSolPesq = 8 ) ) AND sp . flTipoPesq = 4 "
         "AND "
         "sp . cdPAS = 821"},
        {"select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op (nolock) where "
         "cdop=15)  and "
         "cdapl like '50%' order by cdapl",
         "select cdapl from aplgrupo where cdgrupo = ( select cdgrupo from op where cdop = 15 ) and cdapl "
         "like "
         "'50%' order by cdapl"},
        {"SELECT CONVERT(VARCHAR(20),GETDATE(),103) + ' ' + CONVERT(VARCHAR(8),GETDATE(),108) AS agora",
         "SELECT tsql_convert ( 'VARCHAR(20)' , tsql_getdate ( ) , 103 ) || ' ' || tsql_convert ( "
         "'VARCHAR(8)' , "
         "tsql_getdate ( ) , 108 ) AS agora"},
        {"SELECT SP.cdSolPesq FROM SOLICITACAOPESQUISA SP (NOLOCK) WHERE convert(DATETIME, "
         "dbo.GetDtExpProvVeic(SP.cdVeic, SP.cdPAS, SP.CdCli, 0, GETDATE()), 102) > GETDATE()-365",
         "SELECT SP . cdSolPesq FROM SOLICITACAOPESQUISA SP WHERE tsql_convert ( 'DATETIME' , "
         "GetDtExpProvVeic ( "
         "SP . cdVeic , SP . cdPAS , SP . CdCli , 0 , tsql_getdate ( ) ) , 102 ) > tsql_sub ( tsql_getdate ( "
         ") , "
         "365 )"},
        {"Select @@SPID SPID", "Select tsql_spid ( ) SPID"},
        // Without alias the column is named "", as the server leaves it without a name.
        {"SELECT dbo.F_SITUACAOCADASTRAL(3)", "SELECT F_SITUACAOCADASTRAL ( 3 ) AS \"\""},
        {"SELECT 1 Enviar", "SELECT 1 Enviar"},
    };
    // Each case is prepared inside rewriteAndPrepare and also compared as a whole string, so one
    // bad rewrite can report two failures.
    for (const ProgramCase& c : cases)
        EXPECT_EQ(QString(c.expected), rewriteAndPrepare(c.sql)) << c.sql;
}

// Only preparing is checked here. The shapes cover TOP in each UNION arm, the !< operator, +
// between text and numbers, arithmetic around CASE and window functions, date and text functions,
// TOP (@n), @@ROWCOUNT, SCOPE_IDENTITY, @@IDENTITY, a ROWLOCK hint, DELETE without FROM and a #
// table with typed columns.
TEST_F(RewriterInSqlite, AcceptsTheRewrittenShapes) {
    const char* const statements[] = {
        "SELECT TOP 2 a FROM t UNION ALL SELECT TOP 3 b FROM u ORDER BY 1",
        "SELECT a FROM t WITH (NOLOCK) WHERE b = 'x' AND 'y' <> c AND d !< 'z'",
        "SELECT 'n: ' + a * 2, 1 + 2 + 'x', -a + b - -1, (a + b) * c FROM t",
        "SELECT CASE WHEN a + 1 > 2 THEN b - 1 ELSE 0 END + 1, ROW_NUMBER() OVER (ORDER BY a) + 1 FROM t",
        "SELECT DATEADD(DAY, -1, GETDATE()), DATEDIFF(dd, a, b), LEFT(a, 2), YEAR(d), CAST(a AS VARCHAR(10)) "
        "FROM t",
        "SELECT TOP (@n) t.* FROM t WHERE EXISTS (SELECT 1 FROM u (NOLOCK) WHERE u.a = t.a) AND @@ROWCOUNT = "
        "0",
        "UPDATE t WITH (ROWLOCK) SET a = 'x', b = SCOPE_IDENTITY() WHERE c = 'y'",
        "DELETE t WHERE a = @@IDENTITY",
        "CREATE TABLE #x (a VARCHAR(10), b NUMERIC(10, 2))",
    };
    // The returned text is discarded; a failed prepare is reported by the EXPECT inside
    // rewriteAndPrepare.
    for (const char* sql : statements)
        rewriteAndPrepare(sql);
}

} // namespace
