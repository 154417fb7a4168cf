/*
 * Checks the expiry-date procedures for a driver and a vehicle against a seeded embedded database.
 * The fixture links driver 10 and vehicle 5 to client 500 and defines two profiles. Each
 * table-driven case goes through confere, which wipes earlier requests, provisional dates and
 * extra driver links, inserts concluded requests, runs extra statements, then calls a procedure
 * and compares its single row. Expected dates are a conclusion time plus a profile's validity
 * days, or a later provisional date. The check variants also demote an expired link and log it in
 * HistAltStatus, and bad arguments must be refused with the server's messages.
 */
#include "BancoSessao.h"

#include <vector>

using namespace quiral;

namespace {

// One concluded request to insert: its code, client, profile (cdPAS), status (stSolPesq), and the
// conclusion time written to dhConc as text.
struct ConclusaoValidade {
    int solicitacao;
    int cliente;
    int pas;
    int situacao;
    const char* quando;
};

// One case: a name streamed on failure, the requests to insert, statements run after them, the
// procedure call, and the one row it must return, with columns joined by '|' and NULL written as
// NULL.
struct CasoExpiracao {
    const char* nome;
    std::vector<ConclusaoValidade> conclusoes;
    std::vector<const char*> comandos;
    const char* pedido;
    const char* resposta;
};

// Clients 500 and 501 share a research group, 502 stands alone; profile 1 approvals hold 90 days,
// profile 2 does not say. Driver 10 and vehicle 5 are linked to client 500 as "Indicado".
class ValidadeTest : public BancoSessao {
protected:
    // Runs before every test, so the group, both profiles and both links exist for every call; the
    // links carry status 2, which the check tests rely on.
    ValidadeTest() {
        for (const char* comando : {
                 "INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 500)",
                 "INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 501)",
                 "INSERT INTO PAS (CdPAS, dsPAS, nrDiasValidade) VALUES (1, 'PADRAO', 90)",
                 "INSERT INTO PAS (CdPAS, dsPAS, nrDiasValidade) VALUES (2, 'SEM PRAZO', NULL)",
                 "INSERT INTO PF (CdPFJ, flSitPF) VALUES (10, 2)",
                 "INSERT INTO PFCli (CdPFJ, CdCli, flVinculo, flSitPF) VALUES (10, 500, 'F', 2)",
                 "INSERT INTO Veiculo (cdVeic, nrPlaca, flSitVeic) VALUES (5, 'ABC1D23', 2)",
                 "INSERT INTO VeicCli (CdVeic, CdCli, flVinculo, flSitVeic) VALUES (5, 500, 'F', 2)",
             })
            banco->run(comando);
    }

    // Runs each case on requests about the driver (CdPFJ 10) or the vehicle (cdVeic 5).
    void confere(const CasoExpiracao* inicio, const CasoExpiracao* fim, const QString& alvo) {
        // The reset keeps only client 500's driver link, which drops the client 501 link one case
        // inserts, and clears all provisional dates so no case leaks into the next; VeicCli and
        // HistAltStatus are not reset here.
        for (const CasoExpiracao* caso = inicio; caso != fim; ++caso) {
            banco->run("DELETE FROM SolicitacaoPesquisa UPDATE PF SET dtExpProvisoria = NULL "
                       "UPDATE PFCli SET dtExpProvisoria = NULL UPDATE Veiculo SET dtExpProvisoria = NULL "
                       "DELETE FROM PFCli WHERE CdCli <> 500");
            // The target column name is pasted into the statement, and its value follows from it:
            // 10 for CdPFJ, 5 for anything else.
            for (const ConclusaoValidade& c : caso->conclusoes)
                banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, " + alvo +
                               ", CdCli, cdPAS, stSolPesq, dhConc) VALUES (:s, :alvo, :c, :p, :st, :d)",
                           {{"s", c.solicitacao},
                            {"alvo", alvo == "CdPFJ" ? 10 : 5},
                            {"c", c.cliente},
                            {"p", c.pas},
                            {"st", c.situacao},
                            {"d", QString(c.quando)}});
            // Extra statements run after the requests, so a provisional date is laid on top of any
            // approval.
            for (const char* comando : caso->comandos)
                banco->run(comando);
            // The call must return exactly one row; the case name tells which entry of the table
            // failed.
            EXPECT_EQ(linhas(caso->pedido), QStringList{caso->resposta}) << caso->nome;
        }
    }
};

