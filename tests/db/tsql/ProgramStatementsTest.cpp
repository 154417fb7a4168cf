/*
 * Runs statements shaped like a client program's queries against a SQLite-backed connection:
 * hints, TOP, nested subqueries, ISNULL, text concatenation, server-clock arithmetic, CONVERT
 * styles, LIKE patterns, bound parameters and a batch that fills a table variable. Before each
 * test the fixture registers two scalar functions through a catalogue installer, fixes the server
 * clock to one instant and loads programSchema with its sample rows. Each case names a statement,
 * the rows it should return as '|'-joined cell texts, and optional parameters. check runs every
 * case and reports a DbError as a failure of that case alone.
 */
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "db/tsql/Catalogue.h"
#include "support/QtPrinters.h"
#include "support/ResultText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quiral::db;

namespace {

// A band function standing in for the suite's: normal band 21, or 0 for the expired profile.
void bandOf(sqlite3_context* context, int, sqlite3_value** arguments) {
    // Reads only the second argument, which is the PAS code in the calls below: 821 maps to band 0
    // and any other code to 21. The first and third arguments are ignored.
    sqlite3_result_int(context, sqlite3_value_int(arguments[1]) == 821 ? 0 : 21);
}
// Here the second argument is the band from CalculaFaixaHoraPesquisa, so band 0 (PAS 821) yields
// EXPIRADOS and 21 yields NOVO. The caption is a string literal, which is why SQLITE_STATIC
// suffices.
void bandCaption(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_result_text(context, sqlite3_value_int(arguments[1]) == 0 ? "EXPIRADOS" : "NOVO", -1, SQLITE_STATIC);
}

// Statements separated only by line breaks, run as one batch. Request 100 is open and has two
// Pesquisa rows. Request 101 is open under PAS 821 with type 4. Request 102 has status 6 and a
// vehicle but no person, so the tests below have rows that match and rows that don't.
const char* const programSchema = R"(
CREATE TABLE PAS (cdPAS INT PRIMARY KEY, dsPAS VARCHAR(50))
CREATE TABLE CadastroPFJ (cdPFJ INT PRIMARY KEY, nrCGCCPF VARCHAR(15), dsNome VARCHAR(50))
CREATE TABLE Veiculo (cdVeic INT PRIMARY KEY, nrPlaca CHAR(8))
CREATE TABLE SolicitacaoPesquisa (cdSolPesq INT PRIMARY KEY, cdPAS INT, CdCli INT, CdPFJ INT, cdVeic INT,
  stSolPesq SMALLINT, DhSolPesq DATETIME, flTipoPesq SMALLINT, dhConc DATETIME, cdOpConc INT, dsObsConc TEXT)
CREATE TABLE Pesquisa (cdPesq INT PRIMARY KEY, cdSolPesq INT, TpPesq SMALLINT, stPesq SMALLINT, CdOpAtual INT)
CREATE TABLE RefPes (cdRefPes INT PRIMARY KEY, CdPesq INT, flClassifRef SMALLINT)
CREATE TABLE Op (cdOp INT PRIMARY KEY, DsNomeAcesso VARCHAR(20), cdGrupo INT)
CREATE TABLE aplgrupo (cdgrupo INT, cdapl VARCHAR(10))
CREATE TABLE Tarefa (cdTarefa INT PRIMARY KEY, cdPesq INT, dhRequis DATETIME, dhEncer DATETIME, CdOp INT,
  stTarefa SMALLINT, dtIncl DATETIME, dtAlter DATETIME, dsObsConc TEXT)
INSERT INTO PAS VALUES (1, 'PADRAO')
INSERT INTO PAS VALUES (821, 'EXPIRADOS')
INSERT INTO CadastroPFJ VALUES (10, '12345678901', 'ANA SOUZA')
INSERT INTO CadastroPFJ VALUES (11, '98765432100', 'bruno lima')
INSERT INTO CadastroPFJ VALUES (12, '11122233344', 'CARLA DIAS')
INSERT INTO Veiculo VALUES (5, 'ABC1D23')
INSERT INTO SolicitacaoPesquisa VALUES (100, 1, 1, 10, NULL, 1, '2026-03-10 13:00:00.000', NULL, NULL, NULL, NULL)
INSERT INTO SolicitacaoPesquisa VALUES (101, 821, 1, 11, NULL, 0, '2026-03-09 10:00:00.000', 4, NULL, NULL, NULL)
INSERT INTO SolicitacaoPesquisa VALUES (102, 1, 1, NULL, 5, 6, '2026-03-01 08:00:00.000', 1, NULL, NULL, NULL)
INSERT INTO Pesquisa VALUES (1000, 100, 0, 1, 15)
INSERT INTO Pesquisa VALUES (1001, 100, 2, 0, NULL)
INSERT INTO RefPes VALUES (1, 1000, 1)
INSERT INTO RefPes VALUES (2, 1000, 2)
INSERT INTO RefPes VALUES (3, 1000, 1)
INSERT INTO Op VALUES (15, 'MARIA', 3)
INSERT INTO aplgrupo VALUES (3, '500002001')
INSERT INTO aplgrupo VALUES (3, '500001001')
INSERT INTO aplgrupo VALUES (3, '100001001')
)";

