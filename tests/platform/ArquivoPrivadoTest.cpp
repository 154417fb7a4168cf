/*
 * Checks gravaArquivoPrivado and garanteArquivoPrivado, which write or create a file that only its
 * owner may read, and the UserRegistry file that is expected to follow the same rules. The fixture
 * gives each test a fresh temporary folder and sets the umask to 022, so a mode of 0600 can only
 * come from the code under test; TearDown puts the previous umask back. Helpers read modes with
 * stat, read and write contents directly with QFile, and list the folder so that any leftover
 * temporary file is seen. LimiteTamanho caps file size so that a write fails partway through.
 */
#include "platform/ArquivoPrivado.h"
#include "platform/UserRegistry.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace quiral;

namespace {

// Masks with 07777 so the setuid, setgid and sticky bits count too, and returns -1 when stat
// fails; stat follows links, so on a link this reports the target's mode.
int modo(const QString& caminho) {
    struct stat estado {};
    return ::stat(QFile::encodeName(caminho).constData(), &estado) == 0 ? int(estado.st_mode & 07777) : -1;
}

// Files may end at a few bytes while the guard lives, as on a full disk; even root is held to it.
class LimiteTamanho {
public:
    // Only the soft limit is lowered and the hard limit is kept. SIGXFSZ is ignored so that
    // writing past the limit makes the write fail with an error instead of killing the test
    // process.
    explicit LimiteTamanho(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        sinalAnterior_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{bytes, anterior_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // Puts back the previous limit and handler, so the cap lasts only for the scope that declared
    // the guard.
    ~LimiteTamanho() {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinalAnterior_);
    }

private:
    rlimit anterior_{};
    void (*sinalAnterior_)(int) = nullptr;
};

class ArquivoPrivado : public testing::Test {
protected:
    // Under umask 022 a plainly created file gets 0644, so every 0600 check below shows that the
    // code sets the mode itself.
    void SetUp() override { umaskAnterior = ::umask(022); }
    void TearDown() override { ::umask(umaskAnterior); }

    QByteArray conteudo(const QString& caminho) const {
        QFile arquivo(caminho);
        // A missing file reads as a marker text that no expected content matches, so a missing
        // file cannot pass as an empty one.
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<sem arquivo>");
    }
    void escreve(const QString& caminho, const QByteArray& bytes) const {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(bytes);
    }
    // Hidden and System are included so that dot-named temporary files and broken links are
    // counted as well.
    QStringList nomesNaPasta() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir pasta;
    // Relies on pasta being declared first, so the folder exists before its path is taken.
    QString arquivo = pasta.filePath("Quiral.INI");
    mode_t umaskAnterior = 0;
};

TEST_F(ArquivoPrivado, WrittenFilesAreTheOwnersAloneAndReplacedWhole) {
    ASSERT_TRUE(gravaArquivoPrivado(arquivo, "user=Sistema\n"));
    EXPECT_EQ(0600, modo(arquivo));
    EXPECT_EQ("user=Sistema\n", conteudo(arquivo));

    escreve(arquivo, "user=sa\nSERVIDOR=srv01\n");
    // Sets 0604, which is readable by others, to check that a rewrite brings the mode back to
    // 0600.
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(gravaArquivoPrivado(arquivo, "user=Sistema\n"));
    EXPECT_EQ(0600, modo(arquivo));
    EXPECT_EQ("user=Sistema\n", conteudo(arquivo));
    // Only one name remains, so the new contents replaced the file whole and left no temporary
    // file behind.
    EXPECT_EQ(QStringList{"Quiral.INI"}, nomesNaPasta());
}

TEST_F(ArquivoPrivado, ALinkAtThePathIsNeitherFollowedNorReplaced) {
    const QString alvo = pasta.filePath("outro.txt");
    escreve(alvo, "de outro\n");
    ASSERT_TRUE(QFile::link(alvo, arquivo));
    // Both functions refuse the link, and the target's contents and the link itself are checked to
    // be unchanged.
    EXPECT_FALSE(gravaArquivoPrivado(arquivo, "user=Sistema\n"));
    EXPECT_FALSE(garanteArquivoPrivado(arquivo));
    EXPECT_EQ("de outro\n", conteudo(alvo));
    EXPECT_EQ(alvo, QFile::symLinkTarget(arquivo));

    // A link to nowhere is not made to point at a new file either.
    QFile::remove(alvo);
    // Following this dangling link would create outro.txt, which is why its absence is what the
    // test checks.
    EXPECT_FALSE(gravaArquivoPrivado(arquivo, "user=Sistema\n"));
    EXPECT_FALSE(garanteArquivoPrivado(arquivo));
    EXPECT_FALSE(QFile::exists(alvo));
}

TEST_F(ArquivoPrivado, AWriteThatFailsLeavesTheOldContents) {
    escreve(arquivo, "user=Sistema\n");
    {
        // The 16-byte cap makes the 4096-byte write fail partway through; the old 13-byte contents
        // must survive and no partial file may remain.
        const LimiteTamanho discoCheio(16);
        EXPECT_FALSE(gravaArquivoPrivado(arquivo, QByteArray(4096, 'x')));
    }
    EXPECT_EQ("user=Sistema\n", conteudo(arquivo));
    EXPECT_EQ(QStringList{"Quiral.INI"}, nomesNaPasta());
    // A missing parent folder makes the write fail instead of creating the folder.
    EXPECT_FALSE(gravaArquivoPrivado(pasta.filePath("falta/Quiral.INI"), "user=Sistema\n"));
}

TEST_F(ArquivoPrivado, EnsuringAFileCreatesItEmptyOrLeavesItAsItIs) {
    // A new file is created empty with mode 0600 even under umask 022.
    ASSERT_TRUE(garanteArquivoPrivado(arquivo));
    EXPECT_EQ(0600, modo(arquivo));
    EXPECT_EQ("", conteudo(arquivo));

    escreve(arquivo, "user=Sistema\n");
    // Sets 0640; ensuring an existing file must keep both this mode and its contents.
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    EXPECT_TRUE(garanteArquivoPrivado(arquivo));
    EXPECT_EQ(0640, modo(arquivo));
    EXPECT_EQ("user=Sistema\n", conteudo(arquivo));
}

// The registry's stand-in file: owner-only when the program creates it, never written through a link.
TEST_F(ArquivoPrivado, TheRegistryFileIsTheOwnersAloneAndNoLinkIsFollowed) {
    const QString registro = pasta.filePath("Brintelco.ini");
    // Each step builds a fresh UserRegistry on the same path, so the checks see what was written
    // to disk.
    UserRegistry::inFile(registro).GravaValorRegistro("Quiral", "Versão", "1.2.3");
    EXPECT_EQ(0600, modo(registro));
    EXPECT_EQ("1.2.3", UserRegistry::inFile(registro).value("Quiral", "Versão"));
    UserRegistry::inFile(registro).GravaValorRegistro("Quiral", "Versão", "1.2.4");
    // Rewriting the value keeps 0600, so a rewrite does not widen the mode.
    EXPECT_EQ(0600, modo(registro));

    QFile::remove(registro);
    const QString alvo = pasta.filePath("outro.txt");
    escreve(alvo, "de outro\n");
    ASSERT_TRUE(QFile::link(alvo, registro));
    // GravaValorRegistro reports nothing, so the only check is that the link's target is
    // untouched.
    UserRegistry::inFile(registro).GravaValorRegistro("Quiral", "Versão", "1.2.5");
    EXPECT_EQ("de outro\n", conteudo(alvo));
}

} // namespace