// Positional call with uneven spaces and a lowercase null for the profile; the named calls below
// give the order: person, profile, client, operator.
constexpr const char* pessoaPosicional = "EXEC SPWS_ConsDtExpPF 10 , null  , 500 , 15   ";

TEST_F(ValidadeTest, ExpiryOfADriversRegistration) {
    // Worked example: 2026-01-10 09:00 plus profile 1's 90 days is 2026-04-10 09:00, the date most
    // cases expect; a conclusion on 2025-10-01 would give 2025-12-30, so "latest approval" shows
    // the newest conclusion is the one used.
    const char* janeiro = "2026-01-10 09:00:00.000";
    // Client 502, outside the group, and status 8 both give NULL. Profile 2 has no days, so it
    // yields a date only when profile 1 is named in the call; naming profile 2 over a profile 1
    // approval still gives 90 days. In each provisional case the answer is the latest date
    // present. The reference day '2026-04-10' still returns the expiry that falls on it, while
    // '11/04/2026', read day first, is after it and gives NULL.
    const CasoExpiracao casos[] = {
        {"approval of the client",
         {{100, 500, 1, 6, janeiro}},
         {},
         pessoaPosicional,
         "500|10|2026-04-10 09:00:00"},
        {"approval of a client of its group",
         {{100, 501, 1, 7, janeiro}},
         {},
         pessoaPosicional,
         "500|10|2026-04-10 09:00:00"},
        {"approval of another client", {{100, 502, 1, 6, janeiro}}, {}, pessoaPosicional, "500|10|NULL"},
        {"profile without validity days", {{100, 500, 2, 6, janeiro}}, {}, pessoaPosicional, "500|10|NULL"},
        {"validity days of the given profile",
         {{100, 500, 2, 6, janeiro}},
         {},
         " EXEC SPWS_ConsDtExpPF  @pcdPfj    = 10,  @pnumCdPAS = 1,  @pnumCdCli = 500,  @pnumCdOp  = 15",
         "500|10|2026-04-10 09:00:00"},
        {"refusal only", {{100, 500, 1, 8, janeiro}}, {}, pessoaPosicional, "500|10|NULL"},
        {"latest approval",
         {{100, 500, 1, 6, "2025-10-01 09:00:00.000"}, {101, 500, 1, 6, janeiro}},
         {},
         pessoaPosicional,
         "500|10|2026-04-10 09:00:00"},
        {"given profile without days",
         {{100, 500, 1, 6, janeiro}},
         {},
         " EXEC SPWS_ConsDtExpPF  @pcdPfj    = 10,  @pnumCdPAS = 2,  @pnumCdCli = 500,  @pnumCdOp  = 15",
         "500|10|2026-04-10 09:00:00"},
        {"provisional date of the person",
         {{100, 500, 1, 6, janeiro}},
         {"UPDATE PF SET dtExpProvisoria = '2026-05-01 00:00:00.000'"},
         pessoaPosicional,
         "500|10|2026-05-01 00:00:00"},
        {"provisional date of the link",
         {},
         {"UPDATE PF SET dtExpProvisoria = '2026-05-01 00:00:00.000'",
          "UPDATE PFCli SET dtExpProvisoria = '2026-06-01 00:00:00.000'"},
         pessoaPosicional,
         "500|10|2026-06-01 00:00:00"},
        {"provisional date of a client of its group",
         {},
         {"UPDATE PF SET dtExpProvisoria = '2026-05-01 00:00:00.000'",
          "INSERT INTO PFCli (CdPFJ, CdCli, flSitPF, dtExpProvisoria) VALUES (10, 501, 2, '2026-07-01 "
          "00:00:00.000')"},
         pessoaPosicional,
         "500|10|2026-07-01 00:00:00"},
        {"expiry on the reference day, as yyyy-mm-dd",
         {{100, 500, 1, 6, "2025-10-01 09:00:00.000"}, {101, 500, 1, 6, janeiro}},
         {},
         "EXEC SPWS_ConsDtExpPF 10, 1, 500, 15, '2026-04-10'",
         "500|10|2026-04-10 09:00:00"},
        {"expiry before the reference day, as dd/mm/yyyy",
         {{100, 500, 1, 6, "2025-10-01 09:00:00.000"}, {101, 500, 1, 6, janeiro}},
         {},
         "EXEC SPWS_ConsDtExpPF @pcdPfj = 10, @pnumCdPAS = NULL, @pnumCdCli = 500, @pnumCdOp = 15, "
         "@pdtReferencia = '11/04/2026'",
         "500|10|NULL"},
    };
    // Runs every case on requests about the driver.
    confere(std::begin(casos), std::end(casos), "CdPFJ");
    // The third column's name must be dtExpirPF.
    EXPECT_EQ(banco->run(pessoaPosicional).columns[2], "dtExpirPF");
}

