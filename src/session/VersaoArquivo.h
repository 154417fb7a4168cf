#pragma once

#include <QString>

namespace quiral {

// The four numbers of a file version: major.minor.release.build.
struct VersaoArquivo {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

// The version this program was built as.
VersaoArquivo versaoDoPrograma();

// "major.minor.release"; the build number is left out.
QString textoVersao(const VersaoArquivo& versao);

} // namespace quiral
