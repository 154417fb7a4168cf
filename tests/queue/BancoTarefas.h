#pragma once

#include "queue/tasks/ListaTarefas.h"
#include "support/BancoFila.h"

#include <QStringList>

namespace quiral::test {

// The small queue of BancoFila with tasks.
class BancoTarefas : public BancoFila {
protected:
    // A task of the operator on the item cdPesq (open unless situacao says otherwise).
    void tarefa(int cdTarefa, int cdPesq, int operador = 15, int situacao = 0) {
        banco->run("INSERT INTO Tarefa (cdTarefa, cdPesq, dhRequis, CdOp, stTarefa) VALUES (:cd, :pesq, :dh, "
                   ":op, :st)",
                   {{"cd", cdTarefa}, {"pesq", cdPesq}, {"dh", agora}, {"op", operador}, {"st", situacao}});
    }
};

// The captions of the list's rows, in order.
inline QStringList captions(const ListaTarefas& lista) {
    QStringList textos;
    for (int linha = 0; linha < lista.rowCount(); ++linha)
        textos << lista.linha(linha).textos[colPesquisa];
    return textos;
}

} // namespace quiral::test
