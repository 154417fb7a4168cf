/*
 * Checks stored procedures used around login: the password expiry notice, the domain list, the
 * lookup of a tracking company by program name, and the integration log. Each test runs the
 * procedure through the BancoSessao helpers and compares whole rows. linhas returns one text per
 * row with the columns joined by '|'. erro returns the message of a failing call.
 */
#include "BancoSessao.h"

using namespace quiral;

namespace {

using SenhaTest = BancoSessao;

TEST_F(SenhaTest, AnswersTheExpiryOfTheOperatorsPassword) {
    struct Caso {
        const char* nome;
        QVariant alterada;
        QVariant marcada;
        const char* resposta; // first column | second column
    };
    const QDateTime agora = this->agora;
    // The term is 90 days from dtAlterSenha. At 85 days, 5 remain, giving the notice with code 2.
    // At 84 days, 6 remain, giving nothing. At exactly 90 days comes the expired text with code 1.
    // A dtExpSenha after the change wins over the term. One before the change is ignored. With no
    // change date, dtExpSenha alone decides.
    const Caso casos[] = {
        {"no dates", QVariant(), QVariant(), "|0"},
        {"changed 10 days ago", agora.addDays(-10), QVariant(), "|0"},
        {"changed 85 days ago", agora.addDays(-85), QVariant(),
         "Sua senha de acesso expira em 5 dia(s) (15/03/2026). Cadastre uma nova senha pela opção Troca "
         "Senha.|2"},
        {"expires later today", agora.addDays(-90).addSecs(3600), QVariant(),
         "Sua senha de acesso expira hoje (10/03/2026). Cadastre uma nova senha pela opção Troca Senha.|2"},
        {"changed 90 days ago", agora.addDays(-90), QVariant(),
         "Sua senha de acesso expirou em 10/03/2026.|1"},
        {"changed 84 days ago", agora.addDays(-84), QVariant(), "|0"},
        {"expiry set after the change", agora.addDays(-10), agora.addDays(-1),
         "Sua senha de acesso expirou em 09/03/2026.|1"},
        {"expiry set before the change", agora.addDays(-5), agora.addDays(-20), "|0"},
        {"expiry set without a change", QVariant(), agora.addDays(2),
         "Sua senha de acesso expira em 2 dia(s) (12/03/2026). Cadastre uma nova senha pela opção Troca "
         "Senha.|2"},
    };
    for (const Caso& caso : casos) {
        // Only operator 15 exists during each case, so earlier rows cannot affect the next answer.
        banco->run("DELETE FROM Op");
        banco->run(
            "INSERT INTO Op (cdOp, dsNomeAcesso, dtAlterSenha, dtExpSenha) VALUES (15, 'MARIA', :a, :m)",
            {{"a", caso.alterada}, {"m", caso.marcada}});
        EXPECT_EQ(linhas(" EXEC spVerExpSenhaOper 15"), QStringList{caso.resposta}) << caso.nome;
    }
    // An unknown operator answers like one with no dates.
    EXPECT_EQ(linhas(" EXEC spVerExpSenhaOper 99"), QStringList{"|0"});
    EXPECT_TRUE(erro(" EXEC spVerExpSenhaOper ").contains("expects parameter '@cdOp'"));
}

using DominioTest = BancoSessao;

TEST_F(DominioTest, ListsTheDomainsInUseWithTheColumnsTheLoginReads) {
    // Domain 2 is active, 3 is inactive with flSituacao 0, and 1 is inserted without flSituacao.
    banco->run("INSERT INTO Dominio (cdDominio, dsNomeDominio, dsDataBaseName, dsNumeroIP, dsNomeAliasBDE, "
               "dsLoginBanco, "
               "dsSenhaBanco, dsSiteWebService, flBaseCliente, flSituacao) VALUES "
               "(2, 'HOMOLOGACAO', 'BrintelH', '10.0.0.2', 'BrintelH', 'sistema', 'abc', 'http://h', 0, 1)");
    banco->run("INSERT INTO Dominio (cdDominio, dsNomeDominio, flSituacao) VALUES (3, 'ANTIGO', 0)");
    banco->run("INSERT INTO Dominio (cdDominio, dsNomeDominio, dsDataBaseName, dsNumeroIP, dsNomeAliasBDE, "
               "dsLoginBanco, "
               "dsSenhaBanco, dsSiteWebService, flBaseCliente) VALUES "
               "(1, 'PRODUCAO', 'Brintel', '10.0.0.1', 'Brintel', 'sistema', 'xyz', 'http://p', 1)");
    const db::ResultSet dominios = banco->run("EXEC SPRETORNADOMINIOS 1 ");
    // With argument 1, domains 1 and 2 are listed and 3 is left out, so a domain inserted without
    // flSituacao counts as in use. Row 0 is domain 1, though it was inserted last.
    ASSERT_EQ(dominios.rowCount(), 2);
    // Each column name the login reads, in the spelling it uses, must resolve to an index.
    for (const char* coluna :
         {"cdDominio", "DSNOMEDOMINIO", "dsDataBaseName", "DSNUMEROIP", "dsNomeAliasBDE", "dsLoginBanco",
          "dsSenhaBanco", "dsNomeDominio", "dsSiteWebService", "FLBASECLIENTE"})
        EXPECT_GE(dominios.columnIndex(coluna), 0) << coluna;
    const auto valor = [&](int linha, const char* coluna) {
        return BancoSessao::texto(dominios.value(linha, dominios.columnIndex(coluna)));
    };
    EXPECT_EQ(valor(0, "CDDOMINIO"), "1");
    EXPECT_EQ(valor(0, "DSNOMEDOMINIO"), "PRODUCAO");
    EXPECT_EQ(valor(0, "DSNUMEROIP"), "10.0.0.1");
    EXPECT_EQ(valor(0, "FLBASECLIENTE"), "1");
    EXPECT_EQ(valor(1, "DSNOMEDOMINIO"), "HOMOLOGACAO");
    EXPECT_EQ(valor(1, "dsSenhaBanco"), "abc");
    // A null argument lists all three domains, the inactive one included.
    EXPECT_EQ(banco->run("EXEC SPRETORNADOMINIOS NULL").rowCount(), 3);
}

using IntegracaoTest = BancoSessao;

TEST_F(IntegracaoTest, FindsTheCompanyOfAProgramByItsName) {
    banco->run("INSERT INTO EmpresaRastreamento (cdEmpRastrea, dsNome, dsExecutavel) VALUES (7, 'BRINTEL', "
               "'Quiral.exe')");
    banco->run("INSERT INTO EmpresaRastreamento (cdEmpRastrea, dsNome, dsExecutavel) VALUES (8, 'OUTRA', "
               "'Fendo.exe')");
    struct Caso {
        const char* executavel;
        QStringList linhas;
    };
    // Matching ignores case, a leading directory in either path style, and the .exe extension.
    // Unknown or empty names give no rows.
    const Caso casos[] = {
        {"Quiral.exe", {"7|BRINTEL"}},
        {"C:\\Zelora\\QUIRAL.EXE", {"7|BRINTEL"}},
        {"/opt/zelora/quiral", {"7|BRINTEL"}},
        {"Outro.exe", {}},
        {"", {}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(linhas("exec GERSPRecuperaCodigoEmpresaRastreamento :dsExecutavel",
                         {{"dsExecutavel", caso.executavel}}),
                  caso.linhas)
            << caso.executavel;
    // The column is named even when no row matches.
    EXPECT_EQ(banco->run("exec GERSPRecuperaCodigoEmpresaRastreamento 'x'").columns[0], "CDEMPRASTREA");
}

TEST_F(IntegracaoTest, WritesOneLogRowPerCall) {
    const char* chamada =
        " EXEC INTEGRASPINSERELOGINTEGRACAO :PCDEMPRASTREA, :PDSROTINA, :PDSREGRA, :PDSEXCECAO, "
        ":PDSACAO, :PDSPROCESSO ";
    const db::Params parametros{{"PCDEMPRASTREA", 7},
                                {"PDSROTINA", "acFuncDBV5.BuscaID - 3"},
                                {"PDSREGRA", ""},
                                {"PDSEXCECAO", "Erro ocorrido"},
                                {"PDSACAO", "Entrar em contato"},
                                {"PDSPROCESSO", ""}};
    // Each call answers the cdLog it wrote, so two identical calls give 1 and then 2.
    EXPECT_EQ(linhas(chamada, parametros), QStringList{"1"});
    EXPECT_EQ(linhas(chamada, parametros), QStringList{"2"});
    // Empty strings are stored as empty, not null, and the procedure itself stamps dtIncl.
    EXPECT_EQ(
        linhas("SELECT cdLog, cdEmpRastrea, dsRotina, dsRegra, dsExcecao, dsAcao, dsProcesso, dtIncl "
               "FROM LogIntegracao WHERE cdLog = 1"),
        QStringList{"1|7|acFuncDBV5.BuscaID - 3||Erro ocorrido|Entrar em contato||2026-03-10 14:30:00"});
    // A null routine name is refused with its own message.
    EXPECT_TRUE(erro("EXEC INTEGRASPINSERELOGINTEGRACAO 0, NULL, '', 'e', 'a', ''")
                    .contains("@PDSROTINA cannot be NULL"));
    // Leaving out the last argument names that parameter in the error.
    EXPECT_TRUE(erro("EXEC INTEGRASPINSERELOGINTEGRACAO 0, 'r', '', 'e', 'a'").contains("'@PDSPROCESSO'"));
}

} // namespace
