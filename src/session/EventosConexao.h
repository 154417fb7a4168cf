#pragma once

#include <QString>
#include <QStringList>

namespace quiral {

class DadosUsuario;
class MessageBoxes;
struct ConfiguracaoConexao;
namespace db {
class Connection;
}

// What each connection sends right after connecting.
const QStringList& opcoesSessaoAdoDbGeral();
const QStringList& opcoesSessaoDb1();
const QStringList& opcoesSessaoAdoDb();

// Before AdoDbGeral connects: login from the session list and SERVIDOR/ALIASNAME in the
// connection string, unless a domain was chosen.
void AdoDbGeralWillConnect(const DadosUsuario& sessao, ConfiguracaoConexao& configuracao);
void AdoDbGeralConnectComplete(db::Connection& conexao);
// Before db1 or Db2 connects: the handle's parameters from the session list.
void db1BeforeConnect(const DadosUsuario& sessao, ConfiguracaoConexao& configuracao);
void db1AfterConnect(db::Connection& conexao);
// After the request data module's connection connects: each option on its own.
void AdoDbConnectComplete(db::Connection& conexao);

// The connection string of the login dialog's domain list.
QString textoConexaoDominios(const DadosUsuario& sessao);
// The executable's name before the first ".exe", a blank and the version.
QString nomeAplicacao(const QString& executavel, const QString& versao);

QString textoErroExportacao(int codigo);
void mxExportSucesso(MessageBoxes& boxes, bool mostraMensagemFim);
void mxExportErro(MessageBoxes& boxes, int codigo);

} // namespace quiral
