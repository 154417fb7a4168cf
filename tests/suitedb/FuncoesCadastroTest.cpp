/*
 * Tests SQL functions of the suite database (city and state text, person names by code,
 * provisional vehicle expiry) against an SQLite connection whose server clock is fixed by
 * BancoComRelogio. Each fixture constructor seeds its rows before the test body runs. Tests then
 * query through valor (the first cell, or an invalid QVariant when there is no row) or coluna (the
 * first column as text) and compare the result with expected values.
 */
#include "FuncoesFixture.h"
#include "support/QtPrinters.h"

namespace quiral::suitedb::teste {

namespace {


// Ana (10) born in Curitiba, living in a city without a state; a company (20).
class Pessoas : public BancoComRelogio {
protected:
    Pessoas() {
        banco->run("INSERT INTO Estado (cdUF, dsSiglaUF, dsNomeUF) VALUES (41, 'PR', 'PARANA')");
        // The padded name checks trimming: the card and the lookup both expect CURITIBA/PR.
        banco->run("INSERT INTO Cidade (cdCid, cdUF, dsNomeCid) VALUES (4106902, 41, 'CURITIBA  ')");
        // With no cdUF, the expected text is the bare name, with no slash.
        banco->run("INSERT INTO Cidade (cdCid, dsNomeCid) VALUES (9, 'SEM ESTADO')");
        banco->run("INSERT INTO OrgaoEmisRG (cdOrgaEmisRG, dsNomeCurto, cdUF) VALUES (1, 'SSP', 41)");
        // Ana lives in city 9. Her padded name should come back trimmed as ANA SOUZA.
        banco->run("INSERT INTO CadastroPFJ (CdPFJ, flTipoPessoa, nrCGCCPF, dsNome, CdCid) "
                   "VALUES (10, 'F', '12345678901', 'ANA SOUZA    ', 9)");
        banco->run("INSERT INTO CadastroPFJ (CdPFJ, flTipoPessoa, dsNome) VALUES (20, 'J', 'TRANSPORTES BOA "
                   "VIAGEM')");
        // A midnight birth date formatted with 'D' should read 04/07/1980.
        banco->run("INSERT INTO PF (CdPFJ, nrIdent, cdOrgaEmisRG, dtNasc, CdCid, dsMae) "
                   "VALUES (10, '1234567', 1, :nascimento, 4106902, 'MARIA SOUZA')",
                   {{"nascimento", QDateTime(QDate(1980, 7, 4), QTime(0, 0))}});
    }
};

// The person card of the queue reads the birth date, the birth city and the city of residence.
TEST_F(Pessoas, PersonCardOfTheQueue) {
    // Result columns are 0 name, 1 document, 2 RG, 3 birth date, 4 birth city and 5 residence
    // city. The RG suffix is the agency's state abbreviation, or the agency short name when the
    // agency has no state.
    const db::ResultSet cartao = banco->run(
        " SELECT P.DSNOME, P.NRCGCCPF, PF.NRIDENT+'/'+ISNULL(CONVERT(VARCHAR(10),E.DSSIGLAUF),O.DSNOMECURTO) "
        "AS RG, "
        "dbo.FormataDataHora(PF.DTNASC,'D') AS DTNASC, DBO.RETORNACIDADEUF(PF.CDCID) AS CIDADENASC, "
        "DBO.RETORNACIDADEUF(P.CDCID) AS CIDADERESID, PF.DSMAE, CASE P.FLTIPOPESSOA WHEN 'J' THEN 'Jurídica' "
        "ELSE 'Fisica' END TIPOPESSOA FROM CADASTROPFJ P (NOLOCK) LEFT JOIN PF (NOLOCK) ON P.CDPFJ = "
        "PF.CDPFJ "
        "LEFT JOIN ORGAOEMISRG O (NOLOCK) ON PF.CDORGAEMISRG = O.CDORGAEMISRG LEFT JOIN ESTADO E (NOLOCK) "
        "ON O.CDUF = E.CDUF  WHERE P.CDPFJ = 10");
    // ASSERT stops the test so that value(0, n) is never read from an empty result.
    ASSERT_EQ(cartao.rowCount(), 1);
    EXPECT_EQ(cartao.value(0, 3), QVariant("04/07/1980"));
    EXPECT_EQ(cartao.value(0, 4), QVariant("CURITIBA/PR"));
    EXPECT_EQ(cartao.value(0, 5), QVariant("SEM ESTADO"));
}

// Code 77 matches no row and should give NULL, as a NULL argument does.
TEST_F(Pessoas, PlacesAndNamesByCode) {
    const struct {
        const char* sql;
        QVariant codigo;
        QVariant esperado;
    } casos[] = {
        {"SELECT DBO.RETORNACIDADEUF(:cd)", 4106902, "CURITIBA/PR"},
        {"SELECT DBO.RETORNACIDADEUF(:cd)", 9, "SEM ESTADO"},
        {"SELECT DBO.RETORNACIDADEUF(:cd)", 77, kNulo},
        {"SELECT DBO.RETORNACIDADEUF(:cd)", kNulo, kNulo},
        {"SELECT dbo.RETORNADSNOMEPFJ(:cd) dsNomeCliente", 10, "ANA SOUZA"},
        {"SELECT dbo.RETORNADSNOMEPFJ(:cd) dsNomeCliente", 20, "TRANSPORTES BOA VIAGEM"},
        {"SELECT dbo.RETORNADSNOMEPFJ(:cd) dsNomeCliente", 77, kNulo},
    };
    // The streamed SQL and code name the failing case. A NULL code prints as empty text.
    for (const auto& caso : casos)
        EXPECT_EQ(valor(caso.sql, {{"cd", caso.codigo}}), caso.esperado)
            << caso.sql << " " << caso.codigo.toString().toStdString();
}

// Clients 1 and 2; clients 2 and 4 share a research group. Profile 1 lasts 90 days, 2 lasts 30,
// 3 has no validity of its own.
class Expiracao : public BancoComRelogio {
protected:
    Expiracao() {
        for (const auto& [perfil, dias] :
             {std::pair{1, QVariant(90)}, std::pair{2, QVariant(30)}, std::pair{3, kNulo}})
            banco->run("INSERT INTO PAS (CdPAS, dsPAS, nrDiasValidade) VALUES (:pas, 'PERFIL', :dias)",
                       {{"pas", perfil}, {"dias", dias}});
        // All five vehicles belong to owner 12. Only vehicle 6 has its own date, 2026-01-15, which
        // is before kAgora, so it has already expired.
        for (int veiculo : {5, 6, 7, 8, 9})
            banco->run("INSERT INTO Veiculo (cdVeic, nrPlaca, cdPropVeic, dtExpProvisoria) VALUES (:v, "
                       "'AAA0000', 12, :dt)",
                       {{"v", veiculo}, {"dt", veiculo == 6 ? QVariant(dia(2026, 1, 15)) : kNulo}});
        vinculo(5, 1, dia(2026, 4, 1));
        // A link with a NULL date, so client 2 must reach vehicle 8 through research group 1
        // instead.
        vinculo(5, 2, kNulo);
        vinculo(8, 4, dia(2026, 5, 2));
        banco->run("INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 2)");
        banco->run("INSERT INTO GrupoPesquisaCli (cdGrupoPesquisa, CdCli) VALUES (1, 4)");
        // The expectations count requests 1 and 3 (statuses 6 and 7) but not request 2 (status 8).
        // Each request's conclusion date plus a profile's days gives the date: 2026-02-10 plus 30
        // gives 2026-03-12, and plus 90 gives 2026-05-11.
        solicitacao(
            1, {{"cdPAS", 1}, {"CdCli", 1}, {"cdVeic", 7}, {"stSolPesq", 6}, {"dhConc", dia(2026, 2, 10)}});
        solicitacao(
            2, {{"cdPAS", 1}, {"CdCli", 1}, {"cdVeic", 9}, {"stSolPesq", 8}, {"dhConc", dia(2026, 3, 1)}});
        solicitacao(
            3, {{"cdPAS", 1}, {"CdCli", 4}, {"cdVeic", 9}, {"stSolPesq", 7}, {"dhConc", dia(2026, 1, 1)}});
    }

