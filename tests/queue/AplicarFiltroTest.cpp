/*
 * Tests montaFiltro, which turns CriteriosFiltro into an SQL condition fragment, a pipe-delimited
 * band list, a missing-band flag and whether the refresh box shows, and also tests the two helpers
 * that splice a condition into request SQL. Each table case starts from escolhasPadrao, applies
 * its adjustment and compares all four outputs. The expected conditions are built from shared
 * fragments, so clause order and spacing are checked exactly. Further tests check that letters and
 * code lists cannot alter the SQL and what the untouched defaults produce.
 */
#include "queue/filter/AplicarFiltro.h"

#include "session/SqlPesquisas.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace quiral::test {
namespace {

// The express band codes, pipe-delimited, passed as montaFiltro's second argument in every test.
const QString expressas = "|11|12|13|";
// Present whenever an expired type is asked together with others; cases that ask for expired types
// alone use an explicit cdPas list instead.
const QString expiradosPorFaixa =
    " AND sp.cdPas = case when dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
    "isNull(sp.fltipopesq, 2)) = 0 then 821 else sp.cdPas end ";
// Every case ends with this clause, even the one with no band at all.
const QString abertas = " AND stsolpesq < 6 ";
// Added by default; WebIndifferent drops it and OnlyWebRequests turns it into EXISTS.
const QString semWeb = " AND NOT EXISTS (SELECT ao.cdOcorrencia FROM AutomacaoOcorrencia ao (NOLOCK) WHERE "
                       "ao.tpOcorrencia = 1 AND ao.cdChave = sp.cdSolPesq ) ";
// Used when no expired type is asked at all.
const QString foraExpirados = " AND sp.cdPas not in (821) ";

// The dialog's defaults with the demo's three express boxes checked.
CriteriosFiltro escolhasPadrao() {
    // A default-constructed struct has both display flags off, so the defaults turn them on
    // explicitly.
    CriteriosFiltro c;
    c.exibeVeiculos = c.exibePessoas = true;
    c.faixasExpressas = {11, 12, 13};
    return c;
}

// Clears all six type flags through member pointers and then sets only the listed ones, so a case
// asks for exactly those types.
void soTipos(CriteriosFiltro& c, std::initializer_list<bool CriteriosFiltro::*> tipos) {
    for (bool CriteriosFiltro::*t : {&CriteriosFiltro::pesqExpirados, &CriteriosFiltro::pesqExpressa,
                                     &CriteriosFiltro::pesqNormal, &CriteriosFiltro::pesqNormalVal,
                                     &CriteriosFiltro::pesqExpressaVal, &CriteriosFiltro::pesqExpiradosVal})
        c.*t = false;
    for (bool CriteriosFiltro::*t : tipos)
        c.*t = true;
}

// Each field holds an expected output of montaFiltro; both flags default to false.
struct CasoFiltro {
    const char* nome;
    std::function<void(CriteriosFiltro&)> ajusta;
    QString condicao;
    QString faixas;
    bool faltaFaixa = false;
    bool mostraDesab = false;
};

// In these cases a 0 entry ends the band list only when an expired type is asked, and the list
// becomes empty when every band or none applies.
const QString todasFaixas = "|21|22|23|24|25|11|12|13|0|";

const std::vector<CasoFiltro> casos{
    {"DefaultChoices", [](CriteriosFiltro&) {}, expiradosPorFaixa + abertas + semWeb, todasFaixas},
    {"OnlyExpired", [](CriteriosFiltro& c) { soTipos(c, {&CriteriosFiltro::pesqExpirados}); },
     " AND sp.cdPas in (821) " + abertas + semWeb, "|21|22|23|24|25|11|12|13||0|", false, true},
    {"OnlyExpiredValidatedHidesTheRefreshBox",
     [](CriteriosFiltro& c) { soTipos(c, {&CriteriosFiltro::pesqExpiradosVal}); },
     " AND sp.cdPas in (821) " + abertas + semWeb, "|21|22|23|24|25|11|12|13||0|"},
    {"OnlyExpressIgnoresTheExpressBoxes",
     [](CriteriosFiltro& c) {
         // Only express is asked, yet all three express codes stay in the list: the express boxes
         // are ignored here.
         soTipos(c, {&CriteriosFiltro::pesqExpressa});
         c.faixasExpressas = {11};
     },
     " AND ( isNull(sp.fltipopesq, 2) = 1 AND sp.cdPas not in (821) ) " + foraExpirados + abertas + semWeb,
     "|21|22|23|24|25|11|12|13||"},
    {"BothExpressTypesTakeTheCheckedExpressBoxes",
     [](CriteriosFiltro& c) {
         // The first and third normal bands are marked and only express 12 is checked, which gives
         // "|21|23|12|0|".
         c.faixasNormais = {true, false, true, false, false};
         c.faixasExpressas = {0, 12, 0};
     },
     expiradosPorFaixa + abertas + semWeb, "|21|23|12|0|"},
    {"NormalBandsCountOnlyWhenNormalIsAskedFor",
     [](CriteriosFiltro& c) {
         soTipos(c, {&CriteriosFiltro::pesqExpressa, &CriteriosFiltro::pesqExpressaVal});
         // Only the second normal band is marked, yet all five normal codes appear, because no
         // normal type is asked.
         c.faixasNormais = {false, true, false, false, false};
     },
     " AND ( isNull(sp.fltipopesq, 2) in (1,3)  AND sp.cdPas not in (821) ) " + foraExpirados + abertas +
         semWeb,
     "|21|22|23|24|25|11|12|13|"},
    {"NoBandAtAll",
     [](CriteriosFiltro& c) {
         // With no band at all, the band list is empty, faltaFaixa is set and no expired clause is
         // added.
         c.faixasNormais = {};
         c.faixasExpressas = {};
     },
     abertas + semWeb, "", true},
    {"AllNormalBandsAndNoExpressBoxMeanAllBands", [](CriteriosFiltro& c) { c.faixasExpressas = {}; },
     abertas + semWeb, ""},
    {"NormalTypesWithoutExpired",
     [](CriteriosFiltro& c) {
         soTipos(c, {&CriteriosFiltro::pesqNormal, &CriteriosFiltro::pesqNormalVal});
     },
     " AND ( isNull(sp.fltipopesq, 2) in (2,4)  AND sp.cdPas not in (821) ) " + foraExpirados + abertas +
         semWeb,
     "|21|22|23|24|25|11|12|13||"},
    {"ExpressWithExpiredValidated",
     [](CriteriosFiltro& c) {
         soTipos(c, {&CriteriosFiltro::pesqExpressa, &CriteriosFiltro::pesqExpiradosVal});
     },
     " AND ( isNull(sp.fltipopesq, 2) = 1 OR (sp.cdPas = 821 AND isNull(sp.fltipopesq, 2) = 4) ) " +
         expiradosPorFaixa + abertas + semWeb,
     "|21|22|23|24|25|11|12|13||0|"},
    {"NormalWithExpired",
     [](CriteriosFiltro& c) {
         soTipos(c, {&CriteriosFiltro::pesqNormal, &CriteriosFiltro::pesqExpirados});
     },
     " AND ( isNull(sp.fltipopesq, 2) in (2)  OR (sp.cdPas in (821) AND isNull(sp.fltipopesq, 2) <> 4) ) " +
         expiradosPorFaixa + abertas + semWeb,
     "|21|22|23|24|25|11|12|13||0|"},
    {"ThreeTypesWithBothExpired", [](CriteriosFiltro& c) { c.pesqNormalVal = false; },
     " AND ( isNull(sp.fltipopesq, 2) in (1,2,3)  OR sp.cdPas = 821 ) " + expiradosPorFaixa + abertas +
         semWeb,
     todasFaixas},
    {"NameRange",
     [](CriteriosFiltro& c) {
         // The lower-case "a" becomes "[A-C]", and the same pattern applies to the plate and the
         // name, each allowing a null link.
         c.alfaIni = "a";
         c.alfaFim = "C";
     },
     " AND ((sp.cdveic is null) OR (v.nrplaca like '[A-C]%'))  AND ((sp.cdpfj is null) OR (pfj.dsnome like "
     "'[A-C]%')) " +
         expiradosPorFaixa + abertas + semWeb,
     todasFaixas},
    {"FirstLetterWithoutLast", [](CriteriosFiltro& c) { c.alfaIni = "B"; },
     " AND ((sp.cdveic is null) OR (v.nrplaca like '[B-]%'))  AND ((sp.cdpfj is null) OR (pfj.dsnome like "
     "'[B-]%')) " +
         expiradosPorFaixa + abertas + semWeb,
     todasFaixas},
    {"Statuses", [](CriteriosFiltro& c) { c.status = {true, false, false, true, false, true}; },
     " AND (sp.stsolpesq in (0,3,5))" + expiradosPorFaixa + abertas + semWeb, todasFaixas},
    {"OnlyClients", [](CriteriosFiltro& c) { c.clientes = "1001, 1002"; },
     expiradosPorFaixa + abertas + " AND sp.cdcli in (1001, 1002)" + semWeb, todasFaixas},
    {"ExceptClients",
     [](CriteriosFiltro& c) {
         c.clientes = "1001";
         c.modoClientes = CriteriosFiltro::Exceto;
     },
     expiradosPorFaixa + abertas + " AND sp.cdcli not in (1001)" + semWeb, todasFaixas},
    {"OnlyGroups",
     [](CriteriosFiltro& c) {
         c.gruposPAS = "1, 3";
         c.modoGruposPAS = CriteriosFiltro::Somente;
     },
     expiradosPorFaixa + abertas +
         " AND sp.cdPAS  in  (SELECT cdPAS FROM GrupoPAsItens (NOLOCK) WHERE cdGrupoPAS in (1, 3)) " + semWeb,
     todasFaixas},
    {"ExceptGroups",
     [](CriteriosFiltro& c) {
         c.gruposPAS = "2";
         c.modoGruposPAS = CriteriosFiltro::Exceto;
     },
     expiradosPorFaixa + abertas +
         " AND sp.cdPAS  not in  (SELECT cdPAS FROM GrupoPAsItens (NOLOCK) WHERE cdGrupoPAS in (2)) " +
         semWeb,
     todasFaixas},
    {"GroupsIgnoredWhenIndifferent", [](CriteriosFiltro& c) { c.gruposPAS = "1"; },
     expiradosPorFaixa + abertas + semWeb, todasFaixas},
    {"OnlyWebRequests", [](CriteriosFiltro& c) { c.modoWeb = CriteriosFiltro::Somente; },
     expiradosPorFaixa + abertas +
         " AND  EXISTS (SELECT ao.cdOcorrencia FROM AutomacaoOcorrencia ao (NOLOCK) WHERE ao.tpOcorrencia = "
         "1 AND "
         "ao.cdChave = sp.cdSolPesq ) ",
     todasFaixas},
    {"WebIndifferent", [](CriteriosFiltro& c) { c.modoWeb = CriteriosFiltro::Indiferente; },
     expiradosPorFaixa + abertas, todasFaixas},
};

// Parameterised fixture; each instance runs one CasoFiltro.
class MontaFiltro : public testing::TestWithParam<CasoFiltro> {};

TEST_P(MontaFiltro, ConditionBandsAndRefreshBox) {
    CriteriosFiltro c = escolhasPadrao();
    GetParam().ajusta(c);
    const ResultadoFiltro r = montaFiltro(c, expressas);
    EXPECT_EQ(GetParam().condicao, r.condicao);
    EXPECT_EQ(GetParam().faixas, r.listaFaixas);
    EXPECT_EQ(GetParam().faltaFaixa, r.faltaFaixa);
    EXPECT_EQ(GetParam().mostraDesab, r.mostraDesabAtualizacao);
}

// Test names come from nome, which must therefore be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Casos, MontaFiltro, testing::ValuesIn(casos),
                         [](const testing::TestParamInfo<CasoFiltro>& info) { return info.param.nome; });

