/*
 * Creates the general data module. It picks a temporary folder, loads the settings file into
 * dadosUsuario_, and records the program version when the executable is a suite module.
 */
#include "Tdm.h"

#include "ArquivoConfiguracao.h"
#include "ModuloSuite.h"
#include "VersaoArquivo.h"
#include "platform/AppContext.h"

namespace quiral {

Tdm::Tdm(AppContext& contexto) : contexto_(contexto) { DataModuleCreate(); }

QString Tdm::GetExeVersao() const { return textoVersao(versaoDoPrograma()); }

static QString pastaTemporariaDe(const AppContext& contexto) {
    // TEMP is tried before TMP and blank values are skipped. Without either, the local folder is
    // used.
    for (const char* variavel : {"TEMP", "TMP"}) {
        const QString pasta = contexto.environment.value(variavel).trimmed();
        if (!pasta.isEmpty())
            return pasta;
    }
    return contexto.location.localFolder;
}

void Tdm::DataModuleCreate() {
    pastaTemporaria_ = pastaTemporariaDe(contexto_);
    if (!carregaArquivoConfiguracao(dadosUsuario_, contexto_.location.settingsFile())) {
        avisaArquivoConfiguracaoAusente(contexto_.platform.boxes);
        // The caller has to check terminacaoSolicitada. The version is not recorded on this path.
        terminacaoSolicitada_ = true;
        return;
    }
    if (moduloDoExecutavel(contexto_.location.executablePath))
        dadosUsuario_.setValue("nrVersao", GetExeVersao());
}

} // namespace quiral
