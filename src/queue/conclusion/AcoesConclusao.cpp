#include "queue/conclusion/AcoesConclusao.h"

#include "data/LeitoresValor.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "dialogs/TfrmConcSolic.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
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

bool sobPessoas(const NoArvore& no) {
    return no.pai && no.pai->sint() && no.pai->sint()->tpSint == sintPessoas;
}

// The tree puts a vehicle without owner among the persons; its code is no person's.
bool temPessoa(TDmPesquisasNew& dm, int cdSolPesq) {
    return !dm.selecionaValor("SELECT CDPFJ FROM SOLICITACAOPESQUISA (NOLOCK) WHERE CDSOLPESQ = " +
                              QString::number(cdSolPesq))
                .isNull();
}

void relata(const std::exception& erro, MessageBoxes& caixas) {
    if (const auto* banco = dynamic_cast<const db::DbError*>(&erro))
        TraduzErroBanco(banco->text(), caixas);
    else
        caixas.ok(QGuiApplication::applicationDisplayName(), QString::fromUtf8(erro.what()), Icone::Erro);
}

} // namespace

AcoesConclusao::AcoesConclusao(RecursosConclusao recursos) : r_(recursos) {}

std::vector<LinhaAcao> AcoesConclusao::linhas() {
    return {{"actConcSol", "Concl. Solicitação (F2)", Qt::Key_F2,
             "Conclui a solicitação e remove ela da lista de solicitações", [this] { return podeConcluir(); },
             [this] { conclui(); }}};
}

bool AcoesConclusao::podeConcluir() const {
    const NoArvore* no = r_.vista.selecionado();
    if (!no || !r_.direitos.TemDireito(direitoConcluir) || !r_.vista.filtroAtivo())
        return false;
    const int imagem = no->dados.imageIndex;
    if (imagem != imagem::solicitacaoTerminada && imagem != imagem::solicitacaoNegativada)
        return false;
    const NoArvore* faixa = no->pai ? no->pai->pai : nullptr;
    return !faixa || faixa->dados.imageIndex != faixaExpiradosValidados;
}

// Once the operator said OK the queue is loaded again, even after an error: part may be written.
void AcoesConclusao::conclui() {
    const NoArvore* no = r_.vista.selecionado();
    if (!no || !no->solic())
        return;
    bool respondida = false;
    try {
        respondida = concluiSelecionada(*no);
    } catch (const std::exception& erro) {
        relata(erro, r_.caixas);
    }
    if (respondida && !r_.vista.atualizacaoSuspensa())
        r_.vista.recarrega();
}

bool AcoesConclusao::concluiSelecionada(const NoArvore& no) {
    // A copy: message boxes let timers run, and a reload replaces the nodes.
    const TDadosSolic dados = *no.solic();
    const bool pessoa = sobPessoas(no) && temPessoa(r_.dm, dados.cdSolPesq);
    TfrmConcSolic dialogo(
        r_.direitos, r_.caixas, [this] { return agoraServidor(); }, r_.janela);
    const PropostaConclusao proposta = PreparoConclusao(r_.dm).prepara(dados, pessoa);
    aplicaProposta(proposta, dialogo);
    if (r_.modal.run(dialogo) != QDialog::Accepted)
        return false;
    const EscolhaConclusao escolha{dialogo.aprovada(), dialogo.dataExpiracaoProvisoria(),
                                   dialogo.observacao()};
    try {
        GravacaoConclusao({r_.dm, r_.caixas, r_.avisos, r_.operador})
            .grava({dados, pessoa, proposta.itens}, escolha);
    } catch (const std::exception& erro) {
        relata(erro, r_.caixas);
    }
    return true;
}

QDateTime AcoesConclusao::agoraServidor() const {
    return ServerNow(r_.dm.AdoDb(), r_.relogio);
}

} // namespace quiral
