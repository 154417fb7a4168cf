/*
 * Checks the result e-mail built by avisos.enviaEmailResultado from a stored request: recipients,
 * subject, body lines, warnings and the HistConsulta rows recorded for an approval. The
 * EmailDoResultado fixture inserts a request with insere, hands it to the sender through
 * solicitacao with a flag, a status and a password, then reads the composed message with enviada
 * and splits its body with linhas. consultas reads HistConsulta back with its date column
 * converted, and consulta builds the row an approval should write, so the two compare as lists.
 * The last test reads the notice settings and checks that configured values replace the built-in
 * defaults.
 */
#include "BancoAvisos.h"
#include "support/QtPrinters.h"

using namespace quiral;
using namespace quiral::test;

namespace {

// Password passed to every approval and expected verbatim after "Senha: ".
const QString senha = "10/03/2026 14:30:0010";
const QString avisoCnh = "OBS: Informo que a CNH vencerá em 20/05/2027, ressaltando que a responsabilidade "
                         "da renovação cabe ao mesmo "
                         "efetuar dentro do prazo de até 30 dias a contar da data do vencimento. ";
const QString avisoCtb =
    "De acordo com o Código de Trânsito Brasileiro, o condutor que não cumprir as regras terá "
    "sua CNH e veículo apreendido.";
// Appended to approval bodies only; a refusal body goes straight to encerramento.
const QStringList avisosFinais = {
    "Atenção: É expressamente proibida a exibição desse documento ao consultado ou a terceiros, e a violação "
    "acarretará à contratante e ao funcionário infrator, responsabilidade civil e criminal.",
    "A contratação ou não do(s) profissional(is), é uma decisão da empresa consultante, não cabendo a "
    "gerenciadora "
    "de risco qualquer responsabilidade sobre esta decisão.",
    "Todos os status podem sofrer alterações."};
// Closes every body; the two empty strings are the blank lines linhas keeps.
const QStringList encerramento = {"",
                                  "",
                                  "Atenciosamente;",
                                  "Setor de Cadastro",
                                  "Brintel Gerenciamento de Riscos",
                                  "Fone: (11) 3868-2000 Ramal 2",
                                  "FAX: (11) 3868-2099",
                                  "Nextel: 55*11*77124"};

// ANA's approval, with the expiry lines given.
QStringList corpoAprovacaoAna(const QStringList& expiracao) {
    // The expiry lines sit between the password and the note on third parties; the
    // expired-registrations answer passes none.
    return QStringList{"MOTORISTA: ANA SOUZA", "CPF: 123.456.789-01", "Senha: " + senha} + expiracao +
           QStringList{"OBS: para Terceiros a senha de consulta deverá ser tirada a cada viagem.",
                       "Situação: Indicado",
                       "Vínculo  do  Cadastro: Funcionário",
                       "Login da pesquisa: MARIA",
                       "INFORMATIVO:",
                       avisoCnh,
                       avisoCtb} +
           avisosFinais + encerramento;
}

QString assunto(const QString& alvo) {
    return "COMUNICADO DE CONCLUSÃO DE PESQUISA - CLIENTE: TRANSPORTES ALFA - " + alvo;
}

class EmailDoResultado : public BancoAvisos {
protected:
    // The HISTCONSULTA rows: client, moment, profile, vehicle, person, statuses and operator.
    QList<QVariantList> consultas() const {
        // The SELECT lists the eight columns the inner loop reads, in the order consulta builds
        // them.
        const db::ResultSet linhas =
            banco->run("SELECT CdCli, dtConsulta, cdPAS, cdVeic, CdPFJ, flSitMot, flSitVeic, "
                       "CdOp FROM HistConsulta ORDER BY cdHistConsulta");
        QList<QVariantList> resultado;
        for (qsizetype i = 0; i < linhas.rowCount(); ++i) {
            QVariantList linha;
            for (qsizetype c = 0; c < 8; ++c)
                linha << (c == 1 ? QVariant(linhas.value(i, c).toDateTime()) : linhas.value(i, c));
            resultado << linha;
        }
        return resultado;
    }
    QVariantList consulta(QVariant veiculo, QVariant pessoa) const {
        const QVariant indicado = 2;
        // Only the side present gets a status: a person row leaves the vehicle status null, and a
        // vehicle row the person status.
        return {50,
                agora,
                1,
                veiculo,
                pessoa,
                pessoa.isNull() ? QVariant() : indicado,
                veiculo.isNull() ? QVariant() : indicado,
                pesquisador};
    }
};

TEST_F(EmailDoResultado, ApprovedDriverGetsPasswordExpiryAndLicenceNotice) {
    const Pedido pedido{.cdSolPesq = 100, .alvo = ana};
    insere(pedido);
    avisos.enviaEmailResultado(solicitacao(pedido), true, 6, senha);

    const MailMessage email = enviada();
    EXPECT_EQ(email.subject, assunto("ANA SOUZA"));
    EXPECT_EQ(email.to, QStringList{"maria@transalfa.com.br"});
    EXPECT_TRUE(email.cc.isEmpty());
    // The expiry line appears although no date is passed; it comes from the stored data, not from
    // an argument.
    EXPECT_EQ(linhas(email.body), corpoAprovacaoAna({"Expiração do cadastro: 06/09/2026"}));
    // One consultation row, for person 10 and no vehicle.
    EXPECT_EQ(consultas(), QList<QVariantList>{consulta(QVariant(), 10)});
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

TEST_F(EmailDoResultado, ApprovedVehicleTellsTypeRenavamAndOwnerBlock) {
    const Pedido pedido{.cdSolPesq = 101, .alvo = abc1234, .situacao = 7};
    insere(pedido);
    // The expiry shown for the vehicle is the one on its link with client 50, set just before
    // sending.
    exec("UPDATE VeicCli SET dtExpProvisoria = '2026-06-30' WHERE CdVeic = 5 AND CdCli = 50");
    // Status 7 is reported as "Indicado" just like status 6.
    avisos.enviaEmailResultado(solicitacao(pedido), false, 7, senha);

    const MailMessage email = enviada();
    EXPECT_EQ(email.subject, assunto("ABC1234"));
    EXPECT_EQ(email.to, QStringList{"maria@transalfa.com.br"});
    EXPECT_EQ(
        linhas(email.body),
        QStringList(
            {"CAVALO MECÂNICO: ABC1234", "RENAVAM: 00123456789", "Senha: " + senha,
             "Expiração do cadastro: 30/06/2026",
             "OBS: para Terceiros a senha de consulta deverá ser tirada a cada viagem.", "Situação: Indicado",
             "Vínculo  do  Cadastro: Agregado", "Login da pesquisa: MARIA", "INFORMATIVO:",
             "O exame dos documentos originais do proprietário do veículo é feito pelo cliente, devendo "
             "este responsabilizar-se pela clareza e fidelidade dos dados inseridos no cadastro."}) +
            avisosFinais + encerramento);
    EXPECT_EQ(consultas(), QList<QVariantList>{consulta(5, QVariant())});
}

// Without an owner the request names no owner either; the node's group still makes it a vehicle.
TEST_F(EmailDoResultado, VehicleWithoutOwnerIsStillAVehicle) {
    const Pedido pedido{.cdSolPesq = 103, .alvo = xyz9876};
    insere(pedido);
    avisos.enviaEmailResultado(solicitacao(pedido), false, 6, senha);

    const QStringList corpo = linhas(enviada().body);
    // With no owner the RENAVAM line is left empty and the heading is the generic vehicle label,
    // not a vehicle type.
    EXPECT_EQ(corpo.mid(0, 2), QStringList({"Veículo: XYZ9876", "RENAVAM: "}));
    // Positions 2 to 7 hold the password, expiry, note, situation, link and login lines, so the
    // notice starts at position 8.
    EXPECT_EQ(corpo.mid(8, 2),
              QStringList({"INFORMATIVO:",
                           "O exame dos documentos originais do proprietário do veículo é feito pelo "
                           "cliente, devendo este responsabilizar-se pela clareza e fidelidade dos "
                           "dados inseridos no cadastro."}));
    EXPECT_EQ(consultas(), QList<QVariantList>{consulta(6, QVariant())});
}

TEST_F(EmailDoResultado, RefusalListsTheReasonsOfTheRefusedItemsAndRecordsNoConsultation) {
    // The return address carries spaces and a trailing separator, which are trimmed down to one
    // recipient.
    const Pedido pedido{.cdSolPesq = 102, .alvo = bruno, .situacao = 8, .retorno = " rh@transalfa.com.br ; "};
    insere(pedido);
    // Items 0, 1, 2 and 6 have stPesq 3 and item 5 has 2. Item 0's reason comes from the
    // restriction type of its tpPesq with no history row; item 1's from its commercial history;
    // item 2's from its legal framing. Item 6's type has no message and item 5's CNH reason is not
    // listed, so three reasons appear.
    exec(R"(
INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq) VALUES (1020, 102, 0, 3)
INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq) VALUES (1021, 102, 1, 3)
INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq) VALUES (1022, 102, 2, 3)
INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq) VALUES (1025, 102, 5, 2)
INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq) VALUES (1026, 102, 6, 3)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, tpPesq, dsMsgEmailConclusao) VALUES (1, 'REFERÊNCIAS', 0, 'Referências pessoais insuficientes.')
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, tpPesq, dsMsgEmailConclusao) VALUES (2, 'PROTESTO', 1, 'Possui restrições comerciais.')
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, tpPesq, dsMsgEmailConclusao) VALUES (3, 'CNH SUSPENSA', 5, 'CNH suspensa.')
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, tpPesq) VALUES (4, 'CPF IRREGULAR', 6)
INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr) VALUES (1, 1021, 11, 2)
INSERT INTO EnquadLegal (cdEnquadLegal, nrArtigo, dsMsgEmailConclusao) VALUES (155, '155', 'Possui antecedentes criminais.')
INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal) VALUES (1, 1022, 11, 155)
INSERT INTO HistRestrCNH (cdPesq, CdPFJ, cdTpRestr) VALUES (1025, 11, 3)
)");
    // A refusal passes no password, and the body has neither a password nor an expiry line.
    avisos.enviaEmailResultado(solicitacao(pedido), true, 8, QString());

    const MailMessage email = enviada();
    EXPECT_EQ(email.subject, assunto("BRUNO LIMA"));
    EXPECT_EQ(email.to, QStringList{"rh@transalfa.com.br"});
    EXPECT_TRUE(email.cc.isEmpty());
    EXPECT_EQ(
        linhas(email.body),
        QStringList({"AJUDANTE: BRUNO LIMA", "CPF: 987.654.321-00", "Situação: Não Indicado",
                     "Vínculo  do  Cadastro: Terceiro", "Login da pesquisa: MARIA",
                     "Referências pessoais insuficientes.", "Possui restrições comerciais.",
                     "Possui antecedentes criminais.", "INFORMATIVO:",
                     "O exame dos documentos originais é feito pelo cliente, devendo este responsabilizar-se "
                     "pela clareza e fidelidade dos dados inseridos no cadastro."}) +
            encerramento);
    // A refusal records no consultation.
    EXPECT_TRUE(consultas().isEmpty());
}

