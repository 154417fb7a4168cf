/*
 * Builds and opens the database connection that a named connection's configuration describes.
 * fabricaDaConfiguracao reads the ODBC driver, data link path and login timeout from the settings,
 * each falling back to its default. alvo decides what to open. It tries the configured text, then
 * that text with parameters and login applied, then the default data link file: the first that
 * names an embedded database wins, and otherwise an ODBC connection is prepared. operator() then
 * opens that target while the connecting notice is shown.
 */
#include "FabricaConexoes.h"

#include "DadosUsuario.h"
#include "TextoConexao.h"
#include "db/DbError.h"
#include "db/odbc/OdbcConnection.h"
#include "platform/AppContext.h"
#include "suitedb/SuiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quiral {

// Whitespace counts as absent: a setting of "  " gives padrao.
QString valorConfiguracao(const DadosUsuario& configuracao, const char* chave, const char* padrao) {
    const QString valor = configuracao.value(chave).trimmed();
    return valor.isEmpty() ? QString(padrao) : valor;
}

// "30" gives 30 and "0" gives 0. "-5" or "abc" falls back to tempoLimiteConexaoPadrao.
int tempoLimiteConexao(const DadosUsuario& configuracao) {
    bool numero = false;
    const int segundos = configuracao.value(chaveTempoLimiteConexao).trimmed().toInt(&numero);
    return numero && segundos >= 0 ? segundos : tempoLimiteConexaoPadrao;
}

// An empty DATALINK setting uses the program's local folder. Any other value is a folder joined
// with the fixed file name.
QString caminhoDataLink(const DadosUsuario& configuracao, const AppContext& contexto) {
    const QString pasta = configuracao.value(chavePastaDataLink).trimmed();
    return pasta.isEmpty() ? contexto.location.localFile(nomeDataLink) : QDir(pasta).filePath(nomeDataLink);
}

FabricaConexoes fabricaDaConfiguracao(const AppContext& contexto, const DadosUsuario& configuracao) {
    return FabricaConexoes(contexto, valorConfiguracao(configuracao, chaveDriverOdbc, driverOdbcPadrao),
                           caminhoDataLink(configuracao, contexto), tempoLimiteConexao(configuracao));
}

// Holds references to the context's message boxes, clock and notice, so those objects must outlive
// the factory.
FabricaConexoes::FabricaConexoes(const AppContext& contexto, QString driverOdbc, QString dataLink,
                                 int tempoLimiteConexao)
    : boxes_(contexto.platform.boxes), clock_(contexto.platform.clock), aviso_(contexto.platform.conectando),
      pastaConfiguracao_(contexto.location.localFolder), driverOdbc_(std::move(driverOdbc)),
      dataLink_(std::move(dataLink)), tempoLimiteConexao_(tempoLimiteConexao) {}

// A file that cannot be opened and a file whose content comes out empty are handled the same way.
// The operator sees the path in a message box before DbError is thrown to the caller.
QString FabricaConexoes::leDataLink(const QString& caminho) const {
    QFile arquivo(caminho);
    const QString conteudo =
        arquivo.open(QIODevice::ReadOnly) ? conteudoDataLink(arquivo.readAll()) : QString();
    if (conteudo.isEmpty()) {
        const QString texto = "Não foi possível ler o arquivo de conexão com o banco de dados:\n" + caminho;
        boxes_.ok("Conexão com o banco de dados", texto, Icone::Erro);
        throw db::DbError(texto);
    }
    return conteudo;
}

// The old handles' parameters and their places in a connection string.
static QString aplicaParametros(QString texto, const QMap<QString, QString>& parametros) {
    // Applied in this order. A parameter with an empty value leaves the string's own part
    // untouched. For example, SERVER NAME "srv1" becomes "Data Source=srv1" in the text.
    static const QList<std::pair<const char*, const char*>> partes = {{"SERVER NAME", "Data Source"},
                                                                      {"DATABASE NAME", "Initial Catalog"},
                                                                      {"USER NAME", "User ID"},
                                                                      {"PASSWORD", "Password"}};
    for (const auto& [parametro, parte] : partes)
        if (!parametros.value(parametro).isEmpty())
            texto = defineParte(texto, parte, parametros.value(parametro));
    return texto;
}

// When a FILE NAME part is present, the file's content replaces the whole configured string.
// Nothing else from that string is kept.
QString FabricaConexoes::textoBase(const ConfiguracaoConexao& configuracao) const {
    const QString arquivo = valorParte(configuracao.connectionString, "FILE NAME");
    return arquivo.isEmpty() ? configuracao.connectionString : leDataLink(arquivo);
}

// The explicit login is applied after the handle's USER NAME and PASSWORD, so a non-empty usuario
// or senha overrides them.
QString FabricaConexoes::textoEfetivo(const ConfiguracaoConexao& configuracao) const {
    QString texto = aplicaParametros(textoBase(configuracao), configuracao.parametros);
    if (!configuracao.usuario.isEmpty())
        texto = defineParte(texto, "User ID", configuracao.usuario);
    if (!configuracao.senha.isEmpty())
        texto = defineParte(texto, "Password", configuracao.senha);
    return texto;
}

// Opened here rather than on first use, so the notice lasts exactly as long as the connecting.
std::unique_ptr<db::Connection> FabricaConexoes::operator()(const ConfiguracaoConexao& configuracao) const {
    // alvo runs before the notice exists, so an unreadable data link file fails without the notice
    // ever appearing.
    Alvo destino = alvo(configuracao);
    const ConectandoAoServidor aviso(aviso_, destino.servidor);
    destino.conexao->open();
    return std::move(destino.conexao);
}

// A relative path is the settings folder's, wherever the program was started from.
FabricaConexoes::Alvo FabricaConexoes::bancoEmbutido(const QString& arquivo) const {
    // absoluteFilePath leaves an absolute path as it is. Only the file name is reported as the
    // server.
    const QString caminho = QDir(pastaConfiguracao_).absoluteFilePath(arquivo);
    return {suitedb::abreBanco(caminho, [this] { return clock_.now(); }), QFileInfo(caminho).fileName()};
}

FabricaConexoes::Alvo FabricaConexoes::alvo(const ConfiguracaoConexao& configuracao) const {
    // An embedded database is a file: the server and catalogue a domain names do not apply to it.
    const QString base = textoBase(configuracao);
    if (ehBancoEmbutido(base))
        return bancoEmbutido(valorParte(base, "Data Source"));
    // The effective text can become embedded only through applied parameters, for example a SERVER
    // NAME pointing at a ".db" file.
    const QString texto = textoEfetivo(configuracao);
    if (ehBancoEmbutido(texto))
        return bancoEmbutido(valorParte(texto, "Data Source"));
    // The default file is read quietly here. Unlike leDataLink, no message is shown and nothing is
    // thrown; an empty read simply gives empty content.
    if (QFile::exists(dataLink_)) {
        const QString padrao = conteudoDataLink([this] {
            QFile arquivo(dataLink_);
            return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
        }());
        if (ehBancoEmbutido(padrao))
            return bancoEmbutido(valorParte(padrao, "Data Source"));
    }
    // Only reached when no source names an embedded database.
    const QString odbc = textoDriverOdbc(texto, driverOdbc_);
    auto conexao = std::make_unique<db::OdbcConnection>(odbc);
    // A timeout written in the connection string takes precedence over the configured one.
    conexao->setLoginTimeout(tempoLimiteDoTexto(texto).value_or(tempoLimiteConexao_));
    return {std::move(conexao), servidorNomeado(odbc)};
}

} // namespace quiral
