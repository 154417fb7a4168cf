/*
 * Builds the queue fixture's database and adds requests to it. The constructor creates the schema
 * and reference rows through banco, opens geral on the same file, then builds the data module with
 * a factory that opens further connections to that file; all of them take their server time from
 * relogioServidor, which returns agora. solicitacao writes a request and its items straight
 * through banco, so the module's connections see them at their next read.
 */
#include "BancoFila.h"

namespace quiral::test {

BancoFila::BancoFila() {
    // The schema has to exist before the reference rows below can be inserted.
    suitedb::criaEsquema(*banco);
    banco->run(R"(
INSERT INTO PAS (CdPAS, dsPAS) VALUES (1, 'PADRAO')
INSERT INTO PAS (CdPAS, dsPAS) VALUES (821, 'EXPIRADOS BRINTEL')
INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (50, '11222333000144', 'TRANSPORTES ALFA')
INSERT INTO Cliente (CdCli, vlQtMinRefPessoais, flEnviaResultPesq) VALUES (50, 0, 1)
INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (10, '12345678901', 'ANA SOUZA')
INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (11, '98765432100', 'BRUNO LIMA')
INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (12, '11122233344', 'CARLOS DONO')
INSERT INTO Veiculo (cdVeic, nrPlaca, cdPropVeic) VALUES (5, 'ABC1234', 12)
INSERT INTO Veiculo (cdVeic, nrPlaca) VALUES (6, 'XYZ9876')
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAdministrador, flAtivo) VALUES (15, 'Maria', 'MARIA', 0, 1)
INSERT INTO Op (cdOp, dsNomeOp, dsNomeAcesso, flAdministrador, flAtivo) VALUES (17, 'Ana', 'ANA', 0, 1)
INSERT INTO FaixasPesquisa (cdFaixa, cdSeq, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa) VALUES (11, 1, 0, 30, 1, 65280)
INSERT INTO FaixasPesquisa (cdFaixa, cdSeq, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa) VALUES (12, 2, 31, 60, 1, 65535)
INSERT INTO FaixasPesquisa (cdFaixa, cdSeq, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa) VALUES (13, 3, 61, 90, 1, 255)
)");
    geral = suitedb::abreBanco(arquivo, relogioServidor);
    dm = std::make_unique<TDmPesquisasNew>(
        ambiente, *geral, QString(), [this](const ConfiguracaoConexao&) -> std::unique_ptr<db::Connection> {
            return suitedb::abreBanco(arquivo, relogioServidor);
        });
}

void BancoFila::solicitacao(int cdSolPesq, Alvo alvo, int minutos, const QList<Item>& itens, int tipo,
                            int perfil) {
    // The Alvo value is the stored code: people go to CdPFJ with cdVeic NULL, and the two vehicles
    // go to cdVeic with CdPFJ NULL.
    const bool veiculo = alvo == abc1234 || alvo == xyz9876;
    banco->run(
        "INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, cdVeic, cdPropVeic, stSolPesq,"
        " DhSolPesq, CdOp, flTipoPesq) VALUES (:cd, :pas, 50, :pfj, :veic, :prop, 0, :dh, 3, :tipo)",
        {{"cd", cdSolPesq},
         {"pas", perfil},
         {"pfj", veiculo ? QVariant() : QVariant(int(alvo))},
         {"veic", veiculo ? QVariant(int(alvo)) : QVariant()},
         {"prop", alvo == abc1234 ? QVariant(12) : QVariant()},
         {"dh", agora.addSecs(-60 * minutos)},
         {"tipo", tipo ? QVariant(tipo) : QVariant()}});
    // Item codes are cdSolPesq * 10 + kind, so request 7 with kind 3 gives 73. Kinds within one
    // request must differ for the codes to be distinct. An operador of 0 leaves cdOpAtual NULL.
    for (const Item& item : itens)
        banco->run("INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq, cdOpAtual, tlPontosNeg)"
                   " VALUES (:cd, :sol, :tp, :st, :op, 0)",
                   {{"cd", cdSolPesq * 10 + item.tipo},
                    {"sol", cdSolPesq},
                    {"tp", item.tipo},
                    {"st", item.situacao},
                    {"op", item.operador ? QVariant(item.operador) : QVariant()}});
}

} // namespace quiral::test
