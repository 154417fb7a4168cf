/*
 * Tests how CorFonteNo colours queue-tree nodes. Bands, groups and requests take a deadline
 * colour, express nodes take the colour of the matching express band, and items and subgroups get
 * none. The fixture mixes ArvoreCores' tree builders into a gtest fixture. It sends every node
 * through cor, which passes one instant as both server and workstation time, along with two
 * express bands: 0–20 minutes green and 21–40 amber. Each test builds a small tree under a band
 * and compares each node with its expected colour.
 */
#include "queue/tree/CoresArvore.h"

#include "ArvoreCores.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quiral;
using namespace quiral::test;

namespace {

class CoresArvore : public ::testing::Test, public ArvoreCores {
protected:
    // Only selection and the filter flag vary per call. filtroAtivo starts true, so nodes are
    // coloured unless a test clears it.
    std::optional<QColor> cor(const NoArvore* no, bool selecionado = false) const {
        return CorFonteNo(*no, filtroAtivo, selecionado,
                          {.agoraServidor = agora, .agoraEstacao = agora, .faixas = faixas});
    }

    bool filtroAtivo = true;
    std::vector<FaixaExpressa> faixas{{1, 11, 0, 20, 1, QColor(0, 192, 0)},
                                      {2, 12, 21, 40, 1, QColor(255, 215, 0)}};
};

TEST_F(CoresArvore, BandsGroupsAndRequestsTakeTheirDeadlineColourAndNothingBelowThem) {
    NoArvore* faixa = this->faixa("NORMAL 00:30 A 01:00", tipoNormal);
    NoArvore* pessoas = grupo(faixa, sintPessoas, haMinutos(45));
    NoArvore* maria = solicitacao(pessoas, "MARIA", tipoNormal, haMinutos(45));
    NoArvore* jose = solicitacao(pessoas, "JOSE", tipoNormal, haMinutos(100));
    NoArvore* item = pesquisa(maria);
    NoArvore* detran = subgrupo(jose);
    NoArvore* itemDetran = pesquisa(detran);

    // The band and the PESSOAS group take the 45-minute group's purple. JOSE, 100 minutes old,
    // falls between 1:30 and 2:00 and is blue.
    EXPECT_EQ(cor(faixa), corPrazo::roxo);
    EXPECT_EQ(cor(pessoas), corPrazo::roxo);
    EXPECT_EQ(cor(maria), corPrazo::roxo);
    EXPECT_EQ(cor(jose), corPrazo::azul);
    // Items and subgroups give nullopt whether selected or not, so the delegate keeps its default
    // palette for them.
    for (const NoArvore* semCor : {item, detran, itemDetran}) {
        EXPECT_EQ(cor(semCor), std::nullopt) << semCor->texto.toStdString();
        EXPECT_EQ(cor(semCor, true), std::nullopt) << semCor->texto.toStdString();
    }
}

TEST_F(CoresArvore, AnExpressGroupTakesTheColourOfItsBand) {
    NoArvore* faixa = this->faixa("EXPRESSA", tipoExpressa);
    NoArvore* veiculos = grupo(faixa, sintVeiculos, haMinutos(25), tipoExpressa);
    NoArvore* placa = solicitacao(veiculos, "ABC1234", tipoExpressa, haMinutos(10));

    // The band follows its 25-minute group into the 21–40 band, amber, while the 10-minute plate
    // falls in 0–20 and is green.
    EXPECT_EQ(cor(faixa), QColor(255, 215, 0));
    EXPECT_EQ(cor(veiculos), QColor(255, 215, 0));
    EXPECT_EQ(cor(placa), QColor(0, 192, 0));
}

TEST_F(CoresArvore, ValidatedBandsAreBlackWithTheirGroupsAndRequestsSelectedOrNot) {
    // All three captions use tipoNormal, so the validated check goes by caption, whatever its
    // letter case.
    for (const char* caption : {"NORMAL VALIDADO", "Expressa - Validado", "expirados validados"}) {
        NoArvore* faixa = this->faixa(caption, tipoNormal);
        NoArvore* pessoas = grupo(faixa, sintPessoas, haMinutos(180));
        NoArvore* ana = solicitacao(pessoas, "ANA", tipoNormal, haMinutos(180));
        for (const NoArvore* no : {faixa, pessoas, ana})
            for (bool selecionado : {false, true})
                EXPECT_EQ(cor(no, selecionado), corPrazo::preto) << caption << " " << no->texto.toStdString();
        // Items stay uncoloured even under a validated band.
        EXPECT_EQ(cor(pesquisa(ana), true), std::nullopt);
    }
}

TEST_F(CoresArvore, SelectedNodesAreWhiteAndWithoutFilterTheRestIsBlack) {
    NoArvore* faixa = this->faixa("NORMAL", tipoNormal);
    NoArvore* pessoas = grupo(faixa, sintPessoas, haMinutos(45));
    NoArvore* ana = solicitacao(pessoas, "ANA", tipoNormal, haMinutos(45));
    // A root node that is not a band, such as the empty-filter message, also comes out black.
    NoArvore* mensagem = arvore.adiciona(nullptr, "<Nenhum filtro aplicado>", {});
    for (bool ativo : {true, false}) {
        filtroAtivo = ativo;
        for (const NoArvore* no : {faixa, pessoas, ana})
            EXPECT_EQ(cor(no, true), corPrazo::branco) << no->texto.toStdString();
    }
    // The loop above leaves filtroAtivo false, so these unselected nodes are read with the filter
    // off.
    for (const NoArvore* no : {faixa, pessoas, ana, mensagem})
        EXPECT_EQ(cor(no), corPrazo::preto) << no->texto.toStdString();
}

// Sentinels for the table below: semGrupo adds no group of that family, dataZero adds one with a
// null QDateTime.
constexpr int semGrupo = -1;
constexpr int dataZero = -2;

struct CasoFaixa {
    const char* nome;
    int flOrdem;
    int pessoas; // minutes since the group's oldest request
    int veiculos;
    QColor cor;
};

// A band with groups of 40 and 70 minutes is fuchsia, the older group's colour, and one with 180
// and 40 is red. A null moment next to a 40-minute group is skipped and purple wins, while null
// moments alone give red. A band with no groups is black, and so is flOrdem 4.
TEST_F(CoresArvore, ABandTakesTheColourOfItsOlderGroupWhenOneIsRecent) {
    const CasoFaixa casos[] = {
        {"no children", tipoNormal, semGrupo, semGrupo, corPrazo::preto},
        {"only old requests", tipoNormal, 180, semGrupo, corPrazo::vermelho},
        {"only old vehicles", tipoNormal, semGrupo, 120, corPrazo::vermelho},
        {"groups without a moment", tipoNormal, dataZero, dataZero, corPrazo::vermelho},
        {"persons", tipoNormal, 40, semGrupo, corPrazo::roxo},
        {"vehicles older", tipoNormal, 40, 70, corPrazo::fucsia},
        {"persons older", tipoExpirado, 70, 40, corPrazo::fucsia},
        {"vehicles only", tipoNormal, semGrupo, 95, corPrazo::azul},
        {"persons without a moment", tipoNormal, dataZero, 40, corPrazo::roxo},
        {"one recent, one old", tipoNormal, 180, 40, corPrazo::vermelho},
        {"express", tipoExpressa, 10, semGrupo, QColor(0, 192, 0)},
        {"validated type", 4, 10, semGrupo, corPrazo::preto},
    };
    for (const CasoFaixa& c : casos) {
        NoArvore* faixa = this->faixa(c.nome, c.flOrdem);
        for (const auto& [tpSint, minutos] :
             {std::pair{sintPessoas, c.pessoas}, std::pair{sintVeiculos, c.veiculos}})
            if (minutos != semGrupo)
                grupo(faixa, tpSint, minutos == dataZero ? QDateTime() : haMinutos(minutos));
        EXPECT_EQ(cor(faixa), c.cor) << c.nome;
    }
}

} // namespace
