#pragma once

#include "BancoSessao.h"

// A fresh suite database per test with the server clock fixed at 10/03/2026 14:30, the maximum
// negative points of each kind, a driver (10), two clients (50 demands three positive personal
// references, 51 none) and some restriction kinds and legal framings with their points.
class BancoPesquisa : public BancoSessao {
protected:
    BancoPesquisa() {
        banco->run(R"(
INSERT INTO Param (cdParam, vlMaxPNRefPes, vlMaxPNRefCom, vlMaxPNAntCrim, vlMaxPNDetran, vlMaxPNProprietario,
  vlMaxPNCNH, vlMaxPNRF) VALUES (1, 0, 5, 10, 3, 4, 2, 1)
INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (10, '12345678901', 'ANA SOUZA')
INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (50, '11222333000144', 'TRANSPORTES ALFA')
INSERT INTO CadastroPFJ (CdPFJ, nrCGCCPF, dsNome) VALUES (51, '55666777000188', 'TRANSPORTES BETA')
INSERT INTO Cliente (CdCli, vlQtMinRefPessoais) VALUES (50, 3)
INSERT INTO Cliente (CdCli, vlQtMinRefPessoais) VALUES (51, 0)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq) VALUES (1, 'PROTESTO', 3, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq) VALUES (2, 'CHEQUE SEM FUNDOS', 2, 1)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq) VALUES (3, 'CNH SUSPENSA', 2, 5)
INSERT INTO TipoRestricao (cdTpRestr, dsTpRestr, nrPontos, tpPesq) VALUES (4, 'CNH VENCIDA', 1, 5)
INSERT INTO EnquadLegal (cdEnquadLegal, dsCurta, vlPontosNegNConc, vlPontosNegCondenado) VALUES (155, 'FURTO', 10, 20)
INSERT INTO EnquadLegal (cdEnquadLegal, dsCurta, vlPontosNegNConc, vlPontosNegCondenado) VALUES (157, 'ROUBO', 11, 30)
)");
    }

    // A request of the driver 10 (or of a vehicle owned by 10 when veiculo is set) with one item per kind,
    // the item codes being the request code times 10 plus the kind.
    void solicitacao(int cdSolPesq, int cdCli, int stSolPesq, const QList<int>& tipos, bool veiculo = false) {
        banco->run(
            "INSERT INTO SolicitacaoPesquisa (cdSolPesq, cdPAS, CdCli, CdPFJ, cdVeic, cdPropVeic, stSolPesq,"
            " DhSolPesq, CdOp, flTipoPesq, dsEmailRetorno, dtIncl, dtAlter) VALUES (:cd, 1, :cli,"
            " :pfj, :veic, :prop, :st, '2026-03-01 08:00:00.000', 3, 1, 'sac@alfa.com.br',"
            " '2026-03-01 08:00:00.000', '2026-03-01 08:00:00.000')",
            {{"cd", cdSolPesq},
             {"cli", cdCli},
             {"pfj", veiculo ? QVariant() : QVariant(10)},
             {"veic", veiculo ? QVariant(5) : QVariant()},
             {"prop", veiculo ? QVariant(10) : QVariant()},
             {"st", stSolPesq}});
        for (int tipo : tipos)
            banco->run(
                "INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq, tlPontosNeg, dtIncl, dtAlter)"
                " VALUES (:cd, :sol, :tp, :st, 0, '2026-03-01 08:00:00.000', '2026-03-01 08:00:00.000')",
                {{"cd", cdSolPesq * 10 + tipo},
                 {"sol", cdSolPesq},
                 {"tp", tipo},
                 {"st", stSolPesq >= 6 ? 2 : 0}});
    }

    // An open task: the operator holds the item.
    void tarefa(int cdTarefa, int cdPesq, int cdOp) {
        banco->run("INSERT INTO Tarefa (cdTarefa, cdPesq, dhRequis, CdOp, stTarefa, dtIncl, dtAlter)"
                   " VALUES (:t, :p, GETDATE(), :op, 0, GETDATE(), GETDATE())",
                   {{"t", cdTarefa}, {"p", cdPesq}, {"op", cdOp}});
    }

    static QStringList textos(const quiral::db::ResultSet& resultado) { return quiral::test::rowTexts(resultado); }
};
