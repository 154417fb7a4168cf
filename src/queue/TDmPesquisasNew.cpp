#include "TDmPesquisasNew.h"

#include "platform/AppContext.h"
#include "startup/ArquivoConfiguracao.h"
#include "startup/DadosUsuario.h"
#include "startup/EventosConexao.h"
#include "startup/FabricaConexoes.h"

namespace quiral {

TDmPesquisasNew::TDmPesquisasNew(AppContext& contexto, FabricaConexao fabrica)
    : contexto_(contexto), fabrica_(std::move(fabrica)),
      AdoDb_("AdoDb", [this](const ConfiguracaoConexao& c) { return fabrica_(c); }) {
    // Only where the data link file is and which driver to use; the general module reports a
    // missing settings file.
    DadosUsuario configuracao;
    carregaArquivoConfiguracao(configuracao, contexto_.location.settingsFile());
    const QString dataLink = caminhoDataLink(configuracao, contexto_);
    if (!fabrica_)
        fabrica_ = FabricaConexoes(contexto_.platform.boxes, contexto_.platform.clock,
                                   valorConfiguracao(configuracao, chaveDriverOdbc, driverOdbcPadrao), dataLink);
    AdoDb_.configuracao().connectionString = "FILE NAME=" + dataLink + ";";
    AdoDb_.setDepoisDeConectar(AdoDbConnectComplete);
}

} // namespace quiral
