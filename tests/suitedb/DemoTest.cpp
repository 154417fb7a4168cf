/*
 * Builds the demo on a fixed clock and checks it through SQL counts. Open requests must cover
 * every waiting band, type and target, and requests must be ready for every way of concluding.
 * Items and findings must exist in every kind and state, and the records must agree with each
 * other and with their verdicts. Documents must carry valid check digits, and operators must be
 * able to log in. Stored moments must keep the database's text form, and the scale generator and a
 * post-midnight demo are checked on the bare schema.
 */
#include "suitedb/Demo.h"

#include "db/SqliteConnection.h"
#include "db/sqlite/Statement.h"
#include "session/CifraTexto.h"
#include "suitedb/SuiteDatabase.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// The connection's clock and the demo generator both receive this moment, 10/03/2026 14:30.
// GETDATE and the generated request ages therefore agree.
const QDateTime agora(QDate(2026, 3, 10), QTime(14, 30));

class DemoDatabase : public testing::Test {
protected:
    // Each test gets its own folder and a database holding only the schema; Demo then adds the
    // demo rows.
    void SetUp() override {
        conexao = suitedb::abreBanco(pasta.filePath("suite.db"), [] { return agora; });
        suitedb::criaEsquema(*conexao);
    }

    // Reads the first column of the first row, so every counting query must put its number there.
    qint64 numero(const QString& sql, const db::Params& params = {}) {
        return conexao->run(sql, params).value(0, 0).toLongLong();
    }

    QStringList coluna(const QString& sql) {
        const db::ResultSet linhas = conexao->run(sql);
        QStringList valores;
        for (qsizetype i = 0; i < linhas.rowCount(); ++i)
            valores.append(linhas.value(i, 0).toString().trimmed());
        return valores;
    }

    QTemporaryDir pasta;
    std::unique_ptr<db::SqliteConnection> conexao;
};

class Demo : public DemoDatabase {
protected:
    void SetUp() override {
        DemoDatabase::SetUp();
        suitedb::criaDemo(*conexao, agora);
    }
};

QVariant campo(const db::ResultSet& linhas, const QString& nome) {
    // Only the first row is read.
    return linhas.value(0, linhas.columnIndex(nome));
}

// CPF and CNPJ check digits, computed apart from the generator: weights 2.. from the right.
bool digitosConferem(const QString& numero, int pesoMaximo) {
    // Checks the last two digits in turn: the first against the digits before it, the second
    // against those plus the first. Weights start at 2 from the right and return to 2 after
    // pesoMaximo, and a remainder below 2 gives 0. For 52998224725 with weights 10 down to 2, the
    // first sum is 295; 295 mod 11 is 9, so the digit is 11 - 9 = 2. The second sum, 347, leaves 6
    // and gives digit 5, matching both.
    for (qsizetype tamanho = numero.size() - 2; tamanho < numero.size(); ++tamanho) {
        int soma = 0;
        for (qsizetype i = 0; i < tamanho; ++i)
            soma += numero[i].digitValue() * int(2 + (tamanho - 1 - i) % (pesoMaximo - 1));
        const int digito = soma % 11 < 2 ? 0 : 11 - soma % 11;
        if (numero[tamanho].digitValue() != digito)
            return false;
    }
    return true;
}

// In the first two tables, consulta is a condition spliced into a COUNT over requests; in
// itensEAchados it is a whole query. Each count must reach at least minimo.
struct Verificacao {
    const char* oQue;
    const char* consulta; // one number: how many rows hold what is checked
    qint64 minimo;
};

// Open requests by how long they have waited, and by type and profile.
const Verificacao faixasETipos[] = {
    {"fresh", "DATEDIFF(minute, DhSolPesq, GETDATE()) < 30", 4},
    {"half an hour", "DATEDIFF(minute, DhSolPesq, GETDATE()) BETWEEN 30 AND 59", 4},
    {"one hour", "DATEDIFF(minute, DhSolPesq, GETDATE()) BETWEEN 60 AND 89", 4},
    {"one hour and a half", "DATEDIFF(minute, DhSolPesq, GETDATE()) BETWEEN 90 AND 119", 4},
    {"two hours or more, today",
     "DATEDIFF(minute, DhSolPesq, GETDATE()) >= 120 AND DATEDIFF(day, DhSolPesq, GETDATE()) = 0", 4},
    {"yesterday", "DATEDIFF(day, DhSolPesq, GETDATE()) = 1", 3},
    {"type NULL", "flTipoPesq IS NULL AND cdPAS <> 821", 2},
    {"express", "flTipoPesq = 1", 2},
    {"normal", "flTipoPesq = 2 AND cdPAS <> 821", 2},
    {"express validated", "flTipoPesq = 3", 2},
    {"normal validated", "flTipoPesq = 4 AND cdPAS <> 821", 2},
    {"expired", "cdPAS = 821 AND ISNULL(flTipoPesq, 2) = 2", 2},
    {"expired validated", "cdPAS = 821 AND flTipoPesq = 4", 2},
    {"person", "CdPFJ IS NOT NULL AND cdVeic IS NULL", 20},
    {"vehicle with owner", "cdVeic IS NOT NULL AND cdPropVeic IS NOT NULL", 8},
    {"vehicle without owner", "cdVeic IS NOT NULL AND cdPropVeic IS NULL", 2},
    {"waiting for its conclusion", "stSolPesq IN (4, 5)", 4},
};

