#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace quiral {

// Where the program is and where it keeps its settings file, logs and local files.
// QUIRAL_HOME moves the local files to another folder, so several installations
// (and tests) can run side by side from one build.
struct ProgramLocation {
    QString executablePath;
    QString localFolder;

    static constexpr const char* homeVariable = "QUIRAL_HOME";
    static ProgramLocation from(const QString& executablePath, const QProcessEnvironment& environment);

    QString executableName() const;
    QString settingsFile() const;
    QString localFile(const QString& name) const;
    bool hasOwnHome() const;
};

} // namespace quiral
