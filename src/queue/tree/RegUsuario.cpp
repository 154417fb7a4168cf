/*
 * Builds the queue's view of the operator from the session values and the data module's
 * qryInfoAdOp query.
 */
#include "queue/tree/RegUsuario.h"

#include "session/DadosUsuario.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

TRegUsuario LerUsuario(TDmPesquisasNew& dm, const DadosUsuario& sessao) {
    TRegUsuario usuario;
    usuario.codigo = sessao.value("CODUSR").toInt();
    usuario.nome = sessao.value("NOMEUSR");
    db::Query& infoAdOp = dm.qryInfoAdOp();
    // The query is reopened only when it is closed or open for another operator; first() then
    // rewinds it. No row means not an administrator.
    if (!infoAdOp.isActive() || infoAdOp.param("cdop").toInt() != usuario.codigo) {
        infoAdOp.close();
        infoAdOp.setParam("cdop", usuario.codigo);
        infoAdOp.open();
    }
    infoAdOp.first();
    usuario.administrador = !infoAdOp.eof() && infoAdOp.field("flAdministrador").asInteger() == 1;
    return usuario;
}

} // namespace quiral
