#pragma once

#include <QByteArray>
#include <QString>

namespace quiral {

// Files the program writes whole (settings, remembered names) may hold passwords or names, so
// only their owner may read them.

// Writes the contents to a new owner-only file beside the path that then takes the path's place,
// so a failed write leaves the old file as it was. A symbolic link at the path is never written
// through: false, and the link and what it points to stay as they are. False on any failure.
bool gravaArquivoPrivado(const QString& caminho, const QByteArray& conteudo);

// Creates the file empty and owner-only when nothing is at the path; a file already there keeps
// its contents and its permissions. False when the path is a symbolic link or cannot be created.
bool garanteArquivoPrivado(const QString& caminho);

} // namespace quiral
