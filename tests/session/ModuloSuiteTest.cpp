/*
 * Tests how a suite module is found in an executable path and how a version is shown as text.
 * moduloDoExecutavel finds a module name anywhere in the path, ignoring case, and returns nothing
 * when no module matches; textoVersao keeps only the first three numbers.
 */
#include "session/ModuloSuite.h"

#include "session/VersaoArquivo.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(ModuloSuite, RecognisedByNameInsideThePathWithoutRegardToCase) {
    const std::vector<std::pair<QString, QString>> cases{
        {"/opt/zelora/Quiral", "Quiral"},
        {"C:\\ZELORA\\QUIRAL.EXE", "Quiral"},
        {"/opt/zelora/quiral-teste/bin/run", "Quiral"},
        {"/opt/zelora/Fendo.exe", "Fendo"},
        {"/opt/zelora/Programa", ""},
    };
    // The "quiral-teste" case shows that a folder name in the path is enough; the file name itself
    // need not match.
    for (const auto& [path, module] : cases) {
        const auto found = moduloDoExecutavel(path);
        EXPECT_EQ(module, found ? found->nome : QString()) << path.toStdString();
    }
}

TEST(ModuloSuite, ThisModuleLogsInAsTheResearchModule) {
    EXPECT_EQ("Módulo de Pesquisa", moduloDoExecutavel("/x/Quiral")->tituloLogin);
}

TEST(VersaoArquivo, BuildNumberIsLeftOut) {
    // The fourth number, 7 in {3, 2, 15, 7}, is dropped, giving "3.2.15".
    EXPECT_EQ("3.2.15", textoVersao({3, 2, 15, 7}));
    EXPECT_EQ("10.0.0", textoVersao({10, 0, 0, 0}));
}

} // namespace
