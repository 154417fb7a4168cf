/*
 * Tells which suite module is running by searching its name, ignoring case, as a substring of the
 * executable's path. The first entry in the fixed list that matches wins.
 */
#include "ModuloSuite.h"

#include <array>

namespace quiral {

// This module first, so a path naming several modules is taken as this one.
static const std::array<ModuloSuite, 8>& modulos() {
    static const std::array<ModuloSuite, 8> lista{{
        {"Quiral", "Módulo de Pesquisa"},
        {"Fendo", "Módulo de Cadastro"},
        {"Cadix", "Módulo de Tabelas Básicas"},
        {"Monivo", "Módulo de Monitoração"},
        {"Faturix", "Módulo de Faturamento"},
        {"Relvo", "Módulo de Relatórios"},
        {"Centrav", "Central de Rastreamento"},
        {"Portix", "Módulo do Cliente"},
    }};
    return lista;
}

std::optional<ModuloSuite> moduloDoExecutavel(const QString& caminhoExecutavel) {
    // "C:\APPS\quiral.exe" uppercased contains "QUIRAL" and gives Quiral. Any path containing a
    // module's name matches, even inside a longer word.
    const QString caminho = caminhoExecutavel.toUpper();
    for (const ModuloSuite& modulo : modulos())
        if (caminho.contains(modulo.nome.toUpper()))
            return modulo;
    return std::nullopt;
}

} // namespace quiral
