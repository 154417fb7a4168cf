/*
 * Exercises two mail procedures against the session database fixture: SP_GRAVAEMAIL, which queues
 * a message, and SPENVIAEMAILEXPIRADOMOTVEIC, which reports where an expired-registration notice
 * is sent. Each queued message becomes one EnvioEmail row whose code comes from the cdEmail
 * counter that BuscaID also reads, so the two calls here use codes 1 and 2. Refused calls must
 * leave both EnvioEmail and Contador empty. The expired-notice tests first seed clients, a PAS and
 * three requests, then compare each answer row against the addresses that setup put there.
 */
#include "BancoSessao.h"

using namespace quiral;

namespace {

// The re-analysis notice as the program composes it: every value a quoted literal.
QString notificacao(const QString& para, const QString& html) {
    // The text values go in as they are, with nothing escaped, so a caller must already double any
    // single quote in them, as the first test does with d''agua.
    return " EXEC SP_GRAVAEMAIL  @PDSDE      = 'cadastro@brintel.com.br', @PDSPARA    = '" + para +
           "', @PDSCOPIA   = '', @PDSASSUNTO = 'Reanálise cadastral profissional: ANA SOUZA', @PDSTEXTO   = "
           "'" +
           html + "', @PDSARQANEXOS = '', @PDSMODULO    = 'Pesquisa', @PFLFORMATO   = 1";
}

using GravaEmailTest = BancoSessao;

TEST_F(GravaEmailTest, QueuesTheMessageWithACodeOfTheEmailCounter) {
    // The procedure answers with no result set at all, which is why the column list is empty.
    const db::ResultSet resposta = banco->run(
        notificacao("op1@cliente.com", "<P>Prezado Cliente,</P><P>status de \"N&Atilde;O\" d''agua</P>"));
    EXPECT_TRUE(resposta.columns.isEmpty());
    banco->run(notificacao("op2@cliente.com", "<P>outro</P>"));
    // Codes 1 and 2 were taken by the two queued messages, so this call returns 3 (and uses it
    // up).
    EXPECT_EQ(linhas("EXEC BuscaID @Campo = 'cdEmail', @inc = 1"), QStringList{"3"});
    // Columns the call did not give come back defaulted: CdOp and arAnexo NULL, flSituacao 0, and
    // dtIncl the timestamp every test in this suite expects. The doubled quote is stored as a
    // single one.
    EXPECT_EQ(
        linhas(
            "SELECT cdEmail, dsDe, dsPara, dsCopia, dsAssunto, dsTexto, dsArqAnexos, dsModulo, dtIncl, CdOp, "
            "flFormato, flSituacao, arAnexo FROM EnvioEmail ORDER BY cdEmail"),
        (QStringList{"1|cadastro@brintel.com.br|op1@cliente.com||Reanálise cadastral profissional: ANA SOUZA|"
                     "<P>Prezado Cliente,</P><P>status de \"N&Atilde;O\" d'agua</P>||Pesquisa|"
                     "2026-03-10 14:30:00|NULL|1|0|NULL",
                     "2|cadastro@brintel.com.br|op2@cliente.com||Reanálise cadastral profissional: ANA SOUZA|"
                     "<P>outro</P>||Pesquisa|2026-03-10 14:30:00|NULL|1|0|NULL"}));
}

TEST_F(GravaEmailTest, RefusesAnIncompleteMessageAndWritesNothing) {
    struct Caso {
        const char* pedido;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"EXEC SP_GRAVAEMAIL @PDSDE = 'a@b', @PDSASSUNTO = 's', @PDSTEXTO = 't', @PDSMODULO = 'Pesquisa'",
         "expects parameter '@PDSPARA'"},
        {"EXEC SP_GRAVAEMAIL @PDSDE = 'a@b', @PDSPARA = ' ', @PDSASSUNTO = 's', @PDSTEXTO = 't', @PDSMODULO "
         "= 'P'",
         "SP_GRAVAEMAIL: @PDSPARA must name at least one recipient."},
        {"EXEC SP_GRAVAEMAIL @PDSDE = 'a@b', @PDSPARA = 'c@d', @PDSASSUNTO = 's', @PDSTEXTO = 't', "
         "@PDSMODULO = 'P', "
         "@PFLFORMATO = 2",
         "SP_GRAVAEMAIL: @PFLFORMATO must be 0 (text) or 1 (HTML)."},
        {"EXEC SP_GRAVAEMAIL @PDSDE = NULL, @PDSPARA = 'c@d', @PDSASSUNTO = 's', @PDSTEXTO = 't', @PDSMODULO "
         "= 'P'",
         "SP_GRAVAEMAIL: @PDSDE cannot be NULL."},
        {"EXEC SP_GRAVAEMAIL @PDSDE = 'a@b', @PDSPARA = 'c@d', @PDSASSUNTO = 's', @PDSTEXTO = 't', "
         "@PDSMODULO = 'P', "
         "@PCDOP = 15",
         "@PCDOP is not a parameter for procedure SP_GRAVAEMAIL."},
    };
    // A refused call changes nothing, so calling erro a second time, only to print the message, is
    // harmless.
    for (const Caso& caso : casos)
        EXPECT_TRUE(erro(caso.pedido).contains(caso.mensagem)) << erro(caso.pedido).toStdString();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EnvioEmail"), QStringList{"0"});
    // No counter row exists afterwards, so validation fails before any code is drawn.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM Contador"), QStringList{"0"});
}

