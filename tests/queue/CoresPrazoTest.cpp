/*
 * Tests the deadline functions directly. CalculaHora and CalculaMinutos give elapsed time,
 * FiltraCor gives a request's colour from its type, moment and the server and workstation clocks,
 * BuscaFaixaExpressa finds the express band for a minute count, and leFaixasExpressas loads bands
 * from a query. Every instant is fixed around hoje rather than read from a clock, so each case
 * names its own server and workstation times. The last test pins the palette: grey for new, then
 * purple, fuchsia, blue and red at half-hour steps up to two hours.
 */
#include "ArvoreCores.h"
#include "db/Query.h"
#include "suitedb/SuiteDatabase.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;
using namespace quiral::test;

namespace {

// Fixed instants; the two from the previous evening drive the cases that cross midnight.
const QDateTime hoje(QDate(2026, 3, 10), QTime(14, 30));
const QDateTime ontem2159(QDate(2026, 3, 9), QTime(21, 59));
const QDateTime ontem2230(QDate(2026, 3, 9), QTime(22, 30));

QDateTime em(const QDate& dia, int h, int m, int s = 0) {
    return QDateTime(dia, QTime(h, m, s));
}
// Gives the moment that many seconds before hoje.
QDateTime haSegundos(int segundos) {
    return hoje.addSecs(-segundos);
}

struct Elapsed {
    QDateTime momento;
    QDateTime servidor;
    const char* hora;
    int minutos;
};

// The text wraps at a day while the minutes keep counting: 25 h 1 min 1 s gives "01:01:01" but
// 1501 minutes. Fractions are dropped, so 1.999 s reads "00:00:01" and 0 minutes. A moment up to
// two hours ahead of the server reads as that much elapsed. One second beyond that shows
// "23:59:59" with 120 minutes, and three days ahead shows "23:59:59" with 4320.
TEST(CoresPrazo, CalculaHoraAndMinutosMeasureAgainstTheServer) {
    const Elapsed casos[] = {
        {hoje, hoje, "00:00:00", 0},
        {haSegundos(29 * 60 + 59), hoje, "00:29:59", 29},
        {hoje.addMSecs(-1999), hoje, "00:00:01", 0},
        {haSegundos(25 * 3600 + 61), hoje, "01:01:01", 1501},
        {hoje.addSecs(3600), hoje, "01:00:00", 60},
        {hoje.addSecs(7200), hoje, "02:00:00", 120},
        {hoje.addSecs(7201), hoje, "23:59:59", 120},
        {hoje.addDays(3), hoje, "23:59:59", 3 * 24 * 60},
    };
    for (const Elapsed& c : casos) {
        EXPECT_EQ(CalculaHora(c.momento, c.servidor), c.hora) << c.momento.toString().toStdString();
        EXPECT_EQ(CalculaMinutos(c.momento, c.servidor), c.minutos) << c.momento.toString().toStdString();
    }
}

struct CasoPrazo {
    const char* nome;
    int tipo;
    QDateTime momento;
    QDateTime servidor;
    QDateTime estacao;
    QColor cor;
};

// Each step starts on its boundary: 29:59 is still grey and 30:00 purple, 1:59:59 is blue and
// 2:00:00 red. Normal and expired types share the scale, and types 3, 4 and 5 are black whatever
// their age.
TEST(CoresPrazo, NormalAndExpiredRequestsFollowTheHalfHourSteps) {
    const QDate dia9(2026, 3, 9), dia10(2026, 3, 10);
    // Across midnight, 21:59 read at 00:00 is 2:01 old and red, while 22:30 read at 00:29:59 is
    // still blue. With the server at 23:55 and the workstation at 00:05, the 21:59 request is red
    // even though the server alone gives 1:56. Yet when the server shows 10 minutes elapsed and
    // the workstation 40, the result is grey. A request more than two hours ahead is red.
    const CasoPrazo casos[] = {
        {"placed now", tipoNormal, hoje, hoje, hoje, corPrazo::cinza},
        {"29:59", tipoNormal, haSegundos(29 * 60 + 59), hoje, hoje, corPrazo::cinza},
        {"30:00", tipoNormal, haSegundos(30 * 60), hoje, hoje, corPrazo::roxo},
        {"59:59", tipoExpirado, haSegundos(3599), hoje, hoje, corPrazo::roxo},
        {"1:00:00", tipoExpirado, haSegundos(3600), hoje, hoje, corPrazo::fucsia},
        {"1:30:00", tipoNormal, haSegundos(5400), hoje, hoje, corPrazo::azul},
        {"1:59:59", tipoNormal, haSegundos(7199), hoje, hoje, corPrazo::azul},
        {"2:00:00", tipoNormal, haSegundos(7200), hoje, hoje, corPrazo::vermelho},
        {"21:59 before midnight", tipoNormal, ontem2159, em(dia9, 23, 0), em(dia9, 23, 0), corPrazo::fucsia},
        {"21:59 from midnight", tipoNormal, ontem2159, em(dia10, 0, 0), em(dia10, 0, 0), corPrazo::vermelho},
        {"22:30 at 00:10", tipoNormal, ontem2230, em(dia10, 0, 10), em(dia10, 0, 10), corPrazo::azul},
        {"22:30 at 00:29:59", tipoNormal, ontem2230, em(dia10, 0, 29, 59), em(dia10, 0, 29, 59),
         corPrazo::azul},
        {"22:30 at 00:30", tipoNormal, ontem2230, em(dia10, 0, 30), em(dia10, 0, 30), corPrazo::vermelho},
        {"midnight by the workstation", tipoNormal, ontem2159, em(dia9, 23, 55), em(dia10, 0, 5),
         corPrazo::vermelho},
        {"elapsed by the server", tipoNormal, haSegundos(2400), hoje.addSecs(-1800), hoje, corPrazo::cinza},
        {"more than 2 h ahead", tipoNormal, hoje.addSecs(7201), hoje, hoje, corPrazo::vermelho},
        {"tomorrow, ahead", tipoNormal, em(dia10, 1, 0), em(dia9, 22, 0), em(dia9, 22, 0),
         corPrazo::vermelho},
        {"validated types", 3, haSegundos(60), hoje, hoje, corPrazo::preto},
        {"validated types", 4, haSegundos(3 * 3600), hoje, hoje, corPrazo::preto},
        {"validated types", 5, haSegundos(60), hoje, hoje, corPrazo::preto},
    };
    // No express bands are passed, so only the half-hour scale applies.
    for (const CasoPrazo& c : casos)
        EXPECT_EQ(FiltraCor(c.tipo, c.momento, c.servidor, c.estacao, {}), c.cor) << c.nome;
}

// Each count m is placed 60m+59 seconds back, so truncation yields exactly m. At 30 both of the
// first two bands match and the first, green, wins. Counts 65 and 75 fall in the third and fourth
// bands yet still give blue, as do 81, beyond every band, and an empty table. A request from the
// previous evening is red.
TEST(CoresPrazo, ExpressRequestsTakeTheColourOfTheirBand) {
    const QColor verde(0, 192, 0), ambar(255, 215, 0), outra(10, 20, 30);
    const std::vector<FaixaExpressa> faixas{{1, 11, 0, 30, 1, verde},
                                            {2, 12, 30, 60, 1, ambar},
                                            {0, 13, 61, 70, 1, outra},
                                            {11, 14, 71, 80, 1, outra}};
    const std::pair<int, QColor> casos[] = {
        {0, verde},           {30, verde},          {31, ambar},          {60, ambar},
        {65, corPrazo::azul}, {75, corPrazo::azul}, {81, corPrazo::azul},
    };
    for (const auto& [minutos, cor] : casos)
        EXPECT_EQ(FiltraCor(tipoExpressa, haSegundos(60 * minutos + 59), hoje, hoje, faixas), cor) << minutos;
    EXPECT_EQ(FiltraCor(tipoExpressa, haSegundos(600), hoje, hoje, {}), corPrazo::azul);
    EXPECT_EQ(FiltraCor(tipoExpressa, ontem2159, hoje, hoje, faixas), corPrazo::vermelho);
}

// Both bounds are inclusive; when nothing matches, the result has cdSeq 0 and black.
TEST(CoresPrazo, BandLookupGivesTheFirstMatchOrNothing) {
    const std::vector<FaixaExpressa> faixas{{1, 11, 0, 30, 1, Qt::green}, {2, 12, 30, 60, 1, Qt::yellow}};
    EXPECT_EQ(BuscaFaixaExpressa(faixas, 30).cdSeq, 1);
    EXPECT_EQ(BuscaFaixaExpressa(faixas, 30).cor, QColor(Qt::green));
    EXPECT_EQ(BuscaFaixaExpressa(faixas, 60).cdSeq, 2);
    const FaixaEncontrada nenhuma = BuscaFaixaExpressa(faixas, 61);
    EXPECT_EQ(nenhuma.cdSeq, 0);
    EXPECT_EQ(nenhuma.cor, corPrazo::preto);
}

// The rows are inserted out of order, and the reader returns them in the query's cdFaixa order.
// The stored colour has red in its low byte: 0x00804020 reads as QColor(0x20, 0x40, 0x80).
TEST(CoresPrazo, TheTableOfBandsIsReadInItsOrderWithItsColours) {
    QTemporaryDir pasta;
    const auto banco = suitedb::abreBanco(pasta.filePath("suite.db"));
    suitedb::criaEsquema(*banco);
    const char* insere =
        "INSERT INTO FaixasPesquisa (cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa) "
        "VALUES (:s, :f, :i, :t, 1, :c)";
    banco->run(insere, {{"s", 2}, {"f", 12}, {"i", 21}, {"t", 40}, {"c", 0x0000D7FF}});
    banco->run(insere, {{"s", 1}, {"f", 11}, {"i", 0}, {"t", 20}, {"c", 0x00804020}});
    db::Query query(*banco);
    query.setText(
        "SELECT cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa FROM FaixasPesquisa (NOLOCK) "
        "order by cdfaixa ");
    query.open();

    const std::vector<FaixaExpressa> faixas = leFaixasExpressas(query);

    ASSERT_EQ(faixas.size(), 2u);
    EXPECT_EQ(faixas[0].cdSeq, 1);
    EXPECT_EQ(faixas[0].cdFaixa, 11);
    EXPECT_EQ(faixas[0].nrTempoIni, 0);
    EXPECT_EQ(faixas[0].nrTempoFim, 20);
    EXPECT_EQ(faixas[0].flTipoPesq, 1);
    EXPECT_EQ(faixas[0].cor, QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(faixas[1].cdFaixa, 12);
    EXPECT_EQ(faixas[1].cor, QColor(255, 215, 0));
}

TEST(CoresPrazo, TheScaleRunsFromNewToTwoHours) {
    // Grey is written as RGB, the other steps through corDeBgr.
    EXPECT_EQ(corPrazo::cinza, QColor(160, 160, 164));
    EXPECT_EQ(corPrazo::roxo, corDeBgr(0x800080));
    EXPECT_EQ(corPrazo::fucsia, corDeBgr(0xFF00FF));
    EXPECT_EQ(corPrazo::azul, corDeBgr(0xFF0000));
    EXPECT_EQ(corPrazo::vermelho, corDeBgr(0x0000FF));
}

} // namespace
