/*
 * Checks ProgramLocation::from, which derives the settings file and local file paths from the
 * executable path and an environment, and checks that UserRegistry keeps values in a file.
 */
#include "platform/ProgramLocation.h"
#include "platform/UserRegistry.h"

#include <QTemporaryDir>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(ProgramLocation, SettingsFileIsTheExecutableWithoutExtensionPlusIni) {
    const QProcessEnvironment none;
    EXPECT_EQ("/opt/zelora/Quiral.INI", ProgramLocation::from("/opt/zelora/Quiral", none).settingsFile());
    // The .exe extension is dropped before ".INI" is added, so both paths give the same file.
    EXPECT_EQ("/opt/zelora/Quiral.INI", ProgramLocation::from("/opt/zelora/Quiral.exe", none).settingsFile());
    EXPECT_EQ("/opt/zelora/BuscaID.log", ProgramLocation::from("/opt/zelora/Quiral", none).localFile("BuscaID.log"));
    EXPECT_FALSE(ProgramLocation::from("/opt/zelora/Quiral", none).hasOwnHome());
}

TEST(ProgramLocation, HomeVariableMovesTheLocalFiles) {
    QProcessEnvironment environment;
    // The trailing slash in the variable still gives a single slash in the joined path, while
    // executablePath keeps the real executable.
    environment.insert(ProgramLocation::homeVariable, "/home/maria/quiral/");
    const auto location = ProgramLocation::from("/opt/zelora/Quiral", environment);
    EXPECT_EQ("/home/maria/quiral/Quiral.INI", location.settingsFile());
    EXPECT_EQ("/opt/zelora/Quiral", location.executablePath);
    EXPECT_EQ("Quiral", location.executableName());
    EXPECT_TRUE(location.hasOwnHome());
}

TEST(UserRegistry, WritesUnderTheSectionOrDirectlyUnderTheCompanyKey) {
    QTemporaryDir folder;
    const auto registry = UserRegistry::inFile(folder.filePath("registro.ini"));
    registry.GravaValorRegistro("Pesquisa", "Versão", "1.0.0");
    // An empty section writes directly under the company key, and an empty value reads back as
    // empty.
    registry.GravaValorRegistro("", "Versão", "");
    EXPECT_EQ("1.0.0", registry.value("Pesquisa", "Versão"));
    EXPECT_EQ("", registry.value("", "Versão"));
    // A new registry on the same file reads the value, so the earlier write reached disk.
    EXPECT_EQ("1.0.0", UserRegistry::inFile(folder.filePath("registro.ini")).value("Pesquisa", "Versão"));
}

TEST(UserRegistry, UnwritableKeyIsLeftAloneSilently) {
    // The file can never be created under /proc. The write raises no error, and reading gives an
    // empty value.
    const auto registry = UserRegistry::inFile("/proc/quiral-nao-existe/registro.ini");
    registry.GravaValorRegistro("Pesquisa", "Versão", "1.0.0");
    EXPECT_EQ("", registry.value("Pesquisa", "Versão"));
}

} // namespace
