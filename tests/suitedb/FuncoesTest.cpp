/*
 * Checks how a research request is placed in a waiting band, how each band is captioned, and how
 * the request queue lists and filters bands. The band table comes from the Faixas fixture.
 * CalculaFaixaHoraPesquisa takes the request moment, the profile and the type and returns a band
 * number. GetFaixaHoraPesquisa turns that number into a caption, and the queue statements combine
 * both. Further tests check that band table changes reach the function at once, and that closing
 * the connection leaves no WAL log.
 */
#include "FuncoesFixture.h"
#include "support/QtPrinters.h"

#include <QFile>

namespace quiral::suitedb::teste {

namespace {

// Express bands 11 to 13 (the first two overlap at 30 minutes) and one band of validated express.
class Faixas : public BancoComRelogio {
protected:
    // cdSeq runs 1 to 4, as faixa - 10. The types follow the case names below: 1 express, 2
    // normal, 3 validated express, 4 normal validated.
    Faixas() {
        for (const auto& [faixa, inicio, fim, tipo] : {std::tuple{11, 0, 30, 1}, std::tuple{12, 30, 50, 1},
                                                       std::tuple{13, 51, 60, 1}, std::tuple{14, 0, 20, 3}})
            banco->run(
                "INSERT INTO FaixasPesquisa (cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa) "
                "VALUES (:seq, :faixa, :ini, :fim, :tipo, 255)",
                {{"seq", faixa - 10}, {"faixa", faixa}, {"ini", inicio}, {"fim", fim}, {"tipo", tipo}});
    }