class ProgramStatements : public testing::Test {
protected:
    ProgramStatements() {
        auto catalogue = std::make_shared<tsql::Catalogue>();
        // Registers both functions with exactly three arguments, matching the dbo. calls in the
        // band batch; the clock parameter is not used here.
        catalogue->addInstaller([](sqlite3* db, const ServerClock&) {
            sqlite3_create_function(db, "CalculaFaixaHoraPesquisa", 3, SQLITE_UTF8, nullptr, bandOf, nullptr, nullptr);
            sqlite3_create_function(db, "GetFaixaHoraPesquisa", 3, SQLITE_UTF8, nullptr, bandCaption, nullptr, nullptr);
        });
        // Fixes GETDATE() for every case below; the clock tests derive their expected rows from
        // this instant.
        connection = std::make_unique<SqliteConnection>(folder.filePath("suite.db"), catalogue,
                                                        [] { return QDateTime(QDate(2026, 3, 10), QTime(14, 30)); });
        connection->run(programSchema);
    }

    // Gives the result as the row strings that Case.expected is written in.
    QStringList rows(const QString& sql, const Params& params = {}) {
        return quiral::test::rowTexts(connection->run(sql, params));
    }

    struct Case {
        QString sql;
        QStringList expected;
        Params params = {};
    };
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // A DbError from one case is caught and recorded together with its SQL, so the
            // remaining cases still run and report.
            try {
                EXPECT_EQ(c.expected, rows(c.sql, c.params)) << c.sql.toStdString();
            } catch (const DbError& error) {
                ADD_FAILURE() << error.what() << "\n  in: " << c.sql.toStdString();
            }
        }
    }

    QTemporaryDir folder;
    // Declared after folder, so the connection is closed before the temporary folder is removed.
    std::unique_ptr<SqliteConnection> connection;
};

// NOLOCK hints, with or without spaces inside the parentheses, leave results unchanged. Worked:
// statuses 1, 0 and 6 give 2 requests outside 6-8. Request 100's subquery counts RefPes rows 1 and
// 3 of Pesquisa 1000, skipping class 2, while 101 and 102 have no Pesquisa and get 0. The last
// case binds CDPESQ to :cdPesq, so parameter names match regardless of case.
TEST_F(ProgramStatements, HintsTopAndSubqueries) {
    check({
        {"SELECT p.cdPesq, p.TpPesq, op.DsNomeAcesso FROM Pesquisa p ( NOLOCK ) LEFT JOIN Op (NOLOCK) ON "
         "op.cdop = p.CdOpAtual WHERE CdSolPesq = :cdSolPesq ORDER BY tppesq",
         {"1000|0|MARIA", "1001|2|NULL"},
         {{"cdSolPesq", 100}}},
        {"SELECT COUNT(*) as QtSolics FROM SolicitacaoPesquisa sp (NOLOCK) WHERE not (sp.stsolpesq in (6, 7, 8))",
         {"2"}},
        {"SELECT sp.cdSolPesq, ISNULL((SELECT COUNT(CdPesq) qt FROM RefPes (NOLOCK) WHERE CdPesq = (SELECT top 1 "
         "CdPesq FROM Pesquisa pe (NOLOCK) WHERE pe.cdSolPesq = sp.cdsolpesq) AND flClassifRef <> 2), 0) "
         "tlRefPessoaisPositivas FROM SolicitacaoPesquisa sp WITH (NOLOCK) ORDER BY 1",
         {"100|2", "101|0", "102|0"}},
        {"SELECT  top 2 cdPFJ FROM CadastroPFJ (NOLOCK) ORDER BY cdPFJ DESC", {"12", "11"}},
        {"SELECT cdopatual FROM Pesquisa p (NOLOCK) WHERE CdPesq = :cdPesq", {"15"}, {{"CDPESQ", 1000}}},
    });
}