TEST_F(Demo, OpenRequestsFillEveryBandTypeAndTarget) {
    // GETDATE is the fixed 14:30, so the minute bands split today's requests by age: below 30, 30
    // to 59, 60 to 89, 90 to 119, and 120 or more. Statuses 6, 7 and 8 are excluded, and exactly
    // 45 requests remain open.
    EXPECT_EQ(45, numero("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq NOT IN (6, 7, 8)"));
    // cdPAS 821 is the expired profile, so the plain type rows exclude it and the expired rows
    // count it apart. The distinct bands the queue function computes must then be exactly the nine
    // listed.
    for (const Verificacao& v : faixasETipos)
        EXPECT_LE(v.minimo, numero(QString("SELECT COUNT(*) FROM SolicitacaoPesquisa "
                                           "WHERE stSolPesq NOT IN (6, 7, 8) AND %1")
                                       .arg(v.consulta)))
            << v.oQue;
    // The queue's own bands: the expired band, the three express bands, the five normal steps.
    EXPECT_EQ(
        (QStringList{"0", "11", "12", "13", "21", "22", "23", "24", "25"}),
        coluna("SELECT DISTINCT dbo.CalculaFaixaHoraPesquisa(dhSolPesq, cdPAS, ISNULL(flTipoPesq, 2)) f "
               "FROM SolicitacaoPesquisa WHERE stSolPesq NOT IN (6, 7, 8) ORDER BY f"));
}

// Requests waiting for their conclusion, one for each way a conclusion goes.
const Verificacao prontasParaConcluir[] = {
    {"approved, every item approved",
     "s.stSolPesq = 4 AND NOT EXISTS (SELECT 1 FROM Pesquisa p WHERE p.cdSolPesq = s.cdSolPesq AND p.stPesq "
     "<> 2)",
     1},
    {"with restrictions", "s.stSolPesq = 5", 1},
    {"reopening of two items whose ancestor's criminal records stand refused",
     "s.stSolPesq = 4 AND (SELECT COUNT(*) FROM Pesquisa p WHERE p.cdSolPesq = s.cdSolPesq) = 2 "
     "AND NOT EXISTS (SELECT 1 FROM Pesquisa p WHERE p.cdSolPesq = s.cdSolPesq AND p.TpPesq = 2) "
     "AND EXISTS (SELECT 1 FROM Pesquisa p WHERE p.cdSolPesq = s.cdSolAnc AND p.TpPesq = 2 AND p.stPesq = 3)",
     1},
    {"client with linked clients, the person its employee",
     "EXISTS (SELECT 1 FROM CliVinculoPesquisa v WHERE v.CdCli = s.CdCli) "
     "AND EXISTS (SELECT 1 FROM PFCli l WHERE l.CdPFJ = s.CdPFJ AND l.CdCli = s.CdCli AND l.flVinculo = 'F')",
     1},
    {"client wanting the result e-mail, with a return address",
     "s.dsEmailRetorno IS NOT NULL AND EXISTS (SELECT 1 FROM Cliente c WHERE c.CdCli = s.CdCli "
     "AND c.flEnviaResultPesq = 1)",
     1},
    {"client wanting the result e-mail, with a mistyped address among its return addresses",
     "s.dsEmailRetorno LIKE '%; % %' AND EXISTS (SELECT 1 FROM Cliente c WHERE c.CdCli = s.CdCli "
     "AND c.flEnviaResultPesq = 1)",
     1},
    {"requesting operator without an e-mail address",
     "EXISTS (SELECT 1 FROM Op o WHERE o.cdOp = s.CdOp AND o.dsEmail IS NULL)", 1},
    {"with restrictions, the person approved before by an active operator with e-mail and a future expiry",
     "s.stSolPesq = 5 AND EXISTS (SELECT 1 FROM SolicitacaoPesquisa a JOIN Op o ON o.cdOp = a.CdOp "
     "JOIN PFCli l ON l.CdPFJ = a.CdPFJ AND l.CdCli = a.CdCli "
     "WHERE a.CdPFJ = s.CdPFJ AND a.stSolPesq = 6 AND o.flAtivo = 1 AND o.dsEmail IS NOT NULL "
     "AND l.flVinculo IN ('A', 'F') AND l.dtExpProvisoria > GETDATE())",
     1},
};

TEST_F(Demo, RequestsReadyToConcludeCoverEveryWayOfConcluding) {
    // Each condition is added to the two statuses that wait for a conclusion, 4 and 5.
    for (const Verificacao& v : prontasParaConcluir)
        EXPECT_LE(v.minimo, numero(QString("SELECT COUNT(*) FROM SolicitacaoPesquisa s "
                                           "WHERE s.stSolPesq IN (4, 5) AND %1")
                                       .arg(v.consulta)))
            << v.oQue;
}

