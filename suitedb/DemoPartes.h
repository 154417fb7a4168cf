#pragma once

#include "db/Connection.h"

#include <QDateTime>

namespace quiral::suitedb {

// The pieces of the demo database, each filling the tables of one theme. Codes are fixed ranges
// so that the pieces can refer to one another: operators 1..18 (clients' web users 101..),
// clients 1001.., carriers 1101.., persons 2001.., vehicles 3001.., open requests 5001..,
// concluded ones 4001...

// Domain, rights groups, operators, the parameter row.
void criaAcesso(db::Connection& conexao, const QDateTime& agora);
// Profiles and their groups, express bands, vehicle kinds, professions, restriction kinds, legal
// framings, relationships, cities.
void criaReferencias(db::Connection& conexao, const QDateTime& agora);
// Clients with their carriers, research groups and linked clients.
void criaClientes(db::Connection& conexao, const QDateTime& agora);
// Drivers, owners and vehicles, with their links to clients.
void criaPessoasEVeiculos(db::Connection& conexao, const QDateTime& agora);
// Open, concluded and reopened requests with their items, tasks and findings.
void criaSolicitacoes(db::Connection& conexao, const QDateTime& agora);
// Suspensions, vehicle maintenance, status changes, contact notes, requests placed on the web.
void criaHistoricos(db::Connection& conexao, const QDateTime& agora);

// Shared between the pieces.
QString nomePessoa(int n);
// The owner (CadastroPFJ) of a demo vehicle, 0 when it has none.
int proprietarioDoVeiculo(int veiculo);

} // namespace quiral::suitedb