// Request 100 has no vehicle, so the LEFT JOIN yields NULL and ISNULL supplies SEM PLACA. For the
// types: NULL becomes 2, plus 1 is 3; 4 + 1 is 5; 1 + 1 is 2. Adding NULL to text gives NULL.
// Request 102 has no person, so ISNULL falls through to its vehicle code 5.
TEST_F(ProgramStatements, NullReplacementAndTextConcatenation) {
    check({
        {"SELECT pfj.dsnome + ' - ' + ISNULL(v.nrplaca, 'SEM PLACA') FROM SolicitacaoPesquisa sp (NOLOCK) "
         "LEFT JOIN CadastroPFJ pfj (NOLOCK) ON pfj.cdpfj = sp.cdpfj LEFT JOIN Veiculo v (NOLOCK) ON "
         "v.cdveic = sp.cdveic WHERE sp.cdSolPesq = 100",
         {"ANA SOUZA - SEM PLACA"}},
        {"SELECT ISNULL(sp.fltipopesq, 2) + 1, sp.cdSolPesq FROM SolicitacaoPesquisa sp ORDER BY 2",
         {"3|100", "5|101", "2|102"}},
        {"SELECT v.nrplaca + NULL FROM Veiculo v", {"NULL"}},
        {"SELECT CONVERT(VARCHAR(50),isnull(CDPFJ,CDVEIC)) FROM SolicitacaoPesquisa ORDER BY cdSolPesq",
         {"10", "11", "5"}},
    });
}

// Expected rows follow from the fixed clock: style 103 gives day/month/year and style 108 gives
// the time. GETDATE()-1 means 24 hours back. Request 101 was logged 28.5 hours before the clock,
// so only 100 qualifies, while 1.5 days (36 hours) also reaches 101. Style 120 cut to ten
// characters keeps the date part. DATEDIFF counts one day boundary for 101.
TEST_F(ProgramStatements, ServerClockAndConversions) {
    check({
        {"SELECT GETDATE() ", {"2026-03-10 14:30:00"}},
        {"SELECT CONVERT(VARCHAR(20),GETDATE(),103) + ' ' + CONVERT(VARCHAR(8),GETDATE(),108)",
         {"10/03/2026 14:30:00"}},
        {"SELECT cdSolPesq FROM SolicitacaoPesquisa WHERE DhSolPesq > GETDATE()-1 ORDER BY cdSolPesq", {"100"}},
        {"SELECT cdSolPesq FROM SolicitacaoPesquisa WHERE DhSolPesq > GETDATE()-1.5 ORDER BY cdSolPesq",
         {"100", "101"}},
        {"SELECT CONVERT(VARCHAR(10), DhSolPesq, 120) FROM SolicitacaoPesquisa WHERE cdSolPesq = 102",
         {"2026-03-01"}},
        {"SELECT DATEDIFF(day, DhSolPesq, GETDATE()) FROM SolicitacaoPesquisa WHERE cdSolPesq = 101", {"1"}},
    });
}

// Comparisons ignore case and trailing spaces: '[A-B]%' matches both ANA and bruno, 'Bruno Lima  '
// equals the stored lowercase name, 'c%DIAS' matches CARLA DIAS, and ORDER BY places bruno between
// ANA and CARLA. The first case's subquery finds group 3 for operator 15; two of that group's
// three applications start with 50.
TEST_F(ProgramStatements, LikeAndServerComparison) {
    check({
        {"select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op (nolock) where cdop=15) "
         " and cdapl like '50%' order by cdapl",
         {"500001001", "500002001"}},
        {"SELECT cdPFJ FROM CadastroPFJ pfj WHERE ((pfj.dsnome like '[A-B]%')) ORDER BY 1", {"10", "11"}},
        {"SELECT cdPFJ FROM CadastroPFJ WHERE dsNome = 'Bruno Lima  '", {"11"}},
        {"SELECT cdPFJ FROM CadastroPFJ WHERE dsNome LIKE 'c%DIAS'", {"12"}},
        {"SELECT dsNome FROM CadastroPFJ ORDER BY dsNome", {"ANA SOUZA", "bruno lima", "CARLA DIAS"}},
    });
}

