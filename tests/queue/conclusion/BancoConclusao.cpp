/*
 * Prepares the conclusion tests. The constructor gives user 15 group 2 with two application rights
 * and a provisional expiry for person 10, turns result e-mails off for client 50, fixes the clock
 * and loads user 15's rights. seleciona loads the tree with people and vehicles shown and selects
 * a request. conclui and concluiComo drive the conclusion action through its modal dialog.
 */
#include "BancoConclusao.h"

#include "support/Filhos.h"
#include "widgets/CaixaData.h"

#include <QRadioButton>

namespace quiral::test {

namespace {

CriteriosFiltro tudo() {
    CriteriosFiltro criterios;
    criterios.exibePessoas = criterios.exibeVeiculos = true;
    return criterios;
}

} // namespace

BancoConclusao::BancoConclusao() {
    exec(R"(
UPDATE Op SET cdGrupo = 2 WHERE cdOp = 15
INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (2, '500002001')
INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (2, '500001009')
INSERT INTO PF (CdPFJ, dtExpProvisoria) VALUES (10, '2026-01-15')
UPDATE Cliente SET flEnviaResultPesq = 0 WHERE CdCli = 50
)");
    contexto.clock().set(agora);
    // Loaded after the group rows above are inserted; EXPECT marks a failed load without stopping
    // the fixture.
    EXPECT_TRUE(direitos.CarregaDireitos(ambiente, *geral, 15, "50"));
}

NoArvore& BancoConclusao::seleciona(int cdSolPesq) {
    QString faixas;
    // The tree is rebuilt on every call, so it reflects what an earlier conclusion changed.
    CarregadorArvore(*dm, arvore, progresso, 15).carrega(tudo(), {}, faixas);
    selecao.selecionado = nullptr;
    // Every node is walked; if several carry the id, the last in order is kept. A request missing
    // from the tree leaves the selection null and fails the expectation.
    for (NoArvore* no : arvore.emOrdem())
        if (no->solic() && no->solic()->cdSolPesq == cdSolPesq)
            selecao.selecionado = no;
    EXPECT_NE(selecao.selecionado, nullptr) << cdSolPesq;
    return *selecao.selecionado;
}

void BancoConclusao::conclui(int cdSolPesq, std::function<int(TfrmConcSolic&)> responde) {
    seleciona(cdSolPesq);
    // The expectation is registered before acoes.conclui() opens frmConcSolic; responde's return
    // value becomes the dialog's result.
    contexto.modal().expect("frmConcSolic", [responde](QDialog& dialogo) {
        return responde(static_cast<TfrmConcSolic&>(dialogo));
    });
    acoes.conclui();
}

void BancoConclusao::concluiComo(int cdSolPesq, bool aprovada, std::optional<QDate> data) {
    conclui(cdSolPesq, [aprovada, data](TfrmConcSolic& dialogo) {
        dialogo.defineAprovada(aprovada);
        filho<CaixaData>(dialogo, "dtExpProvisoria").defineData(data);
        // Accepted confirms the dialog as if OK were pressed.
        return int(QDialog::Accepted);
    });
}

void BancoConclusao::encerra(int cdSolPesq, int situacao) {
    // Sets the status directly in SQL, without going through the dialog.
    exec(QString("UPDATE SolicitacaoPesquisa SET stSolPesq = %1 WHERE cdSolPesq = %2")
             .arg(situacao)
             .arg(cdSolPesq));
}

} // namespace quiral::test
