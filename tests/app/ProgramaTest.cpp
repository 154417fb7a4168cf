/*
 * Drives the program's start-up from end to end through Programa::inicia. TestContext stands in
 * for settings, message boxes, modal dialogs, sibling modules and connection notices.
 * EntrySequence builds a demo embedded database and the data link file that names it. Its tests
 * cover an operator on the command line, the login dialog, an unreachable, missing or silent
 * server, and a missing settings file. ItemWindows starts the program before each test and opens
 * item windows from the main window, checking what reaches the registration module and which
 * actions each opening shows. A last test checks how the general exception handler words a
 * database error and any other.
 */
#include "app/Programa.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "queue/TfrmPrincNew.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "session/Tdm.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"
#include "support/Filhos.h"
#include "support/ResultText.h"
#include "support/ServidoresLoopback.h"
#include "support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// Each test writes what it needs in the context's folder before calling inicia; tests without
// criaBanco leave the link file or the database missing on purpose.
class EntrySequence : public testing::Test {
protected:
    // A demo database named by the data link file of the local folder.
    void criaBanco() {
        // The database file sits in the same local folder as the link file that names it.
        const QString arquivo = context.folder() + "/Brintel.db";
        auto banco = suitedb::abreBanco(arquivo);
        // The schema has to exist before criaDemo fills it.
        suitedb::criaEsquema(*banco);
        suitedb::criaDemo(*banco, QDateTime::currentDateTime());
        QFile link(context.folder() + "/SqlServ_Brin.udl");
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        // The Quiral.Embedded provider makes the program open this file instead of reaching a
        // server.
        link.write(("Provider=Quiral.Embedded;Data Source=" + arquivo).toUtf8());
    }

    // Declared before programa because members are built in declaration order and programa is
    // built from context.context().
    test::TestContext context;
    Programa programa{context.context()};
};

TEST_F(EntrySequence, OperatorOnTheCommandLineOpensTheMainWindow) {
    criaBanco();
    context.writeSettings({"user=Sistema"});
    // The second and third arguments give the operator's code and name, as the session values
    // checked below show.
    ASSERT_TRUE(programa.inicia({"Quiral", "15", "MARIA"}));
    EXPECT_EQ("Zelora - Módulo Pesquisas", QApplication::applicationDisplayName());
    ASSERT_NE(nullptr, programa.janelaPrincipal());
    EXPECT_TRUE(programa.janelaPrincipal()->isVisible());
    const DadosUsuario& session = programa.dm().dadosUsuario();
    EXPECT_EQ("15", session.value("CODUSR"));
    EXPECT_EQ("MARIA", session.value("NOMEUSR"));
    EXPECT_EQ("15", programa.dm().CodOperadorSessao());
    // These keys are filled only by a login, so they stay empty when the operator comes from the
    // command line.
    for (const char* loginKey : {"NOMEOP", "DSEMAIL", "DSSENHAUSR", "CDDOMINIO", "ACESSOPORDOMINIO"})
        EXPECT_EQ("", session.value(loginKey)) << loginKey;
    EXPECT_EQ(test::filho<QLabel>(*programa.janelaPrincipal(), "lblDsTarefas").text(),
              "Tarefas agendadas para MARIA");
    EXPECT_FALSE(programa.janelaPrincipal()->sessao().filtroAtivo());
    // The queue's connection was the first made, with the notice naming the database's file.
    ASSERT_FALSE(context.conectando().avisos().empty());
    // The notice names the file without its folder.
    EXPECT_EQ("Brintel.db", context.conectando().servidores().first());
    EXPECT_TRUE(context.conectando().todosComCursorEFechados());
}