TEST_F(EmailDoResultado, ExpiredRegistrationsAnswerGoesWhereTheClientRoutesIt) {
    struct Caso {
        int flag;
        QStringList para;
    };
    // With the flag at 0 only the client's expired-registrations address receives the message; at
    // 1 the return address comes first and a second expired-registrations address is added. The
    // request's user is in copy both times.
    const QList<Caso> casos{
        {0, {"expirados@transalfa.com.br"}},
        {1, {"frota@transalfa.com.br", "expirados@transalfa.com.br", "expirados@brintel.com.br"}},
    };
    int codigo = 110;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.flag);
        exec(QString("UPDATE Cliente SET flProcessaExpiradosTransp = %1 WHERE CdCli = 50").arg(caso.flag));
        const Pedido pedido{
            .cdSolPesq = codigo++, .alvo = ana, .perfil = 821, .retorno = "frota@transalfa.com.br"};
        insere(pedido);
        avisos.enviaEmailResultado(solicitacao(pedido), true, 6, senha);

        const MailMessage email = enviada();
        EXPECT_EQ(email.subject, "RESPOSTA EXPIRADOS MARÇO/2026 CLIENTE: TRANSPORTES ALFA - ANA SOUZA");
        EXPECT_EQ(email.to, caso.para);
        EXPECT_EQ(email.cc, QStringList{"maria@transalfa.com.br"});
        EXPECT_EQ(linhas(email.body), corpoAprovacaoAna({}));
    }
}

