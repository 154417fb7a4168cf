/*
 * Loads the settings file into the session list and prepares it for start-up. It also shows the
 * warning used when the file is absent, and chaveCifra supplies the key that PASSWORD is decoded
 * with.
 */
#include "ArquivoConfiguracao.h"

#include "CifraTexto.h"
#include "DadosUsuario.h"
#include "platform/MessageBoxes.h"

namespace quiral {

QString chaveCifra(const DadosUsuario& lista) {
    const QString chave = lista.value(chaveCifraConfiguracao);
    return chave.isEmpty() ? QString(chaveCifraPadrao) : chave;
}

bool carregaArquivoConfiguracao(DadosUsuario& lista, const QString& caminho) {
    if (!lista.loadFromFile(caminho))
        return false;
    // The rename is saved before PASSWORD is decoded, so the file on disk keeps the password in
    // its encoded form.
    if (lista.value("user") == "sa") {
        lista.setValue("user", "Sistema");
        if (!lista.saveToFile(caminho))
            return false;
    }
    const QString senha = lista.value("PASSWORD");
    if (!senha.isEmpty())
        lista.setValue("PASSWORD", CifraTexto(senha, chaveCifra(lista), false));
    lista.setValue("BlobSize", "256");
    lista.setValue("BlobsToCache", "4096");
    return true;
}

void avisaArquivoConfiguracaoAusente(MessageBoxes& caixas) {
    caixas.ok("Processo de Inicialização", "Não foi possível localizar o arquivo de inicialização!",
              Icone::Aviso);
}

} // namespace quiral
