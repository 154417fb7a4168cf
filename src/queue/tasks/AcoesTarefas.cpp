#include "queue/tasks/AcoesTarefas.h"

#include "dialogs/TfrmConcPesqNew.h"
#include "platform/ModalRunner.h"
#include "queue/SessaoFila.h"
#include "queue/tasks/EstadoPesquisa.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "session/TDmPesquisasNew.h"
#include "session/TiposPesquisa.h"

namespace quiral {

AcoesTarefas::AcoesTarefas(RecursosAcoesTarefas recursos) : r_(recursos), operacoes_(recursos.tarefas) {}

std::vector<LinhaAcao> AcoesTarefas::linhas() {
    SessaoFila& sessao = r_.sessao;
    VistaTarefas& vista = r_.vista;
    const auto comTarefa = [&vista] { return vista.tarefaSelecionada().has_value(); };
    // One row per action reads as the table it is. F7 belongs to "Cancelar...": both cancel the
    // selected task, and one key on two enabled actions would run neither.
    // clang-format off
    return {
        {"actReservarPesq", "Reservar (F3)", Qt::Key_F3, "Reserva a tarefa, criando uma tarefa relacionada",
         [this, &sessao] { return sessao.filtroAtivo() && imagemSelecionada() == imagem::pesquisaLivre; },
         [this] { reservar(); }},
        {"actAbrirPesq", "Abrir (F4)", Qt::Key_F4, "Reserva e/ou abre a pesquisa para edição de resultados",
         [this, &sessao] {
             const int imagem = imagemSelecionada();
             return sessao.filtroAtivo() && (imagem == imagem::pesquisaLivre || imagem == imagem::pesquisaMinha);
         },
         [this] { abrirPesquisa(); }},
        {"actCancPesqAdmin", "Liberar/Reabrir (F8)", Qt::Key_F8, {},
         [this, &sessao, comTarefa] {
             const int imagem = imagemSelecionada();
             return sessao.filtroAtivo() && comTarefa() &&
                    (imagem == imagem::pesquisaOutro || imagem == imagem::pesquisaAprovada ||
                     imagem == imagem::pesquisaNaoIndicada);
         },
         [this] { liberar(); }, [this] { return rotuloLiberar(); }},
        {"actCancPesq", "Cancelar (F7)", {}, "Cancela a tarefa relacionada e libera a pesquisa",
         [this, &sessao, comTarefa] {
             return comTarefa() && sessao.filtroAtivo() && imagemSelecionada() == imagem::pesquisaMinha;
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

const TDadosPesq* AcoesTarefas::pesquisaSelecionada() const {
    const NoArvore* no = r_.vista.selecionado();
    return no ? no->pesq() : nullptr;
}

int AcoesTarefas::imagemSelecionada() const {
    const NoArvore* no = r_.vista.selecionado();
    return no ? no->dados.imageIndex : imagem::nenhuma;
}

// A message box lets timers run, and a reload may have replaced the node meanwhile.
void AcoesTarefas::marca(int cdPesq, int estado) {
    NoArvore* no = r_.vista.selecionado();
    if (no && no->pesq() && no->pesq()->cdPesq == cdPesq)
        AtuIconesPesq(r_.arvore, *no, estado, r_.usuario);
}

bool AcoesTarefas::podeConcluirPesquisa() const {
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq || !r_.vista.tarefaSelecionada() || !r_.sessao.filtroAtivo() ||
        imagemSelecionada() != imagem::pesquisaMinha || ehTipo(pesq->TpPesq, TipoPesquisa::receitaFederal))
        return false;
    try {
        return !ehTipo(pesq->TpPesq, TipoPesquisa::refPessoais) ||
               r_.tarefas.dm.referenciasSemClassificacao(pesq->cdAlvo) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Only the task list decides: elsewhere the action keeps the state it had.
bool AcoesTarefas::podeConcluirTarefa() {
    if (!r_.vista.listaComFoco())
        return concTarefaHabilitada_;
    const std::optional<TDadosTarefa> tarefa = r_.vista.tarefaSelecionada();
    concTarefaHabilitada_ = tarefa && r_.sessao.filtroAtivo();
    if (concTarefaHabilitada_ && ehTipo(tarefa->TpPesq, TipoPesquisa::refPessoais)) {
        try {
            concTarefaHabilitada_ = r_.tarefas.dm.referenciasSemClassificacao(tarefa->cdAlvo) == 0;
        } catch (const std::exception&) {
            concTarefaHabilitada_ = false;
        }
    }
    return concTarefaHabilitada_;
}

RotuloAcao AcoesTarefas::rotuloLiberar() const {
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (pesq && r_.sessao.filtroAtivo() && r_.vista.tarefaSelecionada()) {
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
    const int cdPesq = pesq->cdPesq;
    const ResultadoReserva resultado = operacoes_.reserva(cdPesq);
    if (resultado.reserva == Reserva::Falhou)
        return Reserva::Falhou;
    if (resultado.reserva == Reserva::Feita) {
        marca(cdPesq, estadoPesquisa::minha);
        r_.vista.carregaTarefas();
        r_.vista.mostraSelecionado();
    } else {
        marca(cdPesq, estadoPesquisa::deOutro);
    }
    r_.vista.selecionaTarefa(resultado.cdTarefa);
    return resultado.reserva;
}

// The window opens even when someone else took the item first: the operator may still look.
void AcoesTarefas::abrirPesquisa() {
    if (!r_.vista.arvoreComFoco())
        return;
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq)
        return;
    const int cdPesq = pesq->cdPesq;
    const int tpPesq = pesq->TpPesq;
    if (imagemSelecionada() == imagem::pesquisaLivre && reservar() == Reserva::Falhou)
        return;
    AbrirJanelaPesquisa(cdPesq, tpPesq);
    r_.vista.mostraSelecionado();
    if (flAtualizarPendente_) {
        r_.sessao.AplicarFiltro(true);
        flAtualizarPendente_ = false;
    }
}

// The row goes only when it still is the task that was concluded: a reload meanwhile rebuilt
// the list.
void AcoesTarefas::abrirTarefa() {
    if (!r_.vista.listaComFoco())
        return;
    const std::optional<TDadosTarefa> tarefa = r_.vista.tarefaSelecionada();
    if (!tarefa)
        return;
    flTarefaConcluida_ = false;
    AbrirJanelaPesquisa(tarefa->cdPesq, tarefa->TpPesq);
    const std::optional<TDadosTarefa> depois = r_.vista.tarefaSelecionada();
    if (flTarefaConcluida_ && r_.vista.listaComFoco() && depois && depois->cdTarefa == tarefa->cdTarefa)
        r_.vista.removeTarefaSelecionada();
    flTarefaConcluida_ = false;
}

void AcoesTarefas::AbrirJanelaPesquisa(int cdPesq, int tpPesq) {
    if (r_.janelas.abre(cdPesq, tpPesq) && !r_.vista.atualizacaoSuspensa() && r_.arvore.totalNos() >= 2)
        r_.sessao.AplicarFiltro(true);
}

void AcoesTarefas::concluir(bool daLista) {
    int cdPesq = 0;
    int tpPesq = 0;
    if (daLista) {
        const std::optional<TDadosTarefa> tarefa = r_.vista.tarefaSelecionada();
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
    TfrmConcPesqNew dialogo(r_.tarefas.dm.AdoDb(), r_.tarefas.caixas, *this, r_.tarefas.janela);
    dialogo.CarregaPesquisa(cdPesq);
    if (ehTipo(tpPesq, TipoPesquisa::refPessoais))
        dialogo.defineModoRefPessoais(true);
    if (r_.tarefas.modal.run(dialogo) == QDialog::Accepted && !r_.vista.atualizacaoSuspensa())
        r_.sessao.Atualizar();
}

void AcoesTarefas::cancelar() {
    const std::optional<TDadosTarefa> tarefa = r_.vista.tarefaSelecionada();
    if (!tarefa || !operacoes_.cancela(tarefa->cdTarefa))
        return;
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq)
        return;
    if (pesq->cdPesq != tarefa->cdPesq) {
        r_.sessao.AplicarFiltro(true);
        return;
    }
    marca(tarefa->cdPesq, estadoPesquisa::livre);
    r_.vista.mostraSelecionado();
    r_.vista.carregaTarefas();
}

// The database frees or reopens the item; the tree shows it free without a reload.
void AcoesTarefas::liberar() {
    const TDadosPesq* pesq = pesquisaSelecionada();
    if (!pesq)
        return;
    const int cdPesq = pesq->cdPesq;
    if (!operacoes_.libera(cdPesq, textoSemAtalho(rotuloLiberar().texto, Qt::Key_F8)))
        return;
    marca(cdPesq, estadoPesquisa::livre);
    r_.vista.mostraSelecionado();
}

void AcoesTarefas::pesquisaConcluida(int cdPesq, int estado) {
    flTarefaConcluida_ = true;
    const NoArvore* no = r_.vista.selecionado();
    if (!no || !r_.sessao.filtroAtivo())
        return;
    if (!no->pesq() || no->pesq()->cdPesq != cdPesq) {
        flAtualizarPendente_ = true;
        return;
    }
    marca(cdPesq, estado);
    r_.vista.carregaTarefas();
}

} // namespace quiral