// Several entries count distinct values rather than rows, such as at least five kinds held by
// operator 1, four holding operators and seven item kinds overall.
const Verificacao itensEAchados[] = {
    {"free item", "SELECT COUNT(*) FROM Pesquisa WHERE stPesq = 0 AND cdOpAtual IS NULL", 1},
    {"reserved item", "SELECT COUNT(*) FROM Pesquisa WHERE stPesq = 1", 10},
    {"approved item", "SELECT COUNT(*) FROM Pesquisa WHERE stPesq = 2 AND dhConc IS NOT NULL", 1},
    {"refused item", "SELECT COUNT(*) FROM Pesquisa WHERE stPesq = 3 AND tlPontosNeg > 5", 1},
    {"DEMO's references ready to conclude",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq WHERE p.TpPesq "
     "= 0 "
     "AND p.stPesq = 1 AND p.cdOpAtual = 1 AND NOT EXISTS (SELECT 1 FROM RefPes r WHERE r.CdPFJ = s.CdPFJ "
     "AND "
     "r.flClassifRef IS NULL)",
     1},
    {"DEMO's references waiting for a classification",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq WHERE p.TpPesq "
     "= 0 "
     "AND p.stPesq = 1 AND p.cdOpAtual = 1 AND EXISTS (SELECT 1 FROM RefPes r WHERE r.CdPFJ = s.CdPFJ AND "
     "r.flClassifRef IS NULL)",
     1},
    {"references item of a person without references",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq WHERE p.TpPesq "
     "= 0 "
     "AND p.stPesq = 0 AND NOT EXISTS (SELECT 1 FROM RefPes r WHERE r.CdPFJ = s.CdPFJ)",
     1},
    {"open licence item with earlier licence findings",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq WHERE p.TpPesq "
     "= 5 "
     "AND p.stPesq < 2 AND EXISTS (SELECT 1 FROM HistRestrCNH h WHERE h.CdPFJ = s.CdPFJ AND h.cdPesq <> "
     "p.cdPesq)",
     1},
    {"open commercial item with earlier commercial findings",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq WHERE p.TpPesq "
     "= 1 AND p.stPesq < 2 AND EXISTS (SELECT 1 FROM HistComercial h WHERE h.CdPFJ = ISNULL(s.CdPFJ, "
     "s.cdPropVeic) AND h.cdPesq <> p.cdPesq)",
     1},
    {"open criminal records item with earlier criminal findings",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq WHERE p.TpPesq "
     "= 2 AND p.stPesq < 2 AND EXISTS (SELECT 1 FROM HistCriminal h WHERE h.CdPFJ = ISNULL(s.CdPFJ, "
     "s.cdPropVeic) AND h.cdPesq <> p.cdPesq)",
     1},
    {"open licensing item with earlier licensing findings of the vehicle",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq "
     "WHERE p.TpPesq = 3 AND p.stPesq < 2 AND EXISTS (SELECT 1 FROM HistRestrVeic h "
     "WHERE h.cdVeic = s.cdVeic AND h.cdPesq <> p.cdPesq)",
     1},
    {"open owner item with earlier owner findings of the vehicle",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq "
     "WHERE p.TpPesq = 4 AND p.stPesq < 2 AND EXISTS (SELECT 1 FROM HistRestrVeicProp h "
     "WHERE h.cdVeic = s.cdVeic AND h.cdPesq <> p.cdPesq)",
     1},
    {"open tax registry item with an earlier classified check of the person",
     "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq "
     "WHERE p.TpPesq = 6 AND p.stPesq < 2 AND EXISTS (SELECT 1 FROM HistConsultaCPFRecFed h "
     "JOIN Op o ON o.cdOp = h.cdOp JOIN TipoRestricao t ON t.cdTpRestr = h.cdTpRestr "
     "WHERE h.cdPFJ = ISNULL(s.CdPFJ, s.cdPropVeic) AND h.cdPesq <> p.cdPesq)",
     1},
    {"change log of references", "SELECT COUNT(*) FROM HistRefPes", 1},
    {"DEMO's tasks of every kind",
     "SELECT COUNT(DISTINCT TpPesq) FROM Pesquisa WHERE stPesq = 1 AND cdOpAtual = 1", 5},
    {"reserved by several operators", "SELECT COUNT(DISTINCT cdOpAtual) FROM Pesquisa WHERE stPesq = 1", 4},
    {"every item kind", "SELECT COUNT(DISTINCT TpPesq) FROM Pesquisa", 7},
    {"classified reference", "SELECT COUNT(*) FROM RefPes WHERE flClassifRef IN (0, 1)", 1},
    {"failed reference", "SELECT COUNT(*) FROM RefPes WHERE flClassifRef = 2", 1},
    {"unclassified reference", "SELECT COUNT(*) FROM RefPes WHERE flClassifRef IS NULL", 1},
    {"commercial entry", "SELECT COUNT(*) FROM HistComercial", 1},
    {"restriction document",
     "SELECT COUNT(*) FROM DocsRestricao d JOIN HistComercial h ON h.cdHistComerc = d.cdHistComerc", 1},
    {"criminal entry",
     "SELECT COUNT(*) FROM HistCriminal h JOIN EnquadLegal e ON e.cdEnquadLegal = h.cdEnquadLegal", 1},
    {"mother's name divergence", "SELECT COUNT(*) FROM HistPesqCrim WHERE flFaseNMae = 4", 1},
    {"DETRAN restriction", "SELECT COUNT(*) FROM HistRestrVeic WHERE cdTpRestrVeic = -1", 1},
    {"owner restriction", "SELECT COUNT(*) FROM HistRestrVeicProp", 1},
    {"CNH restriction", "SELECT COUNT(*) FROM HistRestrCNH", 1},
    {"tax registry check", "SELECT COUNT(*) FROM HistConsultaCPFRecFed WHERE cdTpRestr IS NOT NULL", 1},
    {"tax registry name divergence",
     "SELECT COUNT(*) FROM HistConsultaCPFRecFed WHERE flSitRF = 4 AND dsNome <> dsNomeRF", 1},
    {"consultation", "SELECT COUNT(*) FROM HistConsulta", 12},
    {"concluded request", "SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq IN (6, 7, 8)", 12},
    {"approved with password",
     "SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq IN (6, 7) AND dsSenha IS NOT NULL", 8},
    {"approved with restrictions", "SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq = 7", 1},
    {"refused without password",
     "SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq = 8 AND dsSenha IS NULL", 3},
    {"reopened and open",
     "SELECT COUNT(*) FROM SolicitacaoPesquisa s JOIN SolicitacaoPesquisa a ON a.cdSolPesq = s.cdSolAnc "
     "WHERE a.stSolPesq IN (6, 7, 8) AND s.stSolPesq < 6",
     2},
    {"reopened and concluded",
     "SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE cdSolAnc IS NOT NULL AND stSolPesq = 6", 1},
    {"client links", "SELECT (SELECT COUNT(*) FROM PFCli) + (SELECT COUNT(*) FROM VeicCli)", 40},
    {"linked clients", "SELECT COUNT(*) FROM CliVinculoPesquisa", 1},
    {"research group", "SELECT COUNT(*) FROM GrupoPesquisaCli", 2},
    {"carrier of a client", "SELECT COUNT(*) FROM TranspCli tc JOIN Transp t ON t.cdTransp = tc.cdTransp", 1},
    {"expired profile", "SELECT COUNT(*) FROM PAS WHERE cdPAS = 821 AND dsPAS = 'EXPIRADOS'", 1},
    {"profile groups", "SELECT COUNT(*) FROM GrupoPAS g JOIN GrupoPAsItens i ON i.cdGrupoPAS = g.cdGrupoPAS",
     5},
    {"express bands", "SELECT COUNT(*) FROM FaixasPesquisa WHERE flTipoPesq = 1 AND cdCorFaixa IS NOT NULL",
     3},
    {"suspended driver", "SELECT COUNT(*) FROM HistSuspPF WHERE dtLibera IS NULL", 1},
    {"vehicle in maintenance",
     "SELECT COUNT(*) FROM HistManutVeic h JOIN Veiculo v ON v.cdVeic = h.cdVeic "
     "WHERE h.flSituacao = 0 AND v.flSitManut = 0",
     1},
    {"status change", "SELECT COUNT(*) FROM HistAltStatus", 1},
    {"contact note", "SELECT COUNT(*) FROM HistLigacoesPFJ", 1},
    {"request placed on the web",
     "SELECT COUNT(*) FROM AutomacaoOcorrencia a JOIN SolicitacaoPesquisa s "
     "ON s.cdSolPesq = a.cdChave WHERE a.tpOcorrencia = 1 AND s.stSolPesq < 6",
     1},
    {"active service contract",
     "SELECT COUNT(DISTINCT CdCli) FROM ContratoServico WHERE cdProdutoFaturamento = 11 "
     "AND dtFim > GETDATE()",
     7},
};

