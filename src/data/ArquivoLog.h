#pragma once

#include <QByteArray>
#include <QString>

namespace quiral {

class Clock;
struct ProgramLocation;

// Past this size a log file is set aside as "<name>.1", replacing an older one, and a new one begun.
inline constexpr qint64 limiteArquivoLog = 5 * 1024 * 1024;

// Appends a six-line entry (date and time, title, message) to a log file in the program's folder.
// Title and message are written as one line each (linhaLog), whatever text the database gave.
void GravaArquivoLog(const ProgramLocation& local, const Clock& relogio, const QString& arquivo,
                     const QString& titulo, const QString& mensagem);

// The text as one log line: a backslash doubled, line breaks, tabs and other control characters
// written as escapes ("\n", "\r", "\t", "\u001B"), so the reader can undo it without doubt.
QString linhaLog(const QString& texto);

// Appends the bytes to the log file, first setting the file aside when it has reached the limit.
// A new log file is the owner's alone. Failures are silent: a log never stops the program.
void acrescentaLog(const QString& caminho, const QByteArray& entrada, qint64 limite = limiteArquivoLog);

// The log of a statement routine: the prefix and the executable's name ending in ".log".
QString nomeLogRotina(const ProgramLocation& local, const QString& prefixo);

} // namespace quiral
