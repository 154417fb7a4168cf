#pragma once

#include "queue/actions/SelecaoFila.h"

#include <QList>
#include <vector>

class QAction;

namespace quiral {

class TabelaAcoes;

// A button of the action column: its object name, the action it shows, and where the focus counts
// as being while the button has it.
struct BotaoFila {
    const char* botao;
    const char* acao;
    FocoFila foco = FocoFila::outro;
};

// Where the queue's actions show, by their object names.
struct DisposicaoFila {
    std::vector<BotaoFila> botoes = {};
    // "Fila" lists every action with a key, so a person finds each one without a manual.
    std::vector<const char*> menu = {};
    // The task list's own actions: its pop-up, and the section "Tarefa selecionada" of "Fila".
    std::vector<const char*> tarefa = {};
    // The tree's pop-up.
    std::vector<const char*> popup = {};
};

// The main window's layout of its actions.
const DisposicaoFila& disposicaoFila();

struct BotaoDisposto {
    const char* nome;
    QAction* acao;
    FocoFila foco;
};

// The layout with the actions in place of their names.
struct AcoesDispostas {
    std::vector<BotaoDisposto> botoes = {};
    QList<QAction*> menu = {};
    QList<QAction*> tarefa = {};
    QList<QAction*> popup = {};
};

// Finds the layout's actions in the table. A name without an action, or an action with a key that
// "Fila" leaves out, throws std::logic_error naming it: a typo stops the window from being built
// instead of leaving a blank button or a key nobody can find.
AcoesDispostas dispoe(const DisposicaoFila& disposicao, const TabelaAcoes& acoes);

} // namespace quiral
