#pragma once

#include <QString>

namespace quiral::sqlrefcom {

// The statements of the commercial references window, as it sends them; codes are written in.
QString entradas(int cdPesq);
QString historico(int cdPesq, int cdPfj);
// The subject's earlier documents of one earlier entry (parameter CDHISTCOMERC).
QString documentosAnteriores(int cdPfj);
// The documents of the current entry (parameter CDHISTCOMERC).
QString documentos();
QString tipos();
QString tipoAntigo(int cdTpRestrComerc);
// The replication of a saved entry, its values bound (see executaReplica).
QString replica();

} // namespace quiral::sqlrefcom