TEST_F(Demo, ItemsInEveryStateWithFindingsOfEveryKind) {
    // Only lower bounds are checked, so the demo may hold more of each.
    for (const Verificacao& v : itensEAchados)
        EXPECT_LE(v.minimo, numero(v.consulta)) << v.oQue;
}

// Each query counts rows that break a rule, so every count must be 0.
struct Desacordo {
    const char* oQue;
    const char* consulta; // how many rows disagree
};

TEST_F(Demo, TheRecordsAgreeWithOneAnother) {
    // Reserved items (stPesq 1) must match an open task of their holder, and open tasks must match
    // reserved items. Concluded items (2, 3) need a closed task with an end time. Person requests
    // never carry kinds 3 or 4, and vehicle requests never carry 0 or 5; without an owner they
    // carry only 3 and 4. Every request needs a known client, profile and operator.
    const Desacordo desacordos[] = {
        {"reserved item without the holder's open task",
         "SELECT COUNT(*) FROM Pesquisa p WHERE stPesq = 1 AND NOT EXISTS (SELECT 1 FROM Tarefa t "
         "WHERE t.cdPesq = p.cdPesq AND t.stTarefa = 0 AND t.CdOp = p.cdOpAtual)"},
        {"open task of an item not reserved", "SELECT COUNT(*) FROM Tarefa t JOIN Pesquisa p ON p.cdPesq = "
                                              "t.cdPesq WHERE t.stTarefa = 0 AND p.stPesq <> 1"},
        {"concluded item without its closed task",
         "SELECT COUNT(*) FROM Pesquisa p WHERE stPesq IN (2, 3) AND NOT EXISTS (SELECT 1 FROM Tarefa t "
         "WHERE t.cdPesq = p.cdPesq AND t.stTarefa = 1 AND t.dhEncer IS NOT NULL)"},
        {"request without items", "SELECT COUNT(*) FROM SolicitacaoPesquisa s WHERE NOT EXISTS (SELECT 1 "
                                  "FROM Pesquisa p WHERE p.cdSolPesq = s.cdSolPesq)"},
        {"person request with a vehicle kind",
         "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq "
         "WHERE s.CdPFJ IS NOT NULL AND p.TpPesq IN (3, 4)"},
        {"vehicle request with a driver kind",
         "SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq "
         "WHERE s.cdVeic IS NOT NULL AND (p.TpPesq IN (0, 5) OR (s.cdPropVeic IS NULL AND p.TpPesq NOT IN "
         "(3, 4)))"},
        {"finished request still marked in progress",
         "SELECT COUNT(*) FROM SolicitacaoPesquisa s WHERE stSolPesq < 4 AND NOT EXISTS "
         "(SELECT 1 FROM Pesquisa p WHERE p.cdSolPesq = s.cdSolPesq AND p.stPesq < 2)"},
        {"request of an unknown client, profile or placing user",
         "SELECT COUNT(*) FROM SolicitacaoPesquisa s WHERE NOT EXISTS (SELECT 1 FROM Cliente c WHERE c.CdCli "
         "= s.CdCli) "
         "OR NOT EXISTS (SELECT 1 FROM PAS WHERE PAS.cdPAS = s.cdPAS) OR NOT EXISTS (SELECT 1 FROM Op WHERE "
         "Op.cdOp = s.CdOp)"},
        {"client without its register", "SELECT COUNT(*) FROM Cliente c WHERE NOT EXISTS (SELECT 1 FROM "
                                        "CadastroPFJ p WHERE p.CdPFJ = c.CdCli "
                                        "AND p.flTipoPessoa = 'J')"},
        {"driver without PF and Motorista",
         "SELECT COUNT(*) FROM SolicitacaoPesquisa s WHERE s.CdPFJ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
         "PF "
         "JOIN Motorista m ON m.cdMot = PF.CdPFJ WHERE PF.CdPFJ = s.CdPFJ)"},
    };
    for (const Desacordo& d : desacordos)
        EXPECT_EQ(0, numero(d.consulta)) << d.oQue;
    // The counter BuscaID reads for cdtarefa must equal the highest task code; the procedure test
    // below expects its next value to be that code plus one.
    EXPECT_EQ(numero("SELECT MAX(cdTarefa) FROM Tarefa"),
              numero("SELECT vlContador FROM Contador WHERE nmCampo = 'cdtarefa'"));
}

