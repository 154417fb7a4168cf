#pragma once

#include "queue/tasks/DadosTarefa.h"

#include <QString>
#include <array>

namespace quiral {

namespace db {
class Field;
class Query;
} // namespace db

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

// Reads the rows of the task statement; the column positions are found once, not once per value.
class LeitorTarefas {
public:
    explicit LeitorTarefas(const db::Query& tarefas);
    // The row of the statement's current record.
    LinhaTarefa le() const;

private:
    enum Coluna : size_t {
        cCdTarefa,
        cCdPesq,
        cTpPesq,
        cCdSolPesq,
        cCdPropVeic,
        cNrPlaca,
        cCdVeic,
        cDsPropVeic,
        cDsPFJ,
        cCdPFJ,
        cDhSolPesq,
        cDsNomeTransp,
        cDsFaixaHora,
        totalColunas
    };
    db::Field campo(Coluna coluna) const;

    const db::Query& tarefas_;
    std::array<qsizetype, totalColunas> colunas_{};
};

} // namespace quiral
