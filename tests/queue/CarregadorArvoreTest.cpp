/*
 * Tests CarregadorArvore on the BancoFila fixture. Each test inserts requests with solicitacao,
 * runs one load into an ArvoreSolicitacoes, then checks what came out. That covers the rendered
 * rows, node records, image indexes, band order, band list, express alert and progress steps. A
 * VerificadorModelo watches the tree as a model throughout, and TearDown fails the test if it
 * recorded problems. The free functions sqlContaFaixa and pulaFaixa are checked directly, the
 * latter through a table of cases.
 */
#include "queue/tree/CarregadorArvore.h"

#include "ProgressoGravado.h"
#include "TextoArvore.h"
#include "queue/tree/ImagensArvore.h"
#include "support/BancoFila.h"
#include "support/QtPrinters.h"
#include "support/VerificadorModelo.h"

#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;
using ::testing::ElementsAre;

namespace {

// Only the family flags are set; every other criterion keeps its default.
CriteriosFiltro tudo() {
    CriteriosFiltro criterios;
    criterios.exibePessoas = criterios.exibeVeiculos = true;
    return criterios;
}

class CarregaArvore : public BancoFila {
protected:
    void carrega(const CriteriosFiltro& criterios = tudo(), const QString& condicao = {}) {
        // A new loader per call reads through dm and writes into the shared tree and progress.
        // listaFaixas is filled by the load: it is empty before and "|21|" after in the first
        // test.
        CarregadorArvore carregador(*dm, arvore, progresso, 15);
        carregador.carrega(criterios, condicao, listaFaixas);
        faixaExpirando = carregador.temFaixaExpirando();
    }

    // Runs after every test body, so model-consistency failures are reported even when the test's
    // own checks pass.
    void TearDown() override {
        EXPECT_TRUE(verificador.falhas().isEmpty()) << verificador.falhas().join('\n').toStdString();
    }

