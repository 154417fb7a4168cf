/*
 * Walks a request's reopening chain back to its first request, reading each predecessor from
 * SOLICITACAOPESQUISA, while PercursoReabertura rejects a chain that loops or grows past its
 * bound. primeiraDaCadeia drives the walk: solicitacaoAnterior yields 0 at the start of the chain,
 * which ends the loop, and the last request passed is the result.
 */
#include "session/CadeiaReabertura.h"

#include "db/Query.h"

namespace quiral {

namespace {

QString lista(const QList<int>& codigos) {
    QStringList textos;
    for (int codigo : codigos)
        textos << QString::number(codigo);
    return textos.join(", ");
}

} // namespace

CadeiaReaberturaInvalida::CadeiaReaberturaInvalida(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()) {}

PercursoReabertura::PercursoReabertura(int inicio) : percorridas_{inicio} {}

void PercursoReabertura::passa(int cdSolPesq) {
    if (percorridas_.contains(cdSolPesq))
        throw CadeiaReaberturaInvalida(
            QString("A cadeia de reaberturas volta à solicitação %1, já percorrida (solicitações %2).\n"
                    "Corrija as solicitações anteriores dessas solicitações.")
                .arg(cdSolPesq)
                .arg(lista(percorridas_ + QList<int>{cdSolPesq})));
    // The list holds the start plus every step, so at most limite requests are kept; the step that
    // would add one more throws.
    if (percorridas_.size() >= limite)
        throw CadeiaReaberturaInvalida(
            QString("A cadeia de reaberturas da solicitação %1 passa de %2 solicitações.")
                .arg(percorridas_.first())
                .arg(limite));
    percorridas_ << cdSolPesq;
}

int solicitacaoAnterior(db::Connection& conexao, int cdSolPesq) {
    db::Query query(conexao);
    query.setText("SELECT CDSOLANC FROM SOLICITACAOPESQUISA (NOLOCK) WHERE CDSOLPESQ = :cdSolPesq");
    query.setParam("cdSolPesq", cdSolPesq);
    query.open();
    if (query.isEmpty() || query.field("CDSOLANC").isNull())
        return 0;
    // Negative codes are clamped to 0, so they end the walk the same way a missing predecessor
    // does.
    return std::max(static_cast<int>(query.field("CDSOLANC").asInteger()), 0);
}

int primeiraDaCadeia(db::Connection& conexao, int cdSolPesq) {
    PercursoReabertura percurso(cdSolPesq);
    for (int anterior = solicitacaoAnterior(conexao, cdSolPesq); anterior > 0;
         anterior = solicitacaoAnterior(conexao, anterior))
        percurso.passa(anterior);
    return percurso.atual();
}

} // namespace quiral
