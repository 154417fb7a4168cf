/*
 * Loads the settings file and keeps its "user" and "PASSWORD" values as the database login. When
 * the file cannot be loaded, it warns the operator and asks for termination instead.
 */
#include "TunidacDM.h"

#include "ArquivoConfiguracao.h"
#include "platform/AppContext.h"

namespace quiral {

TunidacDM::TunidacDM(AppContext& contexto) {
    if (!carregaArquivoConfiguracao(configuracao_, contexto.location.settingsFile())) {
        avisaArquivoConfiguracaoAusente(contexto.platform.boxes);
        terminacaoSolicitada_ = true;
        return;
    }
    usuario_ = configuracao_.value("user");
    senha_ = configuracao_.value("PASSWORD");
}

} // namespace quiral