// A server that cannot be reached: the notice named it while the connection was tried, and it is
// gone when the start-up message says so.
TEST_F(EntrySequence, AnUnreachableServerIsNamedWhileConnectingThenTheProgramSaysSo) {
    QFile link(context.folder() + "/SqlServ_Brin.udl");
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("Provider=SQLOLEDB.1;Data Source=sql.brintel.invalid,1433;Initial Catalog=Brintel");
    link.close();
    // The ODBC driver named here does not exist, and the final message must quote it.
    context.writeSettings({"user=Sistema", "DriverOdbc=DriverQueNaoExiste"});
    // The only box expected is the start-up message.
    context.boxes().expect();
    EXPECT_FALSE(programa.inicia({"Quiral", "15", "MARIA"}));
    // The server is named as the link's Data Source gives it, host and port included.
    EXPECT_EQ(QStringList{"sql.brintel.invalid,1433"}, context.conectando().servidores());
    EXPECT_TRUE(context.conectando().todosComCursorEFechados());
    EXPECT_EQ("Processo de Inicialização", context.boxes().last().caption);
    EXPECT_TRUE(context.boxes().last().text.contains("DriverQueNaoExiste"));
}

TEST_F(EntrySequence, WithoutItsDatabaseTheProgramSaysSoOnceAndEnds) {
    context.writeSettings({"user=Sistema"});
    // Two boxes: the connection message first, then the start-up message.
    context.boxes().expect();
    context.boxes().expect();
    EXPECT_FALSE(programa.inicia({"Quiral", "15", "MARIA"}));
    EXPECT_EQ(nullptr, programa.janelaPrincipal());
    ASSERT_EQ(context.boxes().shown().size(), 2u);
    EXPECT_EQ(context.boxes().shown()[0].caption, "Conexão com o banco de dados");
    EXPECT_EQ(context.boxes().shown()[1].caption, "Processo de Inicialização");
    EXPECT_TRUE(
        context.boxes().shown()[1].text.startsWith("Não foi possível estabelecer a conexão com o sistema."));
    EXPECT_TRUE(context.boxes().shown()[1].text.contains(
        "\nErro ocorrido: Não foi possível ler o arquivo de conexão"));
}

// A server that takes the connection and never answers: the start-up message once the login
// timeout of the settings has passed, not a program that seems never to start.
TEST_F(EntrySequence, SilentServerEndsInTheStartUpMessageAfterTheLoginTimeout) {
    // Takes connections on a local port and never answers.
    test::ServidorMudo mudo;
    QFile link(context.folder() + "/SqlServ_Brin.udl");
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write(QString("Provider=SQLOLEDB.1;Data Source=127.0.0.1,%1;Initial Catalog=Brintel;User ID=sistema;"
                       "Password=x;")
                   .arg(mudo.porta())
                   .toUtf8());
    link.close();
    // A one-second login timeout keeps the wait short.
    context.writeSettings({"user=Sistema", "TempoLimiteConexao=1"});
    context.boxes().expect();
    EXPECT_FALSE(programa.inicia({"Quiral", "15", "MARIA"}));
    EXPECT_EQ(nullptr, programa.janelaPrincipal());
    ASSERT_EQ(1u, context.boxes().shown().size());
    const QString texto = context.boxes().last().text;
    EXPECT_EQ("Processo de Inicialização", context.boxes().last().caption);
    EXPECT_TRUE(texto.startsWith("Não foi possível estabelecer a conexão com o sistema.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\nErro ocorrido: Cannot connect with")) << texto.toStdString();
    // HYT00 is the ODBC state for an expired timeout.
    EXPECT_TRUE(texto.contains("[HYT00]")) << texto.toStdString();
}

// The queue's statements are never given up by the client.
TEST_F(EntrySequence, MainWindowQueriesHaveTheQueueTimeout) {
    criaBanco();
    context.writeSettings({"user=Sistema"});
    ASSERT_TRUE(programa.inicia({"Quiral", "15", "MARIA"}));
    const QList<db::Query*> consultas = programa.janelaPrincipal()->findChildren<db::Query*>();
    ASSERT_FALSE(consultas.isEmpty());
    for (const db::Query* consulta : consultas)
        EXPECT_EQ(999999, consulta->commandTimeout()) << consulta->objectName().toStdString();
}