// The default condition is spelt out in full, because the table cases share fragment constants
// that would mask a change in them.
TEST(MontaFiltro, DefaultConditionInFull) {
    EXPECT_EQ(
        " AND sp.cdPas = case when dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, "
        "isNull(sp.fltipopesq, "
        "2)) = 0 then 821 else sp.cdPas end  AND stsolpesq < 6  AND NOT EXISTS (SELECT ao.cdOcorrencia FROM "
        "AutomacaoOcorrencia ao (NOLOCK) WHERE ao.tpOcorrencia = 1 AND ao.cdChave = sp.cdSolPesq ) ",
        montaFiltro(escolhasPadrao(), expressas).condicao);
}

// Only letters reach the LIKE pattern: anything else counts as no letter at all.
TEST(MontaFiltro, HostileLettersChangeNothing) {
    struct Letras {
        QString ini, fim, comoSe, comoSeFim;
    };
    // Each row pairs hostile letters with the clean letters they must match: only the first
    // character is kept, upper-cased, and only when it is a letter, so "a' OR 1=1 --" acts as "A".
    for (const auto& [ini, fim, comoSe, comoSeFim] : std::vector<Letras>{{"'", "C", "", ""},
                                                                         {"]", "", "", ""},
                                                                         {"A", "'", "A", ""},
                                                                         {"A", "]", "A", ""},
                                                                         {"a' OR 1=1 --", "c'", "A", "C"},
                                                                         {"%", "Z", "", ""}}) {
        CriteriosFiltro hostil = escolhasPadrao();
        hostil.alfaIni = ini;
        hostil.alfaFim = fim;
        CriteriosFiltro limpo = escolhasPadrao();
        limpo.alfaIni = comoSe;
        limpo.alfaFim = comoSeFim;
        EXPECT_EQ(montaFiltro(limpo, expressas).condicao, montaFiltro(hostil, expressas).condicao)
            << ini.toStdString() << " " << fim.toStdString();
    }
}

