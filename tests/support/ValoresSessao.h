#pragma once

#include "session/DadosUsuario.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace quiral::test {

// The session values a test expects, as a table of names and values; what it returns names each
// value that differs ("NOME: valor" as found), so an empty list means they all hold.
inline QStringList valoresDiferentes(const DadosUsuario& sessao,
                                     std::initializer_list<std::pair<const char*, QString>> esperados) {
    QStringList diferentes;
    for (const auto& [nome, valor] : esperados)
        if (sessao.value(nome) != valor)
            diferentes << QString(nome) + ": " + sessao.value(nome);
    return diferentes;
}

} // namespace quiral::test
