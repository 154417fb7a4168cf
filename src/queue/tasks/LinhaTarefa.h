#pragma once

#include "queue/tasks/DadosTarefa.h"

#include <QString>
#include <array>

namespace quiral {

namespace db {
class Query;
}

// Columns of the task list, in their order.
enum ColunaTarefa : int {
    colPesquisa,
    colSolicitacao,
    colDataSolicitacao,
    colTipoPesquisa,
    colTransportadora,
    colFaixaHorario,
    totalColunasTarefa
};

// One row of the task list: the task, the texts of its columns (the first is the caption) and the
// image of its item kind.
struct LinhaTarefa {
    TDadosTarefa dados;
    std::array<QString, totalColunasTarefa> textos;
    int imagem = -1;
};

// The text of an item kind in the task list ("Referências pessoais"...); "" for an unknown kind.
QString textoTipoTarefa(int tipo);
// The row of the task statement's current record.
LinhaTarefa linhaTarefa(const db::Query& tarefas);

} // namespace quiral