TEST_F(ValidadeTest, ExpiryOfAVehiclesRegistrationIsItsThirdColumn) {
    // The vehicle call puts the client first, then the vehicle, profile and operator, and takes a
    // fifth argument, null here, that the refusal test fills with a non-date.
    const char* posicional = "EXEC SPWS_ConsDtExpVeic 500, 5, null, 15, null";
    const CasoExpiracao casos[] = {
        {"approval of the client",
         {{100, 500, 1, 6, "2026-01-10 09:00:00.000"}},
         {},
         posicional,
         "500|5|2026-04-10 09:00:00"},
        {"named, validity days of the given profile",
         {{100, 500, 2, 6, "2026-01-10 09:00:00.000"}},
         {},
         " EXEC SPWS_ConsDtExpVeic  @pnumCdCli  = 500,  @pnumCdVeic = 5,  @pnumCdPas  = 1,  @pnumCdOp   = 15",
         "500|5|2026-04-10 09:00:00"},
        {"provisional date of the vehicle",
         {},
         {"UPDATE Veiculo SET dtExpProvisoria = '2026-05-01 00:00:00.000'"},
         posicional,
         "500|5|2026-05-01 00:00:00"},
    };
    // Runs the cases on requests about the vehicle.
    confere(std::begin(casos), std::end(casos), "cdVeic");
    // The third column's name must be dtExpirVeic.
    EXPECT_EQ(banco->run(posicional).columns[2], "dtExpirVeic");
}

TEST_F(ValidadeTest, VehicleExpiryAgreesWithTheExpiryFunction) {
    // The situations build on one another without any reset: none, an approval for group client
    // 501, a vehicle provisional date, a link to 501 with its own provisional date, then one on
    // 500's link; after each step the procedure and dbo.GetDtExpProvVeic must agree.
    const std::vector<std::vector<const char*>> situacoes = {
        {},
        {"INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdVeic, CdCli, cdPAS, stSolPesq, dhConc) "
         "VALUES (100, 5, 501, 1, 6, '2026-01-10 09:00:00.000')"},
        {"UPDATE Veiculo SET dtExpProvisoria = '2026-05-01 00:00:00.000'"},
        {"INSERT INTO VeicCli (CdVeic, CdCli, dtExpProvisoria) VALUES (5, 501, '2026-07-01 00:00:00.000')"},
        {"UPDATE VeicCli SET dtExpProvisoria = '2026-06-01 00:00:00.000' WHERE CdCli = 500"},
    };
    for (const auto& comandos : situacoes) {
        for (const char* comando : comandos)
            banco->run(comando);
        // Profile 1 is passed explicitly; the third column holds the expiry, and the code treats
        // an invalid value as no date.
        const QVariant data = banco->run("EXEC SPWS_ConsDtExpVeic 500, 5, 1, 15, null").value(0, 2);
        // The function's result is compared as text, so the procedure's datetime is formatted as
        // yyyy.MM.dd and the function's NULL becomes the text NULL through ISNULL.
        EXPECT_EQ(data.isValid() ? data.toDateTime().toString("yyyy.MM.dd") : QString("NULL"),
                  linhas("SELECT ISNULL(dbo.GetDtExpProvVeic(5, 1, 500, 0, GETDATE()), 'NULL')").value(0));
    }
}

