#pragma once

#include <QString>

namespace quiral {

namespace db {
class Connection;
}
class Clock;

enum class TipoAcesso : qint16 { Abertura = 0, Fechamento = 1 };

// Records that the operator opened or closed the module; a failure is never reported.
void GravaLogAcesso(db::Connection& conexao, const Clock& relogio, const QString& executavel, int operador,
                    TipoAcesso tipo);

} // namespace quiral
