#pragma once

#include <QString>

namespace quiral::sqlrefpes {

// The statements of the personal references window, as it sends them.
QString referencias();
QString maiorNumero();
// The person's highest number in the change log, the person's code written in.
QString maiorNumeroHistorico(int cdPfj);
QString historico();
QString relacionamentos();
QString cidades();
// Frees the reference from the item that used it, the codes written in.
QString apagaVinculo(int cdPfj, int cdRefPes, int cdPesq);

} // namespace quiral::sqlrefpes
