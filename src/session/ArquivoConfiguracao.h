#pragma once

#include <QString>

namespace quiral {

class DadosUsuario;
class MessageBoxes;

// The settings key that holds the scrambler's key, and the key used when it is absent.
inline constexpr const char* chaveCifraConfiguracao = "ChaveCifra";
inline constexpr const char* chaveCifraPadrao = "kvzlq";

QString chaveCifra(const DadosUsuario& lista);

// Loads the settings file into the list and applies the start-up rules: a "sa" login becomes
// "Sistema" (and the file is saved), PASSWORD is decoded in the list, the blob sizes are fixed.
// False when the file could not be read or saved.
bool carregaArquivoConfiguracao(DadosUsuario& lista, const QString& caminho);

void avisaArquivoConfiguracaoAusente(MessageBoxes& caixas);

} // namespace quiral
