/*
 * Concludes a demo request as the conclusion window would. concluiSolicitacao writes the verdict
 * on SolicitacaoPesquisa, then sets the status and expiry on the register and its client links,
 * adds links for clients that receive the client's researches, and records two consultations.
 * Situation 8 is the refused outcome throughout: it gets status 3, no expiry, no password and no
 * new links, while any other situation is handled as approved. A nonzero pessoa makes it a person
 * request; otherwise the vehicle columns are used.
 */
#include "DemoSolicitacao.h"

namespace quiral::suitedb {

// The password handed to the client for an approved request: date, time and target code, as the
// conclusion window makes it.
static QVariant senhaDaConsulta(const ConclusaoDemo& c) {
    // A refused conclusion (situation 8) hands out no password.
    if (c.situacao == 8)
        return QVariant();
    // The formatted moment is followed directly by the target code with no separator, e.g. pessoa
    // 2045 appends "2045".
    return c.momento.toString("dd/MM/yyyy HH:mm:ss") + QString::number(c.pessoa ? c.pessoa : c.veiculo);
}

static void gravaVeredito(db::Connection& conexao, const ConclusaoDemo& c) {
    // Indexed by situacao, so situacao must lie in 0 to 8; only 6, 7 and 8 carry a remark.
    static const QString observacoes[] = {"", "", "", "", "", "", "Aprovada.", "Aprovada com ressalvas.",
                                          "Restrições impedem a indicação."};
    // The concluding operator is always written as 2.
    conexao.run("UPDATE SolicitacaoPesquisa SET stSolPesq = :st, dhConc = :momento, CdOpConc = 2, dsObsConc = :obs, "
                "dsSenha = :senha, dtConclPesq = :momento, dtAlter = :momento WHERE cdSolPesq = :sol",
                {{"st", c.situacao},
                 {"momento", c.momento},
                 {"obs", observacoes[c.situacao]},
                 {"senha", senhaDaConsulta(c)},
                 {"sol", c.solicitacao}});
}

// Registration status 2 (recommended) or 3 (not recommended) and, for an approved research, a
// provisional expiry date six months on, on the register and on every link of its client group.
static void gravaCadastro(db::Connection& conexao, const ConclusaoDemo& c) {
    const db::Params valores{{"sit", c.situacao == 8 ? 3 : 2},
                             {"expira", c.situacao == 8 ? QVariant() : QVariant(c.momento.date().addDays(180))},
                             {"alvo", c.pessoa ? c.pessoa : c.veiculo},
                             {"cli", c.cliente}};
    if (c.pessoa) {
        conexao.run("UPDATE PF SET FLSITPF = :sit, DTEXPPROVISORIA = :expira WHERE CDPFJ = :alvo", valores);
        // The self-join also reaches every client sharing a research group with this one, e.g.
        // concluding for 1001 also updates 1005's link, since both are in group 1.
        conexao.run("UPDATE PFCLI SET FLSITPF = :sit, DTEXPPROVISORIA = :expira WHERE CDPFJ = :alvo AND (CdCli = :cli "
                    "OR CdCli IN (SELECT GC.CdCli FROM GrupoPesquisaCli GC INNER JOIN GrupoPesquisaCli GC1 "
                    "ON GC1.cdGrupoPesquisa = GC.cdGrupoPesquisa AND GC1.CdCli = :cli))",
                    valores);
    } else {
        conexao.run("UPDATE VEICULO SET FLSITVEIC = :sit, DTEXPPROVISORIA = :expira WHERE CDVEIC = :alvo", valores);
        conexao.run("UPDATE VEICCLI SET FLSITVEIC = :sit, DTEXPPROVISORIA = :expira WHERE CDVEIC = :alvo AND (CdCli = "
                    ":cli OR CdCli IN (SELECT GC.CdCli FROM GrupoPesquisaCli GC INNER JOIN GrupoPesquisaCli GC1 "
                    "ON GC1.cdGrupoPesquisa = GC.cdGrupoPesquisa AND GC1.CdCli = :cli))",
                    valores);
    }
}

// An approved person or vehicle is linked to the clients that receive the client's researches.
static void propagaVinculos(db::Connection& conexao, const ConclusaoDemo& c) {
    if (c.situacao == 8)
        return;
    const db::Params valores{{"alvo", c.pessoa ? c.pessoa : c.veiculo}, {"cli", c.cliente}, {"momento", c.momento}};
    // NOT EXISTS skips clients already linked, so concluding twice adds no duplicate. With the
    // pair (0, 4), a conclusion for 1001 links the target to 1005 with flag 'A'.
    if (c.pessoa)
        conexao.run("INSERT INTO PFCLI (CdPfj, CdCli, FlVinculo, CdOp, DtIncl, DtAlter) "
                    "SELECT :alvo, V.CdVinc, 'A', 0, :momento, :momento FROM CliVinculoPesquisa V WHERE V.CdCli = :cli "
                    "AND NOT EXISTS (SELECT 1 FROM PFCLI L WHERE L.CdPfj = :alvo AND L.CdCli = V.CdVinc)",
                    valores);
    else
        conexao.run("INSERT INTO VeicCLI (CdVeic, CdCli, FlVinculo, CdOpIncl, DtIncl, dtAlter) "
                    "SELECT :alvo, V.CdVinc, 'A', 0, :momento, :momento FROM CliVinculoPesquisa V WHERE V.CdCli = :cli "
                    "AND NOT EXISTS (SELECT 1 FROM VeicCLI L WHERE L.CdVeic = :alvo AND L.CdCli = V.CdVinc)",
                    valores);
}

// The consultation written at the conclusion, and the client's own look at the result later on.
static void registraConsultas(db::Connection& conexao, const ConclusaoDemo& c) {
    const int situacao = c.situacao == 8 ? 3 : 2;
    // Two records are written: one at the conclusion and one 20 hours later for the client's own
    // look.
    for (const QDateTime& momento : {c.momento, c.momento.addSecs(20 * 3600)})
        conexao.run("INSERT INTO HistConsulta (CdCli, dtConsulta, cdPAS, cdVeic, CdPFJ, flSitMot, flSitVeic, CdOp, "
                    "dsSenha) VALUES (:cli, :momento, :pas, :veic, :pfj, :sitmot, :sitveic, :op, :senha)",
                    {{"cli", c.cliente},
                     {"senha", senhaDaConsulta(c)},
                     {"momento", momento},
                     {"pas", c.perfil},
                     {"veic", c.veiculo ? QVariant(c.veiculo) : QVariant()},
                     {"pfj", c.pessoa ? QVariant(c.pessoa) : QVariant()},
                     {"sitmot", c.pessoa ? QVariant(situacao) : QVariant()},
                     {"sitveic", c.veiculo ? QVariant(situacao) : QVariant()},
                     {"op", c.cliente - 900}});
}

// The verdict comes first, then the register and its existing links, then new links, then the
// consultations.
void concluiSolicitacao(ContextoDemo& contexto, const ConclusaoDemo& conclusao) {
    gravaVeredito(contexto.conexao, conclusao);
    gravaCadastro(contexto.conexao, conclusao);
    propagaVinculos(contexto.conexao, conclusao);
    registraConsultas(contexto.conexao, conclusao);
}

} // namespace quiral::suitedb
