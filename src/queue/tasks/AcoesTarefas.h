#pragma once

#include "dialogs/DestinoConclusaoPesquisa.h"
#include "queue/tasks/DadosTarefa.h"
#include "queue/tasks/OperacoesTarefas.h"
#include "queue/tree/RegUsuario.h"
#include "widgets/TabelaAcoes.h"

#include <optional>
#include <vector>

namespace quiral {

class ArvoreSolicitacoes;
class JanelasPesquisa;
class SessaoFila;
struct NoArvore;
struct TDadosPesq;

// What the task actions ask of the window around the tree and the task list.
class VistaTarefas {
public:
    virtual ~VistaTarefas() = default;
    virtual NoArvore* selecionado() const = 0;
    virtual std::optional<TDadosTarefa> tarefaSelecionada() const = 0;
    // The tree (or the "Abrir (F4)" button) has the focus.
    virtual bool arvoreComFoco() const = 0;
    virtual bool listaComFoco() const = 0;
    // The information panel shows the selected node again.
    virtual void mostraSelecionado() = 0;
    virtual void carregaTarefas() = 0;
    // Selects the task's row; 0 leaves no row selected.
    virtual void selecionaTarefa(int cdTarefa) = 0;
    virtual void removeTarefaSelecionada() = 0;
    // "Desabilitar atualização automática" is checked: no reload after a window closes.
    virtual bool atualizacaoSuspensa() const = 0;
};

// What the task actions use besides the task operations.
struct RecursosAcoesTarefas {
    RecursosTarefas tarefas;
    SessaoFila& sessao;
    ArvoreSolicitacoes& arvore;
    VistaTarefas& vista;
    JanelasPesquisa& janelas;
    TRegUsuario usuario;
};

// The actions on research items and tasks (reserve, open, conclude, cancel, release), as rows of
// the main window's action table. The item conclusion dialog tells it what it concluded.
class AcoesTarefas : public DestinoConclusaoPesquisa {
public:
    explicit AcoesTarefas(RecursosAcoesTarefas recursos);

    std::vector<LinhaAcao> linhas();
    // AbrirJanelaPesquisa: the item's window; after OK the queue is filtered again.
    void AbrirJanelaPesquisa(int cdPesq, int tpPesq);
    void pesquisaConcluida(int cdPesq, int estado) override;

private:
    const TDadosPesq* pesquisaSelecionada() const;
    int imagemSelecionada() const;
    // Puts the selected node in a new state, when it is still the item the action began with.
    void marca(int cdPesq, int estado);
    bool podeConcluirPesquisa() const;
    bool podeConcluirTarefa();
    RotuloAcao rotuloLiberar() const;

    Reserva reservar();
    void abrirPesquisa();
    void abrirTarefa();
    void concluir(bool daLista);
    void cancelar();
    void liberar();

    RecursosAcoesTarefas r_;
    OperacoesTarefas operacoes_;
    bool flTarefaConcluida_ = false;
    bool flAtualizarPendente_ = false;
    bool concTarefaHabilitada_ = false;
};

} // namespace quiral
