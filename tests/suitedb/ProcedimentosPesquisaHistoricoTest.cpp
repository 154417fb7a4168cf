#include "BancoPesquisa.h"

namespace {

// One findings table and how its window saves an entry: the entry 900 is written on item 1001 or 1002
// of request 100, then the window calls the replication with the kind the entry had before.
struct Versao {
    int tipo; // restriction kind or legal framing
    const char* orgao;
    int pontos;
};

struct FamiliaReplicacao {
    const char* nome;
    int tpPesq;
    const char* insere;      // the new entry, of the first kind
    const char* altera;      // the same entry changed to the second kind
    const char* chamadaNova; // the window's call after an insert
    const char* chamadaAlterada;
    const char* entradas; // cdPesq|kind|body|CdOp|dtConsulta of every entry
    Versao primeira;
    Versao segunda;
};

const FamiliaReplicacao familias[] = {
    {"commercial",
     1,
     "INSERT INTO HistComercial (cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, dsObs,"
     " dtConsulta, dtIncl, dtAlter, CdOp) VALUES (900, 1001, 10, 1, -1, 'SERASA', 'Protesto em cartório',"
     " '2026-03-10 09:15:00.250', '2026-03-10 09:15:00.250', '2026-03-10 09:15:00.250', 7)",
     "UPDATE HistComercial SET cdTpRestr = 2, dsOrgaoInf = 'SPC' WHERE cdHistComerc = 900",
     "EXEC PESQREPLICAHISTCOMERCIAL 900, 1001, 7, null",
     "EXEC PESQREPLICAHISTCOMERCIAL 900, 1001, 8, 1",
     "SELECT cdPesq, cdTpRestr, dsOrgaoInf, CdOp, dtConsulta FROM HistComercial ORDER BY cdPesq",
     {1, "SERASA", 3},
     {2, "SPC", 2}},
    {"criminal",
     2,
     "INSERT INTO HistCriminal (cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dsObs, dtConsulta,"
     " dtIncl, dtAlter, CdOp) VALUES (900, 1002, 10, 155, 'SSP', 'Inquérito arquivado',"
     " '2026-03-10 09:15:00.250', '2026-03-10 09:15:00.250', '2026-03-10 09:15:00.250', 7)",
     "UPDATE HistCriminal SET cdEnquadLegal = 157, dsOrgaoInf = 'TJ' WHERE cdHistCrim = 900",
     "EXEC PESQREPLICAHISTCRIMINAL 900, 1002, 7, null",
     "EXEC PESQREPLICAHISTCRIMINAL 900, 1002, 8, 155",
     "SELECT cdPesq, cdEnquadLegal, dsOrgaoInf, CdOp, dtConsulta FROM HistCriminal ORDER BY cdPesq",
     {155, "SSP", 10},
     {157, "TJ", 11}},
};

// The entry on the worked item (saved by operator 7) and its copies on items 200x and 400x.
QStringList entradasEsperadas(int tpPesq, const Versao& versao, int operadorCopias) {
    QStringList esperadas;
    for (int cdSolPesq : {100, 200, 400})
        esperadas << QString("%1|%2|%3|%4|2026-03-10 09:15:00")
                         .arg(cdSolPesq * 10 + tpPesq)
                         .arg(versao.tipo)
                         .arg(versao.orgao)
                         .arg(cdSolPesq == 100 ? 7 : operadorCopias);
    return esperadas;
}

// The points of the items of that kind: the concluded request's item keeps its own.
QStringList pontosEsperados(int tpPesq, int pontos) {
    QStringList esperados;
    for (int cdSolPesq : {100, 200, 300, 400})
        esperados << QString("%1|%2").arg(cdSolPesq * 10 + tpPesq).arg(cdSolPesq == 300 ? 0 : pontos);
    return esperados;
}

using Replicacao = BancoPesquisa;

// Request 100 is being worked; 200 (another client) and 400 (a vehicle owned by the same person) are
// open too; 300 is concluded. Only the open items of the same kind and subject receive the entry.
TEST_F(Replicacao, CopiesTheEntryToTheSubjectsOpenItemsAndCountsTheirPoints) {
    for (const FamiliaReplicacao& familia : familias) {
        SCOPED_TRACE(familia.nome);
        banco->run("DELETE FROM HistComercial\nDELETE FROM HistCriminal\nDELETE FROM Pesquisa\n"
                   "DELETE FROM SolicitacaoPesquisa");
        solicitacao(100, 50, 1, {1, 2});
        solicitacao(200, 51, 0, {1, 2});
        solicitacao(300, 50, 6, {1, 2});
        solicitacao(400, 50, 0, {1, 2}, true);
        const QString pontos = "SELECT cdPesq, tlPontosNeg FROM Pesquisa WHERE TpPesq = :tp ORDER BY cdPesq";
        const quiral::db::Params tipo{{"tp", familia.tpPesq}};

        banco->run(familia.insere);
        EXPECT_EQ(linhas(familia.chamadaNova), QStringList{"2"});
        EXPECT_EQ(linhas(familia.entradas), entradasEsperadas(familia.tpPesq, familia.primeira, 7));
        EXPECT_EQ(linhas(pontos, tipo), pontosEsperados(familia.tpPesq, familia.primeira.pontos));

        banco->run(familia.chamadaNova);
        EXPECT_EQ(linhas(familia.entradas), entradasEsperadas(familia.tpPesq, familia.primeira, 7))
            << "called again, no second copy";

        banco->run(familia.altera);
        banco->run(familia.chamadaAlterada);
        EXPECT_EQ(linhas(familia.entradas), entradasEsperadas(familia.tpPesq, familia.segunda, 8));
        EXPECT_EQ(linhas(pontos, tipo), pontosEsperados(familia.tpPesq, familia.segunda.pontos));
    }
}

TEST_F(Replicacao, RefusesAnUnknownEntry) {
    EXPECT_TRUE(erro("EXEC PESQREPLICAHISTCOMERCIAL 901, 1001, 7, null")
                    .startsWith("PESQREPLICAHISTCOMERCIAL: registro 901 não encontrado."));
    EXPECT_TRUE(erro("EXEC PESQREPLICAHISTCRIMINAL 901, 1002, 7, 155")
                    .startsWith("PESQREPLICAHISTCRIMINAL: registro 901 não encontrado."));
}

// References 1 and 2 were registered by the item of request 100, reference 3 by that of request 200,
// which also checked reference 1 again. Reference 2 has no city.
class HistoricoRefPes : public BancoPesquisa {
protected:
    HistoricoRefPes() {
        solicitacao(100, 50, 6, {0});
        solicitacao(200, 50, 6, {0});
        banco->run(R"(
INSERT INTO Estado (cdUF, dsSiglaUF) VALUES (35, 'SP')
INSERT INTO Cidade (cdCid, cdUF, dsNomeCid, nrDDD) VALUES (1, 35, 'CAMPINAS', '19')
INSERT INTO TipoRelacionamento (cdTipoRelac, dsTipoRelac) VALUES (1, 'EX-EMPREGADOR')
INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, cdTipoRelac, CdCid, flClassifRef, dtVerificacao, CdPesq)
  VALUES (10, 1, 'JOSE', 1, 1, 0, '2026-03-05 10:00:00.000', 1000)
INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, cdTipoRelac, CdCid, flClassifRef, dtVerificacao, CdPesq)
  VALUES (10, 2, 'MARIA', 1, NULL, 2, '2026-03-05 10:05:00.000', 1000)
INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, cdTipoRelac, CdCid, flClassifRef, dtVerificacao, CdPesq)
  VALUES (10, 3, 'PEDRO', NULL, 1, 1, '2026-03-08 11:00:00.000', 2000)
INSERT INTO PesqRefPes (CdPFJ, cdRefPes, CdPesq) VALUES (10, 1, 2000)
)");
    }
};

