/*
 * Tests how sessions build, configure and report their database connections. Gravador wraps a real
 * connection and records every statement run through it, so tests can compare the exact batches
 * each connection sends after connecting. The fixture creates an embedded demo database and
 * settings in the test folder, and each test writes the data link file that FabricaConexoes reads
 * to choose between the embedded database and an ODBC server. The tests follow Tdm,
 * TDmPesquisasNew and ConexaoNomeada through opening, handlers, transactions and failures. They
 * also follow escolheDominio as it reconfigures the session for a chosen domain, reports the
 * servers it reaches, and shows message boxes when connecting fails.
 */
#include "data/AmbienteSql.h"
#include "db/DbError.h"
#include "db/Transacao.h"
#include "db/odbc/OdbcConnection.h"
#include "login/EscolhaDominio.h"
#include "session/CifraTexto.h"
#include "session/EventosConexao.h"
#include "session/FabricaConexoes.h"
#include "session/TDmPesquisasNew.h"
#include "session/Tdm.h"
#include "session/TextoConexao.h"
#include "session/TunidacDM.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"
#include "support/AreaTransferenciaTeste.h"
#include "support/ServidoresLoopback.h"
#include "support/TestContext.h"
#include "support/ValoresSessao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// Hands statements to the real connection and writes down what each named connection ran.
class Gravador : public db::Connection {
public:
    // registro is held by reference, so the list must outlive the recorder; here it is the
    // fixture's member, and the fixture outlives every Tdm a test builds.
    Gravador(std::unique_ptr<db::Connection> real, QStringList& registro)
        : real_(std::move(real)), registro_(registro) {}
    void open() override { real_->open(); }
    void close() override { real_->close(); }
    bool isOpen() const override { return real_->isOpen(); }
    // Only run appends to the record; open and close pass straight through, so whatever a
    // connection sends while opening shows up here only if it goes through run.
    db::ResultSet run(const QString& sql, const db::Params& params) override {
        registro_.append(sql);
        return real_->run(sql, params);
    }
    qint64 rowsAffected() const override { return real_->rowsAffected(); }
    QVariant lastIdentity() override { return real_->lastIdentity(); }
    void setLockTimeout(int milliseconds) override { real_->setLockTimeout(milliseconds); }

private:
    std::unique_ptr<db::Connection> real_;
    QStringList& registro_;
};

