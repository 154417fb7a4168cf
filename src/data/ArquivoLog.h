#pragma once

#include <QString>

namespace quiral {

class Clock;
struct ProgramLocation;

// Appends a six-line entry (date and time, title, message) to a log file in the program's folder.
void GravaArquivoLog(const ProgramLocation& local, const Clock& relogio, const QString& arquivo,
                     const QString& titulo, const QString& mensagem);

// The log of a statement routine: the prefix and the executable's name ending in ".log".
QString nomeLogRotina(const ProgramLocation& local, const QString& prefixo);

} // namespace quiral
