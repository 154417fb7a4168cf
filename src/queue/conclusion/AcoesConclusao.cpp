/*
 * Drives the "Concl. Solicitação (F2)" row. podeConcluir enables it from the selected tree node,
 * the operator's rights and the filter. conclui copies the selected request and decides whether it
 * concerns a person, then fills TfrmConcSolic from PreparoConclusao's proposal and shows it
 * modally. It hands the operator's choice to GravacaoConclusao, reports errors through relata, and
 * calls the reload callback only for an accepted dialog while automatic reload is not suspended.
 */
#include "queue/conclusion/AcoesConclusao.h"

#include "data/LeitoresValor.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "dialogs/TfrmConcSolic.h"
#include "platform/AppContext.h"
#include "queue/actions/SelecaoFila.h"
#include "queue/conclusion/GravacaoConclusao.h"
#include "queue/conclusion/PreparoConclusao.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "session/DireitosOperador.h"
#include "session/TDmPesquisasNew.h"

#include <QGuiApplication>

namespace quiral {

namespace {

const QString direitoConcluir = "500002001";
// The band of expired registrations already validated.
constexpr int faixaExpiradosValidados = imagem::faixa[5];

// True only when the parent is a synthesis node of the persons kind; a node without a parent, or
// whose parent is no synthesis node, is not under persons.
bool sobPessoas(const NoArvore& no) {
    return no.pai && no.pai->sint() && no.pai->sint()->tpSint == sintPessoas;
}

// The tree puts a vehicle without owner among the persons; its code is no person's.
bool temPessoa(TDmPesquisasNew& dm, int cdSolPesq) {
    // A NULL CDPFJ, or no row at all, gives a null value and so false.
    return !dm.selecionaValor("SELECT CDPFJ FROM SOLICITACAOPESQUISA (NOLOCK) WHERE CDSOLPESQ = " +
                              QString::number(cdSolPesq))
                .isNull();
}

// Database errors go through TraduzErroBanco with their text; any other exception is shown as its
// what() under the application's display name.
void relata(const std::exception& erro, MessageBoxes& caixas) {
    if (const auto* banco = dynamic_cast<const db::DbError*>(&erro))
        TraduzErroBanco(banco->text(), caixas);
    else
        caixas.ok(QGuiApplication::applicationDisplayName(), QString::fromUtf8(erro.what()), Icone::Erro);
}

} // namespace

AcoesConclusao::AcoesConclusao(const ContextoFila& contexto, const SelecaoFila& selecao,
                               AvisosConclusao& avisos, std::function<void()> recarrega)
    : contexto_(contexto), selecao_(selecao), avisos_(avisos), recarrega_(std::move(recarrega)) {}

std::vector<LinhaAcao> AcoesConclusao::linhas() {
    return {{"actConcSol", "Concl. Solicitação (F2)", Qt::Key_F2,
             "Conclui a solicitação e remove ela da lista de solicitações", [this] { return podeConcluir(); },
             [this] { conclui(); }}};
}

bool AcoesConclusao::podeConcluir() const {
    const NoArvore* no = selecao_.no();
    if (!no || !contexto_.direitos.TemDireito(direitoConcluir) || !selecao_.filtroAtivo())
        return false;
    const int imagem = no->dados.imageIndex;
    if (imagem != imagem::solicitacaoTerminada && imagem != imagem::solicitacaoNegativada)
        return false;
    // The band is the grandparent; a node with fewer than two ancestors has no band and passes
    // this test.
    const NoArvore* faixa = no->pai ? no->pai->pai : nullptr;
    return !faixa || faixa->dados.imageIndex != faixaExpiradosValidados;
}

// Once the operator said OK the queue is loaded again, even after an error, so that it shows the
// request as it stands.
void AcoesConclusao::conclui() {
    const NoArvore* no = selecao_.no();
    if (!no || !no->solic())
        return;
    bool respondida = false;
    try {
        // An exception before the dialog is answered leaves respondida false, so the queue is not
        // reloaded.
        respondida = concluiSelecionada(*no);
    } catch (const std::exception& erro) {
        relata(erro, contexto_.plataforma.boxes);
    }
    if (respondida && !selecao_.atualizacaoSuspensa())
        recarrega_();
}

bool AcoesConclusao::concluiSelecionada(const NoArvore& no) {
    // A copy: message boxes let timers run, and a reload replaces the nodes.
    const TDadosSolic dados = *no.solic();
    // Both tests must hold: a node under persons whose request has no CDPFJ is described as a
    // vehicle.
    const bool pessoa = sobPessoas(no) && temPessoa(contexto_.dm, dados.cdSolPesq);
    TfrmConcSolic dialogo(
        contexto_.direitos, contexto_.plataforma.boxes, [this] { return agoraServidor(); },
        &contexto_.janela);
    const PropostaConclusao proposta = PreparoConclusao(contexto_.dm).prepara(dados, pessoa);
    aplicaProposta(proposta, dialogo);
    if (contexto_.plataforma.modal.run(dialogo) != QDialog::Accepted)
        return false;
    const EscolhaConclusao escolha{dialogo.aprovada(), dialogo.dataExpiracaoProvisoria(),
                                   dialogo.observacao()};
    try {
        // A failed write is reported but still returns true, so conclui reloads the queue.
        GravacaoConclusao(contexto_, avisos_).grava({dados, pessoa, proposta.itens}, escolha);
    } catch (const std::exception& erro) {
        relata(erro, contexto_.plataforma.boxes);
    }
    return true;
}

QDateTime AcoesConclusao::agoraServidor() const {
    return ServerNow(contexto_.dm.AdoDb(), contexto_.plataforma.clock);
}

} // namespace quiral