class Conexoes : public testing::Test {
protected:
    Conexoes() {
        banco = QDir(context.folder()).filePath("Brintel.db");
        auto conexao = suitedb::abreBanco(banco);
        suitedb::criaEsquema(*conexao);
        suitedb::criaDemo(*conexao, QDateTime::currentDateTime());
        // These settings apply unless a test writes its own; several tests replace them to change
        // the user, password, driver or data link folder.
        context.writeSettings({"[Banco]", "user=Sistema", "ALIASNAME=Brintel", "SERVIDOR=outro"});
    }
    void escreveDataLink(const QString& conteudo) const {
        QFile arquivo(QDir(context.folder()).filePath("SqlServ_Brin.udl"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo.toUtf8());
    }
    // Each call builds a fresh FabricaConexoes using the FreeTDS driver and the fixture's data
    // link path, and wraps what it returns. That way every connection the session makes is
    // recorded in the same list.
    FabricaConexao gravando() {
        return [this](const ConfiguracaoConexao& configuracao) -> std::unique_ptr<db::Connection> {
            FabricaConexoes real(context.context(), "FreeTDS",
                                 QDir(context.folder()).filePath("SqlServ_Brin.udl"));
            return std::make_unique<Gravador>(real(configuracao), registro);
        };
    }

    test::TestContext context;
    QString banco;
    QStringList registro;
};

TEST_F(Conexoes, GeneralConnectionSendsItsSevenOptionsAsOneBatch) {
    escreveDataLink("Provider=Quiral.Embedded;Data Source=" + banco);
    Tdm dm(context.context(), gravando());
    // The general connection starts closed; the first run opens it, and the record shows the seven
    // options sent as one newline-joined statement before the query itself.
    EXPECT_FALSE(dm.AdoDbGeral().isOpen());
    EXPECT_EQ(1, dm.AdoDbGeral().run("SELECT 1 AS um").value(0, 0).toInt());
    EXPECT_EQ((QStringList{"SET ANSI_NULLS ON\nSET ANSI_PADDING ON\nSET ARITHABORT ON\nSET QUOTED_IDENTIFIER ON\n"
                           "SET CONCAT_NULL_YIELDS_NULL ON\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\n"
                           "SET LOCK_TIMEOUT 50000",
                           "SELECT 1 AS um"}),
              registro);
}

TEST_F(Conexoes, HandlesSendTheirTenOptionsAsOneBatch) {
    escreveDataLink("Provider=Quiral.Embedded;Data Source=" + banco);
    Tdm dm(context.context(), gravando());
    // Both handles must send the same ten options as a single run. The record is cleared before
    // each handle, so each handle's open is compared on its own.
    for (ConexaoNomeada* handle : {&dm.db1(), &dm.Db2()}) {
        registro.clear();
        handle->open();
        EXPECT_EQ(QStringList{opcoesSessaoDb1().join('\n')}, registro) << handle->nome().toStdString();
        // Counting the list guards against the expectation passing only because opcoesSessaoDb1
        // itself shrank.
        EXPECT_EQ(10, opcoesSessaoDb1().size());
    }
}

TEST_F(Conexoes, RequestModuleReadsUncommittedThenSendsSixStatementsEachOnItsOwn) {
    escreveDataLink("Provider=Quiral.Embedded;Data Source=" + banco);
    test::AreaTransferenciaTeste area;
    AmbienteSql ambiente(context.boxes(), context.context().location, context.clock(), area);
    // Tdm's factory returns nothing, and dm's connections are never opened in this test. The
    // record therefore holds only what the request module's own connection sends.
    Tdm dm(context.context(), [](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> { return {}; });
    const QString dataLink = QDir(context.folder()).filePath("SqlServ_Brin.udl");
    TDmPesquisasNew dmPesquisas(ambiente, dm.AdoDbGeral(), dataLink, gravando());
    dmPesquisas.AdoDb().open();
    // Unlike the handles, this connection sends the isolation level first and then each option as
    // its own statement. Four of the options keep a trailing space, which is part of the expected
    // text.
    EXPECT_EQ((QStringList{"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", "SET ANSI_NULLS ON ",
                           "SET ANSI_PADDING ON ", "SET ARITHABORT ON ", "SET QUOTED_IDENTIFIER ON ",
                           "SET CONCAT_NULL_YIELDS_NULL ON ", "SET LOCK_TIMEOUT 50000"}),
              registro);
}

// The queue and the domain list never wait behind other workstations' writes: each connection
// they make reads uncommitted rows before anything else is sent.
TEST_F(Conexoes, QueueAndDomainListReadUncommittedOnEveryConnection) {
    escreveDataLink("Provider=Quiral.Embedded;Data Source=" + banco);
    test::AreaTransferenciaTeste area;
    AmbienteSql ambiente(context.boxes(), context.context().location, context.clock(), area);
    Tdm dm(context.context(), gravando());
    dm.ADOConnectDominio().configuracao().connectionString = textoConexaoDominios(dm.dadosUsuario());
    TDmPesquisasNew dmPesquisas(ambiente, dm.AdoDbGeral(),
                                QDir(context.folder()).filePath("SqlServ_Brin.udl"), gravando());
    for (ConexaoNomeada* conexao : {&dm.ADOConnectDominio(), &dmPesquisas.AdoDb()}) {
        // Each connection is closed and reopened twice, so the isolation statement must come first
        // on every connection made, not only on the first.
        for (int vez = 1; vez <= 2; ++vez) {
            registro.clear();
            conexao->close();
            conexao->open();
            EXPECT_EQ("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", registro.value(0))
                << conexao->nome().toStdString() << " " << vez;
        }
    }
}

// SQL Server itself is told, through the driver, on the queue's connection as the program makes it.
TEST_F(Conexoes, TheServerIsToldToReadUncommittedRows) {
    // The loopback TDS server answers one batch. The data link points the driver at its port, so
    // the first batch the server receives shows what the program sends first over a real driver.
    test::ServidorTds servidor({{test::ServidorTds::Acao::Responde}});
    const QString dataLink = QDir(context.folder()).filePath("SqlServ_Brin.udl");
    escreveDataLink(
        QString("Provider=SQLOLEDB.1;Data Source=127.0.0.1,%1;Initial Catalog=Brintel;User ID=sistema;"
                "Password=x;")
            .arg(servidor.porta()));
    test::AreaTransferenciaTeste area;
    AmbienteSql ambiente(context.boxes(), context.context().location, context.clock(), area);
    Tdm dm(context.context());
    TDmPesquisasNew dmPesquisas(ambiente, dm.AdoDbGeral(), dataLink,
                                FabricaConexoes(context.context(), "FreeTDS", dataLink));
    dmPesquisas.AdoDb().open();
    EXPECT_EQ("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", servidor.lotes().value(0));
}

// The before handler runs first and can change the configuration: the factory sees the user
// "mudado". The after handler's own run does not reconnect, and the second query reuses the open
// connection.
TEST_F(Conexoes, BeforeHandlerFactoryAfterHandlerInThatOrder) {
    QStringList ordem;
    ConexaoNomeada conexao("teste", [&](const ConfiguracaoConexao& configuracao) {
        ordem.append("fabrica " + configuracao.usuario);
        return suitedb::abreBanco(banco);
    });
    conexao.setAntesDeConectar([&](ConexaoNomeada& c) {
        ordem.append("antes");
        c.configuracao().usuario = "mudado";
    });
    conexao.setDepoisDeConectar([&](ConexaoNomeada& c) {
        ordem.append("depois");
        c.run("SET ANSI_NULLS ON");
    });
    conexao.run("SELECT 1");
    conexao.run("SELECT 2");
    EXPECT_EQ((QStringList{"antes", "fabrica mudado", "depois"}), ordem);
    conexao.close();
    EXPECT_FALSE(conexao.isOpen());
    // After close, the next run connects again and runs all three steps once more, which brings
    // the record from three entries to six.
    conexao.run("SELECT 1");
    EXPECT_EQ(6, ordem.size());
}

// SQLite through ODBC takes no T-SQL: the guard works only when the real connection keeps it.
TEST_F(Conexoes, TransactionsAreTheRealConnectionsOwn) {
    ConexaoNomeada conexao("teste", [&](const ConfiguracaoConexao&) {
        return std::make_unique<db::OdbcConnection>("Driver=SQLite3;Database=" +
                                                     QDir(context.folder()).filePath("notas.db") + ";");
    });
    // The table is created through the real ODBC connection, outside any guard.
    conexao.run("CREATE TABLE Nota (v INTEGER)");
    {
        db::Transacao fora(conexao);
        conexao.run("INSERT INTO Nota VALUES (1)");
        {
            db::Transacao dentro(conexao);
            conexao.run("INSERT INTO Nota VALUES (2)");
        }
        // Only the outer guard is confirmed. The final count of one shows that the row inserted
        // under the unconfirmed inner guard is gone, while the outer guard's row stays and no
        // transaction is left open.
        fora.confirma();
    }
    EXPECT_FALSE(conexao.inTransaction());
    EXPECT_EQ(1, conexao.run("SELECT COUNT(*) FROM Nota").value(0, 0).toInt());
}

TEST_F(Conexoes, MissingDataLinkFileSaysSoAndTheUseFails) {
    // No data link file is written, so the first use has nothing to read: it throws DbError after
    // one error box that names the missing path, and the connection stays closed.
    Tdm dm(context.context());
    context.boxes().expect();
    EXPECT_THROW(dm.AdoDbGeral().run("SELECT 1"), db::DbError);
    const MessageBoxSpec& box = context.boxes().last();
    EXPECT_EQ("Conexão com o banco de dados", box.caption);
    EXPECT_EQ("Não foi possível ler o arquivo de conexão com o banco de dados:\n" +
                  QDir(context.folder()).filePath("SqlServ_Brin.udl"),
              box.text);
    EXPECT_EQ(Icone::Erro, box.icon);
    EXPECT_FALSE(dm.AdoDbGeral().isOpen());
}

TEST_F(Conexoes, DataLinkFolderIsASetting) {
    context.writeSettings({"user=Sistema", "DATALINK=/pasta/links"});
    Tdm dm(context.context());
    // The DATALINK setting chooses the folder of the data link file; the connection string only
    // names the file, so nothing is read or opened here.
    EXPECT_EQ("FILE NAME=/pasta/links/SqlServ_Brin.udl;", dm.AdoDbGeral().configuracao().connectionString);
}

TEST_F(Conexoes, ChoosingTheDemoDomainUpdatesTheSessionAndReconnects) {
    // The data link file starts with a section header and a comment line, which must be skipped
    // when the file is read.
    escreveDataLink("[oledb]\n; comment\nProvider=Quiral.Embedded;Data Source=" + banco + "\n");
    Tdm dm(context.context());
    TunidacDM unidac(context.context());
    dm.ADOConnectDominio().configuracao().connectionString = textoConexaoDominios(dm.dadosUsuario());
    const db::ResultSet dominios = dm.ADOConnectDominio().run("EXEC SPRETORNADOMINIOS 1");
    ASSERT_EQ(1, dominios.rowCount());
    const RegistroDominio dominio = registroDominio(dominios, 0);
    EXPECT_EQ("BRINTEL", dominio.dsNomeDominio);

    // The alias check passes, so the domain is applied. valoresDiferentes returns the session keys
    // that differ from the expected values, and an empty list means all of them match, the
    // password included.
    ASSERT_TRUE(escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return true; }));
    const DadosUsuario& sessao = dm.dadosUsuario();
    EXPECT_EQ(test::valoresDiferentes(sessao, {{"DATABASENAME", "Brintel"},
                                               {"SERVERNAME", "localhost"},
                                               {"ALIASNAME", "Brintel"},
                                               {"USER", "sistema"},
                                               {"DSNOMEDOMINIO", "BRINTEL"},
                                               {"wsurl", "http://localhost/wsbrintel"},
                                               {"ACESSOPORDOMINIO", "BRINTEL"},
                                               {"PASSWORD", "_hpwlmezo_"},
                                               {"BlobsToCache", "4096"}}),
              QStringList());
    EXPECT_TRUE(dm.db1().isOpen());
    EXPECT_TRUE(dm.AdoDbGeral().isOpen());
    // Db2 is only configured with the domain's server name and left closed, while db1 and the
    // general connection are opened on the embedded database.
    EXPECT_FALSE(dm.Db2().isOpen());
    // The embedded database stands in for the domain's server on both handles.
    EXPECT_EQ(1, dm.db1().run("SELECT COUNT(*) FROM Op WHERE dsNomeAcesso = 'DEMO'").value(0, 0).toInt());
    EXPECT_EQ(1, dm.AdoDbGeral().run("SELECT COUNT(*) FROM Op WHERE dsNomeAcesso = 'DEMO'").value(0, 0).toInt());
    EXPECT_EQ("localhost", dm.Db2().configuracao().parametros.value("SERVER NAME"));
    EXPECT_TRUE(dm.AdoDbGeral().configuracao().connectionString.startsWith(
        "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sistema;Initial Catalog=Brintel;Data Source=localhost;"));
    EXPECT_EQ("sistema", unidac.usuarioConexao());
    EXPECT_EQ("_hpwlmezo_", unidac.senhaConexao());
    EXPECT_FALSE(unidac.unidacConnection().isOpen());
    EXPECT_FALSE(dm.terminacaoSolicitada());
}

