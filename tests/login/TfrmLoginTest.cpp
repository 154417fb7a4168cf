/*
 * Drives the login dialog end to end against an embedded database that the fixture fills anew for
 * each test: two active domains, four operators with different active flags and password ages, a
 * connection file pointing at that database, and a settings entry. Most tests call abre and then
 * act as the operator through escolhe, digita and entra. Tests that need a custom connection
 * factory build Tdm, TunidacDM and TfrmLogin themselves. Before an action that shows boxes, a test
 * queues one context.boxes().expect() per box it anticipates, then compares the recorded boxes.
 * Checks cover widget state, the session values held by dm, the remembered-name and domain files,
 * and that typed passwords reach no trace, log, file or clipboard.
 */
#include "login/TfrmLogin.h"

#include "data/AmbienteSql.h"
#include "session/FabricaConexoes.h"
#include "session/Tdm.h"
#include "session/TunidacDM.h"
#include "suitedb/SuiteDatabase.h"
#include "support/Filhos.h"
#include "support/SaidaTraceTeste.h"
#include "support/ServidoresLoopback.h"
#include "support/TestContext.h"
#include "widgets/PanelStatusBar.h"
#include "support/ValoresSessao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quiral;
using namespace quiral::test;

namespace {

// A database with two working domains and operators for each way through the login.
class Login : public testing::Test {
protected:
    // Password ages are relative to the test clock. JOAO's 120 days is what the expired-password
    // test relies on, and the others' 20 days pass without notice. BETO is the only inactive
    // operator (ativo 0), and LUCIA is the only one whose stored password has lower-case letters.
    Login() {
        const QString arquivo = QDir(context.folder()).filePath("Brintel.db");
        banco = suitedb::abreBanco(arquivo);
        suitedb::criaEsquema(*banco);
        dominio(1, "BRINTEL", "Brintel");
        dominio(2, "HOMOLOGAÇÃO", "Homologacao");
        const QDateTime agora = context.clock().now();
        operador(1, "DEMO", "DEMO@123", 1, agora.addDays(-20));
        operador(16, "JOAO", "JOAO@123", 1, agora.addDays(-120));
        operador(18, "BETO", "BETO@123", 0, agora.addDays(-20));
        operador(20, "LUCIA", "Lucia@123", 1, agora.addDays(-20));
        // Connections configured from this file open the same database file the fixture has just
        // filled.
        escreve("SqlServ_Brin.udl", "Provider=Quiral.Embedded;Data Source=" + arquivo);
        context.writeSettings({"[Banco]", "user=Sistema"});
    }

    // Both domains share the host and database name and are active (flSituacao 1). The alias is
    // what later surfaces as the session's ALIASNAME, e.g. "Homologacao" for domain 2.
    void dominio(int codigo, const QString& nome, const QString& alias) {
        banco->run(
            "INSERT INTO Dominio (cdDominio, dsNomeDominio, dsDataBaseName, dsNumeroIP, dsNomeAliasBDE, "
            "dsLoginBanco, flBaseCliente, flSituacao) VALUES (:c, :n, 'Brintel', 'localhost', :a, "
            "'sistema', 0, 1)",
            {{"c", codigo}, {"n", nome}, {"a", alias}});
    }
    // dtAlterSenha and dtUltimoAcesso both get alterada. The display name, the lower-cased e-mail,
    // setor 3 and the non-admin flag are exactly the session values the success test compares.
    void operador(int codigo, const QString& acesso, const QString& senha, int ativo,
                  const QDateTime& alterada) {
        banco->run(
            "INSERT INTO Op (cdOp, dsNomeAcesso, dsNomeOp, dsSenha, flAtivo, flAdministrador, dsEmail, "
            "cdSetor, dtAlterSenha, dtUltimoAcesso) VALUES (:c, :a, :n, :s, :at, 0, :e, 3, :d, :d)",
            {{"c", codigo},
             {"a", acesso},
             {"n", "OPERADOR " + acesso},
             {"s", senha},
             {"at", ativo},
             {"e", acesso.toLower() + "@brintel.com.br"},
             {"d", alterada}});
    }
    // On failure, ASSERT_TRUE in a void helper returns only from this helper; the calling test
    // keeps running with the file unwritten.
    void escreve(const QString& nome, const QString& conteudo) const {
        QFile arquivo(QDir(context.folder()).filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo.toUtf8());
    }
    // Yields an empty string when the file cannot be opened, so a missing file and an empty one
    // read the same.
    QString le(const QString& nome) const {
        QFile arquivo(QDir(context.folder()).filePath(nome));
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
    }