TEST_F(EntrySequence, WithoutAnOperatorTheLoginOpensTheMainWindowForWhoLoggedIn) {
    criaBanco();
    context.writeSettings({"user=Sistema"});
    // The login dialog picks the first domain, types the demo credentials and presses OK; the
    // dialog's result is returned to the caller that shows it.
    context.modal().expect("frmLogin", [](QDialog& login) {
        auto& dominios = test::filho<QComboBox>(login, "cmbDominios");
        dominios.setCurrentIndex(0);
        emit dominios.activated(0);
        QTest::keyClicks(&test::filho<QLineEdit>(login, "dfNomeAcesso"), "demo");
        QTest::keyClicks(&test::filho<QLineEdit>(login, "dfSenha"), "demo@123");
        QTest::mouseClick(&test::filho<QPushButton>(login, "pbOK"), Qt::LeftButton);
        return login.result();
    });
    // The box expected here is the security notice checked below.
    context.boxes().expect();
    // No operator name is given, so the login dialog is shown.
    ASSERT_TRUE(programa.inicia({"Quiral", "15"}));
    EXPECT_EQ("Aviso de Segurança", context.boxes().last().caption);
    ASSERT_NE(nullptr, programa.janelaPrincipal());
    EXPECT_TRUE(programa.janelaPrincipal()->isVisible());
    EXPECT_EQ("1", programa.dm().dadosUsuario().value("CODUSR"));
    EXPECT_EQ("DEMO", programa.dm().dadosUsuario().value("NOMEUSR"));
    EXPECT_EQ(test::filho<QLabel>(*programa.janelaPrincipal(), "lblDsTarefas").text(),
              "Tarefas agendadas para DEMO");
    // The domain list, then both connections of the chosen domain, each with its notice.
    EXPECT_GE(context.conectando().avisos().size(), 3u);
    // There is one notice per connection, each naming Brintel.db, because every connection reaches
    // the same demo file.
    EXPECT_EQ(QStringList(context.conectando().avisos().size(), "Brintel.db"),
              context.conectando().servidores());
    EXPECT_TRUE(context.conectando().todosComCursorEFechados());
}

TEST_F(EntrySequence, EndingTheLoginEndsTheProgram) {
    criaBanco();
    context.writeSettings({"user=Sistema"});
    context.modal().expect("frmLogin", [](QDialog& login) {
        QTest::mouseClick(&test::filho<QPushButton>(login, "pbRetorna"), Qt::LeftButton);
        return login.result();
    });
    // The quit question is answered with Sim.
    context.boxes().expect(Botao::Sim);
    // With only the program name, the login opens and pbRetorna is pressed on it.
    EXPECT_FALSE(programa.inicia({"Quiral"}));
    EXPECT_EQ(nullptr, programa.janelaPrincipal());
    EXPECT_EQ("Deseja encerrar este aplicativo?", context.boxes().last().text);
}

TEST_F(EntrySequence, MissingSettingsFileEndsTheProgramAfterBothModulesSayIt) {
    // Each of the two modules shows its own message about the missing settings file.
    context.boxes().expect();
    context.boxes().expect();
    EXPECT_FALSE(programa.inicia({"Quiral", "15", "MARIA"}));
    EXPECT_EQ(nullptr, programa.janelaPrincipal());
    EXPECT_EQ(2u, context.boxes().shown().size());
}

// The item windows as the program registers them in its main window, on the demo database.
class ItemWindows : public EntrySequence {
protected:
    // The program starts first; then a second connection to the same file reads demo rows to
    // choose items.
    void SetUp() override {
        criaBanco();
        context.writeSettings({"user=Sistema"});
        ASSERT_TRUE(programa.inicia({"Quiral", "15", "MARIA"}));
        banco = suitedb::abreBanco(context.folder() + "/Brintel.db");
    }

    // The first demo item of the kind whose request names the column, as "cdPesq|code".
    QStringList item(int tpPesq, const QString& coluna) const {
        // With no matching row the list has fewer than two parts, which the callers' size checks
        // catch.
        return test::rowTexts(banco->run("SELECT TOP 1 p.cdPesq, sp." + coluna +
                                             " FROM Pesquisa p JOIN SolicitacaoPesquisa sp ON sp.cdSolPesq = "
                                             "p.cdSolPesq WHERE p.TpPesq = :tp AND sp." +
                                             coluna + " IS NOT NULL ORDER BY p.cdPesq",
                                         {{"tp", tpPesq}}))
            .value(0)
            .split('|');
    }

