/*
 * Tests the helpers that read and build connection strings. They replace a marker's value, name
 * the server, adjust the string before the general connection opens, tell an embedded database
 * from SQL Server and build the ODBC driver string. They also brace values that would break the
 * string and refuse values holding a null character. Other cases read data-link files in UTF-16 or
 * plain text, set the handle parameters before connecting and build the domain list's string and
 * the application name.
 */
#include "session/TextoConexao.h"

#include "db/DbError.h"
#include "session/ConexaoNomeada.h"
#include "session/DadosUsuario.h"
#include "session/EventosConexao.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(TextoConexao, DataSourceIsReplacedUpToTheNextSemicolon) {
    struct Caso {
        QString texto;
        QString esperado;
    };
    // The marker is matched case-sensitively, so "data source=" is left alone, and a string
    // without the marker stays unchanged. The new value replaces text up to the next ';' or the
    // end of the string, and a trailing ';' is kept.
    const Caso casos[] = {
        {"Provider=SQLOLEDB.1;Data Source=OLD;Initial Catalog=Base", "Provider=SQLOLEDB.1;Data Source=NEW;Initial Catalog=Base"},
        {"Provider=SQLOLEDB.1;Data Source=OLD", "Provider=SQLOLEDB.1;Data Source=NEW"},
        {"Provider=SQLOLEDB.1;Data Source=OLD;", "Provider=SQLOLEDB.1;Data Source=NEW;"},
        {"FILE NAME=/x/SqlServ_Brin.udl;", "FILE NAME=/x/SqlServ_Brin.udl;"},
        {"Provider=SQLOLEDB.1;data source=OLD", "Provider=SQLOLEDB.1;data source=OLD"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(caso.esperado, substituiAposMarcador(caso.texto, "Data Source=", "NEW")) << caso.texto.toStdString();
}

// The server the connecting window names: as written, port and instance included.
TEST(TextoConexao, TheServerNamedIsServerElseDataSourceAsWritten) {
    // Server wins over Data Source even when both are present. The key is matched whatever its
    // case, spaces around the key and value are trimmed, and the port or instance stays as
    // written. A string naming neither gives an empty result.
    const std::pair<QString, QString> casos[] = {
        {"Driver=FreeTDS;Server=sql01,1433;Database=Brintel;UID=sa;PWD=x;", "sql01,1433"},
        {"DRIVER=FreeTDS;SERVER=10.1.2.3\\PRODUCAO;", "10.1.2.3\\PRODUCAO"},
        {"Provider=SQLOLEDB.1;data source = sql02 ;Initial Catalog=Brintel", "sql02"},
        {"Server=primeiro;Data Source=segundo", "primeiro"},
        {"Driver=FreeTDS;Database=Brintel", ""},
    };
    for (const auto& [texto, servidor] : casos)
        EXPECT_EQ(servidor, servidorNomeado(texto)) << texto.toStdString();
}

TEST(TextoConexao, WillConnectTakesTheLoginAndServerUnlessADomainWasChosen) {
    struct Caso {
        QStringList sessao;
        QString texto;
        QString esperado;
        QString usuario;
    };
    // The cases cover the following. A data-link "FILE NAME" string keeps its text but still takes
    // USER as the login. Data Source takes SERVIDOR and Initial Catalog takes ALIASNAME. With no
    // USER the login becomes empty. With ACESSOPORDOMINIO set, nothing changes and the login stays
    // "antes".
    const Caso casos[] = {
        {{"SERVIDOR=NEW", "USER=u", "PASSWORD=p"}, "FILE NAME=/x/a.udl;", "FILE NAME=/x/a.udl;", "u"},
        {{"SERVIDOR=NEW", "ALIASNAME=Cat", "USER=u"}, "Data Source=OLD;Initial Catalog=Old", "Data Source=NEW;Initial Catalog=Cat", "u"},
        {{"SERVIDOR=NEW"}, "Initial Catalog=Old;Data Source=OLD", "Initial Catalog=Old;Data Source=NEW", ""},
        {{"ACESSOPORDOMINIO=BRINTEL", "SERVIDOR=NEW", "USER=u"}, "Data Source=OLD", "Data Source=OLD", "antes"},
    };
    for (const Caso& caso : casos) {
        DadosUsuario sessao;
        for (const QString& linha : caso.sessao)
            sessao.setValue(linha.section('=', 0, 0), linha.section('=', 1));
        ConfiguracaoConexao configuracao{caso.texto, "antes", "senha", {}};
        AdoDbGeralWillConnect(sessao, configuracao);
        EXPECT_EQ(caso.esperado, configuracao.connectionString) << caso.texto.toStdString();
        EXPECT_EQ(caso.usuario, configuracao.usuario) << caso.texto.toStdString();
    }
}

TEST(TextoConexao, EmbeddedOrSqlServerThroughTheDriver) {
    // The string counts as embedded when the provider is Quiral.Embedded or the data source ends
    // in ".db"; a host address means SQL Server.
    EXPECT_TRUE(ehBancoEmbutido("Provider=Quiral.Embedded;Data Source=/run/Brintel"));
    EXPECT_TRUE(ehBancoEmbutido("Provider=SQLOLEDB.1;Data Source=/run/Brintel.db"));
    EXPECT_FALSE(ehBancoEmbutido("Provider=SQLOLEDB.1;Data Source=10.0.0.5"));
    const QString texto =
        "Provider=SQLOLEDB.1;Password=x;User ID=sistema;Initial Catalog=Brintel;Data Source=10.0.0.5,1433";
    // The parts are mapped in a fixed order: Data Source to Server, Initial Catalog to Database,
    // User ID to UID and Password to PWD. TDS_Version=7.4 is appended only for the FreeTDS driver.
    EXPECT_EQ("Driver=FreeTDS;Server=10.0.0.5,1433;Database=Brintel;UID=sistema;PWD=x;TDS_Version=7.4;",
              textoDriverOdbc(texto, "FreeTDS"));
    EXPECT_EQ("Driver=ODBC Driver 18 for SQL Server;Server=10.0.0.5,1433;Database=Brintel;UID=sistema;PWD=x;",
              textoDriverOdbc(texto, "ODBC Driver 18 for SQL Server"));
}

// A value read from a domain or the settings stays one value wherever it goes: braced when it holds
// what would end it or start another key, "}" doubled, and read back whole.
TEST(TextoConexao, AValueThatLooksLikeMoreKeysStaysOneValue) {
    // A value is braced when it holds ';', '=', a brace, or a leading or trailing space; each "}"
    // inside is doubled, so "}" becomes "{}}}". An inner space, as in "Brintel 2", or an empty
    // value is written as it is.
    const std::pair<QString, QString> casos[] = {
        {"Brintel;Data Source=outro,1433", "{Brintel;Data Source=outro,1433}"},
        {"a}b{c;", "{a}}b{c;}"},
        {"}", "{}}}"},
        {"x=y", "{x=y}"},
        {" borda ", "{ borda }"},
        {"Brintel 2", "Brintel 2"},
        {"", ""},
    };
    for (const auto& [valor, escrito] : casos) {
        SCOPED_TRACE(valor.toStdString());
        const QString texto =
            defineParte("Data Source=servidor;Initial Catalog=Base", "Initial Catalog", valor);
        EXPECT_EQ("Data Source=servidor;Initial Catalog=" + escrito + ";", texto);
        EXPECT_EQ((QList<ParteConexao>{{"Data Source", "servidor"}, {"Initial Catalog", valor}}),
                  partesConexao(texto));
        EXPECT_EQ("Driver=FreeTDS;Server=servidor;Database=" + escrito + ";UID=;PWD=;TDS_Version=7.4;",
                  textoDriverOdbc(texto, "FreeTDS"));
        // The old braced value "{velho;x}};y}", with its inner ';' and doubled brace, is replaced
        // whole. valorParte then reads the new value back unbraced, and the next part is read
        // intact.
        const QString trocado = substituiAposMarcador(
            "Provider=SQLOLEDB.1;Data Source={velho;x}};y};Initial Catalog=Base", "Data Source=", valor);
        EXPECT_EQ("Provider=SQLOLEDB.1;Data Source=" + escrito + ";Initial Catalog=Base", trocado);
        EXPECT_EQ(valor, valorParte(trocado, "Data Source"));
        EXPECT_EQ("Base", valorParte(trocado, "Initial Catalog"));
    }
}

TEST(TextoConexao, AValueNoDriverCanReadWholeIsRefusedByName) {
    // A null character followed by text that looks like another key.
    const QString nulo = QString("Brintel") + QChar(0) + ";Data Source=outro";
    // Wrapping each builder in std::function lets one loop check all three. Each must throw a
    // DbError whose message names the key, not return a string.
    for (const auto& montagem : std::initializer_list<std::function<QString()>>{
             [&] { return defineParte("Data Source=servidor", "Initial Catalog", nulo); },
             [&] { return substituiAposMarcador("Initial Catalog=Base", "Initial Catalog=", nulo); },
             [&] {
                 return montaTextoConexao({{"Provider", "SQLOLEDB.1"}, {"Initial Catalog", nulo}});
             }}) {
        try {
            montagem();
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& erro) {
            EXPECT_EQ("O valor de \"Initial Catalog\" não cabe na conexão com o banco de dados: contém um "
                      "caractere nulo.",
                      erro.message());
        }
    }
}

TEST(TextoConexao, DataLinkFileInUtf16OrPlainText) {
    const QString linhas = "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                           "Provider=Quiral.Embedded;Data Source=/run/Brintel.db\r\n";
    // Builds UTF-16LE bytes: the FF FE byte-order mark, then each character's low byte followed by
    // its high byte. The same text is also read from UTF-8. The result is the line after the
    // comment line, without its CRLF. A file holding only the header gives an empty string.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : linhas)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    EXPECT_EQ("Provider=Quiral.Embedded;Data Source=/run/Brintel.db", conteudoDataLink(utf16));
    EXPECT_EQ("Provider=Quiral.Embedded;Data Source=/run/Brintel.db", conteudoDataLink(linhas.toUtf8()));
    EXPECT_EQ("", conteudoDataLink("[oledb]\n"));
}

TEST(TextoConexao, BeforeConnectFillsOrRemovesTheHandleParameters) {
    DadosUsuario sessao;
    sessao.setValue("nrVersao", "1.2.3.4");
    sessao.setValue("USER", "Sistema");
    sessao.setValue("BLOBSIZE", "256");
    // Before the call the parameters hold USER NAME and PASSWORD. Afterwards Application Name
    // holds nrVersao, USER NAME holds USER, BLOB SIZE holds BLOBSIZE, and PASSWORD is gone.
    ConfiguracaoConexao configuracao{"", "", "", {{"USER NAME", "sistema"}, {"PASSWORD", "x"}}};
    db1BeforeConnect(sessao, configuracao);
    EXPECT_EQ((QMap<QString, QString>{{"Application Name", "1.2.3.4"}, {"USER NAME", "Sistema"}, {"BLOB SIZE", "256"}}),
              configuracao.parametros);
}

TEST(TextoConexao, DomainListAndApplicationName) {
    DadosUsuario sessao;
    // With an empty session the string uses the default password and localhost. ServerName is
    // trimmed before use, and SenhaBancoPadrao replaces the password.
    EXPECT_EQ("Provider=SQLOLEDB.1;Password=_hpwlmezo_;Persist Security Info=True;User ID=sistema;"
              "Initial Catalog=BRINTEL;Data Source=localhost",
              textoConexaoDominios(sessao));
    sessao.setValue("ServerName", " 10.1.1.1 ");
    sessao.setValue("SenhaBancoPadrao", "outra");
    EXPECT_EQ("Provider=SQLOLEDB.1;Password=outra;Persist Security Info=True;User ID=sistema;"
              "Initial Catalog=BRINTEL;Data Source=10.1.1.1",
              textoConexaoDominios(sessao));
    // "Quiral.exe" gives its name without the extension before the version. "QUIRAL.EXE" and the
    // path with no extension give only a space and the version.
    EXPECT_EQ("Quiral 1.0", nomeAplicacao("C:\\Brintel\\Quiral.exe", "1.0"));
    EXPECT_EQ(" 1.0", nomeAplicacao("C:\\Brintel\\QUIRAL.EXE", "1.0"));
    EXPECT_EQ(" 1.0", nomeAplicacao("/opt/quiral/Quiral", "1.0"));
}

} // namespace
