/*
 * Tests the timeouts of connections that FabricaConexoes builds for the FreeTDS driver. The login
 * timeout comes from the connection string, else from the settings, else 15 seconds. Tdm's general
 * and domain connections get a 900-second command timeout. A silent loopback server ends in the
 * connection error box and a termination request. A named connection reconnects after a lost link,
 * repeats its session options and keeps its command timeout. The loopback servers take their
 * scripted behaviour from the test support code.
 */
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "db/odbc/OdbcConnection.h"
#include "login/EscolhaDominio.h"
#include "session/CifraTexto.h"
#include "session/FabricaConexoes.h"
#include "session/Tdm.h"
#include "session/TunidacDM.h"
#include "support/QtPrinters.h"
#include "support/ServidoresLoopback.h"
#include "support/TestContext.h"
#include "support/TextosEsperados.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quiral;
using test::ServidorTds;
using Acao = ServidorTds::Acao;

namespace {

// The suite's SQL Server at a local port, as a data link file names it.
QString textoServidor(int porta) {
    // Gives a data-link string in SQLOLEDB form with a fixed catalog and login; %1 is the port.
    return QString("Provider=SQLOLEDB.1;Data Source=127.0.0.1,%1;Initial Catalog=Brintel;User ID=sistema;"
                   "Password=x;")
        .arg(porta);
}

class TemposLimite : public testing::Test {
protected:
    // Writes SqlServ_Brin.udl into the context folder as UTF-8.
    void escreveDataLink(const QString& conteudo) const {
        QFile arquivo(QDir(context.folder()).filePath("SqlServ_Brin.udl"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo.toUtf8());
    }
    // Uses the FreeTDS driver and the default login timeout unless a value is passed in.
    FabricaConexoes fabrica(int tempoLimiteConexao = tempoLimiteConexaoPadrao) {
        return FabricaConexoes(context.context(), "FreeTDS", {}, tempoLimiteConexao);
    }

    test::TestContext context;
};

TEST_F(TemposLimite, LoginTimeoutComesFromTheStringElseFromTheSettingsElseIsFifteenSeconds) {
    // Each case gives the connection string's suffix, the settings value and the expected login
    // timeout.
    const struct {
        const char* texto;
        const char* configurado;
        int esperado;
    } casos[] = {
        {"Connect Timeout=30;", "5", 30}, {"connection timeout = 7;", "", 7}, {"", "5", 5},
        {"", "", 15},  {"Connect Timeout=muito;", "x", 15}, {"Connect Timeout=0;", "5", 0},
    };
    // The key is matched whatever its case and spacing, "connection timeout = 7" included. A blank
    // string falls back to the settings, an unparseable value in both places falls back to 15, and
    // an explicit 0 in the string is kept rather than replaced.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto + std::string(" / ") + caso.configurado);
        DadosUsuario configuracao;
        configuracao.setValue("TempoLimiteConexao", caso.configurado);
        // tempoLimiteConexao reads TempoLimiteConexao from the settings, and that value becomes
        // the factory's fallback.
        const auto conexao =
            fabrica(tempoLimiteConexao(configuracao)).alvo({textoServidor(1) + caso.texto, {}, {}, {}}).conexao;
        const auto* odbc = dynamic_cast<const db::OdbcConnection*>(conexao.get());
        ASSERT_NE(nullptr, odbc);
        EXPECT_EQ(caso.esperado, odbc->loginTimeout());
        // For FreeTDS the driver string built by the factory ends with the TDS version.
        EXPECT_TRUE(odbc->displayName().endsWith(";TDS_Version=7.4;")) << odbc->displayName().toStdString();
    }
}

TEST_F(TemposLimite, GeneralConnectionsGiveUpStatementsAfterFifteenMinutes) {
    context.writeSettings({"user=Sistema"});
    Tdm dm(context.context());
    // AdoDbGeral and ADOConnectDominio give up a statement after 900 seconds, which is fifteen
    // minutes; db1 and Db2 have no command timeout, 0.
    EXPECT_EQ(900, dm.AdoDbGeral().commandTimeout());
    EXPECT_EQ(900, dm.ADOConnectDominio().commandTimeout());
    EXPECT_EQ(0, dm.db1().commandTimeout());
    EXPECT_EQ(0, dm.Db2().commandTimeout());
}

// A server that takes the connection and never answers ends in the connection message once the
// login timeout of the settings file has passed.
TEST_F(TemposLimite, SilentServerOfTheChosenDomainEndsInTheConnectionMessage) {
    // ServidorMudo takes the connection but never answers. TempoLimiteConexao=1 makes the login
    // give up after one second, and the domain record points at that server rather than the port
    // written in the data link.
    test::ServidorMudo mudo;
    escreveDataLink(textoServidor(1));
    context.writeSettings({"user=Sistema", "TempoLimiteConexao=1"});
    Tdm dm(context.context());
    TunidacDM unidac(context.context());
    const QString servidor = QString("127.0.0.1,%1").arg(mudo.porta());
    RegistroDominio dominio{"Brintel", servidor, "Brintel", "sistema", "BRINTEL", "",
                            CifraTexto("_hpwlmezo_", "kvzlq", true)};
    context.boxes().expect();
    // Choosing the domain fails and shows exactly one box. The box quotes the FreeTDS connection
    // string naming the silent server and the ODBC state HYT00, which is the standard timeout
    // state. After it, termination is requested and db1 stays closed.
    EXPECT_FALSE(escolheDominio(dm, unidac, dominio, "BRINTEL", [] { return true; }));
    ASSERT_EQ(1u, context.boxes().shown().size());
    const MessageBoxSpec& caixa = context.boxes().last();
    EXPECT_EQ("Processo de Inicialização", caixa.caption);
    EXPECT_TRUE(caixa.text.startsWith("Não foi possível estabelecer a conexão com o sistema. Certifique-se"));
    EXPECT_TRUE(caixa.text.contains("\nErro ocorrido: Cannot connect with \"Driver=FreeTDS;Server=" + servidor))
        << caixa.text.toStdString();
    EXPECT_TRUE(caixa.text.contains("[HYT00]")) << caixa.text.toStdString();
    EXPECT_TRUE(dm.terminacaoSolicitada());
    EXPECT_FALSE(dm.db1().isOpen());
}

// The statement that met the lost link fails and is not sent again; the next one connects anew,
// sends the session options again and keeps the command timeout.
TEST_F(TemposLimite, NamedConnectionReconnectsAfterALostLinkWithItsOptionsAndTimeout) {
    // The two action lists match the two logins below. The first login answers two batches and
    // then closes the link during the INSERT. The second answers the repeated session option and
    // then stalls on SELECT 2.
    ServidorTds servidor({{Acao::Responde, Acao::Responde, Acao::Fecha}, {Acao::Responde, Acao::Demora}});
    ConexaoNomeada conexao("AdoDb", fabrica());
    conexao.configuracao().connectionString = textoServidor(servidor.porta());
    conexao.setDepoisDeConectar([](ConexaoNomeada& c) { c.run("SET ARITHABORT ON"); });
    // A one-second command timeout, so the stalled SELECT 2 fails quickly.
    conexao.setCommandTimeout(1);
    conexao.run("SELECT 1");
    const auto explicacao = [&](const QString& sql) -> std::optional<QString> {
        try {
            conexao.run(sql);
        } catch (const db::DbError& erro) {
            return explicacaoErroBanco(erro.text());
        }
        return std::nullopt;
    };
    // The lost link closes the connection. The INSERT appears only once in lotes(), so it was not
    // sent again.
    EXPECT_EQ(test::conexaoPerdida, explicacao("INSERT INTO Nota VALUES (1)"));
    EXPECT_FALSE(conexao.isOpen());
    // The next statement logs in anew and times out, and a timeout leaves the connection open.
    EXPECT_EQ(test::tempoEsgotado, explicacao("SELECT 2"));
    EXPECT_TRUE(conexao.isOpen());
    EXPECT_EQ(2, servidor.logins());
    EXPECT_EQ((QStringList{"SET ARITHABORT ON", "SELECT 1", "INSERT INTO Nota VALUES (1)", "SET ARITHABORT ON",
                           "SELECT 2"}),
              servidor.lotes());
}

} // namespace
