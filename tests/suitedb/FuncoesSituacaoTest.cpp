/*
 * Checks the functions that turn status codes into texts, and the ones that append the latest
 * concluded research to a name or plate. The Sufixos fixture fills people, vehicles and requests
 * in its constructor. Its aberta and concluida helpers both feed solicitacao and stamp requests
 * relative to kAgora. The tests then query with the joins the request queue uses and compare each
 * column's text.
 */
#include "FuncoesFixture.h"
#include "support/QtPrinters.h"

namespace quiral::suitedb::teste {

namespace {


using Situacoes = BancoComRelogio;

TEST_F(Situacoes, RegistrationStatusTexts) {
    // Codes 0 to 6 and 13 have texts. Code 7 and null give null.
    const struct {
        QVariant codigo;
        QVariant texto;
    } casos[] = {
        {0, "Aguardando Pesquisa"},
        {1, "Em Pesquisa"},
        {2, "Indicado"},
        {3, "Não Indicado"},
        {4, "Cancelado"},
        {5, "Aguardando Contato"},
        {6, "Cadastro Expirado"},
        {13, "Em Averiguação"},
        {7, kNulo},
        {kNulo, kNulo},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(valor("SELECT DBO.F_SITUACAOCADASTRAL(:codigo) AS SITATUAL", {{"codigo", caso.codigo}}),
                  caso.texto)
            << caso.codigo.toString().toStdString();
    // A literal argument, with no bound parameter, gives the same text as code 3 in the table.
    EXPECT_EQ(valor("SELECT dbo.F_SITUACAOCADASTRAL(3)"), QVariant("Não Indicado"));
}

TEST_F(Situacoes, MaintenanceStatusTextsAsTheWindowShowsThem) {
    const struct {
        QVariant codigo;
        QVariant texto;
    } casos[] = {
        {0, "EM MANUTENÇÃO"},
        {1, "SEM MANUTENÇÃO"},
        {2, "EM MANUTENÇÃO, MAS LIBERADO PARA UMA VIAGEM"},
        {3, kNulo},
    };
    // The query applies upper(), not the function. Code 3 has no text and stays null through
    // upper().
    for (const auto& caso : casos)
        EXPECT_EQ(
            valor("SELECT upper(DBO.GetStrSitManutVeic(:codigo)) dsSituacao", {{"codigo", caso.codigo}}),
            caso.texto)
            << caso.codigo.toString().toStdString();
}

// People 10 to 12 and vehicle 5 (owned by 12), each with an open request in the queue (100 to
// 103) and some earlier ones.
class Sufixos : public BancoComRelogio {
protected:
    // Concluded requests 1 to 4 carry statuses 6, 8, 8 and 7. Request 5 has status 4 and no
    // conclusion moment, so it never gives person 11 a suffix.
    Sufixos() {
        for (const auto& [codigo, nome] :
             {std::pair{10, "ANA SOUZA"}, std::pair{11, "BRUNO LIMA"}, std::pair{12, "CARLA DIAS"}})
            banco->run("INSERT INTO CadastroPFJ (CdPFJ, dsNome) VALUES (:cd, :nome)",
                       {{"cd", codigo}, {"nome", nome}});
        banco->run("INSERT INTO Veiculo (cdVeic, nrPlaca, cdPropVeic) VALUES (5, 'ABC1D23', 12)");
        // Vehicle 6 has no owner column. Request 104 still names 12 as owner, because aberta sets
        // cdPropVeic for any vehicle.
        banco->run("INSERT INTO Veiculo (cdVeic, nrPlaca) VALUES (6, 'XYZ9K87')");
        aberta(100, 10, kNulo);
        aberta(101, 11, kNulo);
        aberta(102, 12, kNulo);
        aberta(103, kNulo, 5);
        aberta(104, kNulo, 6);
        concluida(1, 10, kNulo, 6, QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        concluida(2, 10, kNulo, 8, QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
        concluida(3, 12, kNulo, 8, QDateTime(QDate(2026, 3, 8), QTime(9, 0)));
        // Request 4 is about vehicle 5 and names 12 as owner, so it is also the latest research on
        // person 12 in the owner role.
        concluida(4, kNulo, 5, 7, QDateTime(QDate(2026, 3, 9), QTime(17, 30)));
        solicitacao(5, {{"CdPFJ", 11}, {"stSolPesq", 4}, {"DhSolPesq", kAgora.addDays(-1)}});
    }

    // An open request: status 0 at kAgora, with cdPropVeic 12 when a vehicle is given and null
    // otherwise.
    void aberta(int codigo, const QVariant& pessoa, const QVariant& veiculo) {
        solicitacao(codigo, {{"CdPFJ", pessoa},
                             {"cdVeic", veiculo},
                             {"cdPropVeic", veiculo.isValid() ? 12 : kNulo},
                             {"stSolPesq", 0},
                             {"DhSolPesq", kAgora}});
    }

    // A concluded request with the given status, placed one day before quando and concluded at
    // quando. The date in the suffix is quando's.
    void concluida(int codigo, const QVariant& pessoa, const QVariant& veiculo, int situacao,
                   const QDateTime& quando) {
        solicitacao(codigo, {{"CdPFJ", pessoa},
                             {"cdVeic", veiculo},
                             {"cdPropVeic", veiculo.isValid() ? 12 : kNulo},
                             {"stSolPesq", situacao},
                             {"DhSolPesq", quando.addDays(-1)},
                             {"dhConc", quando}});
    }
};

// The names and plates as the queue's request statement reads them.
TEST_F(Sufixos, NameOrPlateFollowedByTheLatestConcludedResearch) {
    const struct {
        int solicitacao;
        const char* pessoa;
        const char* placa;
        const char* proprietario;
    } casos[] = {
        {100, "ANA SOUZA (ÚLT. PESQ. 05/03/2026: INDICADO)", "", ""},
        {101, "BRUNO LIMA", "", ""},
        {102, "CARLA DIAS (ÚLT. PESQ. 09/03/2026: INDICADO)", "", ""},
        {103, "", "ABC1D23 (ÚLT. PESQ. 09/03/2026: INDICADO)",
         "CARLA DIAS (ÚLT. PESQ. 09/03/2026: INDICADO)"},
        {104, "", "XYZ9K87", "CARLA DIAS (ÚLT. PESQ. 09/03/2026: INDICADO)"},
    };
    // Worked: person 10 has concluded requests 1 (status 6) and 2 (status 8), and the later one
    // wins. Person 12 is subject of request 3 and owner in request 4, and the later one, as owner,
    // wins. Statuses 6 and 7 read INDICADO and 8 reads NÃO INDICADO.
    for (const auto& caso : casos) {
        const db::ResultSet linha = banco->run(
            "SELECT V.NRPLACA + [DBO].[GETULTSOLPESQVEICULO](V.CDVEIC, SP.CDSOLPESQ) NRPLACA, "
            "PFJ.DSNOME + [DBO].[GETULTSOLPESQPESSOA](PFJ.CDPFJ, SP.CDSOLPESQ) DSNOME, "
            "P.DSNOME + [DBO].[GETULTSOLPESQPESSOA](P.CDPFJ, SP.CDSOLPESQ) DSNOMEPROPVEIC "
            "FROM SOLICITACAOPESQUISA SP (NOLOCK) LEFT JOIN VEICULO V (NOLOCK) ON V.CDVEIC = SP.CDVEIC "
            "LEFT JOIN CADASTROPFJ P (NOLOCK) ON SP.CDPROPVEIC = P.CDPFJ "
            "LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON PFJ.CDPFJ = SP.CDPFJ WHERE SP.CDSOLPESQ = :cd",
            {{"cd", caso.solicitacao}});
        // Exactly one row per request, so the owner and person joins must not duplicate it.
        ASSERT_EQ(linha.rowCount(), 1);
        // A missing vehicle or person comes back through toString() as an empty string, which is
        // why those columns compare equal to "".
        EXPECT_EQ(linha.value(0, 0).toString(), caso.placa) << caso.solicitacao;
        EXPECT_EQ(linha.value(0, 1).toString(), caso.pessoa) << caso.solicitacao;
        EXPECT_EQ(linha.value(0, 2).toString(), caso.proprietario) << caso.solicitacao;
    }
}

TEST_F(Sufixos, ARefusalIsShownAndTheRequestItselfIsNotCounted) {
    // Excluding request 4 leaves request 3 as the latest for person 12: status 8, shown as a
    // refusal on its own date.
    EXPECT_EQ(valor("SELECT dbo.GETULTSOLPESQPESSOA(12, 4)"),
              QVariant(" (ÚLT. PESQ. 08/03/2026: NÃO INDICADO)"));
    // Vehicle 5 was concluded only in request 4, so excluding it leaves an empty string, not null.
    // That is what keeps vehicle 6's plate intact in request 104.
    EXPECT_EQ(valor("SELECT dbo.GETULTSOLPESQVEICULO(5, 4)"), QVariant(""));
    // A null person also gives an empty string rather than null.
    EXPECT_EQ(valor("SELECT dbo.GETULTSOLPESQPESSOA(NULL, 100)"), QVariant(""));
}

} // namespace

} // namespace quiral::suitedb::teste
