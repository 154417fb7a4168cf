#pragma once

#include "db/SqliteConnection.h"

#include <QDateTime>

namespace quiral::suitedb {

// Fills a freshly created schema (criaEsquema) with a small working set around the moment agora:
// the domain, operators and their rights, clients, drivers, vehicles, open requests in every band
// and type, items in every state, concluded and reopened requests with their findings.
//
// Demo access names and passwords (operator code, rights group):
//   DEMO    / DEMO@123    1, administrator, every right
//   PAULO   / PAULO@123   2, research supervisor, may conclude requests ("500002001")
//   MARIA   / MARIA@123   15, research operator
//   JOAO    / JOAO@123    16, research operator whose password has expired (the login asks for a
//                            new one)
//   ANA     / ANA@123     17, research operator whose password expires in four days (the login
//                            shows the notice)
//   BETO    / BETO@123    18, research operator, inactive
//   LUCIA   / Lucia@123   20, research operator whose password is stored with lower-case letters
void criaDemo(db::SqliteConnection& conexao, const QDateTime& agora);

// The same shapes at a chosen size, for benchmarks: the demo's registers and reference tables, and
// solicitacoesAbertas open requests spread over the bands and types, with their items, drivers and
// vehicles. One transaction of prepared inserts.
void criaEscala(db::SqliteConnection& conexao, const QDateTime& agora, int solicitacoesAbertas);

} // namespace quiral::suitedb