    ImagensArvore imagens;
    ArvoreSolicitacoes arvore{imagens};
    // Declared after arvore because it takes the tree's address on construction.
    VerificadorModelo verificador{&arvore};
    ProgressoGravado progresso;
    QString listaFaixas;
    bool faixaExpirando = false;
};

TEST_F(CarregaArvore, PersonsAndVehiclesWithAndWithoutOwner) {
    // The third argument is minutes before agora (ANA's 10 gives agora - 600 below). Each braced
    // entry is an item's type, optionally followed by its state and holder.
    solicitacao(1, ana, 10, {{0}, {1}, {2}, {5}, {6}});
    solicitacao(2, abc1234, 12, {{1}, {2}, {3}, {4}, {6}});
    solicitacao(3, xyz9876, 11, {{3}, {4}});
    carrega();
    // The vehicle with an owner splits into a Proprietário group for the owner's items and a
    // Detran group for its own. XYZ9876 lists its items directly.
    EXPECT_THAT(linhasArvore(arvore),
                ElementsAre("PESQUISA NORMAL - 00:00:00 (NOVO) [25]", "  Pessoas [1]", "    ANA SOUZA [5]",
                            "      Referências Pessoais [9]", "      Referências Comerciais [9]",
                            "      Antecedentes [9]", "      CNH [9]", "      Receita Federal [9]",
                            "    XYZ9876 [5]", "      Licenciamento [9]", "      Proprietário [9]",
                            "  Veículos [2]", "    ABC1234 [5]", "      Proprietário [3]",
                            "        Referências Comerciais [9]", "        Antecedentes [9]",
                            "        Receita Federal [9]", "      Detran [19]", "        Licenciamento [9]",
                            "        Proprietário [9]"));
    // All three requests fall in band 21 only.
    EXPECT_EQ(listaFaixas, "|21|");
}

TEST_F(CarregaArvore, RecordsOfRequestsAndItems) {
    solicitacao(1, ana, 10, {{0}});
    solicitacao(2, abc1234, 12, {{1}, {3}});
    carrega();
    const TDadosSolic& ana = DadosSolic(*noComTexto(arvore, "ANA SOUZA"));
    EXPECT_EQ(ana.cdAlvo, 10);
    EXPECT_EQ(ana.nrCGCCPF.trimmed(), "12345678901");
    EXPECT_EQ(ana.DsNomeCli, "TRANSPORTES ALFA");
    EXPECT_EQ(ana.dsPAS, "PADRAO");
    EXPECT_EQ(ana.DhSolPesq, agora.addSecs(-600));
    EXPECT_EQ(ana.cdFaixaHora, 21);
    EXPECT_EQ(ana.flTipoPesq, 2);
    EXPECT_TRUE(ana.flEnviaResultPesq);
    EXPECT_EQ(ana.dsStSolPesq, "Não iniciada");
    EXPECT_TRUE(ana.dsNomePropVeic.isEmpty());

    const NoArvore* veiculo = noComTexto(arvore, "ABC1234");
    const TDadosSolic& abc = DadosSolic(*veiculo);
    EXPECT_EQ(abc.cdAlvo, 5);
    EXPECT_EQ(abc.cdPropVeic, 12);
    EXPECT_EQ(abc.dsNomePropVeic, "CARLOS DONO");
    TDadosPesq comercial, licenciamento;
    // In the tree above, filhos[0] is the Proprietário group and filhos[1] the Detran group.
    ASSERT_TRUE(DadosPesq(*veiculo->filhos[0]->filhos[0], comercial));
    ASSERT_TRUE(DadosPesq(*veiculo->filhos[1]->filhos[0], licenciamento));
    // Items under the owner group name the owner as target with flProprietario true; the vehicle's
    // items name the vehicle.
    EXPECT_EQ(std::tuple(comercial.cdAlvo, comercial.flProprietario, comercial.dsAlvo, comercial.cdPesq),
              std::tuple(12, true, QString("CARLOS DONO"), 21));
    EXPECT_EQ(std::tuple(licenciamento.cdAlvo, licenciamento.flProprietario, licenciamento.dsAlvo),
              std::tuple(5, false, QString("ABC1234")));
    EXPECT_EQ(licenciamento.dsTpPesq, "Licenciamento");
    EXPECT_EQ(licenciamento.dsPAS, "PADRAO");
}

TEST_F(CarregaArvore, ItemStatesAndTheirHolders) {
    // Open, held by 15, held by 17, state 2 and state 3 map in order to images 9 to 13. The
    // holder's name is filled only for held items.
    solicitacao(1, ana, 10, {{0, 0}, {1, 1, 15}, {2, 1, 17}, {5, 2}, {6, 3}});
    carrega();
    QStringList estados;
    for (const auto& item : noComTexto(arvore, "ANA SOUZA")->filhos)
        estados << QString("%1 %2 %3")
                       .arg(item->dados.imageIndex)
                       .arg(item->pesq()->dsStPesq, item->pesq()->dsNomeAcesso);
    EXPECT_THAT(estados,
                ElementsAre("9 Não iniciada ", "10 Reservada MARIA", "11 Reservada para outro usuário ANA",
                            "12 Aprovada ", "13 Não indicada "));
}

TEST_F(CarregaArvore, RequestStatusesAndTheReferencesRule) {
    // Three references are required. ANA gets three, one with classification 1; BRUNO gets two,
    // classified 0 and 2. The outcomes differ as the checks below show.
    exec("UPDATE Cliente SET vlQtMinRefPessoais = 3");
    solicitacao(1, ana, 10, {{0, 2}, {2, 3}});
    solicitacao(2, bruno, 10, {{0, 2}, {2, 3}});
    for (int ref = 1; ref <= 3; ++ref)
        exec(QString("INSERT INTO RefPes (CdPFJ, cdRefPes, CdPesq, flClassifRef) VALUES (10, %1, 10, %2)")
                 .arg(ref)
                 .arg(ref == 3 ? 1 : 0));
    exec("INSERT INTO RefPes (CdPFJ, cdRefPes, CdPesq, flClassifRef) VALUES (11, 1, 20, 0)");
    exec("INSERT INTO RefPes (CdPFJ, cdRefPes, CdPesq, flClassifRef) VALUES (11, 2, 20, 2)");
    carrega();
    const NoArvore* ana = noComTexto(arvore, "ANA SOUZA");
    const NoArvore* bruno = noComTexto(arvore, "BRUNO LIMA");
    EXPECT_EQ(ana->dados.imageIndex, 14);
    EXPECT_EQ(ana->solic()->dsStSolPesq, "Terminada, sem negativações");
    EXPECT_EQ(ana->solic()->stSolPesq, 4);
    EXPECT_EQ(bruno->dados.imageIndex, 15);
    EXPECT_EQ(bruno->solic()->dsStSolPesq, "Terminada, com negativações");
    EXPECT_EQ(bruno->solic()->tlRefPessoaisPositivas, 1);
}

TEST_F(CarregaArvore, GroupsRememberTheOldestRequest) {
    solicitacao(1, ana, 5, {{0}});
    solicitacao(2, bruno, 20, {{0}});
    carrega();
    const NoArvore* pessoas = noComTexto(arvore, "Pessoas");
    // The group keeps its oldest request, 20 minutes old, and lists it first, so BRUNO precedes
    // ANA.
    EXPECT_EQ(pessoas->sint()->dhMaisAntiga, agora.addSecs(-20 * 60));
    EXPECT_EQ(pessoas->sint()->flOrdem, 2);
    EXPECT_EQ(pessoas->filhos[0]->texto, "BRUNO LIMA");
    const TDadosSint* faixa = arvore.raizes()[0]->sint();
    EXPECT_EQ(std::tuple(faixa->tpSint, faixa->cdFaixaHora, faixa->flOrdem), std::tuple(quint8(0), 21, 2));
}

TEST_F(CarregaArvore, BandsInTheirOrderWithTheExpressAlert) {
    // The extra arguments change the request's band. The roots come out express, normal, expired,
    // then normal validated, and listaFaixas records the band codes in that same order.
    solicitacao(1, ana, 70, {{0}}, 1);
    solicitacao(2, bruno, 40, {{0}});
    solicitacao(3, abc1234, 10, {{3}}, 0, 821);
    solicitacao(4, xyz9876, 10, {{3}}, 4);
    carrega();
    QStringList faixas;
    for (const auto& raiz : arvore.raizes())
        faixas << raiz->texto + " [" + QString::number(raiz->dados.imageIndex) + "]";
    EXPECT_THAT(faixas,
                ElementsAre("PESQUISA EXPRESSA - 01:01 A 01:30 [24]", "PESQUISA NORMAL - 00:30:00 [25]",
                            "EXPIRADOS BRINTEL [23]", "PESQUISA NORMAL - VALIDADO - 00:00:00 (NOVO) [26]"));
    EXPECT_TRUE(faixaExpirando);
    EXPECT_EQ(listaFaixas, "|13|22|0|21|");
}

TEST_F(CarregaArvore, FamiliesNotAskedForAndBandsOutsideTheFilterAreLeftOut) {
    solicitacao(1, ana, 10, {{0}});
    solicitacao(2, abc1234, 10, {{3}});
    solicitacao(3, bruno, 40, {{0}});
    CriteriosFiltro criterios = tudo();
    criterios.exibeVeiculos = false;
    // Vehicles are off and the raw condition keeps only CdPFJ 10, so BRUNO and ABC1234 are both
    // dropped.
    carrega(criterios, " AND sp.cdpfj in (10) ");
    EXPECT_THAT(linhasArvore(arvore), ElementsAre("PESQUISA NORMAL - 00:00:00 (NOVO) [25]", "  Pessoas [1]",
                                                  "    ANA SOUZA [5]", "      Referências Pessoais [9]"));
}

TEST_F(CarregaArvore, ProgressNamesTheBandAndTheFamily) {
    solicitacao(1, ana, 10, {{0}});
    solicitacao(2, bruno, 10, {{0}});
    solicitacao(3, abc1234, 10, {{3}});
    carrega();
    // "inicia" is given the number of requests of the family that follows: 2 persons, then 1
    // vehicle.
    EXPECT_THAT(progresso.passos,
                ElementsAre("inicia 100", "inicia 2", "Faixa PESQUISA NORMAL - 00:00:00 (NOVO) (Pessoas)...",
                            "Faixa PESQUISA NORMAL - 00:00:00 (NOVO) (Pessoas)...", "inicia 1",
                            "Faixa PESQUISA NORMAL - 00:00:00 (NOVO) (Veículos)..."));
}

TEST_F(CarregaArvore, ARequestWithoutMomentHasNoBand) {
    solicitacao(1, ana, 10, {{0}});
    // With no moment no band can be computed, so nothing is loaded.
    exec("UPDATE SolicitacaoPesquisa SET DhSolPesq = NULL");
    carrega();
    EXPECT_EQ(arvore.totalNos(), 0);
}

TEST(ContaFaixa, JoinsTheTablesTheConditionNames) {
    // NULL types count as type 2; the condition is appended verbatim, hence the double space
    // before AND.
    EXPECT_EQ(
        sqlContaFaixa("21", 2, " AND stsolpesq < 6 "),
        "SELECT count(*) qtPesquisas FROM SOLICITACAOPESQUISA SP (NOLOCK) WHERE NOT (SP.STSOLPESQ IN (6, 7, "
        "8)) AND dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, isNull(sp.fltipopesq, 2)) = 21 AND "
        "isNull(sp.fltipopesq, 2) = 2  AND stsolpesq < 6 ");
    // The joins are added only when the condition mentions the person or vehicle tables.
    EXPECT_TRUE(
        sqlContaFaixa("21", 2, " AND pfj.dsnome like 'A%'")
            .contains("(NOLOCK) LEFT JOIN VEICULO V (NOLOCK) ON V.CDVEIC = SP.CDVEIC LEFT JOIN CADASTROPFJ P "
                      "(NOLOCK) ON SP.CDPROPVEIC = P.CDPFJ LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON SP.CDPFJ = "
                      "pfj.CDPFJ WHERE"));
}

struct CasoPulo {
    const char* nome;
    int flOrderBy;
    int tipo;
    QVariant codigo;
    // The flag cleared before the check; nullptr clears nothing.
    bool CriteriosFiltro::*naoPedido;
    QString lista;
    bool pula;
};

class PulaFaixa : public ::testing::TestWithParam<CasoPulo> {};

TEST_P(PulaFaixa, ByCategoryCodeAndList) {
    const CasoPulo& caso = GetParam();
    CriteriosFiltro criterios = tudo();
    if (caso.naoPedido)
        criterios.*caso.naoPedido = false;
    const LinhaFaixa faixa{caso.flOrderBy, caso.tipo, caso.codigo, "X"};
    // nullptr means no band was created just before this one.
    EXPECT_EQ(pulaFaixa(criterios, faixa, nullptr, caso.lista), caso.pula);
}

// Codes are matched whole between bars: 1 is not found in "|11|21|". Clearing pesqNormal leaves
// the validated normal band (order 4) shown.
INSTANTIATE_TEST_SUITE_P(
    Casos, PulaFaixa,
    ::testing::Values(
        CasoPulo{"ExpiradoNaoPedido", 0, 2, 0, &CriteriosFiltro::pesqExpirados, "|0|", true},
        CasoPulo{"ExpiradoPedido", 0, 2, 0, nullptr, "|0|", false},
        CasoPulo{"ExpressaNaoPedida", 1, 1, 11, &CriteriosFiltro::pesqExpressa, "|11|", true},
        CasoPulo{"NormalNaoPedida", 2, 2, 21, &CriteriosFiltro::pesqNormal, "|21|", true},
        CasoPulo{"ExpiradoValNaoPedido", 0, 4, 0, &CriteriosFiltro::pesqExpiradosVal, "|0|", true},
        CasoPulo{"ExpressaValNaoPedida", 3, 3, 11, &CriteriosFiltro::pesqExpressaVal, "|11|", true},
        CasoPulo{"NormalValNaoPedida", 4, 4, 21, &CriteriosFiltro::pesqNormalVal, "|21|", true},
        CasoPulo{"NormalValPedida", 4, 4, 21, &CriteriosFiltro::pesqNormal, "|21|", false},
        CasoPulo{"SemCodigo", 2, 2, QVariant(), nullptr, "|21|", true},
        CasoPulo{"ForaDaLista", 2, 2, 22, nullptr, "|21|23|", true},
        CasoPulo{"CodigoContidoNaoBasta", 2, 2, 1, nullptr, "|11|21|", true},
        CasoPulo{"NaLista", 2, 2, 23, nullptr, "|21|23|", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(PulaFaixaRepetida, TheSameBandCodeAndTypeJustCreated) {
    const LinhaFaixa criada{1, 1, 11, "A"};
    // A band with the same code and type as the one just created is skipped; the same code with
    // another type is kept.
    EXPECT_TRUE(pulaFaixa(tudo(), LinhaFaixa{1, 1, 11, "B"}, &criada, "|11|"));
    EXPECT_FALSE(pulaFaixa(tudo(), LinhaFaixa{3, 3, 11, "C"}, &criada, "|11|"));
}

} // namespace
