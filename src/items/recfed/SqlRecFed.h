#pragma once

#include <QString>

namespace quiral::sqlrecfed {

// The statements of the federal tax registry window.
QString consultas();
QString historico();
QString classificacoes();
QString atualizaNome(int cdPfj);
// The new check row, its values bound in the order of its columns.
QString insereConsulta();
// The item's negative points become those of the classification (0 when it has none).
QString atualizaPontos(int cdTpRestr, int cdPesq);
QString solicitacaoDoItem(int cdPesq);
QString reenvioPendente(int cdSolPesq);
QString insereReenvio(int cdSolPesq, int cdOp);

} // namespace quiral::sqlrecfed
