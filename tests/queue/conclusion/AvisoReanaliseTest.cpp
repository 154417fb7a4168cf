/*
 * Tests the re-analysis notice sent when a request is concluded with status 8: it is queued as an
 * HTML e-mail row in EnvioEmail for the users of earlier requests that the cases allow. Expected
 * bodies are rebuilt from the shared header, style and signature lines joined with CRLF, and
 * tagsPareadas checks their nesting. A user with no address, or an address not of the plain form,
 * gets an entry in AvisoReanalise.log instead of an e-mail. A failing database shows one error
 * box.
 */
#include "BancoAvisos.h"
#include "support/QtPrinters.h"

#include <QFile>

using namespace quiral;
using namespace quiral::test;

namespace {

// Fixed head of every notice; the title line goes between these lines and estilo.
const QStringList cabecalho = {
    "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' 'http://www.w3.org/TR/html4/loose.dtd'>",
    "<HTML>", "<HEAD>"};
const QStringList estilo = {"<STYLE TYPE=\"text/css\">",
                            "BODY {FONT-FAMILY:ARIAL; FONT-SIZE: 9PT;}",
                            "SPAN {FONT-WEIGHT: BOLD}",
                            "#TITULO {FONT-SIZE: 8PT}",
                            "</STYLE>",
                            "</HEAD>",
                            "<BODY>",
                            "<P>Prezado Cliente,</P>"};
// Closing lines shared by every notice; bodies are compared verbatim, so any change to the
// notice's template must be mirrored here.
const QStringList assinatura = {"<BR>   Atenciosamente,",
                                "<BR>",
                                "<BR>",
                                "<SPAN>   SETOR DE CADASTRO",
                                "<BR>   BRINTEL GERENCIAMENTO DE RISCOS",
                                "<BR>   FONE: (11) 3868-2000",
                                "<BR>   FAX: (11) 3868-2099",
                                "<BR>   NEXTEL: 55*11*77124",
                                "<BR>   SITE:",
                                "<A HREF=\"http://www.brintel.com.br\"> BRINTEL GERENCIAMENTO DE RISCOS</A>",
                                "<BR>",
                                "</SPAN>",
                                "</BODY>",
                                "</HTML>"};
// Opening of the notice paragraph, shared by the person and vehicle notices; each test appends its
// own wording for the target.
const QString visando =
    "<P>Visando melhorar a qualidade dos nossos serviços, efetuamos avaliação constante dos "
    "cadastros realizados. Assim, reavaliando as informações cadastrais ";

// Every element opened is closed in order; line breaks stand alone.
bool tagsPareadas(const QString& html) {
    // Group 1 is the slash of a closing tag and group 2 the element name; attributes and the slash
    // of <BR/> fall into [^>]*. The DOCTYPE line never matches, because a letter must follow the
    // '<'.
    static const QRegularExpression tag("<(/?)([A-Za-z]+)[^>]*>");
    QStringList abertas;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        // Names are uppercased, so <p> is closed by </P>.
        const QString nome = m.captured(2).toUpper();
        // BR never gets a closing tag, so it is left out of the stack.
        if (nome == "BR")
            continue;
        // Opening tags are pushed, and a closing tag must match the top of the stack. For example,
        // </P> after <P><SPAN> fails because SPAN is on top.
        if (m.captured(1).isEmpty())
            abertas << nome;
        else if (abertas.isEmpty() || abertas.takeLast() != nome)
            return false;
    }
    // Any element still open at the end was never closed.
    return abertas.isEmpty();
}