TEST_F(HistoricoRefPes, ListsTheReferencesOfThePersonsItems) {
    const QStringList pessoa{
        "200|1|JOSE|1000|0|CAMPINAS|SP|EX-EMPREGADOR", "200|3|PEDRO|2000|1|CAMPINAS|SP|NULL",
        "100|1|JOSE|1000|0|CAMPINAS|SP|EX-EMPREGADOR", "100|2|MARIA|1000|2|NULL|NULL|EX-EMPREGADOR"};
    const struct {
        const char* chamada;
        QStringList linhas; // cdSolPesq|CDREFPES|dsNome|CDPESQ|flClassifRef|dsnomecid|dssiglauf|dsTipoRelac
    } casos[] = {
        {"Exec SPHISTORICOREFPES  null  , 10", pessoa},
        {"Exec SPHISTORICOREFPES 100 , 10", pessoa.mid(2)},
        {"Exec SPHISTORICOREFPES 100 , Null", pessoa.mid(2)},
        {"Exec SPHISTORICOREFPES  null  , 11", {}},
        {"Exec SPHISTORICOREFPES  null  , Null", {}},
    };
    const QStringList colunas{"cdSolPesq",    "CDREFPES",  "dsNome",    "CDPESQ",
                              "flClassifRef", "dsnomecid", "dssiglauf", "dsTipoRelac"};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.chamada);
        const quiral::db::ResultSet resultado = banco->run(caso.chamada);
        QStringList obtidas;
        for (qsizetype linha = 0; linha < resultado.rowCount(); ++linha) {
            QStringList valores;
            for (const QString& coluna : colunas)
                valores << texto(resultado.value(linha, resultado.columnIndex(coluna)));
            obtidas << valores.join('|');
        }
        EXPECT_EQ(obtidas, caso.linhas);
    }
}

TEST_F(HistoricoRefPes, GivesTheColumnsOfTheWindowsOwnStatement) {
    const quiral::db::ResultSet resultado = banco->run("Exec SPHISTORICOREFPES  null  , Null");
    for (const char* coluna :
         {"CDPFJ",     "CDREFPES",  "DSNOME",     "CDOP",          "DSRUA",     "CDTIPORELAC",
          "NRRUA",     "NRCEP",     "DSCOMPLRUA", "DSOBS",         "CDCID",     "NRDDD1",
          "NRFONE1",   "NRDDD2",    "NRFONE2",    "DTVERIFICACAO", "DSBAIRRO",  "FLCLASSIFREF",
          "DTINCL",    "DTALTER",   "CDPESQ",     "ROWGUID",       "CDSOLPESQ", "TPPESQ",
          "CDOPATUAL", "STPESQ",    "DHCONC",     "TLPONTOSNEG",   "NRCGCCPF",  "DSNOMECID",
          "NRDDD",     "DSSIGLAUF", "MOTORISTA",  "DSTIPORELAC",   "DSNOMEANT", "CDOPOPERACAO"})
        EXPECT_GE(resultado.columnIndex(coluna), 0) << coluna;
}

} // namespace