    JanelasPesquisa& janelas() { return programa.janelaPrincipal()->janelasPesquisa(); }

    std::unique_ptr<db::SqliteConnection> banco;
};

TEST_F(ItemWindows, CadastroOfAnItemWindowReachesTheRegistrationModule) {
    struct Caso {
        int tpPesq;
        const char* janela;
        const char* coluna;
        const char* macro;
    };
    // Kind 0 is keyed by the person (CdPFJ) and kind 3 by the vehicle (CdVeic); each has its own
    // window and macro.
    const Caso casos[] = {{0, "frmCadRefPesNew", "CdPFJ", "pf"}, {3, "frmCadDetranNew", "CdVeic", "veic"}};
    // The sibling modules are reported as running while the commands are sent.
    context.siblings().setRunning(true);
    QStringList esperados;
    for (const Caso& caso : casos) {
        const QStringList item = this->item(caso.tpPesq, caso.coluna);
        ASSERT_EQ(item.size(), 2) << caso.janela;
        context.modal().expect(caso.janela, [](QDialog& janela) {
            // actAbrirCad is triggered, then the window is closed as rejected.
            test::filho<QAction>(janela, "actAbrirCad").trigger();
            return QDialog::Rejected;
        });
        janelas().abre(item[0].toInt(), caso.tpPesq);
        // The expected command is "Fendo:" plus the macro and the item's code, as in Fendo:pf(42)
        // for CdPFJ 42.
        esperados << QString("Fendo:") + caso.macro + "(" + item[1] + ")";
    }
    QStringList enviados;
    for (const auto& comando : context.siblings().commands())
        enviados << comando.module.service + ":" + comando.text;
    // The comparison covers the order too, one command per case in the order the windows opened.
    EXPECT_EQ(enviados, esperados);
}

// From the queue the window concludes; from a consultation it follows the operator's rights.
TEST_F(ItemWindows, AnItemWindowOpensAsTheQueueOrAConsultationAsks) {
    struct Caso {
        AberturaItem abertura;
        QString visiveis;
    };
    // An opening from the queue shows all three actions; one from a consultation drops
    // actConcluir, and each right removed hides one more action.
    const Caso casos[] = {
        {{}, "actConcluir actExcluir actNovo"},
        {{.daConsulta = true, .podeEditar = true, .podeExcluir = true}, "actExcluir actNovo"},
        {{.daConsulta = true, .podeEditar = true, .podeExcluir = false}, "actNovo"},
        {{.daConsulta = true, .podeEditar = false, .podeExcluir = false}, ""},
    };
    const QStringList item = this->item(0, "CdPFJ");
    ASSERT_EQ(item.size(), 2);
    for (const Caso& caso : casos) {
        QStringList visiveis;
        context.modal().expect("frmCadRefPesNew", [&visiveis](QDialog& janela) {
            for (const char* nome : {"actConcluir", "actExcluir", "actNovo"})
                if (test::filho<QAction>(janela, nome).isVisible())
                    visiveis << nome;
            return QDialog::Rejected;
        });
        janelas().abre(item[0].toInt(), 0, caso.abertura);
        EXPECT_EQ(visiveis.join(' '), caso.visiveis) << caso.visiveis.toStdString();
    }
}

} // namespace

namespace {

// Built on its own context, with no database or start-up.
TEST(ExceptionHandler, ADatabaseErrorIsExplainedAnyOtherShownAsItIs) {
    test::TestContext context;
    Programa programa{context.context()};
    context.boxes().expect();
    context.boxes().expect();
    programa.aeGeralException(db::DbError("Key violation: duplicate value"));
    programa.aeGeralException(std::runtime_error("Lista vazia"));
    ASSERT_EQ(context.boxes().shown().size(), 2u);
    // A database error is shown in other words, not as its raw text.
    EXPECT_NE(context.boxes().shown()[0].text, "Key violation: duplicate value");
    // Any other exception is shown as it is, under the program's display name.
    EXPECT_EQ(context.boxes().shown()[1].caption, "Zelora - Módulo Pesquisas");
    EXPECT_EQ(context.boxes().shown()[1].text, "Lista vazia");
}

} // namespace
