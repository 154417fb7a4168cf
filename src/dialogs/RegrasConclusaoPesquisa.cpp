#include "RegrasConclusaoPesquisa.h"

#include "db/Query.h"

#include <array>

namespace quiral {

namespace {

constexpr int quantidadeTipos = 7;

// The parameter column holding each item kind's maximum of negative points.
constexpr std::array<const char*, quantidadeTipos> colunasMaximo{
    "vlMaxPNRefPes",       "vlMaxPNRefCom", "vlMaxPNAntCrim", "vlMaxPNDetran",
    "vlMaxPNProprietario", "vlMaxPNCNH",    "vlMaxPNRF",
};

constexpr std::array<const char*, quantidadeTipos> motivosNegativacao{
    "As referências pessoais fornecidas são insuficientes para a aprovação desta pessoa. ",
    "As referências comerciais fornecidas são insuficientes para a aprovação desta pessoa. ",
    "Os antecedentes criminais desta pessoa impedem sua aprovação. ",
    "As restrições informadas impedem a aprovação do veículo. ",
    "As restrições informadas impedem a aprovação do proprietário. ",
    "As restrições informadas impedem a aprovação da CNH. ",
    "As restrições informadas impedem a aprovação da Receita Federal. ",
};

bool tipoConhecido(int tipo) {
    return tipo >= 0 && tipo < quantidadeTipos;
}

} // namespace

InfoPesquisa leInfoPesquisa(const db::Query& consulta) {
    InfoPesquisa info;
    info.tipo = int(consulta.field("TpPesq").asInteger());
    info.pontosNegativos = consulta.field("tlPontosNeg").asInteger();
    if (tipoConhecido(info.tipo))
        info.maximoPontos = consulta.field(colunasMaximo[info.tipo]).asInteger();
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
    return info.maximoPontos < info.pontosNegativos ? "Não indicada" : "Aprovada";
}

// A client's minimum of positive references decides personal references; reaching it exactly
// both approves and refuses, and approval wins.
DecisaoConclusao decideConclusao(const InfoPesquisa& info, bool modoRefPessoais) {
    bool aprovadaPorReferencias = false;
    bool negativa = false;
    if (modoRefPessoais && info.minimoRefPessoais > 0) {
        aprovadaPorReferencias = info.refPessoaisPositivas >= info.minimoRefPessoais;
        negativa = info.refPessoaisPositivas <= info.minimoRefPessoais;
    }
    if (aprovadaPorReferencias)
        return {false, estadoAprovada};
    if (!modoRefPessoais)
        negativa = info.pontosNegativos > info.maximoPontos;
    const bool recusada = negativa || info.pontosNegativos > info.maximoPontos;
    return {negativa, recusada ? estadoNaoIndicada : estadoAprovada};
}

QString avisoNegativacao(int tipo) {
    const QString motivo = tipoConhecido(tipo) ? QString(motivosNegativacao[tipo]) : QString();
    return motivo + "Se você prosseguir, a pesquisa será negativada. " +
           "Deseja prosseguir e negativar esta pesquisa?";
}

} // namespace quiral