TEST_F(ValidadeTest, CheckMarksAnExpiredIndicatedLinkAndRecordsIt) {
    // aprovada is the conclusion time, or nullptr for no request; situacao is the link status
    // before the call; historico lists the expected HistAltStatus rows.
    struct Caso {
        const char* nome;
        const char* aprovada;
        int situacao;
        const char* resposta;
        QStringList historico;
    };
    // Worked example: 2025-11-01 plus 90 days is 2026-01-30, already past in the session, while
    // 2026-04-10 is not. Only status 2 with a past date turns into 6 and logs a row that holds
    // operator 15 from the call and the old status 2; status 3 and a missing approval leave both
    // the link and the log unchanged.
    const Caso casos[] = {
        {"expired",
         "2025-11-01 09:00:00.000",
         2,
         "500|10|2026-01-30 09:00:00|6",
         {"10|NULL|500|Cadastro expirado em 30/01/2026.|2026-03-10 14:30:00|6|2|15"}},
        {"still valid", "2026-01-10 09:00:00.000", 2, "500|10|2026-04-10 09:00:00|2", {}},
        {"expired but not indicated", "2025-11-01 09:00:00.000", 3, "500|10|2026-01-30 09:00:00|3", {}},
        {"never approved", nullptr, 2, "500|10|NULL|2", {}},
    };
    for (const Caso& caso : casos) {
        // Each case starts with no requests and no log, and sets every driver link to the case's
        // status.
        banco->run("DELETE FROM SolicitacaoPesquisa DELETE FROM HistAltStatus UPDATE PFCli SET flSitPF = :s",
                   {{"s", caso.situacao}});
        if (caso.aprovada)
            banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, CdPFJ, CdCli, cdPAS, stSolPesq, dhConc) "
                       "VALUES (100, 10, 500, 1, 6, :d)",
                       {{"d", QString(caso.aprovada)}});
        // This check procedure returns a fourth column, the link status after the check.
        EXPECT_EQ(linhas(" EXEC spConsDtExpPF 10 , null  , 500 , 15   "), QStringList{caso.resposta})
            << caso.nome;
        EXPECT_EQ(
            linhas("SELECT CdPFJ, CdVeic, CdCli, dsObs, dtAlt, flSit, flSitAnt, CdOp FROM HistAltStatus"),
            caso.historico)
            << caso.nome;
    }
}

TEST_F(ValidadeTest, CheckOfAVehicle) {
    // A vehicle approved on 2025-11-01 expires on 2026-01-30; the check turns VeicCli's status 2
    // into 6 and logs a row with no person.
    banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdVeic, CdCli, cdPAS, stSolPesq, dhConc) "
               "VALUES (100, 5, 500, 1, 6, '2025-11-01 09:00:00.000')");
    EXPECT_EQ(linhas(" EXEC spConsDtExpVeic 500 , 5 , null , 15   "),
              QStringList{"500|5|2026-01-30 09:00:00|6"});
    EXPECT_EQ(linhas("SELECT flSitVeic FROM VeicCli"), QStringList{"6"});
    EXPECT_EQ(linhas("SELECT CdPFJ, CdVeic, flSit, flSitAnt FROM HistAltStatus"), QStringList{"NULL|5|6|2"});
}

TEST_F(ValidadeTest, RefusesWrongArguments) {
    struct Caso {
        const char* pedido;
        const char* mensagem;
    };
    // A null person code hits the procedure's own message; two arguments fall short of the
    // required client; 'ontem' is not a date for the fifth vehicle argument; and a person
    // parameter is named in the vehicle call.
    const Caso casos[] = {
        {"EXEC SPWS_ConsDtExpPF null, null, 500, 15", "SPWS_ConsDtExpPF: @pcdPfj cannot be NULL."},
        {"EXEC SPWS_ConsDtExpPF 10, null", "expects parameter '@pnumCdCli'"},
        {"EXEC spConsDtExpVeic 500, 5, null, 15, 'ontem'",
         "Conversion failed when converting date and/or time"},
        {"EXEC SPWS_ConsDtExpVeic @pnumCdCli = 500, @pcdPfj = 10", "@pcdPfj is not a parameter"},
    };
    // erro runs the failing call a second time to print its full message when the expected text is
    // not found.
    for (const Caso& caso : casos)
        EXPECT_TRUE(erro(caso.pedido).contains(caso.mensagem)) << erro(caso.pedido).toStdString();
}

} // namespace
