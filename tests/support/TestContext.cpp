/*
 * Builds the test's program context and reads and writes its settings file as lines.
 */
#include "TestContext.h"

#include <QFile>

namespace quiral::test {

static QProcessEnvironment environmentFor(const QString& folder) {
    QProcessEnvironment environment;
    environment.insert(ProgramLocation::homeVariable, folder);
    return environment;
}

// Both the location and the context get an environment whose home variable is the temporary
// folder, so the program's files resolve inside it.
TestContext::TestContext(const QString& executableName)
    : context_{Platform{boxes_, modal_, clock_, clipboard_, processes_, mail_, siblings_, conectando_},
               ProgramLocation::from(folder_.filePath(executableName), environmentFor(folder_.path())),
               UserRegistry::inFile(folder_.filePath("registro.ini")), environmentFor(folder_.path())} {}

void TestContext::writeSettings(const QStringList& lines) const {
    QFile file(context_.location.settingsFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join('\n') + '\n').toUtf8());
}

// Chopping the newline that writeSettings appends makes a non-empty list read back unchanged; a
// file that cannot be opened gives an empty list.
QStringList TestContext::readSettings() const {
    QFile file(context_.location.settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith('\n'))
        text.chop(1);
    return text.split('\n');
}

} // namespace quiral::test
