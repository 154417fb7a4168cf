#pragma once

#include <QString>

namespace quiral {

namespace db {
class Query;
}

// Item states as the queue shows them after a conclusion.
constexpr int estadoAprovada = 2;
constexpr int estadoNaoIndicada = 3;

// What the item conclusion weighs: the item's points against its kind's maximum and, for
// personal references, the positive references against the client's minimum.
struct InfoPesquisa {
    int tipo = -1;
    qint64 pontosNegativos = 0;
    qint64 maximoPontos = 0;
    qint64 minimoRefPessoais = 0;
    qint64 refPessoaisPositivas = 0;
    // The person's name, else the vehicle's plate; null when the request has neither.
    QString descricao;
};

// The current row of the item information statement; no row reads as zeros.
InfoPesquisa leInfoPesquisa(const db::Query& consulta);

// Points below zero are shown as none.
QString textoPontos(qint64 pontos);
QString textoResultado(const InfoPesquisa& info);

struct DecisaoConclusao {
    // The operator confirms a negative conclusion before it is written.
    bool confirmaNegativacao = false;
    int estado = estadoAprovada;
};

DecisaoConclusao decideConclusao(const InfoPesquisa& info, bool modoRefPessoais);

// The question put before a negative conclusion of an item of the kind.
QString avisoNegativacao(int tipo);

} // namespace quiral
