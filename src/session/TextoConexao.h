#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace quiral {

// Pieces of an ADO-style connection string ("Key=value;Key=value"). As ODBC reads them, a value
// may be braced ("Key={a;b}"), a "}" inside the braces written twice; values read here come
// without their braces.

using ParteConexao = std::pair<QString, QString>;

// The key/value parts of a connection string, in order; a part without "=" is no part.
QList<ParteConexao> partesConexao(const QString& texto);
// The connection string of the parts, joined by ";". A value holding ";", "{", "}", "=" or blanks
// at either end is braced, so it can add no key of its own; a value holding a NUL character,
// which no driver reads past, is refused with a DbError that names its key.
QString montaTextoConexao(const QList<ParteConexao>& partes);

// The value of a part, keys matched without regard to case; empty when absent.
QString valorParte(const QString& texto, const QString& chave);
// Sets a part's value, appending the part when absent.
QString defineParte(const QString& texto, const QString& chave, const QString& valor);
// Replaces what follows the literal marker (as "Data Source="), up to the next ";" or the end
// (past the braces of a braced value), by the value braced as montaTextoConexao does.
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
