#pragma once

#include <QDateTime>
#include <QString>

namespace quiral {

namespace db {
class Connection;
}
class AmbienteSql;
class Clock;

// The server's date and time; the workstation's clock when the server cannot say.
QDateTime ServerNow(db::Connection& conexao, const Clock& relogio);
// The server's process number of the connection, "" when it cannot be read.
QString SpidConexao(AmbienteSql& ambiente, db::Connection& conexao);
// The registration-status text of F_SITUACAOCADASTRAL for the code; "" when it cannot be read.
QString SituacaoCadastral(AmbienteSql& ambiente, db::Connection& conexao, qint16 codigo);

} // namespace quiral
