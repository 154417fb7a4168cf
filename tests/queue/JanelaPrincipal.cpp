/*
 * Builds the main queue window over the fixture's database and gives tests handles into it. The
 * constructor writes the user setting and creates Tdm with a connection factory. It then fills the
 * user data. abre creates the window and a NavegacaoArvore over its tree, so every member that
 * reaches the window or tree needs abre to have run first; respondeFiltro only registers an answer
 * and does not.
 */
#include "JanelaPrincipal.h"

#include "TextoArvore.h"
#include "app/RegistroJanelasItens.h"
#include "queue/filter/TfrmFiltro.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "support/Filhos.h"
#include "widgets/PanelStatusBar.h"

#include <QAction>
#include <QTreeView>

namespace quiral::test {

JanelaPrincipal::JanelaPrincipal() {
    contexto.writeSettings({"user=Sistema"});
    // The factory ignores the configuration it receives, so every connection the program asks for
    // is opened on arquivo with relogioServidor.
    tdm = std::make_unique<Tdm>(contexto.context(),
                                [this](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
                                    return suitedb::abreBanco(arquivo, relogioServidor);
                                });
    tdm->dadosUsuario().setValue("CODUSR", "15");
    tdm->dadosUsuario().setValue("NOMEUSR", "MARIA");
    tdm->dadosUsuario().setValue("nrVersao", "6.0.1");
}

JanelaPrincipal::~JanelaPrincipal() = default;

void JanelaPrincipal::abre() {
    // dm and geral are dereferenced here, so they must already exist when abre is called.
    janela = std::make_unique<TfrmPrincNew>(contexto.context(), *tdm, *dm, *geral, ambiente, registraJanelasItens);
    navegacao = std::make_unique<NavegacaoArvore>(tvSolPesq(), arvore());
}

ArvoreSolicitacoes& JanelaPrincipal::arvore() const {
    // The static_cast assumes the view's model is an ArvoreSolicitacoes and does not check it.
    return *static_cast<ArvoreSolicitacoes*>(tvSolPesq().model());
}

QTreeView& JanelaPrincipal::tvSolPesq() const {
    return filho<QTreeView>(*janela, "tvSolPesq");
}

QAction& JanelaPrincipal::acao(const char* nome) const {
    return filho<QAction>(*janela, nome);
}

void JanelaPrincipal::respondeFiltro(std::function<void(TfrmFiltro&)> ajuste, bool cancela) {
    // Registers in advance the answer to the next modal named frmFiltro; when the window opens it,
    // ajuste runs on the dialog and the result is Rejected if cancela is set, Accepted otherwise.
    contexto.modal().expect("frmFiltro", [ajuste, cancela](QDialog& dialogo) {
        if (ajuste)
            ajuste(static_cast<TfrmFiltro&>(dialogo));
        return cancela ? QDialog::Rejected : QDialog::Accepted;
    });
}

void JanelaPrincipal::filtra(std::function<void(TfrmFiltro&)> ajuste) {
    // The answer has to be registered before the trigger, because triggering the action opens the
    // modal dialog.
    respondeFiltro(std::move(ajuste));
    acao("actFiltrar").trigger();
}

QStringList JanelaPrincipal::linhas() const {
    return linhasArvore(arvore());
}

QString JanelaPrincipal::painel(int indice) const {
    return filho<PanelStatusBar>(*janela, "sbGeral").panelText(indice);
}

const NoArvore* JanelaPrincipal::selecionado() const {
    return navegacao->selecionado();
}

void JanelaPrincipal::seleciona(const QString& texto) {
    // noComTexto finds the node by its text; const is cast away because NavegacaoArvore::seleciona
    // takes a non-const node.
    navegacao->seleciona(const_cast<NoArvore*>(noComTexto(arvore(), texto)));
}

} // namespace quiral::test
