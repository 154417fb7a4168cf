/*
 * Tests what Tdm and TunidacDM do when they are built from a TestContext's settings file. A login
 * of exactly "sa" is rewritten to "Sistema" in both the list and the file, and the rewritten file
 * ends up readable and writable by its owner alone. The blob settings and the version go into the
 * in-memory list only, and the password is decoded there only, with the default key or the one the
 * file names. A missing file, or a link in the file's place, shows the start-up box and requests
 * termination. The temporary folder comes from TEMP, then TMP, then the context folder.
 */
#include "session/Tdm.h"

#include "session/ArquivoConfiguracao.h"
#include "session/CifraTexto.h"
#include "session/TunidacDM.h"
#include "session/VersaoArquivo.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quiral;

namespace {

class TdmCreation : public testing::Test {
protected:
    // The start-up box shown both when the settings file is missing and when it cannot be saved.
    void expectMissingSettingsBox() {
        const MessageBoxSpec& box = context.boxes().last();
        EXPECT_EQ("Processo de Inicialização", box.caption);
        EXPECT_EQ("Não foi possível localizar o arquivo de inicialização!", box.text);
        EXPECT_EQ(Botoes(Botao::Ok), box.buttons);
    }
    test::TestContext context;
};

// The rewritten file holds only the original lines. BlobSize, BlobsToCache and nrVersao are
// appended to the list in memory but never written to disk.
TEST_F(TdmCreation, SaLoginBecomesSistemaInTheListAndTheFile) {
    context.writeSettings({"[Banco]", "user=sa", "SERVIDOR=srv01"});
    Tdm dm(context.context());
    EXPECT_EQ("Sistema", dm.dadosUsuario().value("USER"));
    EXPECT_EQ((QStringList{"[Banco]", "user=Sistema", "SERVIDOR=srv01", "BlobSize=256", "BlobsToCache=4096",
                           "nrVersao=" + dm.GetExeVersao()}),
              dm.dadosUsuario().lines());
    EXPECT_EQ((QStringList{"[Banco]", "user=Sistema", "SERVIDOR=srv01"}), context.readSettings());
}

// The file holds the database password: rewritten, it is the owner's alone, even under umask 022.
TEST_F(TdmCreation, TheRewrittenSettingsFileIsTheOwnersAlone) {
    // umask 022 would leave read bits for group and others, and the file starts out readable by
    // others. After the rewrite only the owner's read and write bits may remain; Qt reports the
    // owner bits as User bits too when the current user is the owner. The umask is restored
    // straight after construction so later tests are not affected.
    const mode_t umaskAnterior = ::umask(022);
    context.writeSettings({"user=sa", "PASSWORD=" + CifraTexto("s3nha", chaveCifraPadrao, true)});
    ASSERT_TRUE(QFile::setPermissions(context.context().location.settingsFile(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    Tdm dm(context.context());
    ::umask(umaskAnterior);
    EXPECT_FALSE(dm.terminacaoSolicitada());
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser,
              QFileInfo(context.context().location.settingsFile()).permissions());
    EXPECT_EQ("user=Sistema", context.readSettings().value(0));
}

// A link in the settings file's place is read, but never written through: the start-up stops as
// when the file cannot be saved, and the file the link points to stays as it was.
TEST_F(TdmCreation, ALinkInPlaceOfTheSettingsFileIsNotWrittenThrough) {
    // The settings path is made a symbolic link to another file. Creation must stop with the
    // start-up box, the target's bytes must stay "user=sa\n", and the link must still point at the
    // target.
    const QString alvo = QDir(context.folder()).filePath("outro.INI");
    QFile arquivo(alvo);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("user=sa\n");
    arquivo.close();
    ASSERT_TRUE(QFile::link(alvo, context.context().location.settingsFile()));
    context.boxes().expect();
    Tdm dm(context.context());
    EXPECT_TRUE(dm.terminacaoSolicitada());
    expectMissingSettingsBox();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ("user=sa\n", arquivo.readAll());
    EXPECT_EQ(alvo, QFileInfo(context.context().location.settingsFile()).symLinkTarget());
}

TEST_F(TdmCreation, OnlyAnExactSaIsRewritten) {
    // Only the exact lowercase value "sa" is rewritten: "SA", "Sa" and "sa " with a trailing space
    // are kept. mid(5) skips the five characters of "user=", so for example "sa " is expected
    // back, and the file is left untouched.
    for (const QString line : {"USER=SA", "user=Sa", "user=sa "}) {
        context.writeSettings({line});
        Tdm dm(context.context());
        EXPECT_EQ(line.mid(5), dm.dadosUsuario().value("user"));
        EXPECT_EQ(QStringList{line}, context.readSettings());
    }
}

// The blob values are forced in memory whatever the key's case, while the file keeps 999 and 1.
TEST_F(TdmCreation, BlobSettingsAreAlwaysOverridden) {
    context.writeSettings({"BlobSize=999", "BLOBSTOCACHE=1"});
    Tdm dm(context.context());
    EXPECT_EQ("256", dm.dadosUsuario().value("BLOBSIZE"));
    EXPECT_EQ("4096", dm.dadosUsuario().value("BlobsToCache"));
    EXPECT_EQ((QStringList{"BlobSize=999", "BLOBSTOCACHE=1"}), context.readSettings());
}

TEST_F(TdmCreation, PasswordIsDecodedInTheListOnly) {
    const QString stored = CifraTexto("_hpwlmezo_", chaveCifraPadrao, true);
    context.writeSettings({"PASSWORD=" + stored});
    Tdm dm(context.context());
    EXPECT_EQ("_hpwlmezo_", dm.dadosUsuario().value("PASSWORD"));
    // The file still holds the encoded text; only the list sees the plain password.
    EXPECT_EQ(QStringList{"PASSWORD=" + stored}, context.readSettings());
}

TEST_F(TdmCreation, ScramblerKeyCanBeSetInTheSettingsFile) {
    // A ChaveCifra line replaces the default key, so a password encoded with "abcde" decodes.
    context.writeSettings({"ChaveCifra=abcde", "PASSWORD=" + CifraTexto("segredo", "abcde", true)});
    Tdm dm(context.context());
    EXPECT_EQ("segredo", dm.dadosUsuario().value("PASSWORD"));
}

TEST_F(TdmCreation, MissingSettingsFileRequestsTermination) {
    context.boxes().expect();
    Tdm dm(context.context());
    EXPECT_TRUE(dm.terminacaoSolicitada());
    expectMissingSettingsBox();
    // With no file, nothing is loaded and the list stays empty.
    EXPECT_TRUE(dm.dadosUsuario().lines().isEmpty());
}

TEST_F(TdmCreation, VersionIsSetOnlyForAKnownModulePath) {
    context.writeSettings({"user=Sistema"});
    // The default context's executable is recognised as a module, so nrVersao is filled in;
    // "Outro" is not recognised, so nrVersao stays empty.
    EXPECT_EQ(textoVersao(versaoDoPrograma()), Tdm(context.context()).dadosUsuario().value("nrVersao"));

    test::TestContext other("Outro");
    other.writeSettings({"user=Sistema"});
    EXPECT_EQ("", Tdm(other.context()).dadosUsuario().value("nrVersao"));
}

TEST_F(TdmCreation, TemporaryFolderComesFromTempThenTmpThenTheLocalFolder) {
    context.writeSettings({"user=Sistema"});
    auto& environment = context.context().environment;
    // TEMP holding only blanks is skipped, and TMP is trimmed. Once TEMP is set it wins over TMP,
    // and with neither set the context folder is used. Each Tdm is built fresh, so it sees the
    // environment as it is at that moment.
    environment.insert("TEMP", "  ");
    environment.insert("TMP", " /var/tmp ");
    EXPECT_EQ("/var/tmp", Tdm(context.context()).pastaTemporaria());
    environment.insert("TEMP", "/tmp/a");
    EXPECT_EQ("/tmp/a", Tdm(context.context()).pastaTemporaria());
    environment.remove("TEMP");
    environment.remove("TMP");
    EXPECT_EQ(context.folder(), Tdm(context.context()).pastaTemporaria());
}

TEST_F(TdmCreation, ConnectionModuleReadsItsOwnLogin) {
    context.writeSettings({"user=sa", "PASSWORD=" + CifraTexto("s3nha", chaveCifraPadrao, true)});
    // TunidacDM reads the file on its own and applies the same "sa" rewrite and password decoding.
    TunidacDM unidac(context.context());
    EXPECT_FALSE(unidac.terminacaoSolicitada());
    EXPECT_EQ("Sistema", unidac.usuarioConexao());
    EXPECT_EQ("s3nha", unidac.senhaConexao());
}

TEST_F(TdmCreation, ConnectionModuleReportsAMissingFileToo) {
    context.boxes().expect();
    TunidacDM unidac(context.context());
    EXPECT_TRUE(unidac.terminacaoSolicitada());
    expectMissingSettingsBox();
}

} // namespace