// The domain record's password field is empty. The settings' encoded password is then decoded and
// used for both the session and the third connection.
TEST_F(Conexoes, DomainWithoutPasswordKeepsTheSettingsPassword) {
    escreveDataLink("Provider=Quiral.Embedded;Data Source=" + banco);
    context.writeSettings({"user=Sistema", "PASSWORD=" + CifraTexto("s3nha", "kvzlq", true)});
    Tdm dm(context.context());
    TunidacDM unidac(context.context());
    RegistroDominio dominio{"Brintel", "localhost", "Brintel", "sistema", "BRINTEL", "", ""};
    ASSERT_TRUE(escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return true; }));
    EXPECT_EQ("s3nha", dm.dadosUsuario().value("PASSWORD"));
    EXPECT_EQ("s3nha", unidac.senhaConexao());
}

TEST_F(Conexoes, FailedDomainConnectionSaysWhyWithoutPasswordAndEnds) {
    Tdm dm(context.context());
    TunidacDM unidac(context.context());
    RegistroDominio dominio{"Brintel", "localhost", "Brintel", "sistema", "BRINTEL", "",
                            CifraTexto("_hpwlmezo_", "kvzlq", true)};
    // Two message boxes are expected, since the data link file is missing. The last one is the
    // startup warning that has the connection error appended after "Erro ocorrido:".
    context.boxes().expect();
    context.boxes().expect();
    EXPECT_FALSE(escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return true; }));
    const MessageBoxSpec& box = context.boxes().last();
    EXPECT_EQ("Processo de Inicialização", box.caption);
    EXPECT_EQ(Icone::Aviso, box.icon);
    EXPECT_EQ("Não foi possível estabelecer a conexão com o sistema. Certifique-se que tenha selecionado o Domínio "
              "de Trabalho correto e que suas configurações de acesso ao Domínio selecionado estão presentes em seu "
              "computador. Se esta situação persistir, entre em contato com seu setor de Suporte.\n"
              "Erro ocorrido: Não foi possível ler o arquivo de conexão com o banco de dados:\n" +
                  QDir(context.folder()).filePath("SqlServ_Brin.udl"),
              box.text);
    // The domain's password must not appear in any box shown, not only in the last one.
    for (const MessageBoxSpec& mostrada : context.boxes().shown())
        EXPECT_FALSE(mostrada.text.contains("_hpwlmezo_"));
    // A failed domain connection asks the program to end and leaves db1 closed.
    EXPECT_TRUE(dm.terminacaoSolicitada());
    EXPECT_FALSE(dm.db1().isOpen());
}