// Concluded items carry the verdict that their findings give: points against the kind's maximum,
// or, for personal references of a client who demands a minimum, the positive references.
TEST_F(Demo, ConcludedItemsAgreeWithTheirFindings) {
    // An item is refused (stPesq 3) exactly when its findings say so. For references (kind 0) of a
    // client with a minimum, that means fewer references not classified 2 than the minimum. For
    // every other item it means negative points above the kind's maximum in Param, with kinds from
    // 6 on using vlMaxPNRF. With vlMaxPNRefCom at 5, 6 commercial points refuse and 5 approve.
    EXPECT_EQ(
        0,
        numero("SELECT COUNT(*) FROM Pesquisa p JOIN SolicitacaoPesquisa s ON s.cdSolPesq = p.cdSolPesq "
               "JOIN Cliente c ON c.CdCli = s.CdCli CROSS JOIN Param "
               "WHERE p.stPesq IN (2, 3) AND CASE WHEN p.stPesq = 3 THEN 1 ELSE 0 END <> "
               "CASE WHEN p.TpPesq = 0 AND c.vlQtMinRefPessoais > 0 THEN CASE WHEN (SELECT COUNT(*) FROM "
               "RefPes r "
               "WHERE r.CdPesq = p.cdPesq AND r.flClassifRef <> 2) < c.vlQtMinRefPessoais THEN 1 ELSE 0 END "
               "WHEN p.tlPontosNeg > CASE p.TpPesq WHEN 0 THEN vlMaxPNRefPes WHEN 1 THEN vlMaxPNRefCom "
               "WHEN 2 THEN vlMaxPNAntCrim WHEN 3 THEN vlMaxPNDetran WHEN 4 THEN vlMaxPNProprietario "
               "WHEN 5 THEN vlMaxPNCNH ELSE vlMaxPNRF END THEN 1 ELSE 0 END"));
    // A concluded commercial item's points must equal the summed points of its restriction kinds,
    // and 0 when it has none.
    EXPECT_EQ(
        0,
        numero(
            "SELECT COUNT(*) FROM Pesquisa p WHERE p.TpPesq = 1 AND p.stPesq IN (2, 3) AND p.tlPontosNeg <> "
            "(SELECT ISNULL(SUM(t.nrPontos), 0) FROM HistComercial h JOIN TipoRestricao t "
            "ON t.cdTpRestr = h.cdTpRestr WHERE h.cdPesq = p.cdPesq)"));
}

