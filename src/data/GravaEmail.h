#pragma once

#include <QString>

namespace quiral {

namespace db {
class Connection;
}
class AmbienteSql;

// An outgoing e-mail as the rows of EnvioEmail hold it.
struct DadosEmail {
    QString de;
    QString para;
    QString copia;
    QString assunto;
    QString texto;
    // Path(s) of the attachment; with anexoBinario, the one file whose contents are stored.
    QString anexo;
    // The program that writes the row (callers pass the executable's name).
    QString modulo;
    // Body format as text (callers pass "0").
    QString formato;
    bool anexoBinario = false;
};

// Queues the e-mail as a new row of EnvioEmail, left for the suite to send. The code comes from
// the counter on the allocator's connection, the row goes on the general one, stamped with the
// server's time and the operator code (CODUSR). A failed insert is logged to "GravaEmail.log" and
// to the integration log and gives false; an error while logging reaches the caller.
bool GravaEmail(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral,
                const QString& codOperador, const DadosEmail& email);

} // namespace quiral