TEST_F(Conexoes, ServerConnectionGoesThroughTheDriverAndItsFailureHidesThePassword) {
    escreveDataLink("Provider=SQLOLEDB.1;Data Source=servidor.invalido;Initial Catalog=Brintel");
    // The ODBC driver named in the settings does not exist, so connecting fails inside the driver
    // manager. The message must name the driver but never the domain's password.
    context.writeSettings({"user=Sistema", "DriverOdbc=DriverQueNaoExiste"});
    Tdm dm(context.context());
    TunidacDM unidac(context.context());
    RegistroDominio dominio{"Brintel", "servidor.invalido", "Brintel", "sistema", "BRINTEL", "",
                            CifraTexto("_hpwlmezo_", "kvzlq", true)};
    context.boxes().expect();
    EXPECT_FALSE(escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return true; }));
    const QString texto = context.boxes().last().text;
    EXPECT_TRUE(texto.contains("DriverQueNaoExiste")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("_hpwlmezo_")) << texto.toStdString();
    EXPECT_TRUE(dm.terminacaoSolicitada());
}

// What the connecting window names, found without connecting: the embedded database's file, or
// the server and port of the data link file as written.
TEST_F(Conexoes, TheServerNamedComesFromTheDataLinkFile) {
    // For the embedded database, only the file name is reported. For a server, the Data Source
    // value is reported as the data link writes it, port included.
    const std::pair<QString, QString> casos[] = {
        {"[oledb]\nProvider=Quiral.Embedded;Data Source=" + banco + "\n", "Brintel.db"},
        {"Provider=SQLOLEDB.1;Data Source=sql01.brintel.invalid,1433;Initial Catalog=Brintel",
         "sql01.brintel.invalid,1433"},
    };
    const QString dataLink = QDir(context.folder()).filePath("SqlServ_Brin.udl");
    for (const auto& [conteudo, servidor] : casos) {
        escreveDataLink(conteudo);
        const FabricaConexoes fabrica(context.context(), "FreeTDS", dataLink);
        // alvo builds the connection without opening it, so resolving the target posts no
        // connecting notice, as the final check confirms.
        const FabricaConexoes::Alvo alvo = fabrica.alvo({"FILE NAME=" + dataLink + ";", {}, {}, {}});
        EXPECT_EQ(servidor, alvo.servidor);
        EXPECT_FALSE(alvo.conexao->isOpen());
    }
    EXPECT_TRUE(context.conectando().avisos().empty());
}