TEST_F(EmailDoResultado, ReopenedRequestGoesToTheFirstRequestsUserWithACopyToThisOnes) {
    // The earlier request 104, by operator 17, was made 40 days back; 105 reopens it.
    insere({.cdSolPesq = 104, .alvo = ana, .situacao = 8, .operador = 17, .diasAtras = 40});
    const Pedido pedido{.cdSolPesq = 105, .alvo = ana, .anterior = 104};
    insere(pedido);
    avisos.enviaEmailResultado(solicitacao(pedido), true, 6, senha);

    const MailMessage email = enviada();
    // The first request's user is the addressee, and this request's user only gets a copy.
    EXPECT_EQ(email.to, QStringList{"ana@transalfa.com.br"});
    EXPECT_EQ(email.cc, QStringList{"maria@transalfa.com.br"});
    EXPECT_EQ(email.subject, assunto("ANA SOUZA"));
}

// A return address is the client's text: one that could add a field (an attachment) to the
// composer's message never reaches the mail client, and the operator is told which one was left out.
TEST_F(EmailDoResultado, AnAddressNotOfThePlainFormIsLeftOutAndNamed) {
    struct Caso {
        QString retorno;
        QStringList para;
        QString aviso;
    };
    // A return address that carries a quote and a field assignment after the address.
    const QString hostil = "cliente@x.com',attachment='/home/op/Quiral.INI";
    // In the first case the other address survives and the warning names one address. In the
    // second the leading dash rules out the other address too, so the message has no recipient and
    // the plural warning says so.
    const QList<Caso> casos{
        {hostil + "; rh@transalfa.com.br",
         {"rh@transalfa.com.br"},
         "O endereço de e-mail abaixo é inválido e foi deixado de fora da mensagem:\n" + hostil},
        {hostil + ";-rh@transalfa.com.br",
         {},
         "Os endereços de e-mail abaixo são inválidos e foram deixados de fora da mensagem:\n" + hostil +
             "\n-rh@transalfa.com.br\n\nA mensagem ficou sem destinatário: informe-o na janela do e-mail."},
    };
    int codigo = 140;
    // Boxes accumulate across the cases, so the expected list grows by one each time.
    std::vector<MessageBoxSpec> mostradas;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.retorno.toStdString());
        const Pedido pedido{.cdSolPesq = codigo++, .alvo = ana, .retorno = caso.retorno};
        insere(pedido);
        contexto.boxes().expect();
        avisos.enviaEmailResultado(solicitacao(pedido), true, 6, senha);

        mostradas.push_back({"Atenção", caso.aviso, Icone::Aviso, Botao::Ok, Botao::Ok});
        EXPECT_EQ(contexto.boxes().shown(), mostradas);
        const MailMessage email = enviada();
        EXPECT_EQ(email.to, caso.para);
        EXPECT_TRUE(email.cc.isEmpty());
        EXPECT_EQ(email.subject, assunto("ANA SOUZA"));
    }
}

