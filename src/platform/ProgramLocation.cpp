/*
 * Works out the executable's absolute path and the folder for local files: the home variable's
 * folder when it is set, else the executable's own folder.
 */
#include "ProgramLocation.h"

#include <QDir>
#include <QFileInfo>

namespace quiral {

ProgramLocation ProgramLocation::from(const QString& executablePath, const QProcessEnvironment& environment) {
    const QString home = environment.value(homeVariable).trimmed();
    // A blank value counts as unset, so "  " falls back to the executable's folder.
    const QString folder = home.isEmpty() ? QFileInfo(executablePath).absolutePath() : home;
    return {QFileInfo(executablePath).absoluteFilePath(), QDir::cleanPath(folder)};
}

QString ProgramLocation::executableName() const { return QFileInfo(executablePath).fileName(); }

// The executable's name without its extension, plus ".INI" (Quiral.exe and Quiral both give Quiral.INI).
QString ProgramLocation::settingsFile() const {
    return localFile(QFileInfo(executablePath).completeBaseName() + ".INI");
}

QString ProgramLocation::localFile(const QString& name) const { return localFolder + '/' + name; }

// True only when the home variable names a folder other than the executable's.
bool ProgramLocation::hasOwnHome() const { return localFolder != QFileInfo(executablePath).absolutePath(); }

} // namespace quiral