    // The old dialog is destroyed first because it was built from the current dm and unidac.
    // Replacing dm first would delete the Tdm while the previous dialog still exists.
    TfrmLogin& abre() {
        login.reset();
        dm = std::make_unique<Tdm>(context.context());
        unidac = std::make_unique<TunidacDM>(context.context());
        login = std::make_unique<TfrmLogin>(context.context(), *dm, *unidac, ambiente);
        return *login;
    }
    // These lookups go by object name, so renaming a widget in the form breaks every helper and
    // test that uses it.
    QComboBox& dominios() { return filho<QComboBox>(*login, "cmbDominios"); }
    QLineEdit& nome() { return filho<QLineEdit>(*login, "dfNomeAcesso"); }
    QLineEdit& senha() { return filho<QLineEdit>(*login, "dfSenha"); }
    QPushButton& botao(const char* objeto) { return filho<QPushButton>(*login, objeto); }

    // As the operator picks a domain from the list.
    void escolhe(int linha) {
        // Qt emits activated only on user interaction, not on setCurrentIndex. The signal is
        // therefore emitted by hand so the dialog runs its domain handling.
        dominios().setCurrentIndex(linha);
        emit dominios().activated(linha);
    }
    void digita(const QString& acesso, const QString& senhaDigitada) {
        // keyClicks appends to existing text, so each field is cleared first; tests that log in
        // twice would otherwise concatenate input.
        nome().clear();
        QTest::keyClicks(&nome(), acesso);
        senha().clear();
        QTest::keyClicks(&senha(), senhaDigitada);
    }
    void entra(const QString& acesso, const QString& senhaDigitada) {
        digita(acesso, senhaDigitada);
        QTest::mouseClick(&botao("pbOK"), Qt::LeftButton);
    }
    // The error box of a refused login.
    void esperaRecusa(const QString& texto) {
        // Asserted first so that last() is never read from an empty list.
        ASSERT_FALSE(context.boxes().shown().empty());
        EXPECT_EQ(MessageBoxSpec({"Login", texto, Icone::Erro, Botao::Ok, Botao::Ok}),
                  context.boxes().last());
        // After a refusal the domain list stays usable and the dialog reports no successful login.
        EXPECT_TRUE(dominios().isEnabled());
        EXPECT_FALSE(login->resultado());
    }