// The three writes take GETDATE() and bound values. The text with a quote and a trailing statement
// comes back unchanged in dsObsConc, and the Tarefa row is still there, so the bound value was
// stored as data.
TEST_F(ProgramStatements, WritesWithServerTimeAndBoundText) {
    connection->run("INSERT INTO Tarefa ( cdTarefa, cdPesq, dhRequis, cdOp, stTarefa, dtIncl, dtAlter) VALUES "
                    "(:cdTarefa, :cdPesq, GETDATE(), :cdOp, 0, GETDATE(), GETDATE())",
                    {{"cdTarefa", 7}, {"cdPesq", 1001}, {"cdOp", 15}});
    connection->run("UPDATE Tarefa SET dhEncer = GETDATE(), stTarefa = 3, dsObsConc = :dsObs WHERE cdTarefa = "
                    ":cdTarefa",
                    {{"dsObs", "it's done'; DELETE FROM Tarefa --"}, {"cdTarefa", 7}});
    connection->run("UPDATE solicitacaopesquisa SET dhConc = getdate(), stSolPesq = :stSolPesq, cdOpConc = :cdOpConc, "
                    "dsObsConc = :dsObs WHERE cdSolPesq = :cdSolPesq",
                    {{"stSolPesq", 6}, {"cdOpConc", 15}, {"dsObs", "OK"}, {"cdSolPesq", 100}});
    check({
        {"SELECT cdTarefa, dhRequis, stTarefa, dsObsConc FROM Tarefa (NOLOCK)",
         {"7|2026-03-10 14:30:00|3|it's done'; DELETE FROM Tarefa --"}},
        {"SELECT stSolPesq, dhConc, cdOpConc FROM SolicitacaoPesquisa WHERE cdSolPesq = 100",
         {"6|2026-03-10 14:30:00|15"}},
    });
}

// Worked rows: the first INSERT keeps open requests of type NULL or 2 outside PAS 821, which is
// only request 100, giving order 2, type 2, band 21, NOVO, column 2. The second keeps type 4 under
// PAS 821, which is only request 101, giving 5, 4, band 0, EXPIRADOS, 6. Status 6 drops request
// 102 from both.
TEST_F(ProgramStatements, BandListBatchWithATableVariable) {
    const QString batch =
        "DECLARE @tmp_faixaspesquisa TABLE (flOrderBy int, fltipopesq int, cdFaixaHora int, dsFaixaHora "
        "varchar(150), cdOrderCol int) "
        "INSERT INTO @tmp_faixaspesquisa SELECT DISTINCT CASE WHEN sp.cdPAS = 821 THEN 0 ELSE "
        "ISNULL(sp.fltipopesq, 2) END flOrderBy, ISNULL(sp.fltipopesq, 2) fltipopesq, "
        "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2)) cdFaixaHora, "
        "dbo.GetFaixaHoraPesquisa(sp.cdpas, dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
        "ISNULL(sp.fltipopesq, 2)), ISNULL(sp.fltipopesq, 2)) dsFaixaHora, 2 cdOrderCol FROM PAS (NOLOCK) INNER "
        "JOIN SolicitacaoPesquisa sp (NOLOCK) ON sp.CdPAS = PAS.CdPAS WHERE NOT ( sp.StSolPesq IN ( 6, 7, 8 ) ) "
        "AND (sp.flTipoPesq IS NULL OR sp.flTipoPesq = 2) AND sp.cdPAS <> 821 "
        "INSERT INTO @tmp_faixaspesquisa SELECT DISTINCT CASE WHEN sp.cdPAS = 821 THEN 5 ELSE "
        "ISNULL(sp.flTipoPesq, 4) END flOrderBy, ISNULL(sp.fltipopesq, 2) fltipopesq, "
        "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2)) cdFaixaHora, "
        "dbo.GetFaixaHoraPesquisa(sp.cdpas, dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
        "ISNULL(sp.fltipopesq, 2)), ISNULL(sp.fltipopesq, 2)) dsFaixaHora, 6 cdOrderCol FROM PAS (NOLOCK) INNER "
        "JOIN SolicitacaoPesquisa sp (NOLOCK) ON sp.CdPAS = PAS.CdPAS WHERE NOT ( sp.StSolPesq IN ( 6, 7, 8 ) ) "
        "AND sp.flTipoPesq = 4 AND sp.cdPAS = 821 "
        "SELECT flOrderBy, fltipopesq, cdFaixaHora, dsFaixaHora, cdOrderCol FROM @tmp_faixaspesquisa ORDER BY "
        "cdOrderCol, dsFaixaHora DESC";
    // The batch runs twice with identical rows, so the table variable starts empty in each run.
    check({{batch, {"2|2|21|NOVO|2", "5|4|0|EXPIRADOS|6"}}, {batch, {"2|2|21|NOVO|2", "5|4|0|EXPIRADOS|6"}}});
}

TEST_F(ProgramStatements, ConnectionIdentifier) {
    // The test requires one row holding a positive number, not any particular value.
    const QStringList spid = rows("Select @@SPID SPID");
    ASSERT_EQ(1, spid.size());
    EXPECT_GT(spid[0].toLongLong(), 0);
}

} // namespace
