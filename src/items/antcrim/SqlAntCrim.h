#pragma once

#include <QString>

namespace quiral::sqlantcrim {

// The statements of the criminal records window, as it sends them.
QString entradas();
QString historico();
QString enquadramentos();
QString divergencia();
QString situacaoNomeMae();
QString orgaoPrimeiroAtivo();
QString orgaoPorDescricao();
QString nomesMae();
// The replication of a saved entry, its values bound (see executaReplica).
QString replica();

} // namespace quiral::sqlantcrim
