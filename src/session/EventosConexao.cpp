/*
 * Supplies the session options and connect handlers of the program's connections, the connection
 * strings built from the session list, and small texts for exports and the application name. The
 * will-connect and before-connect handlers copy login and server settings from the session list
 * into a ConfiguracaoConexao. The after-connect handlers send the SET options once the link is up.
 */
#include "EventosConexao.h"

#include "ConexaoNomeada.h"
#include "DadosUsuario.h"
#include "FabricaConexoes.h"
#include "TextoConexao.h"
#include "platform/MessageBoxes.h"

namespace quiral {

// AdoDbGeral's options are sent as one batch and, unlike db1's list, lack the ANSI_WARNINGS,
// ANSI_NULL_DFLT_ON and XACT_ABORT lines.
const QStringList& opcoesSessaoAdoDbGeral() {
    static const QStringList linhas = {"SET ANSI_NULLS ON",
                                       "SET ANSI_PADDING ON",
                                       "SET ARITHABORT ON",
                                       "SET QUOTED_IDENTIFIER ON",
                                       "SET CONCAT_NULL_YIELDS_NULL ON",
                                       "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED",
                                       "SET LOCK_TIMEOUT 50000"};
    return linhas;
}

const QStringList& opcoesSessaoDb1() {
    static const QStringList linhas = {"SET ANSI_WARNINGS ON",
                                       "SET ANSI_NULL_DFLT_ON ON",
                                       "SET ANSI_NULLS ON",
                                       "SET ANSI_PADDING ON",
                                       "SET ARITHABORT ON",
                                       "SET QUOTED_IDENTIFIER ON",
                                       "SET CONCAT_NULL_YIELDS_NULL ON",
                                       "SET XACT_ABORT ON",
                                       "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED",
                                       "SET LOCK_TIMEOUT 50000"};
    return linhas;
}

// These lines end in a space, and AdoDbConnectComplete sends them one statement at a time, unlike
// the single batches built from the other two lists.
const QStringList& opcoesSessaoAdoDb() {
    static const QStringList linhas = {"SET ANSI_NULLS ON ",
                                       "SET ANSI_PADDING ON ",
                                       "SET ARITHABORT ON ",
                                       "SET QUOTED_IDENTIFIER ON ",
                                       "SET CONCAT_NULL_YIELDS_NULL ON ",
                                       "SET LOCK_TIMEOUT 50000"};
    return linhas;
}

void AdoDbGeralWillConnect(const DadosUsuario& sessao, ConfiguracaoConexao& configuracao) {
    // With domain access set, the connection keeps its configured login and connection string
    // untouched.
    if (!sessao.value("ACESSOPORDOMINIO").isEmpty())
        return;
    configuracao.usuario = sessao.value("USER");
    configuracao.senha = sessao.value("PASSWORD");
    QString& texto = configuracao.connectionString;
    const QString servidor = sessao.value("SERVIDOR");
    // An empty SERVIDOR or ALIASNAME leaves the connection string's configured value for that key
    // as it was.
    if (!servidor.isEmpty())
        texto = substituiAposMarcador(texto, "Data Source=", servidor);
    const QString alias = sessao.value("ALIASNAME");
    if (!alias.isEmpty())
        texto = substituiAposMarcador(texto, "Initial Catalog=", alias);
}

void AdoDbGeralConnectComplete(db::Connection& conexao) { conexao.run(opcoesSessaoAdoDbGeral().join('\n')); }

void db1BeforeConnect(const DadosUsuario& sessao, ConfiguracaoConexao& configuracao) {
    // Each pair maps a handle parameter to the session key it is read from, and an empty session
    // value removes the parameter rather than leaving an old one. Lookups ignore case, so BLOBSIZE
    // and BLOBSTOCACHE pick up the BlobSize and BlobsToCache values fixed at load.
    static const QList<std::pair<const char*, const char*>> parametros = {
        {"Application Name", "nrVersao"}, {"ALIASNAME", "ALIASNAME"},      {"USER NAME", "USER"},
        {"PASSWORD", "PASSWORD"},         {"BLOB SIZE", "BLOBSIZE"},       {"BLOBS TO CACHE", "BLOBSTOCACHE"}};
    for (const auto& [parametro, chave] : parametros) {
        const QString valor = sessao.value(chave);
        if (valor.isEmpty())
            configuracao.parametros.remove(parametro);
        else
            configuracao.parametros.insert(parametro, valor);
    }
}

void db1AfterConnect(db::Connection& conexao) { conexao.run(opcoesSessaoDb1().join('\n')); }

void AdoDbConnectComplete(db::Connection& conexao) {
    for (const QString& linha : opcoesSessaoAdoDb())
        conexao.run(linha);
}

static QString servidorDominios(const DadosUsuario& sessao) {
    const QString servidor = sessao.value("ServerName").trimmed();
    // A blank or whitespace-only ServerName falls back to the configured default server.
    return servidor.isEmpty() ? valorConfiguracao(sessao, chaveServidorPadrao, servidorPadrao) : servidor;
}

QString textoConexaoDominios(const DadosUsuario& sessao) {
    return montaTextoConexao({{"Provider", "SQLOLEDB.1"},
                              {"Password", valorConfiguracao(sessao, chaveSenhaBanco, senhaBancoPadrao)},
                              {"Persist Security Info", "True"},
                              {"User ID", "sistema"},
                              {"Initial Catalog", "BRINTEL"},
                              {"Data Source", servidorDominios(sessao)}});
}

QString nomeAplicacao(const QString& executavel, const QString& versao) {
    // Both separators are tried, so backslash and forward-slash paths both work; with neither
    // present, barra is -1 and the name starts at index 0.
    const qsizetype barra = std::max(executavel.lastIndexOf('\\'), executavel.lastIndexOf('/'));
    const qsizetype extensao = executavel.indexOf(".exe");
    // Example: "C:\bin\pesq.exe" with "2.1" gives "pesq 2.1". When ".exe" does not follow the last
    // separator, the name is empty and the result starts with the space.
    const QString nome = extensao > barra ? executavel.mid(barra + 1, extensao - barra - 1) : QString();
    return nome + " " + versao;
}

QString textoErroExportacao(int codigo) {
    switch (codigo) {
    case 0: return "Nome de arquivo inválido";
    case 1: return "Arquivo já existe";
    case 2: return "Campo exportado está nulo";
    case 3: return "Erro genérico na exportação";
    case 4: return "Exportação cancelada pelo usuário";
    // An unknown code gives an empty string, so mxExportErro shows the general message alone.
    default: return {};
    }
}

void mxExportSucesso(MessageBoxes& boxes, bool mostraMensagemFim) {
    if (mostraMensagemFim)
        boxes.ok("Informação!", "Arquivo de exportação gerado com sucesso.", Icone::Informacao);
}

void mxExportErro(MessageBoxes& boxes, int codigo) {
    boxes.ok("Informação!",
             "Ocorreu um erro e o arquivo não pode ser gerado. Dados não foram exportados.\n" +
                 textoErroExportacao(codigo),
             Icone::Informacao);
}

} // namespace quiral