TEST_F(Demo, TheSuitesProceduresWorkOnTheDemo) {
    // The domain name comes back in the procedure's second column.
    EXPECT_EQ("BRINTEL", conexao->run("EXEC SPRETORNADOMINIOS 1").value(0, 1).toString());
    // JOAO's password was changed more than 90 days ago: the login sends him to the change; ANA's
    // expires within the warning days: the login shows the notice.
    for (const auto& [operador, expirada] : {std::pair{1, 0}, {2, 0}, {15, 0}, {16, 1}, {17, 2}})
        EXPECT_EQ(expirada,
                  conexao->run("EXEC spVerExpSenhaOper :op", {{"op", operador}}).value(0, 1).toInt())
            << operador;
    // The value caught with EXEC @novo must be one above the highest task code.
    EXPECT_EQ(numero("SELECT MAX(cdTarefa) + 1 FROM Tarefa"),
              numero("DECLARE @novo INT EXEC @novo = BuscaID 'cdtarefa', 1 SELECT @novo"));
    // The criminal-records item JOAO holds has no entry yet: concluding approves it.
    const qint64 item =
        numero("SELECT cdPesq FROM Pesquisa WHERE TpPesq = 2 AND stPesq = 1 AND cdOpAtual = 16");
    // Operator 16 holds this item. Concluding it with a note approves it (stPesq 2) and leaves no
    // open task for it.
    conexao->run("EXEC ConcluirPesquisa :item, 'Nada consta.'", {{"item", item}});
    EXPECT_EQ(2, numero("SELECT stPesq FROM Pesquisa WHERE cdPesq = :item", {{"item", item}}));
    EXPECT_EQ(0,
              numero("SELECT COUNT(*) FROM Tarefa WHERE cdPesq = :item AND stTarefa = 0", {{"item", item}}));
}

TEST_F(Demo, DocumentsPassTheirChecks) {
    // The demo holds 44 person and 12 company documents. CPFs use weights up to 11, and CNPJs use
    // weights cycling from 2 to 9.
    const QStringList cpfs = coluna("SELECT nrCGCCPF FROM CadastroPFJ WHERE flTipoPessoa = 'F'");
    const QStringList cnpjs = coluna("SELECT nrCGCCPF FROM CadastroPFJ WHERE flTipoPessoa = 'J'");
    const QStringList placas = coluna("SELECT nrPlaca FROM Veiculo");
    EXPECT_EQ(44, cpfs.size());
    EXPECT_EQ(12, cnpjs.size());
    for (const QString& cpf : cpfs)
        EXPECT_TRUE(cpf.size() == 11 && digitosConferem(cpf, 11)) << cpf.toStdString();
    for (const QString& cnpj : cnpjs)
        EXPECT_TRUE(cnpj.size() == 14 && digitosConferem(cnpj, 9)) << cnpj.toStdString();
    // Twelve plates must have three letters and four digits, and twelve must have a letter in the
    // fifth place. Plates and CPFs must each be all distinct.
    const QRegularExpression antiga("^[A-Z]{3}[0-9]{4}$");
    const QRegularExpression mercosul("^[A-Z]{3}[0-9][A-Z][0-9]{2}$");
    EXPECT_EQ(12, placas.filter(antiga).size());
    EXPECT_EQ(12, placas.filter(mercosul).size());
    EXPECT_EQ(placas.size(), QSet<QString>(placas.begin(), placas.end()).size());
    EXPECT_EQ(cpfs.size(), QSet<QString>(cpfs.begin(), cpfs.end()).size());
}

TEST(DemoCheckDigits, TheTestsOwnCheckAgreesWithKnownDocuments) {
    // Raising the final digit by one breaks each check, so the helper does not accept everything.
    EXPECT_TRUE(digitosConferem("52998224725", 11));
    EXPECT_FALSE(digitosConferem("52998224726", 11));
    EXPECT_TRUE(digitosConferem("11222333000181", 9));
    EXPECT_FALSE(digitosConferem("11222333000182", 9));
}

struct Operador {
    const char* acesso;
    int codigo;
    bool administrador;
    bool ativo;
    int direitos; // codes "50..." of the operator's group
    bool concluiSolicitacao;
};

