#pragma once

#include "dialogs/DestinoConclusaoPesquisa.h"
#include "dialogs/RecursosJanelaItem.h"
#include "support/BancoFila.h"

#include <vector>

namespace quiral::test {

// Where the windows tell a conclusion: remembered for the test.
class DestinoAnotado : public DestinoConclusaoPesquisa {
public:
    void pesquisaConcluida(int cdPesq, int estado) override { concluidas.emplace_back(cdPesq, estado); }
    std::vector<std::pair<int, int>> concluidas;
};

// The small queue with ANA SOUZA's request 1 (references item 10, licence item 15), a licence
// kind and two cities, and what an item window uses around it.
class JanelaItemFixture : public BancoFila {
protected:
    JanelaItemFixture() {
        solicitacao(1, ana, 10, {{0, 1, 15}, {5, 1, 15}});
        exec(R"(
INSERT INTO TipoRelacionamento (cdTipoRelac, dsTipoRelac) VALUES (1, 'AMIGO')
INSERT INTO Cidade (cdCid, dsNomeCid, nrDDD) VALUES (1, 'CAMPINAS', '19')
INSERT INTO Cidade (cdCid, dsNomeCid, nrDDD) VALUES (2, 'SANTOS', '13')
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao) VALUES (502, 'CNH VENCIDA', 3, 'DETRAN', 5, 1)
)");
        contexto.clock().set(QDateTime(QDate(2026, 3, 10), QTime(15, 0)));
    }

    // New codes come from the general connection unless the test gives another counter.
    RecursosJanelaItem recursos(db::Connection* contadores = nullptr) {
        return {.dm = *dm,
                .caixas = contexto.boxes(),
                .modal = contexto.modal(),
                .relogio = contexto.clock(),
                .operador = 15,
                .destino = destino,
                .executarCadastro = {},
                .ambiente = ambiente,
                .contadores = contadores ? *contadores : *geral,
                .geral = *geral};
    }

    DestinoAnotado destino;
};

} // namespace quiral::test