    // Declared before ambiente, whose initializer reads members of context; members are
    // initialized in declaration order.
    TestContext context;
    std::unique_ptr<db::SqliteConnection> banco;
    AmbienteSql ambiente{context.boxes(), context.context().location, context.clock(), context.clipboard()};
    // Destroyed in reverse order, login before unidac and dm, so the dialog goes before the
    // objects it was built from.
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TunidacDM> unidac;
    std::unique_ptr<TfrmLogin> login;
};

// The notice every successful login in these tests ends with; tests compare the last box against
// it.
const MessageBoxSpec avisoMonitoramento{
    "Aviso de Segurança", "A partir deste momento todos os seus acessos estarão sendo monitorados.",
    Icone::Aviso, Botao::Ok, Botao::Ok};

// No domain is selected at start (index -1), so name, password and password change stay disabled
// and no database connection is open until a choice is made.
TEST_F(Login, FirstStartOffersTheDomainsAndWaitsForOne) {
    abre();
    EXPECT_EQ("Login do Aplicativo", login->windowTitle());
    EXPECT_FALSE(login->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(login->sbar().isHidden());
    EXPECT_EQ("Zelora - Módulo de Pesquisa", filho<QLabel>(*login, "lbModulo1").text());
    EXPECT_EQ("Zelora - Módulo de Pesquisa", filho<QLabel>(*login, "lbModulo2").text());
    EXPECT_EQ(2, dominios().count());
    EXPECT_EQ("HOMOLOGAÇÃO", dominios().itemText(1));
    EXPECT_EQ(-1, dominios().currentIndex());
    EXPECT_FALSE(nome().isEnabled());
    EXPECT_FALSE(senha().isEnabled());
    EXPECT_FALSE(botao("pbMudaSenha").isEnabled());
    EXPECT_TRUE(botao("pbOK").isDefault());
    EXPECT_EQ("&OK", botao("pbOK").text());
    EXPECT_EQ("Troca &Senha", botao("pbMudaSenha").text());
    EXPECT_EQ("&Encerra", botao("pbRetorna").text());
    // Reads the mask character from the field's style hint, so the '#' is set through the style
    // rather than through the line edit.
    EXPECT_EQ("#", QString(QChar(senha().style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter))));
    EXPECT_FALSE(dm->AdoDbGeral().isOpen());

    // Choosing row 0 opens AdoDbGeral, enables the name field and records the domain's name in the
    // session's ACESSOPORDOMINIO entry.
    escolhe(0);
    EXPECT_TRUE(nome().isEnabled());
    EXPECT_FALSE(senha().isEnabled());
    EXPECT_TRUE(botao("pbMudaSenha").isEnabled());
    EXPECT_TRUE(dm->AdoDbGeral().isOpen());
    EXPECT_EQ("BRINTEL", dm->dadosUsuario().value("ACESSOPORDOMINIO"));
    // Lower-case typing shows up in upper case, and the password field enables only once a name
    // has been typed.
    QTest::keyClicks(&nome(), "demo");
    EXPECT_EQ("DEMO", nome().text());
    EXPECT_TRUE(senha().isEnabled());
    QTest::keyClicks(&senha(), "x");
    EXPECT_EQ("X", senha().text());
    EXPECT_EQ(QLineEdit::Password, senha().echoMode());
}

// Dominio.txt holds the remembered domain. A name still in the list selects its row and connects,
// as "HOMOLOGAÇÃO" does with row 1. A name no longer listed, or blanks only, leaves index -1,
// nothing connected and ALIASNAME empty.
TEST_F(Login, RememberedDomainIsChosenAndConnectedWhenTheListStillHoldsIt) {
    struct Caso {
        const char* conteudo;
        int escolhido;
    };
    // Each iteration rewrites the file and calls abre, so every case gets a fresh dialog over the
    // same database.
    for (const Caso& caso : {Caso{"HOMOLOGAÇÃO\n", 1}, Caso{"ANTIGO\n", -1}, Caso{"  \n", -1}}) {
        escreve("Dominio.txt", caso.conteudo);
        abre();
        EXPECT_EQ(caso.escolhido, dominios().currentIndex()) << caso.conteudo;
        EXPECT_EQ(caso.escolhido >= 0, nome().isEnabled()) << caso.conteudo;
        EXPECT_EQ(caso.escolhido >= 0, dm->AdoDbGeral().isOpen()) << caso.conteudo;
        EXPECT_EQ(caso.escolhido >= 0 ? "Homologacao" : "", dm->dadosUsuario().value("ALIASNAME"))
            << caso.conteudo;
    }
}

// Row 0 is chosen although Dominio.txt remembers the other domain, so the file must be overwritten
// with the chosen name. A new name is appended to Logins.txt after the existing ones.
TEST_F(Login, SuccessWritesTheSessionWarnsAndRemembersNameAndDomain) {
    escreve("Logins.txt", "MARIA\nPAULO\n");
    escreve("Dominio.txt", "HOMOLOGAÇÃO\n");
    abre();
    escolhe(0);
    context.boxes().expect();
    // Typed in lower case; because the fields upper-case input, it matches the stored "DEMO@123".
    entra("demo", "demo@123");
    EXPECT_EQ(avisoMonitoramento, context.boxes().last());
    EXPECT_TRUE(login->resultado());
    EXPECT_EQ(QDialog::Accepted, login->result());
    const DadosUsuario& sessao = dm->dadosUsuario();
    EXPECT_EQ(valoresDiferentes(sessao, {{"CODUSR", "1"},
                                         {"NOMEUSR", "DEMO"},
                                         {"NOMEOP", "OPERADOR DEMO"},
                                         {"DSSENHAUSR", "DEMO@123"},
                                         {"DSEMAIL", "demo@brintel.com.br"},
                                         {"CDSETOR", "3"},
                                         {"FLADMINISTRADOR", "0"},
                                         {"CDDOMINIO", "1"},
                                         {"FLBASECLIENTE", "0"}}),
              QStringList());
    // Only checked for presence, since its value comes from the clock.
    EXPECT_FALSE(sessao.value("DTULTIMOACESSO").isEmpty());
    EXPECT_EQ("MARIA\nPAULO\nDEMO\n", le("Logins.txt"));
    EXPECT_EQ("BRINTEL\n", le("Dominio.txt"));
    // The domain connection is closed once the login has succeeded.
    EXPECT_FALSE(dm->ADOConnectDominio().isOpen());
}

// DEMO is already in Logins.txt, so the file is left unchanged. Choosing row 1 makes that domain's
// name the remembered one.
TEST_F(Login, AKnownNameIsNotAddedTwice) {
    escreve("Logins.txt", "DEMO\nMARIA\n");
    abre();
    escolhe(1);
    context.boxes().expect();
    entra("DEMO", "DEMO@123");
    EXPECT_EQ("DEMO\nMARIA\n", le("Logins.txt"));
    EXPECT_EQ("HOMOLOGAÇÃO\n", le("Dominio.txt"));
}

// The field turns "lucia@123" into "LUCIA@123", and the stored "Lucia@123" still matches. The
// session keeps the stored spelling, not the typed one.
TEST_F(Login, PasswordStoredWithLowerCaseLettersIsAccepted) {
    abre();
    escolhe(0);
    context.boxes().expect();
    entra("lucia", "lucia@123");
    EXPECT_TRUE(login->resultado());
    EXPECT_EQ("20", dm->dadosUsuario().value("CODUSR"));
    EXPECT_EQ("Lucia@123", dm->dadosUsuario().value("DSSENHAUSR"));
}

// One refused login: the typed name and password, the expected error text, and the object name of
// the widget expected to hold focus afterwards.
struct Recusa {
    const char* acesso;
    const char* senha;
    const char* texto;
    const char* foco;
};

// Wrong passwords are reported before the inactive flag: BETO with a wrong password gets "Senha
// inválida!", and only with the right one is told he is inactive. Quote-laden names are just names
// not found.
TEST_F(Login, RefusalsSayWhyInTheirOrderAndLeaveTheSessionAlone) {
    const Recusa casos[] = {
        {"NINGUEM", "X", "Usuário não localizado!", "dfNomeAcesso"},
        {"DEMO", "ERRADA", "Senha inválida!", "dfSenha"},
        {"BETO", "ERRADA", "Senha inválida!", "dfSenha"},
        {"BETO", "BETO@123", "Usuário Inativo! Contate seu Supervisor.", "pbRetorna"},
        {"' OR 1=1 --", "X", "Usuário não localizado!", "dfNomeAcesso"},
        {"DEMO' --", "DEMO@123", "Usuário não localizado!", "dfNomeAcesso"},
        {"X'; DELETE FROM OP; --", "X", "Usuário não localizado!", "dfNomeAcesso"},
    };
    abre();
    // Shown so that focusWidget reflects real focus in a visible window.
    login->show();
    escolhe(0);
    for (const Recusa& caso : casos) {
        context.boxes().expect();
        entra(caso.acesso, caso.senha);
        esperaRecusa(caso.texto);
        EXPECT_TRUE(botao("pbOK").isEnabled()) << caso.acesso;
        EXPECT_EQ(caso.foco, login->focusWidget() ? login->focusWidget()->objectName() : QString())
            << caso.acesso;
        EXPECT_EQ("", dm->dadosUsuario().value("CODUSR")) << caso.acesso;
    }
    // Still four operators, so the DELETE embedded in a name was not executed.
    EXPECT_EQ(4, banco->run("SELECT COUNT(*) FROM OP").value(0, 0).toInt());
    // No login succeeded, so no name file was created.
    EXPECT_FALSE(QFile::exists(QDir(context.folder()).filePath("Logins.txt")));
}

// A password of spaces counts as missing. Two boxes are queued because both pbOK and pbMudaSenha
// complain, each with its own text.
TEST_F(Login, EmptyNameOrPasswordIsAskedFor) {
    abre();
    escolhe(0);
    context.boxes().expect();
    context.boxes().expect();
    QTest::keyClicks(&nome(), "DEMO");
    QTest::keyClicks(&senha(), "   ");
    QTest::mouseClick(&botao("pbOK"), Qt::LeftButton);
    QTest::mouseClick(&botao("pbMudaSenha"), Qt::LeftButton);
    EXPECT_EQ(MessageBoxSpec({"Atenção!", "Informe seu nome de usuário e senha de acesso.", Icone::Aviso,
                              Botao::Ok, Botao::Ok}),
              context.boxes().shown()[0]);
    EXPECT_EQ("Informe seu Nome de Usuário e Senha atual para efetuar a troca de senha.",
              context.boxes().shown()[1].text);
    EXPECT_TRUE(dominios().isEnabled());
}

// Escape asks with No preselected. Answering No keeps the dialog open with focus back on the name;
// Yes through pbRetorna hides it as rejected.
TEST_F(Login, EscapeAsksWithNoPreselectedAndEndsOnlyOnYes) {
    abre();
    login->show();
    escolhe(0);
    context.boxes().expect(Botao::Nao);
    QTest::keyClick(login.get(), Qt::Key_Escape);
    EXPECT_EQ(MessageBoxSpec({"Confirmação", "Deseja encerrar este aplicativo?", Icone::Pergunta,
                              Botao::Sim | Botao::Nao, Botao::Nao}),
              context.boxes().last());
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(&nome(), login->focusWidget());
    context.boxes().expect(Botao::Sim);
    QTest::mouseClick(&botao("pbRetorna"), Qt::LeftButton);
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(login->resultado());
    EXPECT_EQ(QDialog::Rejected, login->result());
}

// JOAO's password is 120 days old, so the login is refused and the change dialog is run. The
// callback acts for its user: it checks the prefilled name, types the new password twice and
// answers the confirmation and success boxes. Its return value becomes that dialog's result.
TEST_F(Login, ExpiredPasswordIsChangedThenTheNewOneLogsIn) {
    abre();
    escolhe(0);
    context.boxes().expect();
    context.modal().expect("frmSenha", [&](QDialog& troca) {
        EXPECT_EQ("JOAO", filho<QLineEdit>(troca, "dfUsuario").text());
        QTest::keyClicks(&filho<QLineEdit>(troca, "dfSenha"), "nova#2026");
        QTest::keyClicks(&filho<QLineEdit>(troca, "dfConfSenha"), "nova#2026");
        context.boxes().expect(Botao::Sim);
        context.boxes().expect();
        QTest::mouseClick(&filho<QPushButton>(troca, "pbOk"), Qt::LeftButton);
        return troca.result();
    });
    entra("JOAO", "JOAO@123");
    EXPECT_EQ(MessageBoxSpec({"Login", "Senha expirada. Cadastre uma nova senha de acesso!", Icone::Erro,
                              Botao::Ok, Botao::Ok}),
              context.boxes().shown()[0]);
    EXPECT_EQ("Senha Alterada com Sucesso!", context.boxes().last().text);
    EXPECT_FALSE(login->resultado());
    // After the change both fields are emptied and no session is written, so the operator has to
    // log in again.
    EXPECT_EQ("", nome().text());
    EXPECT_EQ("", senha().text());
    EXPECT_EQ("", dm->dadosUsuario().value("CODUSR"));

    context.boxes().expect();
    // The new password is accepted in upper case, as the field turns it into.
    entra("JOAO", "NOVA#2026");
    EXPECT_EQ(avisoMonitoramento, context.boxes().last());
    EXPECT_TRUE(login->resultado());
    EXPECT_EQ("16", dm->dadosUsuario().value("CODUSR"));
}

// With the password 86 days old the notice counts 4 days left. The login still goes on to the
// security notice and succeeds, so two boxes are queued.
TEST_F(Login, AnExpiryNoticeDoesNotStopTheLogin) {
    operador(17, "ANA", "ANA@123", 1, context.clock().now().addDays(-86));
    abre();
    escolhe(0);
    context.boxes().expect();
    context.boxes().expect();
    entra("ANA", "ANA@123");
    ASSERT_EQ(2u, context.boxes().shown().size());
    EXPECT_TRUE(context.boxes().shown()[0].text.startsWith("Sua senha de acesso expira em 4 dia(s)"));
    EXPECT_EQ(avisoMonitoramento, context.boxes().last());
    EXPECT_TRUE(login->resultado());
}

// An inactive operator is treated as not found when asking for a password change, and the button
// stays enabled.
TEST_F(Login, PasswordChangeNeedsAnActiveOperatorWithHisPassword) {
    abre();
    escolhe(0);
    context.boxes().expect();
    digita("BETO", "BETO@123");
    QTest::mouseClick(&botao("pbMudaSenha"), Qt::LeftButton);
    EXPECT_EQ(
        MessageBoxSpec({"Atenção!",
                        "Usuário não localizado! Informe seu Nome de Usuário e Senha atual para efetuar a "
                        "troca de senha",
                        Icone::Aviso, Botao::Ok, Botao::Ok}),
        context.boxes().last());
    EXPECT_TRUE(botao("pbMudaSenha").isEnabled());
    // A change dialog that is cancelled still empties the name field.
    context.modal().expect("frmSenha", [](QDialog&) { return int(QDialog::Rejected); });
    digita("DEMO", "DEMO@123");
    QTest::mouseClick(&botao("pbMudaSenha"), Qt::LeftButton);
    EXPECT_EQ("", nome().text());
    EXPECT_TRUE(botao("pbMudaSenha").isEnabled());
}

// Two attempts, one wrong and one right, are made so that both a refused and an accepted password
// are looked for. The trace holds the query with its named parameter in place of the value.
TEST_F(Login, NoPasswordReachesTheTraceTheLogsOrTheClipboard) {
    SaidaTraceTeste trace;
    ambiente.defineSaidaTrace(&trace);
    abre();
    escolhe(0);
    context.boxes().expect();
    entra("DEMO", "SEGREDO#1");
    context.boxes().expect();
    entra("LUCIA", "LUCIA@123");
    // ambiente belongs to the fixture and outlives trace, so the output is detached before trace
    // goes out of scope.
    ambiente.defineSaidaTrace(nullptr);
    EXPECT_TRUE(login->resultado());
    EXPECT_TRUE(trace.texto().contains("SELECT * FROM OP (NOLOCK) WHERE DSNOMEACESSO = :DSNOMEACESSO  "));
    QString tudo = trace.texto() + context.clipboard().texto();
    // Gathers every .log and .txt file in the test folder together with the trace and clipboard,
    // and each secret is looked for case-insensitively.
    for (const QString& arquivo : QDir(context.folder()).entryList({"*.log", "*.txt"}, QDir::Files))
        tudo += le(arquivo);
    for (const char* segredo : {"SEGREDO", "Lucia@123", "LUCIA@123", "DEMO@123", "_hpwlmezo_"})
        EXPECT_FALSE(tudo.contains(segredo, Qt::CaseInsensitive)) << segredo;
}

// The connection file names another provider, while the factory below always opens the embedded
// database so the domain list still loads. Choosing domain 2 then reports its alias as absent on
// this computer and leaves the dialog not ready.
TEST_F(Login, DomainWhoseAliasThisComputerLacksStaysNotReady) {
    escreve("SqlServ_Brin.udl", "Provider=SQLOLEDB.1;Data Source=servidor;Initial Catalog=Brintel");
    const QString arquivo = QDir(context.folder()).filePath("Brintel.db");
    dm = std::make_unique<Tdm>(context.context(),
                               [&](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
                                   return suitedb::abreBanco(arquivo);
                               });
    unidac = std::make_unique<TunidacDM>(context.context());
    login = std::make_unique<TfrmLogin>(context.context(), *dm, *unidac, ambiente);
    context.boxes().expect();
    escolhe(1);
    EXPECT_EQ(
        MessageBoxSpec({"Atenção!",
                        "O acesso ao banco de dados via BDE (alias Homologacao) não está presente em seu "
                        "computador. Verifique com seu setor de Suporte.",
                        Icone::Aviso, Botao::Ok, Botao::Ok}),
        context.boxes().last());
    EXPECT_FALSE(nome().isEnabled());
    EXPECT_FALSE(botao("pbMudaSenha").isEnabled());
    EXPECT_FALSE(dm->AdoDbGeral().isOpen());
}

// The embedded database stands in for every server but the chosen domain's, which takes the
// connection and never answers: the connection message once the login timeout has passed.
TEST_F(Login, SilentServerOfTheChosenDomainEndsTheLoginWithTheConnectionMessage) {
    // A listener that accepts the connection but never answers; domain 2 is pointed at it in the
    // host,port form.
    test::ServidorMudo mudo;
    const QString servidor = QString("127.0.0.1,%1").arg(mudo.porta());
    banco->run("UPDATE Dominio SET dsNumeroIP = :ip WHERE cdDominio = 2", {{"ip", servidor}});
    FabricaConexoes embutido(context.context(), "FreeTDS",
                             QDir(context.folder()).filePath("SqlServ_Brin.udl"));
    FabricaConexoes sqlServer(context.context(), "FreeTDS", {}, 1);
    // Connections are routed by their SERVER NAME parameter: every server but the silent one goes
    // to the embedded factory, and the silent one goes to the FreeTDS factory.
    dm = std::make_unique<Tdm>(context.context(), [&](const ConfiguracaoConexao& configuracao) {
        if (configuracao.parametros.value("SERVER NAME") != servidor)
            return embutido(configuracao);
        ConfiguracaoConexao noServidor = configuracao;
        noServidor.connectionString = "Provider=SQLOLEDB.1;Initial Catalog=Brintel;Data Source=;";
        return sqlServer(noServidor);
    });
    unidac = std::make_unique<TunidacDM>(context.context());
    login = std::make_unique<TfrmLogin>(context.context(), *dm, *unidac, ambiente);
    context.boxes().expect();
    escolhe(1);
    const MessageBoxSpec& caixa = context.boxes().last();
    EXPECT_EQ("Processo de Inicialização", caixa.caption);
    EXPECT_TRUE(caixa.text.startsWith("Não foi possível estabelecer a conexão com o sistema.")) << caixa.text.toStdString();
    EXPECT_TRUE(caixa.text.contains("Cannot connect with \"Driver=FreeTDS;Server=" + servidor)) << caixa.text.toStdString();
    // HYT00 is the ODBC SQLSTATE for an expired timeout.
    EXPECT_TRUE(caixa.text.contains("[HYT00]")) << caixa.text.toStdString();
    // Besides the message, the connection failure asks for the application to end and the login is
    // rejected.
    EXPECT_TRUE(dm->terminacaoSolicitada());
    EXPECT_EQ(QDialog::Rejected, login->result());
    EXPECT_FALSE(login->resultado());
}

// Every connection throws, so building the dialog itself shows the error. The box is queued before
// construction for that reason.
TEST_F(Login, UnreachableDomainListLeavesOnlyTheWayOut) {
    dm = std::make_unique<Tdm>(context.context(),
                               [](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
                                   throw std::runtime_error("Servidor de domínios inacessível");
                               });
    unidac = std::make_unique<TunidacDM>(context.context());
    context.boxes().expect();
    login = std::make_unique<TfrmLogin>(context.context(), *dm, *unidac, ambiente);
    EXPECT_EQ("Servidor de domínios inacessível", context.boxes().last().text);
    EXPECT_EQ(0, dominios().count());
    EXPECT_FALSE(nome().isEnabled());
    EXPECT_TRUE(botao("pbRetorna").isEnabled());
}

} // namespace