TEST(MontaFiltro, CodeListsKeepOnlyNumbers) {
    CriteriosFiltro c = escolhasPadrao();
    // Only wholly numeric entries survive: " 0) OR (1=1" is dropped and 1001 kept; in the groups,
    // "x" is dropped and 2 kept.
    c.clientes = "1001, 0) OR (1=1";
    c.gruposPAS = "2,x";
    c.modoGruposPAS = CriteriosFiltro::Somente;
    const QString condicao = montaFiltro(c, expressas).condicao;
    EXPECT_TRUE(condicao.contains(" AND sp.cdcli in (1001) AND sp.cdPAS ")) << condicao.toStdString();
    EXPECT_TRUE(condicao.contains("WHERE cdGrupoPAS in (2)) ")) << condicao.toStdString();
    EXPECT_FALSE(condicao.contains("1=1"));
}

TEST(MontaFiltro, BeforeTheFirstFilterEveryTypeAndNormalBandIsAsked) {
    // Default criteria, as before the first filter: every type and normal band counts as asked, so
    // only the open and no-web clauses remain, the band list is empty and no band is missing.
    const CriteriosFiltro c;
    EXPECT_FALSE(c.exibeVeiculos || c.exibePessoas);
    EXPECT_EQ((std::array<bool, 6>{}), c.status);
    const ResultadoFiltro r = montaFiltro(c, expressas);
    EXPECT_EQ(abertas + semWeb, r.condicao);
    EXPECT_EQ("", r.listaFaixas);
    EXPECT_FALSE(r.faltaFaixa);
}

TEST(SqlFiltrado, ConditionGoesBeforeTheOrderClauseFoundInAnyCase) {
    // The condition is inserted before "order by", found whatever its case, and the spaces add up:
    // "b = 1" + " " + " AND c = 2 " + " order by". Without an order clause it is appended after
    // one space.
    EXPECT_EQ("SELECT a FROM t WHERE b = 1   AND c = 2 order by a, b",
              sqlSolicitacoesFiltrado("SELECT a FROM t WHERE b = 1 order by a, b", " AND c = 2 "));
    EXPECT_EQ("SELECT a FROM t AND c = 2", sqlSolicitacoesFiltrado("SELECT a FROM t", "AND c = 2"));
}

TEST(SqlFiltrado, CountTakesTheConditionAtItsEnd) {
    // The count query takes the condition after one added space at its end.
    EXPECT_EQ("SELECT COUNT(*) FROM t WHERE x = 1  AND c = 2 ",
              sqlContarParcialFiltrado("SELECT COUNT(*) FROM t WHERE x = 1", " AND c = 2 "));
}

} // namespace
} // namespace quiral::test
