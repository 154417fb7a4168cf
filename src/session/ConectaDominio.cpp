/*
 * Reconnects the session to the domain at the given server address and reports connection
 * failures. ConectaDominio closes all three connections, writes the server into the session list
 * and pushes alias, server and database into both old handles' parameters. It then opens db1_,
 * builds AdoDbGeral_'s connection string from the session list and opens it. Any exception on the
 * way shows one warning and asks for termination.
 */
#include "EventosConexao.h"
#include "Tdm.h"
#include "TextoConexao.h"
#include "db/DbError.h"
#include "platform/AppContext.h"

#include <exception>

namespace quiral {

static const char* const falhaConexao =
    "Não foi possível estabelecer a conexão com o sistema. Certifique-se que tenha selecionado o Domínio de "
    "Trabalho correto e que suas configurações de acesso ao Domínio selecionado estão presentes em seu "
    "computador. Se esta situação persistir, entre em contato com seu setor de Suporte.";

static QString textoDoErro(const std::exception& erro) {
    // Database errors carry their own message text; any other exception falls back to what().
    if (const auto* banco = dynamic_cast<const db::DbError*>(&erro))
        return banco->message();
    return QString::fromStdString(erro.what());
}

void avisaFalhaConexao(MessageBoxes& caixas, const std::exception& erro) {
    caixas.ok("Processo de Inicialização", QString(falhaConexao) + "\nErro ocorrido: " + textoDoErro(erro),
              Icone::Aviso);
}

bool Tdm::ConectaDominio(const QString& numeroIp) {
    if (dadosUsuario_.value("user") == "sa")
        dadosUsuario_.setValue("user", "Sistema");
    // db1_ and Db2_ are ConexaoNomeada, whose open returns early while connected, so closing first
    // makes the opens below connect with the new settings.
    AdoDbGeral_.close();
    db1_.close();
    Db2_.close();
    try {
        dadosUsuario_.setValue("SERVERNAME", numeroIp);
        for (ConexaoNomeada* handle : {&db1_, &Db2_}) {
            handle->configuracao().parametros.insert("ALIASNAME", dadosUsuario_.value("ALIASNAME"));
            handle->configuracao().parametros.insert("SERVER NAME", dadosUsuario_.value("SERVERNAME"));
            handle->configuracao().parametros.insert("DATABASE NAME", dadosUsuario_.value("DATABASENAME"));
        }
        // Db2_ receives its parameters but is not opened here; it connects on its first use.
        db1_.open();
        const QString aplicacao =
            nomeAplicacao(contexto_.location.executablePath, dadosUsuario_.value("nrVersao"));
        AdoDbGeral_.configuracao().connectionString =
            montaTextoConexao({{"Provider", "SQLOLEDB.1"},
                               {"Persist Security Info", "True"},
                               {"User ID", dadosUsuario_.value("USER")},
                               {"Initial Catalog", dadosUsuario_.value("DATABASENAME")},
                               {"Data Source", dadosUsuario_.value("SERVERNAME")},
                               {"Password", dadosUsuario_.value("PASSWORD")},
                               {"Application Name", aplicacao.toUpper()}});
        AdoDbGeral_.open();
        return true;
    } catch (const std::exception& erro) {
        avisaFalhaConexao(contexto_.platform.boxes, erro);
        terminacaoSolicitada_ = true;
        return false;
    }
}

} // namespace quiral
