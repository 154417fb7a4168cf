/*
 * Builds the queue's task action rows and carries out each action on the current selection. The
 * enable tests read the selected node's image and the selected task through SelecaoFila. The
 * handlers first call OperacoesTarefas for the database step, then repaint the node through marca
 * and reload or refilter through VistaFila and SessaoFila. pesquisaConcluida is called back by the
 * conclusion dialog and leaves two flags for the code that opened the window: flTarefaConcluida_
 * lets abrirTarefa drop its row, and flAtualizarPendente_ asks abrirPesquisa for one refilter.
 * concTarefaHabilitada_ keeps the last answer of podeConcluirTarefa.
 */
#include "queue/tasks/AcoesTarefas.h"

#include "dialogs/TfrmConcPesqNew.h"
#include "platform/AppContext.h"
#include "queue/SessaoFila.h"
#include "queue/actions/SelecaoFila.h"
#include "queue/actions/VistaFila.h"
#include "queue/tasks/EstadoPesquisa.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "session/TDmPesquisasNew.h"
#include "session/TiposPesquisa.h"

namespace quiral {

// operacoes_ is built from the same context, and contexto_ is held by value, so the later calls
// read that copy.
AcoesTarefas::AcoesTarefas(const ContextoFila& contexto, const SelecaoFila& selecao, VistaFila& vista,
                           SessaoFila& sessao, ArvoreSolicitacoes& arvore, JanelasPesquisa& janelas)
    : contexto_(contexto), selecao_(selecao), vista_(vista), sessao_(sessao), arvore_(arvore),
      janelas_(janelas), operacoes_(contexto) {}

// Each row holds a name, a text, a key, a tip, an enable test and a handler, and the F8 row also
// has a label function. The tests and handlers capture this, so they run against whatever is
// selected when they are called.
std::vector<LinhaAcao> AcoesTarefas::linhas() {
    const SelecaoFila& selecao = selecao_;
    // Shared by the tests that need a selected task: the F8 row, both cancel rows and the
    // open-task row.
    const auto comTarefa = [&selecao] { return selecao.tarefa().has_value(); };
    // One row per action reads as the table it is. F7 belongs to "Cancelar...": both cancel the
    // selected task, and one key on two enabled actions would run neither.
    // clang-format off
    return {
        {"actReservarPesq", "Reservar (F3)", Qt::Key_F3, "Reserva a tarefa, criando uma tarefa relacionada",
         [this, &selecao] { return selecao.filtroAtivo() && imagemSelecionada() == imagem::pesquisaLivre; },
         [this] { reservar(); }},
        {"actAbrirPesq", "Abrir (F4)", Qt::Key_F4, "Reserva e/ou abre a pesquisa para edição de resultados",
         [this, &selecao] {
             // A free item is reserved by abrirPesquisa before it opens, and an item already held
             // by the operator just opens.
             const int imagem = imagemSelecionada();
             return selecao.filtroAtivo() && (imagem == imagem::pesquisaLivre || imagem == imagem::pesquisaMinha);
         },
         [this] { abrirPesquisa(); }},
        {"actCancPesqAdmin", "Liberar/Reabrir (F8)", Qt::Key_F8, {},
         [this, &selecao, comTarefa] {
             // These are the same three images that rotuloLiberar turns into the "Liberar" or
             // "Reabrir" text.
             const int imagem = imagemSelecionada();
             return selecao.filtroAtivo() && comTarefa() &&
                    (imagem == imagem::pesquisaOutro || imagem == imagem::pesquisaAprovada ||
                     imagem == imagem::pesquisaNaoIndicada);
         },
         [this] { liberar(); }, [this] { return rotuloLiberar(); }},
        {"actCancPesq", "Cancelar (F7)", {}, "Cancela a tarefa relacionada e libera a pesquisa",
         [this, &selecao, comTarefa] {
             return comTarefa() && selecao.filtroAtivo() && imagemSelecionada() == imagem::pesquisaMinha;
         },
         [this] { cancelar(); }},
        {"actCancTarefa", "Cancelar...", Qt::Key_F7, "Cancela (libera para outros usuários) a tarefa selecionada",
         comTarefa, [this] { cancelar(); }},
        {"actAbrirTarefa", "Abrir...", Qt::CTRL | Qt::Key_F4, "Abre a tarefa para edição de resultados", comTarefa,
         [this] { abrirTarefa(); }},
        {"actConcPesq", "Concluir...", Qt::CTRL | Qt::Key_F2, "Conclui a pesquisa e sua tarefa relacionada",
         [this] { return podeConcluirPesquisa(); }, [this] { concluir(false); }},
        {"actConcTarefa", "Concluir...", Qt::CTRL | Qt::SHIFT | Qt::Key_F2, "Conclui a tarefa selecionada",
         [this] { return podeConcluirTarefa(); }, [this] { concluir(true); }},
    };
    // clang-format on
}

// Null when nothing is selected or when the node holds no research item, as a request node does.
const TDadosPesq* AcoesTarefas::pesquisaSelecionada() const {
    const NoArvore* no = selecao_.no();
    return no ? no->pesq() : nullptr;
}

// imagem::nenhuma when no node is selected, so every image test in the rows fails.
int AcoesTarefas::imagemSelecionada() const {
    const NoArvore* no = selecao_.no();
    return no ? no->dados.imageIndex : imagem::nenhuma;
}

// A message box lets timers run, and a reload may have replaced the node meanwhile.
void AcoesTarefas::marca(int cdPesq, int estado) {
    // The code is compared again, so a node that now holds another item keeps its look.
    NoArvore* no = selecao_.no();
    if (no && no->pesq() && no->pesq()->cdPesq == cdPesq)
        AtuIconesPesq(arvore_, *no, estado, contexto_.operador);
}

bool AcoesTarefas::podeConcluirPesquisa() const {
    const TDadosPesq* pesq = pesquisaSelecionada();
    // For example, an item of type receitaFederal can never be concluded from the tree, whatever
    // its image.
    if (!pesq || !selecao_.tarefa() || !selecao_.filtroAtivo() ||
        imagemSelecionada() != imagem::pesquisaMinha || ehTipo(pesq->TpPesq, TipoPesquisa::receitaFederal))
        return false;
    // Personal-reference items also need every reference classified. A database error disables the
    // action and does not propagate.
    try {
        return !ehTipo(pesq->TpPesq, TipoPesquisa::refPessoais) ||
               contexto_.dm.referenciasSemClassificacao(pesq->cdAlvo) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Only the task list decides: elsewhere the action keeps the state it had.
bool AcoesTarefas::podeConcluirTarefa() {
    // With the focus on the tree the cached answer is returned, so the tree's own selection can't
    // change the task action.
    if (selecao_.foco() != FocoFila::listaTarefas)
        return concTarefaHabilitada_;
    const std::optional<TDadosTarefa> tarefa = selecao_.tarefa();
    concTarefaHabilitada_ = tarefa && selecao_.filtroAtivo();
    if (concTarefaHabilitada_ && ehTipo(tarefa->TpPesq, TipoPesquisa::refPessoais)) {
        try {
            concTarefaHabilitada_ = contexto_.dm.referenciasSemClassificacao(tarefa->cdAlvo) == 0;
        } catch (const std::exception&) {
            concTarefaHabilitada_ = false;
        }
    }
    return concTarefaHabilitada_;
}

// The image cases follow the F8 enable test. Any other case gets the neutral label with an empty
// tip.
RotuloAcao AcoesTarefas::rotuloLiberar() const {
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (pesq && selecao_.filtroAtivo() && selecao_.tarefa()) {
        const int imagem = imagemSelecionada();
        if (imagem == imagem::pesquisaOutro)
            return {"Liberar (F8)", "Cancela a reserva de pesquisa feita pelo usuário"};
        if (imagem == imagem::pesquisaAprovada || imagem == imagem::pesquisaNaoIndicada)
            return {"Reabrir (F8)", "Torna a pesquisa novamente disponível para os usuários"};
    }
    return {"Liberar/Reabrir (F8)", {}};
}

Reserva AcoesTarefas::reservar() {
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq)
        return Reserva::Falhou;
    // A result of Feita marks the item as the operator's and reloads the task list. Any other
    // result that is not Falhou marks it as held by someone else. In both cases the task the
    // result names is selected.
    const int cdPesq = pesq->cdPesq;
    const ResultadoReserva resultado = operacoes_.reserva(cdPesq);
    if (resultado.reserva == Reserva::Falhou)
        return Reserva::Falhou;
    if (resultado.reserva == Reserva::Feita) {
        marca(cdPesq, estadoPesquisa::minha);
        vista_.carregaTarefas();
        vista_.mostraSelecionado();
    } else {
        marca(cdPesq, estadoPesquisa::deOutro);
    }
    vista_.selecionaTarefa(resultado.cdTarefa);
    return resultado.reserva;
}

// The window opens even when someone else took the item first: the operator may still look.
void AcoesTarefas::abrirPesquisa() {
    // F4 acts only on the tree. The task list has its own "Abrir...".
    if (selecao_.foco() != FocoFila::arvore)
        return;
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq)
        return;
    // The code and the type are copied before reservar, which reloads, so pesq isn't read after
    // it.
    const int cdPesq = pesq->cdPesq;
    const int tpPesq = pesq->TpPesq;
    // A failed reservation stops here. Any other outcome still opens the window.
    if (imagemSelecionada() == imagem::pesquisaLivre && reservar() == Reserva::Falhou)
        return;
    AbrirJanelaPesquisa(cdPesq, tpPesq);
    vista_.mostraSelecionado();
    // This is the refilter that pesquisaConcluida deferred because the selection had moved to
    // another item.
    if (flAtualizarPendente_) {
        sessao_.AplicarFiltro(true);
        flAtualizarPendente_ = false;
    }
}

// The row goes only when it still is the task that was concluded: a reload meanwhile rebuilt
// the list.
void AcoesTarefas::abrirTarefa() {
    if (selecao_.foco() != FocoFila::listaTarefas)
        return;
    const std::optional<TDadosTarefa> tarefa = selecao_.tarefa();
    if (!tarefa)
        return;
    // The flag is cleared before the window opens, so only a conclusion made in this window
    // counts.
    flTarefaConcluida_ = false;
    AbrirJanelaPesquisa(tarefa->cdPesq, tarefa->TpPesq);
    // The selection is read again after the window closes, because the window can change it.
    const std::optional<TDadosTarefa> depois = selecao_.tarefa();
    if (flTarefaConcluida_ && selecao_.foco() == FocoFila::listaTarefas && depois &&
        depois->cdTarefa == tarefa->cdTarefa)
        vista_.removeTarefaSelecionada();
    flTarefaConcluida_ = false;
}

void AcoesTarefas::AbrirJanelaPesquisa(int cdPesq, int tpPesq) {
    // The queue is refiltered only when the window reports true, updates aren't suspended and the
    // tree holds at least two nodes.
    if (janelas_.abre(cdPesq, tpPesq) && !selecao_.atualizacaoSuspensa() && arvore_.totalNos() >= 2)
        sessao_.AplicarFiltro(true);
}

// daLista chooses where the item comes from: true for the selected task, false for the selected
// tree node.
void AcoesTarefas::concluir(bool daLista) {
    int cdPesq = 0;
    int tpPesq = 0;
    if (daLista) {
        const std::optional<TDadosTarefa> tarefa = selecao_.tarefa();
        if (!tarefa)
            return;
        cdPesq = tarefa->cdPesq;
        tpPesq = tarefa->TpPesq;
    } else {
        const TDadosPesq* pesq = pesquisaSelecionada();
        if (!pesq)
            return;
        cdPesq = pesq->cdPesq;
        tpPesq = pesq->TpPesq;
    }
    // The dialog gets *this as its destination, which is how pesquisaConcluida gets called.
    TfrmConcPesqNew dialogo(contexto_.dm.AdoDb(), contexto_.plataforma.boxes, *this, &contexto_.janela);
    dialogo.CarregaPesquisa(cdPesq);
    if (ehTipo(tpPesq, TipoPesquisa::refPessoais))
        dialogo.defineModoRefPessoais(true);
    // A cancelled dialog, or one closed while updates are suspended, leaves the queue as it is.
    if (contexto_.plataforma.modal.run(dialogo) == QDialog::Accepted && !selecao_.atualizacaoSuspensa())
        sessao_.Atualizar();
}

void AcoesTarefas::cancelar() {
    const std::optional<TDadosTarefa> tarefa = selecao_.tarefa();
    // When the database cancel fails, nothing on screen changes.
    if (!tarefa || !operacoes_.cancela(tarefa->cdTarefa))
        return;
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq)
        return;
    // When the tree shows another item, only a full refilter can show the freed one, so there is
    // no local repaint.
    if (pesq->cdPesq != tarefa->cdPesq) {
        sessao_.AplicarFiltro(true);
        return;
    }
    marca(tarefa->cdPesq, estadoPesquisa::livre);
    vista_.mostraSelecionado();
    vista_.carregaTarefas();
}

// The database frees or reopens the item; the tree shows it free without a reload.
void AcoesTarefas::liberar() {
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq)
        return;
    const int cdPesq = pesq->cdPesq;
    // The description passed on is the current F8 label with its shortcut removed by
    // textoSemAtalho.
    if (!operacoes_.libera(cdPesq, textoSemAtalho(rotuloLiberar().texto, Qt::Key_F8)))
        return;
    marca(cdPesq, estadoPesquisa::livre);
    vista_.mostraSelecionado();
}

void AcoesTarefas::pesquisaConcluida(int cdPesq, int estado) {
    // Set before any check, so abrirTarefa sees the conclusion even when nothing here is
    // repainted.
    flTarefaConcluida_ = true;
    const NoArvore* no = selecao_.no();
    if (!no || !selecao_.filtroAtivo())
        return;
    // When the selected node is another item, this node can't be repainted. The refilter waits for
    // abrirPesquisa.
    if (!no->pesq() || no->pesq()->cdPesq != cdPesq) {
        flAtualizarPendente_ = true;
        return;
    }
    marca(cdPesq, estado);
    vista_.carregaTarefas();
}

} // namespace quiral
