#pragma once

#include "dialogs/DestinoConclusaoPesquisa.h"
#include "queue/actions/ContextoFila.h"
#include "queue/actions/GrupoAcoes.h"
#include "queue/tasks/OperacoesTarefas.h"

namespace quiral {

class ArvoreSolicitacoes;
class JanelasPesquisa;
class SelecaoFila;
class SessaoFila;
class VistaFila;
struct TDadosPesq;

// The actions on research items and tasks (reserve, open, conclude, cancel, release). The item
// conclusion dialog tells it what it concluded.
class AcoesTarefas : public GrupoAcoes, public DestinoConclusaoPesquisa {
public:
    AcoesTarefas(const ContextoFila& contexto, const SelecaoFila& selecao, VistaFila& vista,
                 SessaoFila& sessao, ArvoreSolicitacoes& arvore, JanelasPesquisa& janelas);

    std::vector<LinhaAcao> linhas() override;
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

    const ContextoFila contexto_;
    const SelecaoFila& selecao_;
    VistaFila& vista_;
    SessaoFila& sessao_;
    ArvoreSolicitacoes& arvore_;
    JanelasPesquisa& janelas_;
    OperacoesTarefas operacoes_;
    bool flTarefaConcluida_ = false;
    bool flAtualizarPendente_ = false;
    bool concTarefaHabilitada_ = false;
};

} // namespace quiral
