#pragma once

#include <QString>
#include <vector>

namespace quiral::test {

// Texts an operator may type that must reach the database as plain text.
struct TextoHostil {
    const char* nome;
    QString texto;
};

inline std::vector<TextoHostil> textosHostis() {
    return {{"Aspas", "D'ÁVILA \"O MOÇO\" ''"},
            {"PontoEVirgula", "x'; DELETE FROM Pesquisa; SELECT '"},
            {"Comentarios", "antes -- depois /* bloco */ fim"},
            {"Unicode", "ção€😀 — 中文"},
            {"Longo", QString(4000, QChar(u'ç'))}};
}

} // namespace quiral::test
