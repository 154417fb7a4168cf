/*
 * Asks spVerExpSenhaOper about the operator's password. The result's second column is the
 * password's state, and the first column is a message.
 */
#include "TfrmSenha.h"
#include "db/Query.h"

#include <QGuiApplication>

namespace quiral {

namespace {

enum SituacaoSenha { senhaValida = 0, senhaExpirada = 1, senhaComAviso = 2 };

} // namespace

bool SenhaExpirada(db::Connection& db, MessageBoxes& caixas, int cdOp) {
    db::Query query(db);
    query.setText(" EXEC spVerExpSenhaOper " + QString::number(cdOp));
    query.open();
    // State 1 means expired (true). State 2 shows the message and lets the login go on (false).
    // State 0 and any other value are false.
    switch (query.field(1).asInteger()) {
    case senhaExpirada:
        return true;
    case senhaComAviso:
        caixas.ok(QGuiApplication::applicationDisplayName(), query.field(0).asString(), Icone::Nenhum);
        return false;
    default:
        return false;
    }
}

} // namespace quiral