TEST_F(Demo, OperatorsLogInWithTheirPasswordsAndHoldTheirGroupsRights) {
    // Each password is the access name followed by @123, compared in upper case. direitos counts
    // the group's codes starting with 50, and only DEMO and PAULO hold 500002001. BETO is the only
    // inactive account.
    const Operador operadores[] = {
        {"DEMO", 1, true, true, 15, true},    {"PAULO", 2, false, true, 12, true},
        {"MARIA", 15, false, true, 7, false}, {"JOAO", 16, false, true, 7, false},
        {"ANA", 17, false, true, 7, false},   {"BETO", 18, false, false, 7, false},
        {"LUCIA", 20, false, true, 7, false},
    };
    for (const Operador& op : operadores) {
        // The statements of the login and of the rights loader.
        const db::ResultSet linha = conexao->run("SELECT * FROM OP WHERE DSNOMEACESSO = :acesso",
                                                 {{"acesso", QString(op.acesso).toLower()}});
        // The access name is sent in lower case and must still find exactly one row.
        ASSERT_EQ(1, linha.rowCount()) << op.acesso;
        EXPECT_EQ(QString(op.acesso) + "@123", campo(linha, "DSSENHA").toString().toUpper()) << op.acesso;
        EXPECT_EQ(op.codigo, campo(linha, "CDOP").toInt());
        EXPECT_EQ(op.ativo, campo(linha, "FLATIVO").toInt() == 1) << op.acesso;
        EXPECT_EQ(op.administrador, campo(linha, "FLADMINISTRADOR").toInt() == 1) << op.acesso;
        const QString direitos =
            "select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op (nolock) "
            "where cdop=" +
            QString::number(op.codigo) + ")  and cdapl like '50%' order by cdapl";
        const QStringList codigos = coluna(direitos);
        EXPECT_EQ(op.direitos, codigos.size()) << op.acesso;
        // concluiSolicitacao tracks whether the group holds code 500002001.
        EXPECT_EQ(op.concluiSolicitacao, codigos.contains("500002001")) << op.acesso;
    }
    // One password keeps lower-case letters, as older accounts did.
    EXPECT_EQ("Lucia@123", conexao->run("SELECT dsSenha FROM Op WHERE cdOp = 20").value(0, 0).toString());
}

TEST_F(Demo, DomainAndParametersCarryScrambledPasswords) {
    // Domain and parameters each hold one row. The stored database and SMTP passwords are checked
    // by passing them through CifraTexto with the same key and a false flag, then comparing the
    // result with the expected text.
    const db::ResultSet dominio = conexao->run("SELECT * FROM Dominio");
    ASSERT_EQ(1, dominio.rowCount());
    EXPECT_EQ("BRINTEL", campo(dominio, "dsNomeDominio").toString());
    EXPECT_EQ("Brintel", campo(dominio, "dsNomeAliasBDE").toString());
    EXPECT_EQ("Brintel", campo(dominio, "dsDataBaseName").toString());
    EXPECT_EQ("sistema", campo(dominio, "dsLoginBanco").toString());
    EXPECT_EQ("_hpwlmezo_", CifraTexto(campo(dominio, "dsSenhaBanco").toString(), "kvzlq", false));

    // Every maximum except the references' own must be 5 in the demo.
    const db::ResultSet param = conexao->run("SELECT * FROM Param");
    ASSERT_EQ(1, param.rowCount());
    EXPECT_EQ("smtp.brintel.com.br", campo(param, "SMTP_OPEN").toString());
    EXPECT_EQ("Pesq#2024", CifraTexto(campo(param, "PSMTP_OPEN").toString(), "kvzlq", false));
    for (const char* maximo : {"vlMaxPNRefCom", "vlMaxPNAntCrim", "vlMaxPNDetran", "vlMaxPNProprietario",
                               "vlMaxPNCNH", "vlMaxPNRF"})
        EXPECT_EQ(5, campo(param, maximo).toInt()) << maximo;
}

