/*
 * Writes one HISTCONSULTA row for a consulted request. The target's code and situation go into the
 * columns of its family (person or vehicle), and the other family's columns get typed integer
 * nulls. Only db::DbError is caught and reported in a message box; any other exception reaches the
 * caller.
 */
#include "RegistroConsulta.h"

#include "CodigosAvisos.h"
#include "data/LeitoresValor.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/MessageBoxes.h"
#include "queue/tree/RegistrosArvore.h"

namespace quiral {

namespace {

QVariant inteiroNulo() {
    // A QVariant that carries the int type but no value, used as the NULL of the integer columns.
    return QVariant(QMetaType::fromType<int>());
}

} // namespace

void gravaConsulta(db::Connection& geral, const Clock& relogio, MessageBoxes& caixas,
                   const TDadosSolic& solicitacao, bool pessoa, int operador) {
    try {
        db::Query query(geral);
        query.setText(
            "INSERT INTO HISTCONSULTA (CdCli,dtConsulta,cdPAS,cdVeic,CdPFJ,flSitMot, flSitVeic,CdOp) "
            "VALUES (:CdCli,:dtConsulta,:cdPAS,:cdVeic,:CdMot,:flSitMot, :flSitVeic,:CdOp) ");
        // A client code below 1 is written as NULL.
        query.setParam("CdCli", solicitacao.CdCli < 1 ? inteiroNulo() : QVariant(solicitacao.CdCli));
        query.setParam("dtConsulta", ServerNow(geral, relogio));
        query.setParam("cdPAS", solicitacao.cdPAS);
        query.setParam("cdVeic", pessoa ? inteiroNulo() : QVariant(solicitacao.cdAlvo));
        // The parameter named CdMot is bound to the CdPFJ column of the column list.
        query.setParam("CdMot", pessoa ? QVariant(solicitacao.cdAlvo) : inteiroNulo());
        query.setParam("flSitMot", pessoa ? QVariant(avisos::situacaoIndicado) : inteiroNulo());
        query.setParam("flSitVeic", pessoa ? inteiroNulo() : QVariant(avisos::situacaoIndicado));
        query.setParam("CdOp", operador);
        query.exec();
    } catch (const db::DbError&) {
        caixas.ok("Erro", "Erro ao gravar histórico de Consulta", Icone::Erro);
    }
}

} // namespace quiral
