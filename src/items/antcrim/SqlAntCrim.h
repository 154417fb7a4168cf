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
// The replication of a saved entry, the codes written in ("null": it was a new entry).
QString replica(qint64 cdHistCrim, int cdPesq, int operador, const QString& anterior);

} // namespace quiral::sqlantcrim
