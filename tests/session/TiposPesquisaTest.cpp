/*
 * Tests the table of research kinds and the rules that pick a request's subject. The table has one
 * row per code, in code order. Lookups by number or enum return the same row, and an unknown code
 * gives nullptr or an invalid_argument naming the code. SujeitoPesquisa gives a subject code and a
 * registration macro according to a rule, and leSujeito fills one from the request that holds the
 * database item. Each row's maximum-points column must exist in Param.
 */
#include "session/TiposPesquisa.h"

#include "support/BancoFila.h"

#include <gtest/gtest.h>
#include <set>

using namespace quiral;
using namespace quiral::test;

namespace {

TEST(TiposPesquisa, EveryCodeHasOneRowInTheOrderOfTheCodes) {
    const auto linhas = tiposPesquisa();
    // Comparing addresses shows that every lookup returns a reference into the same table that
    // tiposPesquisa() returns.
    ASSERT_EQ(linhas.size(), size_t(totalTiposPesquisa));
    std::set<QString> colunas;
    for (int codigo = 0; codigo < totalTiposPesquisa; ++codigo) {
        EXPECT_EQ(linhas[size_t(codigo)].codigo(), codigo);
        EXPECT_EQ(&tipoPesquisa(codigo), &linhas[size_t(codigo)]);
        EXPECT_EQ(&tipoPesquisa(TipoPesquisa(codigo)), &linhas[size_t(codigo)]);
        EXPECT_EQ(procuraTipoPesquisa(codigo), &linhas[size_t(codigo)]);
        EXPECT_FALSE(linhas[size_t(codigo)].legenda.isEmpty()) << codigo;
        EXPECT_FALSE(linhas[size_t(codigo)].texto.isEmpty()) << codigo;
        colunas.insert(linhas[size_t(codigo)].colunaMaximoPontos);
    }
    // Each kind is judged against its own maximum.
    EXPECT_EQ(colunas.size(), size_t(totalTiposPesquisa));
}

TEST(TiposPesquisa, UnknownCodeIsNotFoundAndItsLookupThrowsNamingIt) {
    // -1 and 7 bound the valid codes on both sides, and 99 is far out. The message is "tipo de
    // pesquisa desconhecido: " followed by the code.
    for (const int codigo : {-1, 7, 99}) {
        EXPECT_EQ(procuraTipoPesquisa(codigo), nullptr) << codigo;
        try {
            tipoPesquisa(codigo);
            ADD_FAILURE() << "no exception for " << codigo;
        } catch (const std::invalid_argument& erro) {
            EXPECT_EQ(std::string(erro.what()), "tipo de pesquisa desconhecido: " + std::to_string(codigo));
        }
    }
}

TEST(TiposPesquisa, KindIsComparedWithTheCodeReadFromTheDatabase) {
    // receitaFederal matches database code 6 only, and -1 matches no kind.
    EXPECT_TRUE(ehTipo(6, TipoPesquisa::receitaFederal));
    EXPECT_FALSE(ehTipo(5, TipoPesquisa::receitaFederal));
    EXPECT_FALSE(ehTipo(-1, TipoPesquisa::refPessoais));
}

// Every subject rule and every registration rule over a person's request, a vehicle's request
// with an owner and one without.
TEST(SujeitoPesquisa, CodeAndRegistrationCommandFollowTheRule) {
    // The fields are, in order, cdPfj, cdPropVeic and cdVeic: a person 10; an owner 12 with
    // vehicle 5; and vehicle 6 with no owner.
    const SujeitoPesquisa pessoa{10, 0, 0};
    const SujeitoPesquisa comDono{0, 12, 5};
    const SujeitoPesquisa semDono{0, 0, 6};
    struct Caso {
        Sujeito sujeito;
        std::array<int, 3> codigos;
    };
    // Pessoa takes cdPfj, PessoaOuDono takes the person and falls back to the owner (12 for
    // comDono), and Veiculo takes cdVeic.
    for (const Caso& caso : {Caso{Sujeito::Pessoa, {10, 0, 0}}, Caso{Sujeito::PessoaOuDono, {10, 12, 0}},
                             Caso{Sujeito::Veiculo, {0, 5, 6}}}) {
        EXPECT_EQ(pessoa.codigo(caso.sujeito), caso.codigos[0]);
        EXPECT_EQ(comDono.codigo(caso.sujeito), caso.codigos[1]);
        EXPECT_EQ(semDono.codigo(caso.sujeito), caso.codigos[2]);
    }
    struct Regra {
        RegraCadastro regra;
        std::array<QString, 3> macros;
    };
    // VeiculoQuandoHaDono gives veic(cdVeic) only when an owner is set, and pf(cdPfj) otherwise,
    // so semDono gets pf(0). DonoOuPessoa matches PessoaOuDono here because none of these three
    // requests has both a person and an owner.
    const Regra regras[] = {
        {RegraCadastro::Pessoa, {"pf(10)", "pf(0)", "pf(0)"}},
        {RegraCadastro::PessoaOuDono, {"pf(10)", "pf(12)", "pf(0)"}},
        {RegraCadastro::DonoOuPessoa, {"pf(10)", "pf(12)", "pf(0)"}},
        {RegraCadastro::Veiculo, {"veic(0)", "veic(5)", "veic(6)"}},
        {RegraCadastro::VeiculoQuandoHaDono, {"pf(10)", "veic(5)", "pf(0)"}},
    };
    for (const Regra& regra : regras) {
        EXPECT_EQ(pessoa.macroCadastro(regra.regra), regra.macros[0]);
        EXPECT_EQ(comDono.macroCadastro(regra.regra), regra.macros[1]);
        EXPECT_EQ(semDono.macroCadastro(regra.regra), regra.macros[2]);
    }
    // A request with both a person and an owner: the owner goes first only where the rule says so.
    const SujeitoPesquisa ambos{10, 12, 5};
    EXPECT_EQ(ambos.macroCadastro(RegraCadastro::PessoaOuDono), "pf(10)");
    EXPECT_EQ(ambos.macroCadastro(RegraCadastro::DonoOuPessoa), "pf(12)");
}

class SujeitoNoBanco : public BancoFila {};

TEST_F(SujeitoNoBanco, ReadsThePersonOwnerAndVehicleOfTheItemsRequest) {
    // The cases below expect the following. Item 10 reads person 10. Item 23 reads owner 12 and
    // vehicle 5. Item 34 reads only vehicle 6. The unknown item 99 reads all zeros rather than
    // failing.
    solicitacao(1, ana, 10, {{0}});
    solicitacao(2, abc1234, 10, {{3}});
    solicitacao(3, xyz9876, 10, {{4}});
    struct Caso {
        int cdPesq;
        std::array<int, 3> codigos;
    };
    for (const Caso& caso :
         {Caso{10, {10, 0, 0}}, Caso{23, {0, 12, 5}}, Caso{34, {0, 0, 6}}, Caso{99, {0, 0, 0}}}) {
        const SujeitoPesquisa sujeito = leSujeito(*banco, caso.cdPesq);
        EXPECT_EQ((std::array{sujeito.cdPfj, sujeito.cdPropVeic, sujeito.cdVeic}), caso.codigos)
            << caso.cdPesq;
    }
}

// The conclusion reads the maximum from the column the row names: a misspelt name would read nothing.
TEST_F(SujeitoNoBanco, EveryMaximumColumnIsAParameterColumn) {
    // Each column gets a distinct value, so a kind's column must hold 10 plus its code; for
    // example, the kind with code 6 must read 16.
    exec("INSERT INTO Param (cdParam, vlMaxPNRefPes, vlMaxPNRefCom, vlMaxPNAntCrim, vlMaxPNDetran, "
         "vlMaxPNProprietario, vlMaxPNCNH, vlMaxPNRF) VALUES (1, 10, 11, 12, 13, 14, 15, 16)");
    const db::ResultSet linha = banco->run("SELECT * FROM Param");
    for (const LinhaTipoPesquisa& tipo : tiposPesquisa()) {
        const qsizetype coluna = linha.columnIndex(tipo.colunaMaximoPontos);
        // columnIndex returns a negative index when no Param column has that name.
        ASSERT_GE(coluna, 0) << tipo.colunaMaximoPontos.toStdString();
        EXPECT_EQ(linha.value(0, coluna).toInt(), 10 + tipo.codigo());
    }
}

} // namespace
