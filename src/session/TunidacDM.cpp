/*
 * Builds the module's one connection. The settings file fills configuracao_, whose server and
 * password, or their defaults, go into an OLE DB string with a fixed provider, catalog and user.
 * The factory reads fabrica_ through this, so one made from the settings when none was given still
 * applies.
 */
#include "TunidacDM.h"

#include "ArquivoConfiguracao.h"
#include "FabricaConexoes.h"
#include "TextoConexao.h"
#include "platform/AppContext.h"

namespace quiral {

TunidacDM::TunidacDM(AppContext& contexto, FabricaConexao fabrica)
    : fabrica_(std::move(fabrica)),
      unidacConnection_("unidacConnection", [this](const ConfiguracaoConexao& c) { return fabrica_(c); }) {
    const bool carregou = carregaArquivoConfiguracao(configuracao_, contexto.location.settingsFile());
    if (!fabrica_)
        fabrica_ = fabricaDaConfiguracao(contexto, configuracao_);
    ConfiguracaoConexao& conexao = unidacConnection_.configuracao();
    conexao.connectionString =
        montaTextoConexao(
            {{"Provider", "SQLOLEDB.1"},
             {"Data Source", valorConfiguracao(configuracao_, chaveServidorPadrao, servidorPadrao)},
             {"Initial Catalog", "Brintel"},
             {"User ID", "sistema"},
             {"Password", valorConfiguracao(configuracao_, chaveSenhaBanco, senhaBancoPadrao)}}) +
        ";";
    // The string is set even when loading failed, but the user and password are copied only from a
    // loaded file.
    if (!carregou) {
        avisaArquivoConfiguracaoAusente(contexto.platform.boxes);
        terminacaoSolicitada_ = true;
        return;
    }
    conexao.usuario = configuracao_.value("user");
    conexao.senha = configuracao_.value("PASSWORD");
}

} // namespace quiral