// Each connection made when a domain is chosen tells the operator which server it reaches, with
// the busy cursor, and the notice ends however the connection ends: for the embedded database its
// file, for a server the name as the domain gives it.
TEST_F(Conexoes, ChoosingADomainShowsWhichServerIsBeingReached) {
    const struct {
        QString dataLink;
        QString driver;
        QString servidor;
        bool conecta;
        QStringList vistos;
    } casos[] = {
        {"Provider=Quiral.Embedded;Data Source=" + banco, "FreeTDS", "localhost", true,
         {"Brintel.db", "Brintel.db"}},
        {"Provider=SQLOLEDB.1;Data Source=antigo;Initial Catalog=Brintel", "DriverQueNaoExiste",
         "sql.brintel.invalid,1433", false, {"sql.brintel.invalid,1433"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.servidor.toStdString());
        // Each case gets its own TestContext, so settings, boxes and connecting notices from one
        // case never reach the other.
        test::TestContext contexto;
        contexto.writeSettings({"user=Sistema", "DriverOdbc=" + caso.driver});
        QFile arquivo(QDir(contexto.folder()).filePath("SqlServ_Brin.udl"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(caso.dataLink.toUtf8());
        arquivo.close();
        Tdm dm(contexto.context());
        TunidacDM unidac(contexto.context());
        // The domain names the server. In the embedded case, the two connections both report the
        // database file; in the failing case, the single notice carries the domain's server and
        // not the data link's Data Source.
        RegistroDominio dominio{"Brintel", caso.servidor, "Brintel", "sistema", "BRINTEL", "", ""};
        if (!caso.conecta)
            contexto.boxes().expect();
        EXPECT_EQ(caso.conecta, escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return true; }));
        EXPECT_EQ(caso.vistos, contexto.conectando().servidores());
        // Each notice must have had the busy cursor and been closed, and no override cursor may
        // remain after the failure either.
        EXPECT_TRUE(contexto.conectando().todosComCursorEFechados());
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
    }
}

TEST_F(Conexoes, FailedAliasCheckLeavesTheConnectionsClosed) {
    escreveDataLink("Provider=Quiral.Embedded;Data Source=" + banco);
    Tdm dm(context.context());
    TunidacDM unidac(context.context());
    dm.AdoDbGeral().open();
    RegistroDominio dominio{"Brintel", "localhost", "Brintel", "sistema", "BRINTEL", "", ""};
    // The alias check fails after the session was already marked with the domain. The general
    // connection, open before the call, is closed, and db1 never receives the domain's server
    // name.
    EXPECT_FALSE(escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return false; }));
    EXPECT_FALSE(dm.AdoDbGeral().isOpen());
    EXPECT_EQ("BRINTEL", dm.dadosUsuario().value("ACESSOPORDOMINIO"));
    EXPECT_FALSE(dm.db1().configuracao().parametros.contains("SERVER NAME"));
}

