/*
 * Tests aliasDisponivel, which decides whether a database alias can be served from a data-link
 * file, consulting a list of data sources only when needed, and the warning text shown when the
 * alias is missing. Both cases are driven by a real file written in a temporary folder.
 */
#include "login/AliasBanco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

class Alias : public testing::Test {
protected:
    // Writes the given content to a data-link file in the temporary folder and returns its path; a
    // failed open simply leaves the file missing.
    QString dataLink(const QString& conteudo) const {
        QFile arquivo(QDir(pasta.path()).filePath("SqlServ_Brin.udl"));
        if (arquivo.open(QIODevice::WriteOnly))
            arquivo.write(conteudo.toUtf8());
        return arquivo.fileName();
    }

    QTemporaryDir pasta;
    int consultas = 0;
    // Counts each call, so a test can show whether the data sources were consulted.
    const std::function<QStringList()> fontes = [this] {
        ++consultas;
        return QStringList{"QuiralTeste", "Outro"};
    };
};

TEST_F(Alias, ADataSourceOfThatNameServesIt) {
    const QString link = dataLink("Provider=SQLOLEDB.1;Data Source=servidor");
    // The alias matches a listed source regardless of case, while an unknown or empty alias and a
    // missing file all give false.
    EXPECT_TRUE(aliasDisponivel("quiralteste", link, fontes));
    EXPECT_FALSE(aliasDisponivel("Brintel", link, fontes));
    EXPECT_FALSE(aliasDisponivel("", link, fontes));
    EXPECT_FALSE(aliasDisponivel("Brintel", QDir(pasta.path()).filePath("ausente.udl"), fontes));
}

TEST_F(Alias, TheEmbeddedDatabaseServesAnyAliasButNone) {
    const QString link = dataLink("[oledb]\nProvider=Quiral.Embedded;Data Source=/tmp/Brintel.db\n");
    // With the embedded provider, any non-blank alias is accepted, a blank one is refused, and the
    // source list is never queried.
    EXPECT_TRUE(aliasDisponivel("Brintel", link, fontes));
    EXPECT_TRUE(aliasDisponivel("Homologacao", link, fontes));
    EXPECT_FALSE(aliasDisponivel(" ", link, fontes));
    EXPECT_EQ(0, consultas);
}

TEST(AliasAusente, WarningNamesTheAlias) {
    EXPECT_EQ("O acesso ao banco de dados via BDE (alias Brintel) não está presente em seu computador. "
              "Verifique com seu setor de Suporte.",
              avisoAliasAusente("Brintel"));
}

} // namespace
