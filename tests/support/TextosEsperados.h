#pragma once

#include "db/Connection.h"
#include "db/DbError.h"

#include <QString>

namespace quiral::test {

// The translated message of a duplicate key.
inline const QString duplicidade =
    "Ocorreu duplicidade de valores. Verifique a existência de outro registro com as mesmas informações!";

// The translated messages of a statement given up at its timeout and of a link to the server lost.
inline const QString tempoEsgotado = "O servidor de banco de dados não respondeu dentro do tempo limite e a "
                                     "operação foi cancelada. Tente novamente em alguns instantes.";
inline const QString conexaoPerdida = "A comunicação com o servidor de banco de dados foi interrompida e a "
                                      "operação não foi concluída. Tente novamente em alguns instantes: a "
                                      "conexão será refeita.";

// The trace block a statement routine appends, with the clock of the test fixtures (10/03/2026 14:30).
inline QString blocoTrace(const QString& origem, const QString& texto) {
    return "-- ==> Data/Hora: 10/03/2026 14:30\n-- ==> Origem: " + origem + "\n\n" + texto + "\n" + QString(80, '-') +
           "\n\n";
}

// The message the database gives for the statement, with its place, as windows and logs show it;
// "<sem erro>" when it runs.
inline QString erroDe(db::Connection& conexao, const QString& sql) {
    try {
        conexao.run(sql);
    } catch (const db::DbError& erro) {
        return erro.text();
    }
    return "<sem erro>";
}

} // namespace quiral::test