    // Binds the request moment as kAgora minus the wait, so a negative wait puts it in the future.
    // A null type becomes 2 inside the query.
    QVariant faixa(qint64 segundosDeEspera, int perfil, const QVariant& tipo) {
        return valor("SELECT dbo.CalculaFaixaHoraPesquisa(:dh, :pas, ISNULL(:tipo, 2))",
                     {{"dh", kAgora.addSecs(-segundosDeEspera)}, {"pas", perfil}, {"tipo", tipo}});
    }
};

constexpr int kMinuto = 60;
constexpr int kHora = 3600;

TEST_F(Faixas, BandOfARequestByWaitProfileAndType) {
    const struct {
        const char* caso;
        qint64 espera;
        int perfil;
        QVariant tipo;
        int faixa;
    } casos[] = {
        {"normal, just placed", 0, 1, 2, 21},
        {"normal, 29:59", 30 * kMinuto - 1, 1, 2, 21},
        {"normal, 30:00", 30 * kMinuto, 1, 2, 22},
        {"normal, 1:59:59", 2 * kHora - 1, 1, 2, 24},
        {"normal, 2:00:00", 2 * kHora, 1, 2, 25},
        {"normal, a day old", 24 * kHora, 1, 2, 25},
        {"no type is normal", 45 * kMinuto, 1, kNulo, 22},
        {"normal validated", kHora, 1, 4, 23},
        {"placed in the future has waited nothing", -10 * kMinuto, 1, 2, 21},
        {"expired profile", 10, 821, 2, 0},
        {"expired profile, validated", 3 * kHora, 821, 4, 0},
        {"expired profile, express", 40 * kMinuto, 821, 1, 0},
        {"express, just placed", 0, 1, 1, 11},
        {"express, 30:59 in the first of two overlapping bands", 31 * kMinuto - 1, 1, 1, 11},
        {"express, 31 minutes", 31 * kMinuto, 1, 1, 12},
        {"express, upper limit inclusive", 50 * kMinuto + 59, 1, 1, 12},
        {"express, lower limit inclusive", 51 * kMinuto, 1, 1, 13},
        {"express, about to run out", 60 * kMinuto + 59, 1, 1, 13},
        {"express, overdue stays in the band that ran out", 3 * kHora, 1, 1, 13},
        {"express, placed in the future", -5 * kMinuto, 1, 1, 11},
        {"validated express, own band", 10 * kMinuto, 1, 3, 14},
        {"validated express, past its own bands", 40 * kMinuto, 1, 3, 14},
    };
    // Normal requests go by half hours from band 21, capped at 25: 45 minutes gives 21 + 1 = 22,
    // and a day is still 25. Express bands compare whole minutes with both limits inclusive: 30:59
    // counts as 30 and stays in 11, the first of the overlapping pair, and 50:59 stays in 12. A
    // wait past every band keeps the last one. A future moment counts as zero wait. Profile 821
    // gives band 0 for any type.
    for (const auto& caso : casos)
        EXPECT_EQ(faixa(caso.espera, caso.perfil, caso.tipo), QVariant(caso.faixa)) << caso.caso;
}

TEST_F(Faixas, ExpressBandsMissingFromTheTable) {
    const struct {
        const char* caso;
        const char* remove;
        int tipo;
        int faixa;
    } casos[] = {
        {"validated express without bands of its own uses the express ones", "flTipoPesq = 3", 3, 12},
        {"express without any band uses the half hours", "1 = 1", 1, 22},
    };
    for (const auto& caso : casos) {
        // The second case deletes every row, so it does not depend on what the first case removed.
        banco->run(QString("DELETE FROM FaixasPesquisa WHERE ") + caso.remove);
        // At 40 minutes, validated express falls back to express band 12 (30 to 50). With no
        // express band at all, it takes the normal half-hour band 22.
        EXPECT_EQ(faixa(40 * kMinuto, 1, caso.tipo), QVariant(caso.faixa)) << caso.caso;
    }
}

// The bands are read once while nothing changes; every way the table can change is seen at once.
// At 40 minutes a request is in band 12 (30 to 50); with 12 starting at 45 it is in 11, the band
// that ran out last.
TEST_F(Faixas, ABandTableChangedInAnyWayIsReadAgain) {
    const auto espera = 40 * kMinuto;
    ASSERT_EQ(faixa(espera, 1, 1), QVariant(12));
    banco->run("UPDATE FaixasPesquisa SET nrTempoIni = 45 WHERE cdFaixa = 12");
    EXPECT_EQ(faixa(espera, 1, 1), QVariant(11)) << "changed on this connection";
    // The update travels in the same batch as BEGIN TRANSACTION. The function must see the open
    // transaction's own change before the rollback.
    banco->run("BEGIN TRANSACTION UPDATE FaixasPesquisa SET nrTempoIni = 30 WHERE cdFaixa = 12");
    EXPECT_EQ(faixa(espera, 1, 1), QVariant(12)) << "changed within a transaction";
    banco->run("ROLLBACK TRANSACTION");
    EXPECT_EQ(faixa(espera, 1, 1), QVariant(11)) << "after a rollback";
    // A second connection on the same file with the same fixed clock. Changes it commits must
    // reach the first connection's function.
    const auto outra = abreBanco(pasta.filePath("suite.db"), [] { return kAgora; });
    outra->run("UPDATE FaixasPesquisa SET nrTempoIni = 30 WHERE cdFaixa = 12");
    EXPECT_EQ(faixa(espera, 1, 1), QVariant(12)) << "committed by another connection";
    outra->run("DELETE FROM FaixasPesquisa WHERE cdFaixa = 12");
    EXPECT_EQ(faixa(espera, 1, 1), QVariant(11)) << "deleted by another connection";
}

TEST_F(Faixas, RequestWithoutMomentHasNoBandUnlessExpired) {
    // With no moment there is no wait to measure, so the band is null. Profile 821 answers 0
    // regardless.
    EXPECT_FALSE(valor("SELECT dbo.CalculaFaixaHoraPesquisa(NULL, 1, 2)").isValid());
    EXPECT_EQ(valor("SELECT dbo.CalculaFaixaHoraPesquisa(NULL, 821, 2)"), QVariant(0));
}

TEST_F(Faixas, CaptionsOfBands) {
    const struct {
        QVariant faixa;
        QVariant tipo;
        QVariant legenda;
    } casos[] = {
        {0, 2, "EXPIRADOS BRINTEL"},
        {0, 4, "EXPIRADOS BRINTEL - VALIDADO"},
        {21, 2, "PESQUISA NORMAL - 00:00:00 (NOVO)"},
        {22, kNulo, "PESQUISA NORMAL - 00:30:00"},
        {24, 2, "PESQUISA NORMAL - 01:30:00"},
        {25, 4, "PESQUISA NORMAL - VALIDADO - 02:00:00 OU MAIS"},
        {12, 1, "PESQUISA EXPRESSA - 00:30 A 00:50"},
        {14, 3, "PESQUISA EXPRESSA - VALIDADO - 00:00 A 00:20"},
        {99, 1, "PESQUISA EXPRESSA - FAIXA 99"},
        {kNulo, 2, kNulo},
    };
    // Band 0 is the expired caption, plus VALIDADO for type 4. A normal band n starts at n - 21
    // half hours, so 24 reads 01:30:00 and 25 adds OU MAIS. Express captions print the table's
    // limits as hours and minutes. A number missing from the table falls back to FAIXA and the
    // number. A null band gives null.
    for (const auto& caso : casos)
        EXPECT_EQ(valor("SELECT dbo.GetFaixaHoraPesquisa(:pas, :faixa, ISNULL(:tipo, 2))",
                        {{"pas", 1}, {"faixa", caso.faixa}, {"tipo", caso.tipo}}),
                  caso.legenda)
            << caso.faixa.toString().toStdString();
}

// The queue lists the bands of a kind by caption, descending: the longest wait comes first.
TEST_F(Faixas, BandListOfTheQueueStartsWithTheLongestWait) {
    for (const auto& [codigo, minutos, tipo] :
         {std::tuple{1, 5, 2}, std::tuple{2, 150, 2}, std::tuple{3, 70, 2}, std::tuple{4, 55, 1},
          std::tuple{5, 10, 1}, std::tuple{6, 95, 4}})
        solicitacao(codigo, {{"cdPAS", 1},
                             {"stSolPesq", 0},
                             {"DhSolPesq", kAgora.addSecs(-minutos * kMinuto)},
                             {"flTipoPesq", tipo}});
    // Worked: type 2 requests of 5, 150 and 70 minutes fall in bands 21, 25 and 23. Type 1
    // requests of 55 and 10 minutes fall in 13 and 11. The type 4 request of 95 minutes falls in
    // 24. Sorting by type, then caption descending, puts 13 before 11, then 25, 23 and 21.
    const QString faixas = R"(
        DECLARE @tmp_faixaspesquisa TABLE (flOrderBy INT, fltipopesq INT, cdFaixaHora INT, dsFaixaHora VARCHAR(150), cdOrderCol INT)
        INSERT INTO @tmp_faixaspesquisa
        SELECT DISTINCT CASE WHEN sp.cdPAS = 821 THEN 0 ELSE ISNULL(sp.fltipopesq, 2) END, ISNULL(sp.fltipopesq, 2),
          dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2)),
          dbo.GetFaixaHoraPesquisa(sp.cdpas, dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, ISNULL(sp.fltipopesq, 2)), ISNULL(sp.fltipopesq, 2)),
          ISNULL(sp.fltipopesq, 2)
        FROM PAS (NOLOCK) INNER JOIN SolicitacaoPesquisa sp (NOLOCK) ON sp.CdPAS = PAS.CdPAS
        WHERE NOT ( sp.StSolPesq IN ( 6, 7, 8 ) )
        SELECT flOrderBy, fltipopesq, cdFaixaHora, dsFaixaHora, cdOrderCol FROM @tmp_faixaspesquisa ORDER BY cdOrderCol, dsFaixaHora DESC)";
    // The statement inner joins PAS, so without this row no request would be listed.
    banco->run("INSERT INTO PAS (CdPAS, dsPAS) VALUES (1, 'PADRAO')");
    const db::ResultSet lista = banco->run(faixas);
    QStringList legendas;
    for (qsizetype linha = 0; linha < lista.rowCount(); ++linha)
        legendas << lista.value(linha, 3).toString();
    EXPECT_EQ(legendas,
              QStringList({"PESQUISA EXPRESSA - 00:51 A 01:00", "PESQUISA EXPRESSA - 00:00 A 00:30",
                           "PESQUISA NORMAL - 02:00:00 OU MAIS", "PESQUISA NORMAL - 01:00:00",
                           "PESQUISA NORMAL - 00:00:00 (NOVO)", "PESQUISA NORMAL - VALIDADO - 01:30:00"}));
}