class AvisoDeReanalise : public BancoAvisos {
protected:
    // Adds inactive user 18 and active user 19, both with addresses, and profile 2 with 10 days of
    // validity, for cases that must not be warned.
    AvisoDeReanalise() {
        exec(R"(
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAtivo, dsEmail) VALUES (18, 'Paulo', 'PAULO', 0, 'paulo@transalfa.com.br')
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAtivo, dsEmail) VALUES (19, 'Joao', 'JOAO', 1, 'joao@transalfa.com.br')
INSERT INTO PAS (CdPAS, dsPAS, nrDiasValidade) VALUES (2, 'CURTO', 10)
)");
    }

    // The queued e-mails: sender, recipient, copy, subject, text, attachments, module, format, state.
    QList<QStringList> enviosEmail() const {
        // Rows are ordered by cdEmail, so comparing the whole list expects the notices in the
        // order they were queued.
        const db::ResultSet linhas =
            banco->run("SELECT dsDe, dsPara, dsCopia, dsAssunto, dsTexto, dsArqAnexos, "
                       "dsModulo, flFormato, flSituacao FROM EnvioEmail ORDER BY cdEmail");
        QList<QStringList> envios;
        for (qsizetype i = 0; i < linhas.rowCount(); ++i) {
            QStringList envio;
            // The nine columns come in SELECT order, each turned into text with toString.
            for (qsizetype c = 0; c < 9; ++c)
                envio << linhas.value(i, c).toString();
            envios << envio;
        }
        return envios;
    }
    // The queued e-mails' recipients, in alphabetical order.
    QStringList destinatarios() const {
        QStringList enderecos;
        for (const QStringList& envio : enviosEmail())
            enderecos << envio[1];
        // Sorted so the assertions do not depend on the order in which the notice visits users.
        enderecos.sort();
        return enderecos;
    }
};

