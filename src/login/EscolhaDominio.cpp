/*
 * Applies a chosen domain. It closes the general connection and db1, writes the domain's values
 * into the session, deciphers the database password and repoints the third connection. Then it
 * runs the alias check, copies the session values into the parameters of db1 and Db2, and ends
 * with ConectaDominio. Steps run in that order; the check can stop the sequence before the
 * parameters and the reconnect.
 */
#include "EscolhaDominio.h"

#include "db/ResultSet.h"
#include "session/ArquivoConfiguracao.h"
#include "session/CifraTexto.h"
#include "session/Tdm.h"
#include "session/TextoConexao.h"
#include "session/TunidacDM.h"

namespace quiral {

// Each field is looked up by column name; a column the result lacks gives an empty field.
RegistroDominio registroDominio(const db::ResultSet& dominios, qsizetype linha) {
    const auto texto = [&](const char* coluna) {
        const qsizetype indice = dominios.columnIndex(coluna);
        return indice < 0 ? QString() : dominios.value(linha, indice).toString();
    };
    return {texto("dsDataBaseName"), texto("dsNumeroIP"),       texto("dsNomeAliasBDE"), texto("dsLoginBanco"),
            texto("dsNomeDominio"),  texto("dsSiteWebService"), texto("dsSenhaBanco")};
}

// Closes the connection, then replaces only the Data Source and Initial Catalog parts of its
// string and sets the user. The password is replaced only when the domain stores one.
static void reconfiguraTerceiraConexao(TunidacDM& unidac, const RegistroDominio& dominio, const QString& senha) {
    ConfiguracaoConexao& conexao = unidac.unidacConnection().configuracao();
    unidac.unidacConnection().close();
    conexao.connectionString = defineParte(conexao.connectionString, "Data Source", dominio.dsNumeroIP);
    conexao.connectionString = defineParte(conexao.connectionString, "Initial Catalog", dominio.dsDataBaseName);
    conexao.usuario = dominio.dsLoginBanco;
    if (!dominio.dsSenhaBanco.isEmpty())
        conexao.senha = senha;
}

static void defineParametro(ConfiguracaoConexao& conexao, const char* nome, const QString& valor) {
    // An empty value removes the parameter instead of storing an empty one.
    if (valor.isEmpty())
        conexao.parametros.remove(nome);
    else
        conexao.parametros.insert(nome, valor);
}

bool escolheDominio(Tdm& dm, TunidacDM& unidac, const RegistroDominio& dominio, const QString& nomeMostrado,
                    const std::function<bool()>& aliasConfere) {
    dm.AdoDbGeral().close();
    dm.db1().close();
    DadosUsuario& sessao = dm.dadosUsuario();
    sessao.setValue("DATABASENAME", dominio.dsDataBaseName);
    sessao.setValue("SERVERNAME", dominio.dsNumeroIP);
    sessao.setValue("ALIASNAME", dominio.dsNomeAliasBDE);
    sessao.setValue("USER", dominio.dsLoginBanco);
    sessao.setValue("DSNOMEDOMINIO", dominio.dsNomeDominio);
    sessao.setValue("wsurl", dominio.dsSiteWebService);
    // The key comes from chaveCifra on the session, which by now holds the new domain's values.
    const QString senha = CifraTexto(dominio.dsSenhaBanco, chaveCifra(sessao), false);
    reconfiguraTerceiraConexao(unidac, dominio, senha);
    sessao.setValue("ACESSOPORDOMINIO", nomeMostrado);
    // A null check is skipped. A failed check returns before PASSWORD, the blob values, the db1
    // and Db2 parameters and ConectaDominio are touched.
    if (aliasConfere && !aliasConfere())
        return false;
    if (!dominio.dsSenhaBanco.isEmpty())
        sessao.setValue("PASSWORD", senha);
    sessao.setValue("BlobsToCache", "4096");
    sessao.setValue("BlobSize", "256");
    // db1 and Db2 receive identical parameters taken from the session.
    for (ConexaoNomeada* handle : {&dm.db1(), &dm.Db2()}) {
        ConfiguracaoConexao& conexao = handle->configuracao();
        defineParametro(conexao, "ALIASNAME", sessao.value("ALIASNAME"));
        defineParametro(conexao, "USER NAME", sessao.value("USER"));
        defineParametro(conexao, "PASSWORD", sessao.value("PASSWORD"));
        defineParametro(conexao, "SERVER NAME", sessao.value("SERVERNAME"));
        defineParametro(conexao, "DATABASE NAME", sessao.value("DATABASENAME"));
    }
    return dm.ConectaDominio(dominio.dsNumeroIP);
}

} // namespace quiral
