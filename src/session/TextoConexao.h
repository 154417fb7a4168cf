#pragma once

#include <QString>
#include <optional>

namespace quiral {

// Pieces of an ADO-style connection string ("Key=value;Key=value").

// The value of a part, keys matched without regard to case; empty when absent.
QString valorParte(const QString& texto, const QString& chave);
// Sets a part's value, appending the part when absent.
QString defineParte(const QString& texto, const QString& chave, const QString& valor);
// Replaces what follows the literal marker (as "Data Source="), up to the next ";" or the end.
QString substituiAposMarcador(const QString& texto, const QString& marcador, const QString& valor);
// The server a connection string names (Server=, else Data Source=), as written: "host,port".
QString servidorNomeado(const QString& texto);
// True when the string names the embedded engine or a ".db" file.
bool ehBancoEmbutido(const QString& texto);
// The ODBC driver string for a SQL Server connection string.
QString textoDriverOdbc(const QString& texto, const QString& driver);
// The login timeout the string names, in seconds, as "Connect Timeout" or "Connection Timeout";
// nothing when it names none or no whole number of seconds.
std::optional<int> tempoLimiteDoTexto(const QString& texto);
// The content of a data link file: UTF-16 with an "[oledb]" header and comments, or plain text.
QString conteudoDataLink(const QByteArray& bytes);

} // namespace quiral