// Only user 17, who requested 90, is expected. The other earlier requests vary the user's activity
// (18 is inactive), the status and profile (92), and the profile and age (93).
TEST_F(AvisoDeReanalise, EarlierApprovalWarnsActiveUsersWhoseRegistrationStillHolds) {
    // The name holds a quote, an ampersand and angle brackets, so the test sees them escaped as
    // entities in the HTML title and body but left plain in the subject.
    exec("UPDATE CadastroPFJ SET dsNome = 'D''ÁVILA & <FILHOS>' WHERE CdPFJ = 10");
    insere({.cdSolPesq = 90, .alvo = ana, .operador = 17, .diasAtras = 30});
    insere({.cdSolPesq = 91, .alvo = ana, .operador = 18, .diasAtras = 35});
    insere({.cdSolPesq = 92, .alvo = ana, .situacao = 4, .operador = 19, .perfil = 2, .diasAtras = 31});
    insere({.cdSolPesq = 93, .alvo = ana, .perfil = 821, .diasAtras = 50});
    const Pedido pedido{.cdSolPesq = 100, .alvo = ana, .situacao = 8};
    insere(pedido);
    // true selects the person wording, with name and CPF; the vehicle test passes false.
    avisos.avisaReanalise(solicitacao(pedido), true);

    const QString html =
        (cabecalho +
         QStringList{"<TITLE>Reanálise cadastral profissional: D'ÁVILA &amp; &lt;FILHOS&gt;</TITLE>"} +
         estilo +
         QStringList{
             visando + "de D'ÁVILA &amp; &lt;FILHOS&gt; CPF: 12345678901 informamos que o mesmo possui "
                       "informações que impedem temporariamente a indicação para o transporte.<BR/>Desta "
                       "forma, a partir deste momento o cadastro permanecerá com status de \"Não Indicado\" "
                       "onde necessitamos que o mesmo entre em contato com a nossa Central a fim de "
                       "regularizar as informações cadastrais.</P>",
             "<BR>"} +
         assinatura)
            .join("\r\n");
    // The fields follow enviosEmail's order: sender, recipient, empty copy, plain subject, body,
    // no attachments, module, format 1 and state 0.
    const QStringList esperado{"cadastro@brintel.com.br",
                               "ana@transalfa.com.br",
                               "",
                               "Reanálise cadastral profissional: D'ÁVILA & <FILHOS>",
                               html,
                               "",
                               "Pesquisa",
                               "1",
                               "0"};
    EXPECT_EQ(enviosEmail(), QList<QStringList>{esperado});
    EXPECT_TRUE(tagsPareadas(html));
    // A successful notice shows no message box.
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

// The earlier approval 95 was requested by user 17, so that user's address is the recipient; the
// body names the plate and asks the vehicle's owner to get in touch.
TEST_F(AvisoDeReanalise, VehicleNoticeNamesThePlateAndTheOwner) {
    insere({.cdSolPesq = 95, .alvo = abc1234, .operador = 17, .diasAtras = 20});
    const Pedido pedido{.cdSolPesq = 106, .alvo = abc1234, .situacao = 8};
    insere(pedido);
    avisos.avisaReanalise(solicitacao(pedido), false);

    const QString html =
        (cabecalho + QStringList{"<TITLE>Reanálise cadastral do veículo: ABC1234</TITLE>"} + estilo +
         QStringList{visando +
                     "do veículo (ABC1234) informamos que o mesmo possui informações que impedem "
                     "temporariamente a indicação para o transporte. <BR>Desta forma, a partir deste "
                     "momento o cadastro permanecerá com status de \"Não Indicado\" onde necessitamos "
                     "que o proprietário do veículo entre em contato com a nossa Central a fim de "
                     "regularizar as informações cadastrais. </P>"} +
         assinatura)
            .join("\r\n");
    const QList<QStringList> envios = enviosEmail();
    ASSERT_EQ(envios.size(), 1);
    // mid(1, 4) takes recipient, copy, subject and body; the other fields are checked by the
    // person test.
    EXPECT_EQ(envios[0].mid(1, 4),
              QStringList({"ana@transalfa.com.br", "", "Reanálise cadastral do veículo: ABC1234", html}));
    EXPECT_TRUE(tagsPareadas(html));
}

TEST_F(AvisoDeReanalise, NothingIsQueuedWithoutAnEarlierApprovalStillInForce) {
    // Each case starts from an empty request table, inserts its earlier requests and moves the
    // clock before concluding request 100.
    struct Caso {
        const char* nome;
        QList<Pedido> anteriores;
        int diasRelogio;
    };
    // In the second case, the refusal (status 8) 10 days ago is newer than the approval 30 days
    // ago. In the third, an approval 30 days old seen with the clock 160 days ahead is 190 days
    // old, past the normal profile's 180 days.
    const QList<Caso> casos{
        {"no earlier conclusion", {}, 0},
        {"latest earlier was a refusal",
         {{.cdSolPesq = 90, .alvo = ana, .operador = 17, .diasAtras = 30},
          {.cdSolPesq = 91, .alvo = ana, .situacao = 8, .operador = 17, .diasAtras = 10}},
         0},
        {"expired by the workstation's clock",
         {{.cdSolPesq = 90, .alvo = ana, .operador = 17, .diasAtras = 30}},
         160},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Cleared each time, so one case's requests never become another case's earlier approvals.
        exec("DELETE FROM SolicitacaoPesquisa");
        for (const Pedido& anterior : caso.anteriores)
            insere(anterior);
        contexto.clock().set(agora.addDays(caso.diasRelogio));
        const Pedido pedido{.cdSolPesq = 100, .alvo = ana, .situacao = 8};
        insere(pedido);
        avisos.avisaReanalise(solicitacao(pedido), true);
        EXPECT_TRUE(enviosEmail().isEmpty());
    }
    // Checked once after all cases: no case may show a box.
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

TEST_F(AvisoDeReanalise, AUserWithoutAnAddressIsLoggedAndTheUsersAfterHimAreStillWarned) {
    exec(R"(
UPDATE Op SET dsEmail = NULL WHERE cdOp = 19
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAtivo, dsEmail) VALUES (21, 'Rui', 'RUI', 1, '  ')
)");
    // The users without an address requested first and last, so whichever order the recipients
    // come in, one with an address comes after one without.
    insere({.cdSolPesq = 90, .alvo = ana, .operador = 19, .diasAtras = 30});
    insere({.cdSolPesq = 91, .alvo = ana, .operador = 15, .diasAtras = 31});
    insere({.cdSolPesq = 92, .alvo = ana, .operador = 17, .diasAtras = 32});
    insere({.cdSolPesq = 93, .alvo = ana, .operador = 21, .diasAtras = 33});
    const Pedido pedido{.cdSolPesq = 100, .alvo = ana, .situacao = 8};
    insere(pedido);
    avisos.avisaReanalise(solicitacao(pedido), true);

    // Users 15 and 17 are still warned, although a user without an address is visited before one
    // of them whichever way the list is walked.
    EXPECT_EQ(destinatarios(), QStringList({"ana@transalfa.com.br", "maria@transalfa.com.br"}));
    EXPECT_TRUE(contexto.boxes().shown().empty());

    // One log entry is a rule of 52 '=', the test clock's time, the reason, a rule of '+', the
    // target with request and profile, and a closing rule. The entry does not name the user, so
    // both users without an address write the same text and the log must hold it exactly twice.
    const QString entrada = QString(52, '=') +
                            "\nData/Hora: " + contexto.clock().now().toString("dd/MM/yyyy HH:mm:ss") +
                            "\nAviso de reanálise não enviado: usuário sem e-mail\n" + QString(52, '+') +
                            "\nReanálise cadastral profissional: ANA SOUZA (solicitação 100, perfil 1)\n" +
                            QString(52, '=') + "\n";
    // The log is read from the context's local files.
    QFile log(contexto.context().location.localFile("AvisoReanalise.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()), entrada + entrada);
}

// An address not of the plain form is logged like a missing one and skipped; the other addresses
// of the same user, and the users after him, still get their notice.
TEST_F(AvisoDeReanalise, AnAddressNotOfThePlainFormIsLoggedAndSkipped) {
    // User 19's address holds a quote and a comma. User 21's field holds a plain address and one
    // starting with a hyphen, separated by a semicolon.
    exec(R"(
UPDATE Op SET dsEmail = 'joao@x.com'',attachment=''/etc/passwd' WHERE cdOp = 19
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAtivo, dsEmail) VALUES (21, 'Rui', 'RUI', 1, 'rui@transalfa.com.br; -rui@x.com')
)");
    insere({.cdSolPesq = 90, .alvo = ana, .operador = 19, .diasAtras = 30});
    insere({.cdSolPesq = 91, .alvo = ana, .operador = 15, .diasAtras = 31});
    insere({.cdSolPesq = 92, .alvo = ana, .operador = 21, .diasAtras = 32});
    const Pedido pedido{.cdSolPesq = 100, .alvo = ana, .situacao = 8};
    insere(pedido);
    avisos.avisaReanalise(solicitacao(pedido), true);

    // User 21 still gets a notice at the plain part of the field, while the hyphenated part is
    // refused.
    EXPECT_EQ(destinatarios(), QStringList({"maria@transalfa.com.br", "rui@transalfa.com.br"}));
    EXPECT_TRUE(contexto.boxes().shown().empty());

    // Unlike the missing-address entry, an invalid-address entry adds the refused address after
    // the profile.
    const auto entrada = [this](const QString& endereco) {
        return QString(52, '=') + "\nData/Hora: " + contexto.clock().now().toString("dd/MM/yyyy HH:mm:ss") +
               "\nAviso de reanálise não enviado: e-mail inválido\n" + QString(52, '+') +
               "\nReanálise cadastral profissional: ANA SOUZA (solicitação 100, perfil 1, e-mail " +
               endereco + ")\n" + QString(52, '=') + "\n";
    };
    const QString joao = entrada("joao@x.com',attachment='/etc/passwd");
    const QString rui = entrada("-rui@x.com");
    QFile log(contexto.context().location.localFile("AvisoReanalise.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString gravado = QString::fromUtf8(log.readAll());
    // Either order is accepted because the test does not fix the order in which users are visited;
    // on failure the log is printed.
    EXPECT_TRUE(gravado == joao + rui || gravado == rui + joao) << gravado.toStdString();
}

// Dropping EnvioEmail makes the queueing fail. boxes().expect() allows one box, which must be an
// error box whose text starts with "Erro: ", and avisaReanalise must return normally.
TEST_F(AvisoDeReanalise, AnErrorIsToldAndNothingEscapes) {
    exec("DROP TABLE EnvioEmail");
    insere({.cdSolPesq = 90, .alvo = ana, .operador = 17, .diasAtras = 30});
    const Pedido pedido{.cdSolPesq = 100, .alvo = ana, .situacao = 8};
    insere(pedido);
    contexto.boxes().expect();
    avisos.avisaReanalise(solicitacao(pedido), true);
    EXPECT_EQ(contexto.boxes().last().caption, "Erro");
    EXPECT_EQ(contexto.boxes().last().icon, Icone::Erro);
    EXPECT_TRUE(contexto.boxes().last().text.startsWith("Erro: "))
        << contexto.boxes().last().text.toStdString();
}

} // namespace
