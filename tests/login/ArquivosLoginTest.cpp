/*
 * Tests the reading and writing of the remembered login names and domain in the program's local
 * files, checking that they round-trip and are created for their owner alone. A symbolic link
 * standing where the file should be must make the write fail.
 */
#include "login/ArquivosLogin.h"

#include "platform/ProgramLocation.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quiral;

namespace {

class ArquivosLogin : public testing::Test {
protected:
    // Setting a permissive umask ensures that group and other bits would show up unless the code
    // itself restricts them; TearDown puts the previous mask back.
    void SetUp() override { umaskAnterior = ::umask(022); }
    void TearDown() override { ::umask(umaskAnterior); }

    QTemporaryDir pasta;
    ProgramLocation local{pasta.filePath("Quiral"), pasta.path()};
    mode_t umaskAnterior = 0;
};

// The access names used on this computer are nobody else's business.
TEST_F(ArquivosLogin, BothFilesAreWrittenForTheOwnerOnly) {
    ASSERT_TRUE(gravaLogins(local, {"MARIA", "JOSE"}));
    ASSERT_TRUE(gravaDominio(local, "Produção"));
    // Each file must carry exactly the owner's read and write bits and nothing else.
    for (const char* nome : {"Logins.txt", "Dominio.txt"})
        EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser,
                  QFileInfo(local.localFile(nome)).permissions())
            << nome;
    EXPECT_EQ((QStringList{"MARIA", "JOSE"}), leLogins(local));
    EXPECT_EQ("Produção", leDominioLembrado(local));
}

TEST_F(ArquivosLogin, ALinkInPlaceOfAFileIsNotWrittenThrough) {
    const QString alvo = pasta.filePath("outro.txt");
    QFile arquivo(alvo);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("de outro\n");
    arquivo.close();
    // Logins.txt is made a symbolic link to another file; the write is refused and the linked file
    // keeps its content.
    ASSERT_TRUE(QFile::link(alvo, local.localFile("Logins.txt")));
    EXPECT_FALSE(gravaLogins(local, {"MARIA"}));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ("de outro\n", arquivo.readAll());
}

} // namespace