// The express bands' colours (0x00BBGGRR) paint bold text on the white tree: each one reads well
// on white (a contrast of at least 4.5 to 1) and no two are alike.
TEST_F(Demo, ExpressBandsPaintInReadableColoursOfTheirOwn) {
    // The low byte is red, then green, then blue; each channel is linearized before its weight is
    // applied. Contrast with white is (1 + 0.05) / (L + 0.05), so black gives 21. Pure red
    // 0x0000FF has L 0.2126 and gives about 4.0, below the required 4.5.
    const auto luminancia = [](int bgr) {
        double soma = 0;
        for (const auto& [deslocamento, peso] : {std::pair{0, 0.2126}, {8, 0.7152}, {16, 0.0722}}) {
            const double c = ((bgr >> deslocamento) & 0xFF) / 255.0;
            soma += peso * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return soma;
    };
    const QStringList cores = coluna("SELECT cdCorFaixa FROM FaixasPesquisa ORDER BY cdFaixa");
    // The whole table must hold exactly three rows, and their colours must all differ.
    ASSERT_EQ(3, cores.size());
    for (const QString& cor : cores)
        EXPECT_GE(1.05 / (luminancia(cor.toInt()) + 0.05), 4.5) << cor.toStdString();
    EXPECT_EQ(cores.size(), QSet<QString>(cores.begin(), cores.end()).size());
}

TEST_F(Demo, StoredMomentsKeepTheDatabaseForm) {
    // Counted by SQLite itself, past the engine, which would hand them back as date-times.
    db::Statement momentos(
        conexao->handle(),
        "SELECT COUNT(*), SUM(CASE WHEN typeof(m) = 'text' AND m GLOB "
        "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
        "[0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9][0-9]' THEN 1 ELSE 0 END) FROM (SELECT DhSolPesq m FROM "
        "SolicitacaoPesquisa UNION ALL SELECT dhRequis FROM Tarefa UNION ALL SELECT dhEncer FROM Tarefa "
        "UNION ALL "
        "SELECT dtNasc FROM PF UNION ALL SELECT dtExpProvisoria FROM PF UNION ALL SELECT dhConc FROM "
        "Pesquisa UNION ALL "
        "SELECT dtVctoCNH FROM Motorista UNION ALL SELECT dtConsulta FROM HistConsulta) WHERE m IS NOT NULL");
    // The statement goes to SQLite through the raw handle. Every non-null moment in the listed
    // columns must be text shaped like yyyy-MM-dd HH:mm:ss.zzz, and there must be more than 300 of
    // them.
    const db::ResultSet contagem = momentos.readAll();
    EXPECT_LT(300, contagem.value(0, 0).toInt());
    // Equal counts mean no moment fails the pattern.
    EXPECT_EQ(contagem.value(0, 0), contagem.value(0, 1));
}

TEST_F(DemoDatabase, ADemoJustAfterMidnightStillHasYesterdaysRequests) {
    const QDateTime meiaNoite(QDate(2026, 3, 10), QTime(0, 5));
    // Clock and generator both use 00:05, leaving five minutes of today. No request may lie in the
    // future, and at least three open ones must date from yesterday, two hours old or more.
    conexao->setClock([meiaNoite] { return meiaNoite; });
    suitedb::criaDemo(*conexao, meiaNoite);
    EXPECT_EQ(0, numero("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE DhSolPesq > GETDATE()"));
    EXPECT_LE(
        3, numero("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq < 6 AND DATEDIFF(day, DhSolPesq, "
                  "GETDATE()) = 1 AND DATEDIFF(minute, DhSolPesq, GETDATE()) >= 120"));
}

TEST_F(DemoDatabase, TheScaleGeneratorWritesTheAskedNumberOfOpenRequestsWithTheirItems) {
    // The 60 open requests must all have items, reserved items must match an open task of their
    // holder, and plates must be unique. Vehicle requests must point at existing vehicles, and
    // exactly one DEMO operator must exist.
    suitedb::criaEscala(*conexao, agora, 60);
    EXPECT_EQ(60, numero("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq NOT IN (6, 7, 8)"));
    EXPECT_EQ(0, numero("SELECT COUNT(*) FROM SolicitacaoPesquisa s WHERE NOT EXISTS "
                        "(SELECT 1 FROM Pesquisa p WHERE p.cdSolPesq = s.cdSolPesq)"));
    EXPECT_EQ(
        0, numero("SELECT COUNT(*) FROM Pesquisa p WHERE stPesq = 1 AND NOT EXISTS (SELECT 1 FROM Tarefa t "
                  "WHERE t.cdPesq = p.cdPesq AND t.stTarefa = 0 AND t.CdOp = p.cdOpAtual)"));
    EXPECT_LE(1, numero("SELECT COUNT(*) FROM Pesquisa WHERE stPesq = 1"));
    // ISNULL maps a missing type to 0, so a NULL type and a type 0 would count as one value.
    EXPECT_EQ(5, numero("SELECT COUNT(DISTINCT ISNULL(flTipoPesq, 0)) FROM SolicitacaoPesquisa"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Veiculo"), numero("SELECT COUNT(DISTINCT nrPlaca) FROM Veiculo"));
    EXPECT_EQ(0, numero("SELECT COUNT(*) FROM SolicitacaoPesquisa s WHERE s.CdPFJ IS NULL AND NOT EXISTS "
                        "(SELECT 1 FROM Veiculo v WHERE v.cdVeic = s.cdVeic)"));
    EXPECT_EQ(1, numero("SELECT COUNT(*) FROM Op WHERE dsNomeAcesso = 'DEMO'"));
}

TEST_F(DemoDatabase, TheScaleGeneratorWithNoRequestsLeavesOnlyTheRegisters) {
    // A count of zero still writes the registers: the result has no requests and eight clients.
    suitedb::criaEscala(*conexao, agora, 0);
    EXPECT_EQ(0, numero("SELECT COUNT(*) FROM SolicitacaoPesquisa"));
    EXPECT_EQ(8, numero("SELECT COUNT(*) FROM Cliente"));
}

} // namespace
