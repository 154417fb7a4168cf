#pragma once

#include <QString>
#include <QStringList>

namespace quiral {

struct ProgramLocation;

// The login's two local files in the program's folder: the access names used on this computer
// ("Logins.txt", one a line, in the order added) and the last domain used ("Dominio.txt").
QStringList leLogins(const ProgramLocation& local);
// The remembered domain: the file's first line, or "" when the file is absent or blank.
QString leDominioLembrado(const ProgramLocation& local);

// Each file is written whole to a new owner-only file that then replaces the old one, so a crash
// or a full disk leaves the previous contents. False when the file could not be written or a
// link stands at its place.
bool gravaLogins(const ProgramLocation& local, const QStringList& nomes);
bool gravaDominio(const ProgramLocation& local, const QString& dominio);

} // namespace quiral
