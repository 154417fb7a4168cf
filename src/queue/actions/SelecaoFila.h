#pragma once

#include "queue/tasks/DadosTarefa.h"

#include <QObject>
#include <optional>

namespace quiral {

struct NoArvore;

// Where the keyboard focus is, as far as the queue's actions tell places apart.
enum class FocoFila {
    outro,
    // The request tree, or the "Abrir (F4)" button that works on it.
    arvore,
    listaTarefas,
    // "Filtrar (F10)": a reload then forgets the selection and collapses the tree.
    filtrar,
    // "Concl. Solicitação (F2)": a reload then forgets the selection.
    conclusao,
};

// Carries the selection's change signal: the selection is asked of the main window, which is a
// QObject already.
class AvisoSelecao : public QObject {
    Q_OBJECT
signals:
    // The node, the task row, the focus or the load changed: rules are evaluated again.
    void mudou();
};

// What the operator has selected in the queue and where he works: asked by the session and by
// every action group, answered once by the main window.
class SelecaoFila {
public:
    virtual ~SelecaoFila() = default;

    // The selected node of the request tree; nullptr when none.
    virtual NoArvore* no() const = 0;
    // The selected row of the task list.
    virtual std::optional<TDadosTarefa> tarefa() const = 0;
    virtual FocoFila foco() const = 0;
    // A filter is on: the tree shows the live queue, not nodes left from before.
    virtual bool filtroAtivo() const = 0;
    // "Desabilitar atualização automática" is checked: no reload after a window closes.
    virtual bool atualizacaoSuspensa() const = 0;
    // The queue is loading: every action waits.
    virtual bool carregando() const = 0;

    const AvisoSelecao& aviso() const { return aviso_; }
    void avisaMudanca() { emit aviso_.mudou(); }

private:
    AvisoSelecao aviso_;
};

} // namespace quiral