// A domain's database name that looks like more keys reaches no other server and opens no file:
// each connection made for the domain carries exactly the keys it means to.
TEST_F(Conexoes, ADomainsDatabaseNameNamesNoOtherServerNorFile) {
    const QString dataLink = QDir(context.folder()).filePath("SqlServ_Brin.udl");
    escreveDataLink("Provider=SQLOLEDB.1;Data Source=servidor.invalido;Initial Catalog=Brintel");
    const QString arquivo = QDir(context.folder()).filePath("outro.db");
    // Both names carry a semicolon followed by a Data Source key: one points at another server,
    // the other at a database file in the test folder.
    const QString nomes[] = {"Brintel;Data Source=outro.invalido,1433", "Brintel;Data Source=" + arquivo};
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        QStringList textos;
        Tdm dm(context.context(),
               [&](const ConfiguracaoConexao& configuracao) -> std::unique_ptr<db::Connection> {
                   // The factory only inspects the target it would build and returns the embedded
                   // database instead, so escolheDominio succeeds without any real server.
                   const FabricaConexoes::Alvo alvo =
                       FabricaConexoes(context.context(), "FreeTDS", dataLink).alvo(configuracao);
                   const auto* odbc = dynamic_cast<const db::OdbcConnection*>(alvo.conexao.get());
                   textos.append(odbc ? odbc->displayName() : "embutido " + alvo.servidor);
                   return suitedb::abreBanco(banco);
               });
        TunidacDM unidac(context.context());
        RegistroDominio dominio{nome, "sql.brintel.invalid", "Brintel", "sistema", "BRINTEL", "", ""};
        ASSERT_TRUE(escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return true; }));
        // The whole name must reach the driver inside braces as a single Database value, with the
        // password shown as *** in the display name, for both connections.
        const QString esperado = "Driver=FreeTDS;Server=sql.brintel.invalid;Database={" + nome +
                                 "};UID=sistema;PWD=***;TDS_Version=7.4;";
        EXPECT_EQ((QStringList{esperado, esperado}), textos);
        // The third connection's string must also keep the domain's server as its Data Source and
        // the whole name as its Initial Catalog, and the other file must never be created.
        const QString terceira = unidac.unidacConnection().configuracao().connectionString;
        EXPECT_EQ("sql.brintel.invalid", valorParte(terceira, "Data Source"));
        EXPECT_EQ(nome, valorParte(terceira, "Initial Catalog"));
        EXPECT_FALSE(QFile::exists(arquivo));
    }
}

