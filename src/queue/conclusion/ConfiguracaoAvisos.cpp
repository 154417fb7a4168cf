/*
 * Reads the notice settings from the user configuration, passing a built-in default for each key;
 * the five values are brace-initialised, so they must stay in the order of ConfiguracaoAvisos's
 * fields.
 */
#include "NotificacoesConclusao.h"
#include "session/FabricaConexoes.h"

namespace quiral {

ConfiguracaoAvisos leConfiguracaoAvisos(const DadosUsuario& configuracao) {
    return {valorConfiguracao(configuracao, "EmailRemetenteAvisos", "cadastro@brintel.com.br"),
            valorConfiguracao(configuracao, "FoneCadastro", "(11) 3868-2000"),
            valorConfiguracao(configuracao, "FaxCadastro", "(11) 3868-2099"),
            valorConfiguracao(configuracao, "RadioCadastro", "55*11*77124"),
            valorConfiguracao(configuracao, "SiteEmpresa", "http://www.brintel.com.br")};
}

} // namespace quiral
