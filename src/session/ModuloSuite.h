#pragma once

#include <QString>
#include <optional>

namespace quiral {

// A module program of the suite, recognised by its name inside the executable's path.
struct ModuloSuite {
    QString nome;
    QString tituloLogin;
};

std::optional<ModuloSuite> moduloDoExecutavel(const QString& caminhoExecutavel);

} // namespace quiral
