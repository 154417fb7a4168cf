/*
 * Reads the working domains. It reopens the domain-list connection with a connection string built
 * from the user's data, then runs SPRETORNADOMINIOS on the query it was given. The accessors read
 * rows of that query's result by column name. carrega must succeed before they return anything,
 * and while the query is inactive the list has size 0.
 */
#include "DominiosLogin.h"

#include "data/AmbienteSql.h"
#include "data/RotinasSql.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "session/EventosConexao.h"
#include "session/Tdm.h"

#include <QGuiApplication>
#include <exception>

namespace quiral {

DominiosLogin::DominiosLogin(AmbienteSql& ambiente, Tdm& dm, db::Query& ADOqryDominios)
    : ambiente_(ambiente), dm_(dm), query_(ADOqryDominios) {}

bool DominiosLogin::le() {
    ConexaoNomeada& conexao = dm_.ADOConnectDominio();
    // Closed first, so the new connection string takes effect when the connection reopens.
    conexao.close();
    conexao.configuracao().connectionString = textoConexaoDominios(dm_.dadosUsuario());
    conexao.open();
    query_.setConnection(conexao);
    // The trailing 1 is passed to the procedure as its argument.
    return AdoSelectSQL(ambiente_, query_, "EXEC SPRETORNADOMINIOS 1 ");
}

bool DominiosLogin::carrega() {
    try {
        return le();
    } catch (const db::DbError& erro) {
        query_.close();
        TraduzErroBanco(erro.text(), ambiente_.caixas());
    } catch (const std::exception& erro) {
        query_.close();
        ambiente_.caixas().ok(QGuiApplication::applicationDisplayName(), QString::fromUtf8(erro.what()),
                              Icone::Nenhum);
    }
    return false;
}

qsizetype DominiosLogin::tamanho() const {
    return query_.isActive() ? query_.recordCount() : 0;
}

QStringList DominiosLogin::nomes() const {
    QStringList lista;
    // Rows keep the procedure's order, so a name's position matches the row used by registro,
    // cdDominio and flBaseCliente.
    for (qsizetype linha = 0; linha < tamanho(); ++linha)
        lista.append(texto(linha, "DSNOMEDOMINIO"));
    return lista;
}

QString DominiosLogin::texto(qsizetype linha, const char* coluna) const {
    const qsizetype indice = query_.result().columnIndex(coluna);
    // A column absent from the result gives an empty string instead of failing.
    return indice < 0 ? QString() : query_.result().value(linha, indice).toString();
}

RegistroDominio DominiosLogin::registro(qsizetype linha) const {
    return registroDominio(query_.result(), linha);
}
QString DominiosLogin::cdDominio(qsizetype linha) const {
    return texto(linha, "CDDOMINIO");
}
QString DominiosLogin::flBaseCliente(qsizetype linha) const {
    return texto(linha, "FLBASECLIENTE");
}

} // namespace quiral