// The queue filter keeps band 0 for the expired profile only.
TEST_F(Faixas, FilterOfTheExpiredBand) {
    // Request 1 is counted: profile 821, band 0, type 4, open.
    solicitacao(1,
                {{"cdPAS", 821}, {"stSolPesq", 0}, {"DhSolPesq", kAgora.addSecs(-kHora)}, {"flTipoPesq", 4}});
    // Request 2 is counted too: status 1 is still under 6.
    solicitacao(
        2, {{"cdPAS", 821}, {"stSolPesq", 1}, {"DhSolPesq", kAgora.addSecs(-kMinuto)}, {"flTipoPesq", 4}});
    // Not counted: profile 1 never falls in band 0.
    solicitacao(3,
                {{"cdPAS", 1}, {"stSolPesq", 0}, {"DhSolPesq", kAgora.addSecs(-kHora)}, {"flTipoPesq", 4}});
    // Not counted: status 7 is excluded by the NOT IN.
    solicitacao(4,
                {{"cdPAS", 821}, {"stSolPesq", 7}, {"DhSolPesq", kAgora.addSecs(-kHora)}, {"flTipoPesq", 4}});
    EXPECT_EQ(
        valor("SELECT count(*) qtPesquisas FROM SOLICITACAOPESQUISA SP (NOLOCK) WHERE NOT (SP.STSOLPESQ IN "
              "(6, 7, 8)) "
              "AND dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, isNull(sp.fltipopesq, 2)) = 0 "
              "AND isNull(sp.fltipopesq, 2) = 4  AND sp.cdPas = case when "
              "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, isNull(sp.fltipopesq, 2)) = 0 then 821 "
              "else sp.cdPas end  AND stsolpesq < 6 "),
        QVariant(2));
}

} // namespace

} // namespace quiral::suitedb::teste

