#include "RegrasConclusaoPesquisa.h"

#include "db/Query.h"
#include "session/TiposPesquisa.h"

namespace quiral {

// Field names are read without checking their type. If the kind is missing from the table,
// maximoPontos stays 0, so any positive points exceed it.
InfoPesquisa leInfoPesquisa(const db::Query& consulta) {
    InfoPesquisa info;
    info.tipo = int(consulta.field("TpPesq").asInteger());
    info.pontosNegativos = consulta.field("tlPontosNeg").asInteger();
    if (const LinhaTipoPesquisa* tipo = procuraTipoPesquisa(info.tipo))
        info.maximoPontos = consulta.field(tipo->colunaMaximoPontos).asInteger();
    info.minimoRefPessoais = consulta.field("vlQtMinRefPessoais").asInteger();
    info.refPessoaisPositivas = consulta.field("tlRefPessoaisPositivas").asInteger();
    const db::Field descricao = consulta.field("dsPesq");
    if (!descricao.isNull())
        info.descricao = descricao.asString();
    return info;
}

QString textoPontos(qint64 pontos) {
    return QString::number(qMax<qint64>(pontos, 0));
}

QString textoResultado(const InfoPesquisa& info) {
    // Compares points only: maximum 5 with 6 points shows "Não indicada", while equal values show
    // "Aprovada".
    return info.maximoPontos < info.pontosNegativos ? "Não indicada" : "Aprovada";
}

// A client's minimum of positive references decides personal references; reaching it exactly
// both approves and refuses, and approval wins.
DecisaoConclusao decideConclusao(const InfoPesquisa& info, bool modoRefPessoais) {
    // Mode on with minimum 3: 3 positives approve without a question, and 1 positive gives
    // {confirm, estadoNaoIndicada}. With mode on and minimum 0, points alone decide, and no
    // confirmation is asked.
    bool aprovadaPorReferencias = false;
    bool negativa = false;
    if (modoRefPessoais && info.minimoRefPessoais > 0) {
        aprovadaPorReferencias = info.refPessoaisPositivas >= info.minimoRefPessoais;
        negativa = info.refPessoaisPositivas <= info.minimoRefPessoais;
    }
    if (aprovadaPorReferencias)
        return {false, estadoAprovada};
    // With the mode off, exceeding the maximum both refuses the item and asks for confirmation.
    if (!modoRefPessoais)
        negativa = info.pontosNegativos > info.maximoPontos;
    const bool recusada = negativa || info.pontosNegativos > info.maximoPontos;
    return {negativa, recusada ? estadoNaoIndicada : estadoAprovada};
}

QString avisoNegativacao(int tipo) {
    const LinhaTipoPesquisa* linha = procuraTipoPesquisa(tipo);
    // If the kind is unknown, the reason is empty and only the question remains.
    const QString motivo = linha ? linha->motivoNegativacao : QString();
    return motivo + "Se você prosseguir, a pesquisa será negativada. " +
           "Deseja prosseguir e negativar esta pesquisa?";
}

} // namespace quiral
