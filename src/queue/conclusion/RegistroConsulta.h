#pragma once

namespace quiral {

namespace db {
class Connection;
}
class Clock;
class MessageBoxes;
struct TDadosSolic;

// Records in HISTCONSULTA that the client consulted an approved person or vehicle, stamped with
// the server's time and the logged-in operator. A failure is told; the caller goes on.
void gravaConsulta(db::Connection& geral, const Clock& relogio, MessageBoxes& caixas,
                   const TDadosSolic& solicitacao, bool pessoa, int operador);

} // namespace quiral
