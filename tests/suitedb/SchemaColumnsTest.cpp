/*
 * Guards the embedded schema against the statements the program runs. Four arrays list, table by
 * table, the columns those statements name. One test selects each list from its table on a freshly
 * created schema with WHERE 1 = 0, so no rows are read and only name resolution can fail, and it
 * reports the failing statement. The second test shows that an unknown column does throw
 * db::DbError, so a pass of the first means every listed column exists.
 */
#include "SchemaFixture.h"
#include "db/DbError.h"

#include <span>

using namespace quiral;

namespace {

// The columns the program's statements name, table by table.
struct TableColumns {
    // Table name, pasted unquoted after FROM.
    const char* table;
    // Comma-separated list pasted as is into the select list; only the columns named here are
    // checked, so a list may leave some of the table's columns out.
    const char* columns;
};

// Requests, their items and tasks, counters and related tables; HistPesquisa repeats the request
// columns and adds item columns with a HistPesq suffix.
const TableColumns requestsAndTasks[] = {
    {"SolicitacaoPesquisa",
     "cdSolPesq, cdPAS, CdCli, CdPFJ, cdVeic, cdPropVeic, stSolPesq, DhSolPesq, CdOp, dhConc, CdOpConc, "
     "dsObsConc, cdSolAnc, cdSolDesc, flMotReab, cdPasCobr, flTipoCad, rowguid, msrepl_tran_version, "
     "dtIncl, dtAlter, dsEmailRetorno, flTipoPesq, dtConclPesq, dsSenha"},
    {"Pesquisa",
     "cdPesq, cdSolPesq, TpPesq, cdOpAtual, stPesq, dhConc, tlPontosNeg, dtIncl, dtAlter, rowguid, "
     "dsEmailRetorno"},
    {"Tarefa", "cdTarefa, cdPesq, dhRequis, dhEncer, CdOp, stTarefa, dtIncl, dsObsConc, dtAlter, rowguid"},
    {"Contador", "nmCampo, vlContador"},
    {"HistPesquisa",
     "CdOp, dtExcl, dsMotivoExcl, cdSolPesq, cdPAS, CdCli, CdPFJ, cdVeic, stSolPesq, cdPropVeic, "
     "DhSolPesq, CdOpIncl, dhConc, CdOpConc, cdSolDesc, dtIncl, dtAlter, dsObsConc, cdSolAnc, "
     "flMotReab, cdPasCobr, flTipoCad, dsEmailRetorno, TpPesqHistPesq, cdOpAtualHistPesq, "
     "stPesqHistPesq, dhConcHistPesq, tlPontosNegHistPesq, dtInclHistPesq, dtAlterHistPesq, "
     "dsEmailRetornoHistPesq"},
    {"ReenvioCadastro", "cdSolPesq, dtIncl, cdOpIncl, flReenvio, stTpPesq"},
    {"AutomacaoOcorrencia", "cdOcorrencia, tpOcorrencia, cdChave"},
    {"FaixasPesquisa", "cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa"},
};

// People, vehicles, clients and their history tables; several lists are written in upper or mixed
// case, such as PF and Cidade, and must still resolve against the schema.
const TableColumns personsVehiclesAndClients[] = {
    {"CadastroPFJ",
     "CdPFJ, flTipoPessoa, nrCGCCPF, dsNome, CdCid, dsRua, nrRua, dsComplRua, dsBairro, nrCEP, nrFone1, "
     "nrFone2, nrFax, dsemail, dsObs, DtIncl, CdOp, DtAlter, vlLat, vlLong, rowguid, cdPaisOrigem, "
     "nrRNTRC, NRDDD1, NRDDD2, NRDDDFAX"},
    {"PF", "CDPFJ, NRIDENT, DTNASC, DSMAE, DSPAI, CDPROFIS, DTEXPPROVISORIA, FLSITPF, CDCID, CDORGAEMISRG"},
    {"Motorista", "cdmot, dtVCTOCNH"},
    {"Profissao", "cdprofis, dsprofis"},
    {"OrgaoEmisRG", "CDORGAEMISRG, DSNOMECURTO, CDUF"},
    {"Estado", "CDUF, DSSIGLAUF"},
    {"Cidade", "CDCID, CDUF, DSNOMECID, NRDDD, FLCAPINT, VLLAT, VLLONG"},
    {"Veiculo", "CDVEIC, NRPLACA, CDPROPVEIC, CDTPVEIC, nrRenavam, DTEXPPROVISORIA, FLSITVEIC, flsitmanut, "
                "CDPAISORIGEM"},
    {"TipoVeic", "cdtpveic, dstpveic"},
    {"Cliente", "CDCLI, flEnviaResultPesq, vlQtMinRefPessoais, dsObsConclPesq, DSEMAILEXPIRADO, "
                "FLPROCESSAEXPIRADOSTRANSP, flSituacao, cdOpGerConta"},
    {"PFCli", "CdPfj, CdCli, FlVinculo, CdOp, DtIncl, DtAlter, DTEXPPROVISORIA, FLSITPF, CDOPERACAO, "
              "CDUNIDADERESP"},
    {"VeicCli",
     "CdVeic, CdCli, FlVinculo, CdOpIncl, DtIncl, dtAlter, DTEXPPROVISORIA, FLSITVEIC, CDOPERACAO, "
     "CDUNIDADERESP"},
    {"CliVinculoPesquisa", "CdCli, CdVinc"},
    {"GrupoPesquisaCli", "cdGrupoPesquisa, CdCli"},
    {"Transp", "cdtransp"},
    {"TranspCli", "cdtransp, cdcli"},
    {"PAS", "CdPAS, dsPAS"},
    {"GrupoPAS", "cdGrupoPAS, dsGrupoPAS, cdOpIncl, cdOpAlter, flSituacao, dtIncl, dtAlter, cdTpGrupo"},
    {"GrupoPAsItens", "cdGrupoPAS, cdPAS"},
    {"HistConsulta", "CdCli, dtConsulta, cdPAS, cdVeic, CdPFJ, flSitMot, flSitVeic, CdOp, dsSenha"},
    {"HistAlterDtExpirProv",
     "dtIncl, cdOp, cdPFJ, cdVeic, DtExpirProvAnterior, DtExpirProvAlterada, dsMotivoAlteracao"},
    {"HistAltStatus", "CDPFJ, CDVEIC, DSOBS, DTALT, FLSIT, FLSITANT, CDOP, CDCLI"},
    {"HistLigacoesPFJ", "cdHistLigacoesPFJ, cdPFJ, dsInformativo, dtincl, dtalter, cdop, cdveic"},
    {"HistSuspPF",
     "cdHistSuspPF, cdpfj, dtSusp, dtLibera, dsMotivo, cdOpIncl, cdOpLibera, cdTransp, flSituacao"},
    {"HistManutVeic",
     "cdHistManutVeic, dtSolicita, cdCli, cdVeic, cdOpInc, cdOpLibera, flSituacao, dsCausaManut, "
     "cdViag"},
    {"Viagem", "CDVIAG, CDVEIC, FLSITUACAO, FLVIAGEMLOGISTICA"},
    {"ViagMonit", "CDVIAG, CDVEIC"},
};

// Restriction kinds and the findings recorded against people and vehicles, including their
// document and history tables.
const TableColumns findings[] = {
    {"TipoRestricao",
     "cdTpRestr, dsTpRestr, nrPontos, dsOrgaoPadrao, tpPesq, flSituacao, dsMsgEmailConclusao"},
    {"TipoRestrCom", "CDTPRESTRCOMERC, DSTPRESTRCOMERC"},
    {"TipoRestrVeic", "CDTPRESTRVEIC, DSTPRESTRVEIC"},
    {"TipoRelacionamento", "CDTIPORELAC, DSTIPORELAC"},
    {"RefPes",
     "CdPFJ, cdRefPes, dsNome, cdTipoRelac, dsRua, nrRua, nrCEP, dsComplRua, dsBairro, CdCid, nrDDD1, "
     "nrDDD2, nrFone1, nrFone2, dsObs, flClassifRef, dtVerificacao, CdPesq, CdOp, dtIncl, dtAlter, "
     "rowguid"},
    {"HistRefPes",
     "CDPFJ, CDREFPES, CDOPOPERACAO, DSTIPOOPERACAO, DTOPERACAO, DSNOME, DSNOMEANT, DSRUA, DSRUAANT, "
     "NRRUA, NRRUAANT, NRCEP, NRCEPANT, DSCOMPLRUA, DSCOMPLRUAANT, DSOBS, DSOBSANT, NRFONE1, "
     "NRFONE1ANT, DTVERIFICACAO, DTVERIFICACAOANT, NRFONE2, NRFONE2ANT, DSBAIRRO, DSBAIRROANT, "
     "FLCLASSIFREF, FLCLASSIFREFANT, CDPESQ, CDPESQANT, CDCID, CDCIDANT, CDTIPORELAC, CDTIPORELACANT, "
     "CDPFJANT"},
    {"PesqRefPes", "CDPFJ, CDREFPES, CDPESQ"},
    {"HistComercial",
     "cdHistComerc, cdPesq, CdPFJ, cdTpRestr, cdTpRestrComerc, dsOrgaoInf, dsObs, dtConsulta, dtIncl, "
     "dtAlter, CdOp"},
    {"DocsRestricao",
     "CdPFJ, cdHistComerc, tpDoc, nrDoc, CdOpBaixa, vlDoc, flSituacao, dtBaixa, dtIncl, dtAlter, CdOp, "
     "dsObs, qtdChqs, dtRegOcorrencia, dtUltOcorrencia, nrBancoNome, nrAgencia, dsAlineaMotivo, "
     "dsCidadeOcorrencia"},
    {"EnquadLegal",
     "cdEnquadLegal, nrArtigo, dsCurta, sgDispLegal, dsLonga, vlPontosNegNConc, vlPontosNegCondenado, "
     "dsMsgEmailConclusao, dsOrgaoPadrao, CdOp, dtIncl, dtAlter, flSituacao"},
    {"HistCriminal", "cdHistCrim, cdPesq, CdPFJ, cdEnquadLegal, dsOrgaoInf, dsObs, CDTPRESTR, DSNOMEVITIMA, "
                     "CDRESULTPROCES, CDCID, dtConsulta, dtIncl, dtAlter, CdOp"},
    {"HistPesqCrim", "CDPESQ, FLSITNMAE, flFaseNMae"},
    {"HistConsultaCDL", "CDPESQ, DSNOMEMAE, DSNOMEMAECDL"},
    {"HistRestrVeic",
     "CDHISTRESTRVEIC, CDPESQ, CDVEIC, CDTPRESTR, CDTPRESTRVEIC, DSOBS, DTCONSULTA, DTINCL, DTALTER, "
     "CDOP"},
    {"HistRestrVeicProp",
     "cdHistRestrVeicProp, cdVeic, cdPesq, cdtpRestr, dsObs, Cdop, dtConsulta, dtIncl, dtAlter"},
    {"HistRestrCNH",
     "cdHistRestrCNH, cdPesq, CdPFJ, cdTpRestr, dsOrgaoInf, dsObs, dtConsulta, dtIncl, dtAlter, CdOp"},
    {"HistConsultaCPFRecFed",
     "cdHistConsultaRF, cdPesq, cdOp, dtConsulta, cdPFJ, cdTpRestr, dsNome, dsNomeRF, flSitRF, "
     "vlQtdeTentativa, dsObs, dtIncl, dtAlter"},
};

// Operators, groups, fixed combo values, access logs, the Param settings table and queued e-mail.
const TableColumns operatorsAndSettings[] = {
    {"Op", "cdopalter, cdop, cdcli, dsnomeop, cdtransp, cdgrupo, dsnomeacesso, dssenha, dtincl, dtalter, "
           "fladministrador, flativo, CdCooperado, dsEmail, CdEmbarcador, cdgrupocli, cdSetor, cdCliDest, "
           "flVisualizaTudoSite, flUsuarioSIL, dssenha1, dssenha2, dssenha3, dssenha4, dtexpsenha, "
           "dtAlterSenha, cdTipoRastreamento, flUsuarioSite, dsFone, flUsuarioIntegracao, nrRamal, "
           "flRamalLogin, flIgnoraRegraImpAE, nrCPF, extensaoFoto, flUsuarioInterno, flUsuarioExterno, foto, "
           "cdCargo, flFoto, dsEmailConfirmacao, flExibeValorAe, dtUltimoAcesso, flCheckListAlter"},
    {"GrupoUsuario", "cdgrupo, FLRAMALLOGIN"},
    {"AplGrupo", "cdgrupo, cdapl"},
    {"ComboFixa", "DSCHAVE, CDCODIGO, DSCODIGO, DSDESC"},
    {"LogAcessoOp", "dsModulo, cdOp, flTipoAcesso, dtAcesso"},
    {"Param", "SMTP_OPEN, POP_OPEN, USMTP_OPEN, PSMTP_OPEN, vlMaxPNAntCrim, vlMaxPNRefPes, vlMaxPNRefCom, "
              "vlMaxPNDetran, vlMaxPNCNH, vlMaxPNProprietario, vlMaxPNRF"},
    {"EnvioEmail", "cdEmail, dsDe, dsPara, dsCopia, dsAssunto, dsTexto, dsArqAnexos, dsModulo, dtIncl, CdOp, "
                   "flFormato, flsituacao, arAnexo"},
};

using SuiteSchemaColumns = suitedb::SchemaFixture;

TEST_F(SuiteSchemaColumns, HoldEveryColumnTheProgramNames) {
    // Each array turns into a span of its own length, so one loop walks all four groups.
    const std::span<const TableColumns> groups[] = {requestsAndTasks, personsVehiclesAndClients, findings,
                                                    operatorsAndSettings};
    for (const auto& group : groups)
        for (const TableColumns& t : group) {
            // %1 takes the columns and %2 the table; the server-style (NOLOCK) hint must be
            // accepted too, and WHERE 1 = 0 keeps the result empty.
            const QString select = QString("SELECT %1 FROM %2 (NOLOCK) WHERE 1 = 0").arg(t.columns, t.table);
            // EXPECT rather than ASSERT, so every broken table is reported in one run.
            EXPECT_NO_THROW(connection->run(select)) << select.toStdString();
        }
}

TEST_F(SuiteSchemaColumns, UnknownColumnsAreRefused) {
    // A single unknown name among known ones is enough to make the statement fail.
    EXPECT_THROW(connection->run("SELECT cdSolPesq, dsNaoExiste FROM SolicitacaoPesquisa WHERE 1 = 0"),
                 db::DbError);
}

} // namespace