// A data link file that names the embedded database by a relative path means the settings
// folder's file, whatever folder the program was started from.
TEST_F(Conexoes, ARelativeEmbeddedDatabaseIsInTheSettingsFolder) {
    // A bare file name in the data link is resolved against the settings folder. The demo query
    // succeeds there, and no new file appears in the current folder.
    escreveDataLink("Provider=Quiral.Embedded;Data Source=Brintel.db");
    ASSERT_NE(QDir::current(), QDir(context.folder()));
    Tdm dm(context.context());
    EXPECT_EQ(1,
              dm.AdoDbGeral().run("SELECT COUNT(*) FROM Op WHERE dsNomeAcesso = 'DEMO'").value(0, 0).toInt());
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("Brintel.db")));
}

TEST_F(Conexoes, ExportMessages) {
    // Passing false shows nothing; only true shows the information box.
    mxExportSucesso(context.boxes(), false);
    EXPECT_TRUE(context.boxes().shown().empty());
    context.boxes().expect();
    mxExportSucesso(context.boxes(), true);
    EXPECT_EQ("Informação!", context.boxes().last().caption);
    EXPECT_EQ("Arquivo de exportação gerado com sucesso.", context.boxes().last().text);
    EXPECT_EQ(Icone::Informacao, context.boxes().last().icon);
    // Codes 0 to 4 each add their own line of text after the fixed message, while code 7 adds
    // nothing after the newline. Every case uses the information icon.
    const std::pair<int, QString> casos[] = {{0, "Nome de arquivo inválido"},
                                              {1, "Arquivo já existe"},
                                              {2, "Campo exportado está nulo"},
                                              {3, "Erro genérico na exportação"},
                                              {4, "Exportação cancelada pelo usuário"},
                                              {7, ""}};
    for (const auto& [codigo, texto] : casos) {
        context.boxes().expect();
        mxExportErro(context.boxes(), codigo);
        EXPECT_EQ("Ocorreu um erro e o arquivo não pode ser gerado. Dados não foram exportados.\n" + texto,
                  context.boxes().last().text);
        EXPECT_EQ(Icone::Informacao, context.boxes().last().icon);
    }
}

} // namespace
