#pragma once

#include "widgets/TabelaAcoes.h"

#include <QDateTime>
#include <vector>

class QWidget;

namespace quiral {

class AvisosConclusao;
class Clock;
class DireitosOperador;
class MessageBoxes;
class ModalRunner;
class TDmPesquisasNew;
struct NoArvore;

// What the conclusion asks of the window around the tree.
class VistaConclusao {
public:
    virtual ~VistaConclusao() = default;
    virtual NoArvore* selecionado() const = 0;
    virtual bool filtroAtivo() const = 0;
    // "Desabilitar atualização automática" is checked: no reload after the conclusion.
    virtual bool atualizacaoSuspensa() const = 0;
    // Applies the filter again, which reloads the tree.
    virtual void recarrega() = 0;
};

struct RecursosConclusao {
    TDmPesquisasNew& dm;
    VistaConclusao& vista;
    // Read at each use: the operator may reload them.
    const DireitosOperador& direitos;
    MessageBoxes& caixas;
    ModalRunner& modal;
    const Clock& relogio;
    AvisosConclusao& avisos;
    // The logged-in operator.
    int operador;
    // Owner of the dialog.
    QWidget* janela = nullptr;
};

// "Concl. Solicitação (F2)": prepares the conclusion dialog for the selected request, writes
// what the operator chose and loads the queue again. Errors are told as the program tells any
// error that escapes a window.
class AcoesConclusao {
public:
    explicit AcoesConclusao(RecursosConclusao recursos);

    std::vector<LinhaAcao> linhas();
    // A request done with its items (status 4 or 5) outside the expired-validated band, for an
    // operator with the right to conclude, while a filter is on.
    bool podeConcluir() const;
    void conclui();

private:
    // The dialog shown and answered with OK: false when the operator cancelled it.
    bool concluiSelecionada(const NoArvore& no);
    QDateTime agoraServidor() const;

    RecursosConclusao r_;
};

} // namespace quiral
