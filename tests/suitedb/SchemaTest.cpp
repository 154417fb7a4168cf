/*
 * Checks rules the embedded schema must share with the server: it builds on an empty file,
 * compares text by server rules, hands back identity keys, fills defaults, refuses inserts that
 * leave out allocated codes, and keeps Param to one row. Apart from the first test, each one runs
 * on a fresh SchemaFixture database.
 */
#include "SchemaFixture.h"
#include "db/DbError.h"

using namespace quiral;

namespace {

TEST(SuiteSchema, CreatesOnAnEmptyDatabase) {
    // Built without the fixture, so criaEsquema meets a file with no tables at all.
    QTemporaryDir folder;
    auto connection = suitedb::abreBanco(folder.filePath("suite.db"));
    EXPECT_NO_THROW(suitedb::criaEsquema(*connection));
}

using SuiteSchemaRules = suitedb::SchemaFixture;

TEST_F(SuiteSchemaRules, TextColumnsCompareAsTheServerDoes) {
    // Stored in upper case, so the lowercase lookups below test case folding.
    connection->run("INSERT INTO Op (dsNomeAcesso, dsSenha) VALUES ('MARIA', 'ABC')");
    connection->run("INSERT INTO Veiculo (nrPlaca) VALUES ('ABC1D23')");
    struct Case {
        const char* sql;
        db::Params params;
    };
    // Trailing spaces and case are ignored, both in literals and in bound parameters, and LIKE's
    // bracket set '[a-c]%' matches the leading A of ABC1D23; each count must be 1.
    const std::vector<Case> cases = {
        {"SELECT COUNT(*) FROM Op WHERE dsNomeAcesso = 'maria  '", {}},
        {"SELECT COUNT(*) FROM Op WHERE dsSenha = :senha", {{"senha", "abc "}}},
        {"SELECT COUNT(*) FROM Veiculo WHERE nrPlaca = 'abc1d23'", {}},
        {"SELECT COUNT(*) FROM Veiculo WHERE nrPlaca LIKE '[a-c]%'", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(connection->run(c.sql, c.params).value(0, 0).toInt(), 1) << c.sql;
}

// Tables whose key the database assigns, as the program inserts them without it.
TEST_F(SuiteSchemaRules, IdentityTablesGiveBackTheirNewKey) {
    struct Case {
        const char* table;
        const char* key;
        const char* insert;
    };
    const std::vector<Case> cases = {
        {"HistLigacoesPFJ", "cdHistLigacoesPFJ",
         "INSERT INTO HistLigacoesPFJ (cdPFJ, dsInformativo) VALUES (7, 'x')"},
        {"HistRestrCNH", "cdHistRestrCNH",
         "INSERT INTO HistRestrCNH (cdPesq, CdPFJ, cdTpRestr) VALUES (1, 7, 3)"},
        {"HistRestrVeicProp", "cdHistRestrVeicProp",
         "INSERT INTO HistRestrVeicProp (cdPesq, cdVeic, cdTpRestr) VALUES (1, 5, 3)"},
        {"HistConsultaCPFRecFed", "cdHistConsultaRF",
         "INSERT INTO HistConsultaCPFRecFed (cdPesq, cdPFJ, flSitRF) VALUES (1, 7, 1)"},
    };
    // Two inserts without the key must give 2, both as lastIdentity and as the highest stored key,
    // so keys start at 1 and lastIdentity follows the latest insert.
    for (const Case& c : cases) {
        connection->run(c.insert);
        connection->run(c.insert);
        EXPECT_EQ(connection->lastIdentity().toLongLong(), 2) << c.table;
        const QString newest = QString("SELECT MAX(%1) FROM %2").arg(c.key, c.table);
        EXPECT_EQ(connection->run(newest).value(0, 0).toLongLong(), 2) << c.table;
    }
}

// Statuses start at 0; -1 marks entries whose kind is in the newer restriction table.
TEST_F(SuiteSchemaRules, DefaultsFillWhatInsertsLeaveOut) {
    struct Case {
        const char* insert;
        const char* select;
        int expected;
    };
    // Each insert leaves out the column being read; the history rows expect -1, the rest expect 0.
    const std::vector<Case> cases = {
        {"INSERT INTO SolicitacaoPesquisa (cdPAS, CdCli, CdPFJ) VALUES (1, 2, 3)",
         "SELECT stSolPesq FROM SolicitacaoPesquisa", 0},
        {"INSERT INTO Pesquisa (cdSolPesq, TpPesq) VALUES (1, 0)", "SELECT stPesq FROM Pesquisa", 0},
        {"INSERT INTO Tarefa (cdTarefa, cdPesq, CdOp) VALUES (10, 1, 4)", "SELECT stTarefa FROM Tarefa", 0},
        {"INSERT INTO EnvioEmail (cdEmail, dsPara) VALUES (1, 'a@b')", "SELECT flSituacao FROM EnvioEmail",
         0},
        {"INSERT INTO HistComercial (cdHistComerc, cdPesq) VALUES (1, 1)",
         "SELECT cdTpRestrComerc FROM HistComercial", -1},
        {"INSERT INTO HistRestrVeic (cdHistRestrVeic, cdPesq) VALUES (1, 1)",
         "SELECT cdTpRestrVeic FROM HistRestrVeic", -1},
    };
    for (const Case& c : cases) {
        connection->run(c.insert);
        EXPECT_EQ(connection->run(c.select).value(0, 0).toInt(), c.expected) << c.select;
    }
}

// Codes from BuscaID are never made up by the database.
TEST_F(SuiteSchemaRules, AllocatedCodesMustBeGiven) {
    // Each insert leaves out the table's code, so each one must fail with db::DbError.
    for (const char* insert :
         {"INSERT INTO Tarefa (cdPesq, CdOp) VALUES (1, 4)", "INSERT INTO HistComercial (cdPesq) VALUES (1)",
          "INSERT INTO HistCriminal (cdPesq) VALUES (1)", "INSERT INTO HistRestrVeic (cdPesq) VALUES (1)",
          "INSERT INTO EnvioEmail (dsPara) VALUES ('a@b')"})
        EXPECT_THROW(connection->run(insert), db::DbError) << insert;
}

TEST_F(SuiteSchemaRules, ParametersHoldOneRow) {
    // The first row is added without a cdParam.
    connection->run("INSERT INTO Param (vlMaxPNRefCom) VALUES (5)");
    // A second row with its own cdParam is refused.
    EXPECT_THROW(connection->run("INSERT INTO Param (cdParam, vlMaxPNRefCom) VALUES (2, 6)"), db::DbError);
    const db::ResultSet row = connection->run("SELECT vlMaxPNRefCom, vlMaxPNCNH FROM Param");
    EXPECT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toInt(), 5);
    // vlMaxPNCNH was never given and defaults to 0.
    EXPECT_EQ(row.value(0, 1).toInt(), 0);
}

} // namespace