namespace quiral::suitedb::teste {
namespace {

class ComandosDasFuncoes : public BancoComRelogio {};

// The functions keep their statements prepared; closing the connection must still close the file
// (the last connection of a WAL database removes its log when it really closes).
TEST_F(ComandosDasFuncoes, ReusedAcrossCallsAndReleasedWithTheConnection) {
    banco->run("INSERT INTO CadastroPFJ (CdPFJ, dsNome) VALUES (7, 'ANA')");
    banco->run("INSERT INTO CadastroPFJ (CdPFJ, dsNome) VALUES (8, 'BIA')");
    // Three rounds call each function alone and once per table row, so the same statements are
    // used again and again.
    for (int vez = 0; vez < 3; ++vez) {
        EXPECT_EQ(valor("SELECT dbo.RETORNADSNOMEPFJ(7)"), "ANA");
        EXPECT_EQ(valor("SELECT dbo.RETORNADSNOMEPFJ(8)"), "BIA");
        EXPECT_EQ(coluna("SELECT dbo.RETORNADSNOMEPFJ(CdPFJ) FROM CadastroPFJ ORDER BY CdPFJ"),
                  QStringList({"ANA", "BIA"}));
    }
    banco->close();
    // The -wal file disappears only when the connection really closes, so a statement still held
    // open fails this check.
    EXPECT_FALSE(QFile::exists(pasta.filePath("suite.db-wal")));
}

} // namespace
} // namespace quiral::suitedb::teste
