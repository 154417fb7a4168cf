/*
 * Gives the built program's version from the QUIRAL_VERSAO_ macros, and turns a version into its
 * three-part display text.
 */
#include "VersaoArquivo.h"

#include "VersaoPrograma.h"

namespace quiral {

VersaoArquivo versaoDoPrograma() {
    return {QUIRAL_VERSAO_MAJOR, QUIRAL_VERSAO_MINOR, QUIRAL_VERSAO_RELEASE, QUIRAL_VERSAO_BUILD};
}

QString textoVersao(const VersaoArquivo& versao) {
    return QString("%1.%2.%3").arg(versao.major).arg(versao.minor).arg(versao.release);
}

} // namespace quiral
