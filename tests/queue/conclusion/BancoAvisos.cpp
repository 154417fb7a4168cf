/*
 * Builds the database for the notice tests; every request belongs to client 50. The constructor
 * sets profiles, client, users, professions, a driver and vehicle links. insere writes one request
 * row per Pedido, dated back from agora. solicitacao builds the TDadosSolic a queue node would
 * carry, and enviada answers the mail hand-off.
 */
#include "BancoAvisos.h"

namespace quiral::test {

BancoAvisos::BancoAvisos() {
    exec(R"(
UPDATE PAS SET nrDiasValidade = 180 WHERE CdPAS = 1
UPDATE PAS SET dsEmailExpirado = 'expirados@brintel.com.br' WHERE CdPAS = 821
UPDATE Cliente SET dsEmailExpirado = 'expirados@transalfa.com.br' WHERE CdCli = 50
UPDATE Op SET dsEmail = 'maria@transalfa.com.br' WHERE cdOp = 15
UPDATE Op SET dsEmail = 'ana@transalfa.com.br' WHERE cdOp = 17
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAtivo, dsEmail) VALUES (20, 'Carla', 'CARLA', 1, 'carla@brintel.com.br')
INSERT INTO Profissao (cdProfis, dsProfis) VALUES (1, 'MOTORISTA')
INSERT INTO Profissao (cdProfis, dsProfis) VALUES (7, 'AJUDANTE')
INSERT INTO PF (CdPFJ, cdProfis) VALUES (10, 1)
INSERT INTO PF (CdPFJ, cdProfis) VALUES (11, 7)
INSERT INTO Motorista (cdMot, dtVctoCNH) VALUES (10, '2027-05-20')
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo) VALUES (10, 50, 'F')
INSERT INTO PFCli (CdPFJ, CdCli, flVinculo) VALUES (11, 50, 'T')
INSERT INTO TipoVeic (cdTpVeic, dsTpVeic) VALUES (2, 'CAVALO MECÂNICO')
UPDATE Veiculo SET cdTpVeic = 2, nrRenavam = '00123456789' WHERE cdVeic = 5
INSERT INTO VeicCli (CdVeic, CdCli, flVinculo) VALUES (5, 50, 'A')
)");
}

void BancoAvisos::insere(const Pedido& pedido) {
    // Targets abc1234 and xyz9876 are vehicles; any other target code is a person id in CdPFJ.
    const bool veiculo = pedido.alvo == abc1234 || pedido.alvo == xyz9876;
    // diasAtras 30 dates the request 30 days before agora.
    const QDateTime quando = agora.addDays(-pedido.diasAtras);
    // :dh fills both DhSolPesq and dhConc, so request and conclusion share one date. Exactly one
    // of CdPFJ and cdVeic is set, and only abc1234 gets owner 12. A zero anterior and an empty
    // retorno go in as NULL rather than 0 or ''.
    banco->run(
        "INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, cdVeic, cdPropVeic, stSolPesq,"
        " DhSolPesq, CdOp, dhConc, cdSolAnc, dsEmailRetorno) VALUES (:cd, :pas, 50, :pfj, :veic, :prop,"
        " :st, :dh, :op, :dh, :anterior, :retorno)",
        {{"cd", pedido.cdSolPesq},
         {"pas", pedido.perfil},
         {"pfj", veiculo ? QVariant() : QVariant(int(pedido.alvo))},
         {"veic", veiculo ? QVariant(int(pedido.alvo)) : QVariant()},
         {"prop", pedido.alvo == abc1234 ? QVariant(12) : QVariant()},
         {"st", pedido.situacao},
         {"dh", quando},
         {"op", pedido.operador},
         {"anterior", pedido.anterior ? QVariant(pedido.anterior) : QVariant()},
         {"retorno", pedido.retorno.isEmpty() ? QVariant() : QVariant(pedido.retorno)}});
}

TDadosSolic BancoAvisos::solicitacao(const Pedido& pedido) const {
    TDadosSolic dados;
    dados.cdAlvo = pedido.alvo;
    // Vehicles are named by plate and people by their CadastroPFJ name.
    const QString nome =
        valor(pedido.alvo == abc1234 || pedido.alvo == xyz9876
                  ? QString("SELECT nrPlaca FROM Veiculo WHERE cdVeic = %1").arg(pedido.alvo)
                  : QString("SELECT dsNome FROM CadastroPFJ WHERE CdPFJ = %1").arg(pedido.alvo))
            .toString();
    // The queue's suffix is appended, yet the expected notices show only the plain name, so the
    // code under test has to drop it.
    dados.dsAlvo = nome + "** (ÚLT. PESQ. 01/02/2026: INDICADO)";
    // The target id is looked up as a person even for vehicles; with no row, valor gives a null
    // QVariant, which reads as empty text.
    dados.nrCGCCPF =
        valor(QString("SELECT nrCGCCPF FROM CadastroPFJ WHERE CdPFJ = %1").arg(pedido.alvo)).toString();
    dados.cdPropVeic = pedido.alvo == abc1234 ? 12 : 0;
    dados.cdSolPesq = pedido.cdSolPesq;
    dados.stSolPesq = pedido.situacao;
    dados.cdPAS = pedido.perfil;
    // Client code and name match the client 50 that insere writes.
    dados.CdCli = 50;
    dados.DsNomeCli = "TRANSPORTES ALFA";
    dados.flEnviaResultPesq = true;
    dados.cdOp = pedido.operador;
    return dados;
}

QVariant BancoAvisos::valor(const QString& sql) const {
    const db::ResultSet linhas = banco->run(sql);
    // First column of the first row, or a null QVariant when the query returns no rows.
    return linhas.rowCount() > 0 ? linhas.value(0, 0) : QVariant();
}

MailMessage BancoAvisos::enviada() {
    const auto& mensagens = contexto.mail().messages();
    // With nothing handed off, the test is marked failed but goes on, and an empty message is
    // returned.
    if (mensagens.empty()) {
        ADD_FAILURE() << "nothing was handed off";
        return {};
    }
    // The hand-off is answered as accepted before the last message is returned.
    contexto.mail().answer(MailHandOff::accepted);
    return mensagens.back();
}

} // namespace quiral::test
