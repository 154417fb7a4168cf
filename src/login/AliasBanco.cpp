/*
 * Decides whether a domain's alias can be opened on this computer. A blank alias is never
 * available. A data link naming the embedded database accepts any other alias. Otherwise the
 * trimmed alias must match an ODBC data source name, ignoring case. The data source list comes
 * through a callable and is only enumerated once the data link check has failed.
 */
#include "AliasBanco.h"

#include "session/TextoConexao.h"

#include <QFile>
#include <sql.h>
#include <sqlext.h>

namespace quiral {

QStringList fontesDadosOdbc() {
    QStringList nomes;
    SQLHENV ambiente = SQL_NULL_HENV;
    // Without an environment handle the list is empty, so only an embedded data link can then make
    // an alias available.
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &ambiente) != SQL_SUCCESS)
        return nomes;
    // The driver manager expects the ODBC version to be set before the environment is used.
    SQLSetEnvAttr(ambiente, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR nome[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR descricao[256];
    SQLSMALLINT tamanhoNome = 0;
    SQLSMALLINT tamanhoDescricao = 0;
    SQLUSMALLINT direcao = SQL_FETCH_FIRST;
    // The first call uses SQL_FETCH_FIRST and later calls use SQL_FETCH_NEXT; the loop ends on
    // SQL_NO_DATA. A truncated name returns SQL_SUCCESS_WITH_INFO, which still counts as success.
    while (SQL_SUCCEEDED(SQLDataSources(ambiente, direcao, nome, sizeof nome, &tamanhoNome, descricao,
                                        sizeof descricao, &tamanhoDescricao))) {
        nomes.append(QString::fromLocal8Bit(reinterpret_cast<const char*>(nome)));
        direcao = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, ambiente);
    return nomes;
}

static bool dataLinkEmbutido(const QString& dataLink) {
    QFile arquivo(dataLink);
    // A missing or unreadable data link counts as not embedded.
    return arquivo.open(QIODevice::ReadOnly) && ehBancoEmbutido(conteudoDataLink(arquivo.readAll()));
}

bool aliasDisponivel(const QString& alias, const QString& dataLink,
                     const std::function<QStringList()>& fontesOdbc) {
    if (alias.trimmed().isEmpty())
        return false;
    if (dataLinkEmbutido(dataLink))
        return true;
    return fontesOdbc().contains(alias.trimmed(), Qt::CaseInsensitive);
}

QString avisoAliasAusente(const QString& alias) {
    return "O acesso ao banco de dados via BDE (alias " + alias + ") não está presente em seu " +
           "computador. Verifique com seu setor de Suporte.";
}

} // namespace quiral