TEST_F(EmailDoResultado, WithoutTheUsersAddressNothingIsHandedOff) {
    // An address of spaces only counts as none for operator 17; operator 99 has no row and is
    // named by its code.
    exec("UPDATE Op SET dsEmail = '  ' WHERE cdOp = 17");
    const QList<std::pair<int, QString>> casos{{17, "Ana"}, {99, "CÓDIGO NÃO CADASTRADO: 99"}};
    for (const auto& [operador, nome] : casos) {
        SCOPED_TRACE(operador);
        // The codes 137 and 219 keep the two requests apart.
        const Pedido pedido{.cdSolPesq = 120 + operador, .alvo = ana, .operador = operador};
        insere(pedido);
        contexto.boxes().expect();
        avisos.enviaEmailResultado(solicitacao(pedido), true, 6, senha);
        EXPECT_EQ(contexto.boxes().last(), (MessageBoxSpec{"Atenção",
                                                           "Não existe e-mail configurado para o operador " +
                                                               nome + ". O email não será enviado.",
                                                           Icone::Aviso, Botao::Ok, Botao::Ok}));
    }
    EXPECT_TRUE(contexto.mail().messages().empty());
}

TEST_F(EmailDoResultado, FailuresOfTheRecordAndOfTheExpiryDoNotStopTheEmail) {
    // Dropping HistConsulta makes the record fail and dropping GrupoPesquisaCli removes the expiry
    // line, yet the message is still composed with the password.
    exec("DROP TABLE HistConsulta");
    exec("DROP TABLE GrupoPesquisaCli");
    const Pedido pedido{.cdSolPesq = 130, .alvo = ana};
    insere(pedido);
    contexto.boxes().expect();
    avisos.enviaEmailResultado(solicitacao(pedido), true, 6, senha);

    // Only the record failure is reported; the missing expiry gives no box.
    EXPECT_EQ(contexto.boxes().last(), (MessageBoxSpec{"Erro", "Erro ao gravar histórico de Consulta",
                                                       Icone::Erro, Botao::Ok, Botao::Ok}));
    const QStringList corpo = linhas(enviada().body);
    EXPECT_TRUE(corpo.contains("Senha: " + senha));
    EXPECT_FALSE(corpo.filter("Expiração do cadastro").size());
}

TEST(ConfiguracaoAvisos, SettingsOverrideTheDefaults) {
    // An empty DadosUsuario gives the defaults.
    const ConfiguracaoAvisos padrao = leConfiguracaoAvisos(DadosUsuario());
    EXPECT_EQ(padrao.remetente, "cadastro@brintel.com.br");
    EXPECT_EQ(padrao.site, "http://www.brintel.com.br");
    DadosUsuario configuracao;
    configuracao.setValue("EmailRemetenteAvisos", "avisos@exemplo.com.br");
    configuracao.setValue("FoneCadastro", "(21) 2222-3333");
    configuracao.setValue("FaxCadastro", "(21) 2222-3334");
    configuracao.setValue("RadioCadastro", "55*21*1234");
    configuracao.setValue("SiteEmpresa", "https://exemplo.com.br");
    // Each of the five keys overrides its own field.
    const ConfiguracaoAvisos lida = leConfiguracaoAvisos(configuracao);
    EXPECT_EQ(QStringList({lida.remetente, lida.fone, lida.fax, lida.radio, lida.site}),
              QStringList({"avisos@exemplo.com.br", "(21) 2222-3333", "(21) 2222-3334", "55*21*1234",
                           "https://exemplo.com.br"}));
}

} // namespace