    // The time is 10:00. The expected answers are text like 2026.04.01, with the time dropped.
    static QDateTime dia(int ano, int mes, int d) { return QDateTime(QDate(ano, mes, d), QTime(10, 0)); }

    void vinculo(int veiculo, int cliente, const QVariant& data) {
        banco->run("INSERT INTO VeicCli (CdVeic, CdCli, dtExpProvisoria) VALUES (:v, :c, :dt)",
                   {{"v", veiculo}, {"c", cliente}, {"dt", data}});
    }
};

TEST_F(Expiracao, ProvisionalExpiryOfAVehicleForAClient) {
    const struct {
        const char* caso;
        QVariant veiculo;
        int cliente;
        int perfil;
        // When set to 1, dates earlier than kAgora come back as NULL.
        int soVigente;
        QVariant data;
    } casos[] = {
        {"the client's link", 5, 1, 1, 0, "2026.04.01"},
        {"a link of the client's research group", 8, 2, 1, 0, "2026.05.02"},
        {"the vehicle's own date", 6, 3, 1, 0, "2026.01.15"},
        {"an expired date when only current ones are asked for", 6, 3, 1, 1, kNulo},
        {"the validity of the profile given", 7, 1, 2, 0, "2026.03.12"},
        {"the validity of the request's profile", 7, 1, 3, 0, "2026.05.11"},
        {"an approved request of the research group", 9, 2, 1, 0, "2026.04.01"},
        {"no approved request of the client", 9, 1, 1, 0, kNulo},
        {"no vehicle", kNulo, 1, 1, 0, kNulo},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(
            valor(
                "SELECT dbo.GetDtExpProvVeic(:v, :pas, :cli, :flag, GETDATE())",
                {{"v", caso.veiculo}, {"pas", caso.perfil}, {"cli", caso.cliente}, {"flag", caso.soVigente}}),
            caso.data)
            << caso.caso;
}

// "Aplicar a todos" reads the vehicles of a person whose expiry is less than a year old.
TEST_F(Expiracao, VehiclesOfAPersonWithARecentExpiry) {
    // Requests 15, 16 and 18 are owned by 12. Requests 1 to 3 have neither CdPFJ nor cdPropVeic,
    // so the WHERE clause leaves them out.
    for (int veiculo : {5, 6, 8})
        solicitacao(10 + veiculo, {{"cdPAS", 1}, {"CdCli", 1}, {"cdVeic", veiculo}, {"cdPropVeic", 12}});
    // 2024-12-31 is more than 365 days before kAgora, so vehicle 6 falls out. Vehicle 8's dated
    // link belongs to client 4, so only 5 is expected.
    banco->run("UPDATE Veiculo SET dtExpProvisoria = :dt WHERE cdVeic = 6", {{"dt", dia(2024, 12, 31)}});
    EXPECT_EQ(coluna("    SELECT SP.CDVEIC FROM SOLICITACAOPESQUISA SP (NOLOCK)     WHERE (SP.CDPFJ=12 or "
                     "SP.CDPROPVEIC=12) "
                     "        AND convert(DATETIME, dbo.GetDtExpProvVeic(SP.cdVeic, SP.cdPAS, SP.CdCli, 0, "
                     "GETDATE()), 102) "
                     "> GETDATE()-365         AND SP.CDVEIC NOT IN ( SELECT V.CDVEIC FROM VEICULO V WHERE "
                     "V.CDPROPVEIC <> 12)"
                     "                   AND SP.CDPROPVEIC IS NOT NULL AND SP.CDVEIC IS NOT NULL     ORDER "
                     "BY SP.CDSOLPESQ DESC "),
              QStringList({"5"}));
}

} // namespace

} // namespace quiral::suitedb::teste
