/*
 * Tests the target summary filled in when a request is shown. The stored-procedure call puts the
 * person in its first position, or the owner and the vehicle in the second and third. Each test
 * checks the texts, colours and visibility that result for a person or a vehicle: a new
 * registration, earlier research, or research concluded today. ultimaConclusao reads the expected
 * latest date straight from the database. Items do not trigger a new query, and the load progress
 * starts hidden.
 */
#include "PainelTeste.h"
#include "db/Query.h"

namespace quiral::test {
namespace {

class ResumoAlvoTest : public PainelTeste {
protected:
    QString sqlExecutado() { return resumo.qryBuscaInfPesquisas().text(); }
    QColor cor(const char* nome) { return controle(nome).palette().color(QPalette::WindowText); }
    // Day/month/year of the latest conclusion that the condition selects.
    QString ultimaConclusao(const QString& condicao) {
        const QVariant momento =
            valor("SELECT MAX(dhConc) FROM SolicitacaoPesquisa WHERE stSolPesq IN (6, 7, 8) AND " + condicao);
        return db::Field(momento).asDateTime().toString("dd/MM/yyyy");
    }
    void mostraPessoa(int cdPFJ) {
        TDadosSolic dados = pedidoPessoa();
        dados.cdAlvo = cdPFJ;
        mostra(solicitacao(grupo(faixa(), sintPessoas), dados));
    }
};

TEST_F(ResumoAlvoTest, APersonNeverResearchedIsANewRegistration) {
    mostraPessoa(2001);
    EXPECT_EQ("EXEC SPBUSCAINFPESQUISAS 2001, NULL, NULL", sqlExecutado());
    EXPECT_EQ("CADASTRO NOVO", texto("lblPesquisa"));
    EXPECT_EQ(QColor(0, 64, 0), cor("lblPesquisa"));
    EXPECT_TRUE(visivel("lblTitPF"));
    EXPECT_TRUE(visivel("lblTitProp"));
    EXPECT_EQ("Proprietário      :", texto("lblTitProp"));
    EXPECT_FALSE(visivel("lblTitVeic"));
    EXPECT_FALSE(visivel("lblVeic"));
    EXPECT_EQ(" Não Possui", texto("lblUltPesqPF"));
    EXPECT_EQ(" Não Possui", texto("lblUltPesqVeic"));
    EXPECT_FALSE(visivel("lblSegPesquisa"));
    EXPECT_FALSE(visivel("lblPFHoje"));
}

TEST_F(ResumoAlvoTest, APersonResearchedBeforeShowsTheCountAndTheLastDate) {
    mostraPessoa(2002);
    EXPECT_EQ("1 pesquisa(s) realizada(s)", texto("lblPesquisa"));
    EXPECT_EQ(QColor(Qt::black), cor("lblPesquisa"));
    EXPECT_EQ("1 pesquisa(s)", texto("lblPF"));
    EXPECT_EQ("Nenhuma pesquisa", texto("lblProp"));
    EXPECT_EQ(ultimaConclusao("CdPFJ = 2002"), texto("lblUltPesqPF"));
    EXPECT_EQ(" Não Possui", texto("lblUltPesqVeic"));
    EXPECT_FALSE(visivel("lblSegPesquisa"));
}

TEST_F(ResumoAlvoTest, AResearchConcludedTodayIsPointedOut) {
    // Moves the person's concluded rows to the test clock's current time, so that they count as
    // concluded today.
    banco->run("UPDATE SolicitacaoPesquisa SET dhConc = :agora WHERE CdPFJ = 2002 AND stSolPesq IN (6, 7, 8)",
               {{"agora", contexto.clock().now()}});
    mostraPessoa(2002);
    EXPECT_TRUE(visivel("lblSegPesquisa"));
    EXPECT_EQ("PESQUISA JÁ CONCLUÍDA NESTA DATA.", texto("lblSegPesquisa"));
    EXPECT_EQ(QColor(Qt::red), cor("lblSegPesquisa"));
    EXPECT_TRUE(visivel("lblPFHoje"));
    EXPECT_EQ("1 nesta data.", texto("lblPFHoje"));
    EXPECT_TRUE(controle("lblPFHoje").font().bold());
    EXPECT_FALSE(visivel("lblPropHoje"));

    mostraPessoa(2001);
    EXPECT_FALSE(visivel("lblSegPesquisa"));
    EXPECT_FALSE(visivel("lblPFHoje"));
}

TEST_F(ResumoAlvoTest, AVehicleShowsItselfAndItsOwner) {
    // Takes the owner of vehicle 3015 from the demo data. The assertion stops the test if no owner
    // is recorded.
    const int dono = valor("SELECT cdPropVeic FROM SolicitacaoPesquisa WHERE cdVeic = 3015").toInt();
    ASSERT_GT(dono, 0);
    mostra(solicitacao(grupo(faixa(), sintVeiculos), pedidoVeiculo(3015, dono)));
    EXPECT_EQ(QString("EXEC SPBUSCAINFPESQUISAS NULL,%1,3015").arg(dono), sqlExecutado());
    EXPECT_EQ("1 pesquisa(s) realizada(s)", texto("lblPesquisa"));
    EXPECT_FALSE(visivel("lblTitPF"));
    EXPECT_TRUE(visivel("lblTitVeic"));
    EXPECT_EQ("Veiculo            :", texto("lblTitVeic"));
    EXPECT_EQ("1 pesquisa(s)", texto("lblVeic"));
    EXPECT_TRUE(visivel("lblTitProp"));
    EXPECT_EQ("Pessoa Física :", texto("lblTitProp"));
    EXPECT_EQ(ultimaConclusao("cdVeic = 3015"), texto("lblUltPesqVeic"));
    // The owner's last date covers rows where the owner is either the researched person or the
    // registered owner of a vehicle.
    const QString condicaoDono = QString("(CdPFJ = %1 OR cdPropVeic = %1)").arg(dono);
    EXPECT_EQ(ultimaConclusao(condicaoDono), texto("lblUltPesqPF"));

    // Showing a person after a vehicle restores the person layout of the labels.
    mostraPessoa(2001);
    EXPECT_TRUE(visivel("lblTitPF"));
    EXPECT_FALSE(visivel("lblTitVeic"));
    EXPECT_EQ("Proprietário      :", texto("lblTitProp"));
}

TEST_F(ResumoAlvoTest, ItemsLeaveTheSummaryOfTheLastRequest) {
    mostraPessoa(2001);
    const TDadosSolic carro = pedidoVeiculo();
    // A vehicle item from another request does not run the procedure again, so the summary still
    // shows person 2001.
    mostra(item(solicitacao(grupo(faixa(), sintVeiculos), carro), itemDe(carro, 3, "Licenciamento")));
    EXPECT_EQ("EXEC SPBUSCAINFPESQUISAS 2001, NULL, NULL", sqlExecutado());
    EXPECT_EQ("CADASTRO NOVO", texto("lblPesquisa"));
}

TEST_F(ResumoAlvoTest, LoadProgressStartsHidden) {
    EXPECT_EQ("Andamento da carga de Solicitações", texto("lbSolics"));
    EXPECT_FALSE(visivel("lbSolics"));
    EXPECT_FALSE(visivel("pbSolics"));
    EXPECT_EQ("pnlConsultaStatus", resumo.pnlConsultaStatus()->objectName());
}

} // namespace
} // namespace quiral::test