// Client 500 has an expired-notice address and client 501 has none. PAS 821 has its own address.
// Person 10 has requests 100 (status 6) and 101 (status 4, address padded with spaces) under PAS
// 821, and request 102 under PAS 1.
class ExpiradoTest : public BancoSessao {
protected:
    ExpiradoTest() {
        banco->run("INSERT INTO Cliente (CdCli, dsEmailExpirado) VALUES (500, 'expirados@cliente.com')");
        banco->run("INSERT INTO Cliente (CdCli, dsEmailExpirado) VALUES (501, NULL)");
        banco->run("INSERT INTO PAS (CdPAS, dsPAS, dsEmailExpirado) VALUES (821, 'EXPIRADOS', "
                   "'expirados@brintel.com')");
        banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, stSolPesq, "
                   "dsEmailRetorno) VALUES "
                   "(100, 821, 500, 10, 6, 'velho@cliente.com')");
        banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, stSolPesq, "
                   "dsEmailRetorno) VALUES "
                   "(101, 821, 500, 10, 4, ' retorno@cliente.com ')");
        banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, stSolPesq, "
                   "dsEmailRetorno) VALUES "
                   "(102, 1, 500, 10, 4, 'normal@cliente.com')");
    }
};

// With client 500 and person 10, only request 101's return address appears, trimmed and ended by
// ';'. A vehicle with no request gives an empty first column. Client 501's NULL address comes back
// empty, and an unknown client gives no row at all.
TEST_F(ExpiradoTest, AnswersWhereTheExpiredRegistrationAnswerGoes) {
    struct Caso {
        const char* pedido;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"EXEC SPENVIAEMAILEXPIRADOMOTVEIC 500,10,null",
         {"retorno@cliente.com;|expirados@cliente.com|expirados@brintel.com"}},
        {"EXEC SPENVIAEMAILEXPIRADOMOTVEIC 500,null,5", {"|expirados@cliente.com|expirados@brintel.com"}},
        {"EXEC SPENVIAEMAILEXPIRADOMOTVEIC 501,10,null", {"||expirados@brintel.com"}},
        {"EXEC SPENVIAEMAILEXPIRADOMOTVEIC 999,10,null", {}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(linhas(caso.pedido), caso.linhas) << caso.pedido;
    EXPECT_EQ(banco->run("EXEC SPENVIAEMAILEXPIRADOMOTVEIC 500,10,null").columns,
              (QStringList{"dsEmailExpiradoExpirado", "dsEmailExpiradoCliente", "dsEmailExpiradoPAS"}));
    // Exactly one of person and vehicle must be given; both NULL and both set are refused alike.
    EXPECT_TRUE(
        erro("EXEC SPENVIAEMAILEXPIRADOMOTVEIC 500,null,null").contains("give either @CDPFJ or @CDVEIC"));
    EXPECT_TRUE(erro("EXEC SPENVIAEMAILEXPIRADOMOTVEIC 500,10,5").contains("give either @CDPFJ or @CDVEIC"));
}

} // namespace
