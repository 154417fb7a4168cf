-- Tables of the suite's database, as the research module uses them.
-- Keys the suite hands out itself are INTEGER PRIMARY KEY (the embedded identity); codes that
-- come from BuscaID are plain INT keys. Date-times are stored as "yyyy-MM-dd HH:mm:ss.zzz".
-- Text lengths follow what the module shows and types; the embedded engine does not enforce them.
-- Texts are VARCHAR even where the suite's server keeps CHAR: the engine pads CHAR as the server
-- does, and the windows show names and plates without the blanks.

-- Requests, research items and their side tables
CREATE TABLE SolicitacaoPesquisa (
    cdSolPesq INTEGER PRIMARY KEY,
    cdPAS INT,
    CdCli INT,
    CdPFJ INT,
    cdVeic INT,
    cdPropVeic INT,
    stSolPesq SMALLINT NOT NULL DEFAULT 0,
    DhSolPesq DATETIME,
    CdOp INT,
    dhConc DATETIME,
    CdOpConc INT,
    dsObsConc TEXT,
    cdSolAnc INT,
    cdSolDesc INT,
    flMotReab SMALLINT,
    cdPasCobr INT,
    flTipoCad SMALLINT,
    rowguid VARCHAR(36),
    msrepl_tran_version VARCHAR(36),
    dtIncl DATETIME,
    dtAlter DATETIME,
    dsEmailRetorno VARCHAR(255),
    flTipoPesq SMALLINT,
    dtConclPesq DATETIME,
    dsSenha VARCHAR(250)
)
CREATE INDEX IX_SolicitacaoPesquisa_Fila ON SolicitacaoPesquisa (stSolPesq, flTipoPesq, cdPAS, CdPFJ, cdVeic)
CREATE INDEX IX_SolicitacaoPesquisa_PFJ ON SolicitacaoPesquisa (CdPFJ, stSolPesq)
CREATE INDEX IX_SolicitacaoPesquisa_Veic ON SolicitacaoPesquisa (cdVeic, stSolPesq)
CREATE INDEX IX_SolicitacaoPesquisa_PropVeic ON SolicitacaoPesquisa (cdPropVeic, stSolPesq)
CREATE INDEX IX_SolicitacaoPesquisa_SolAnc ON SolicitacaoPesquisa (cdSolAnc)

CREATE TABLE Pesquisa (
    cdPesq INTEGER PRIMARY KEY,
    cdSolPesq INT NOT NULL,
    TpPesq SMALLINT NOT NULL,
    cdOpAtual INT,
    stPesq SMALLINT NOT NULL DEFAULT 0,
    dhConc DATETIME,
    tlPontosNeg INT DEFAULT 0,
    dtIncl DATETIME,
    dtAlter DATETIME,
    rowguid VARCHAR(36),
    dsEmailRetorno VARCHAR(255)
)
CREATE INDEX IX_Pesquisa_SolPesq ON Pesquisa (cdSolPesq)

-- One copy per excluded request, with one of its items; codes are 0 and dates the zero date when
-- the request had none.
CREATE TABLE HistPesquisa (
    cdHistPesquisa INTEGER PRIMARY KEY,
    CdOp INT,
    dtExcl DATETIME,
    dsMotivoExcl TEXT,
    cdSolPesq INT NOT NULL,
    cdPAS INT,
    CdCli INT,
    CdPFJ INT,
    cdVeic INT,
    stSolPesq SMALLINT,
    cdPropVeic INT,
    DhSolPesq DATETIME,
    CdOpIncl INT,
    dhConc DATETIME,
    CdOpConc INT,
    cdSolDesc INT,
    dtIncl DATETIME,
    dtAlter DATETIME,
    dsObsConc TEXT,
    cdSolAnc INT,
    flMotReab SMALLINT,
    cdPasCobr INT,
    flTipoCad SMALLINT,
    dsEmailRetorno VARCHAR(255),
    TpPesqHistPesq SMALLINT,
    cdOpAtualHistPesq INT,
    stPesqHistPesq SMALLINT,
    dhConcHistPesq DATETIME,
    tlPontosNegHistPesq INT,
    dtInclHistPesq DATETIME,
    dtAlterHistPesq DATETIME,
    dsEmailRetornoHistPesq VARCHAR(255)
)
CREATE INDEX IX_HistPesquisa_SolPesq ON HistPesquisa (cdSolPesq)

-- Requests whose registration goes again to the automatic check; flReenvio 0 = pending.
CREATE TABLE ReenvioCadastro (
    cdReenvioCadastro INTEGER PRIMARY KEY,
    cdSolPesq INT NOT NULL,
    dtIncl DATETIME,
    cdOpIncl INT,
    flReenvio SMALLINT NOT NULL DEFAULT 0,
    stTpPesq VARCHAR(10)
)
CREATE INDEX IX_ReenvioCadastro_SolPesq ON ReenvioCadastro (cdSolPesq, flReenvio)

-- tpOcorrencia 1 with cdChave = cdSolPesq: a request placed through the web.
CREATE TABLE AutomacaoOcorrencia (
    cdOcorrencia INTEGER PRIMARY KEY,
    tpOcorrencia SMALLINT NOT NULL,
    cdChave INT
)
CREATE INDEX IX_AutomacaoOcorrencia_Chave ON AutomacaoOcorrencia (tpOcorrencia, cdChave)

-- Tasks and the counters behind BuscaID
CREATE TABLE Tarefa (
    cdTarefa INT NOT NULL PRIMARY KEY,
    cdPesq INT,
    dhRequis DATETIME,
    dhEncer DATETIME,
    CdOp INT NOT NULL DEFAULT 0,
    stTarefa SMALLINT NOT NULL DEFAULT 0,
    dsObsConc TEXT,
    dtIncl DATETIME,
    dtAlter DATETIME,
    rowguid VARCHAR(36)
)
CREATE INDEX IX_Tarefa_OpAbertas ON Tarefa (CdOp, stTarefa)
CREATE INDEX IX_Tarefa_Pesq ON Tarefa (cdPesq)

CREATE TABLE Contador (
    nmCampo VARCHAR(50) NOT NULL PRIMARY KEY,
    vlContador INT NOT NULL
)

-- Persons, vehicles, clients and their links
CREATE TABLE CadastroPFJ (
    CdPFJ INTEGER PRIMARY KEY,
    flTipoPessoa CHAR(1),
    nrCGCCPF VARCHAR(15),
    dsNome VARCHAR(50),
    CdCid INT,
    dsRua VARCHAR(50),
    nrRua VARCHAR(6),
    dsComplRua VARCHAR(50),
    dsBairro VARCHAR(30),
    nrCEP VARCHAR(8),
    nrFone1 VARCHAR(12),
    nrFone2 VARCHAR(12),
    nrFax VARCHAR(12),
    dsEmail VARCHAR(100),
    dsObs VARCHAR(254),
    DtIncl DATETIME,
    CdOp INT,
    DtAlter DATETIME,
    vlLat FLOAT,
    vlLong FLOAT,
    rowguid VARCHAR(36),
    -- 1 = Brazil, the only country whose registrations the quick search reads
    cdPaisOrigem INT DEFAULT 1,
    nrRNTRC VARCHAR(20),
    nrDDD1 VARCHAR(5),
    nrDDD2 VARCHAR(5),
    nrDDDFax VARCHAR(5)
)
CREATE INDEX IX_CadastroPFJ_CGCCPF ON CadastroPFJ (nrCGCCPF)

-- Natural person, one row per CadastroPFJ of a person; flSitPF: registration status.
CREATE TABLE PF (
    CdPFJ INT NOT NULL PRIMARY KEY,
    nrIdent VARCHAR(20),
    cdOrgaEmisRG INT,
    dtNasc DATETIME,
    CdCid INT,
    dsMae VARCHAR(50),
    dsPai VARCHAR(50),
    cdProfis INT,
    dtExpProvisoria DATETIME,
    flSitPF SMALLINT DEFAULT 0
)

CREATE TABLE Motorista (
    cdMot INT NOT NULL PRIMARY KEY,
    dtVctoCNH DATETIME
)

CREATE TABLE Profissao (
    cdProfis INT NOT NULL PRIMARY KEY,
    dsProfis VARCHAR(50)
)

CREATE TABLE OrgaoEmisRG (
    cdOrgaEmisRG INT NOT NULL PRIMARY KEY,
    dsNomeCurto VARCHAR(20),
    cdUF INT
)

CREATE TABLE Estado (
    cdUF INT NOT NULL PRIMARY KEY,
    dsSiglaUF VARCHAR(2),
    dsNomeUF VARCHAR(50)
)

CREATE TABLE Cidade (
    cdCid INT NOT NULL PRIMARY KEY,
    cdUF INT,
    dsNomeCid VARCHAR(50),
    nrDDD VARCHAR(5),
    flCapInt SMALLINT,
    vlLat FLOAT,
    vlLong FLOAT
)

-- flSitVeic: registration status; flSitManut: 0 in maintenance, 1 (or NULL) not, 2 released for one trip.
CREATE TABLE Veiculo (
    cdVeic INTEGER PRIMARY KEY,
    nrPlaca VARCHAR(8),
    cdPropVeic INT,
    cdTpVeic INT,
    nrRenavam VARCHAR(20),
    dtExpProvisoria DATETIME,
    flSitVeic SMALLINT DEFAULT 0,
    flSitManut SMALLINT,
    cdPaisOrigem INT DEFAULT 1,
    CdOp INT,
    dtIncl DATETIME,
    dtAlter DATETIME
)
CREATE INDEX IX_Veiculo_Placa ON Veiculo (nrPlaca)
CREATE INDEX IX_Veiculo_Prop ON Veiculo (cdPropVeic)

CREATE TABLE TipoVeic (
    cdTpVeic INT NOT NULL PRIMARY KEY,
    dsTpVeic VARCHAR(50)
)

-- The client is also a CadastroPFJ (CdCli = CdPFJ).
CREATE TABLE Cliente (
    CdCli INT NOT NULL PRIMARY KEY,
    flSituacao SMALLINT DEFAULT 1,
    cdOpGerConta INT,
    flEnviaResultPesq SMALLINT DEFAULT 0,
    vlQtMinRefPessoais SMALLINT DEFAULT 0,
    dsObsConclPesq TEXT,
    dsEmailExpirado VARCHAR(255),
    flProcessaExpiradosTransp SMALLINT DEFAULT 0
)

-- flVinculo: F employee, A aggregated, T third party, P own.
CREATE TABLE PFCli (
    CdPFJ INT NOT NULL,
    CdCli INT NOT NULL,
    flVinculo CHAR(1),
    CdOp INT,
    DtIncl DATETIME,
    DtAlter DATETIME,
    dtExpProvisoria DATETIME,
    flSitPF SMALLINT DEFAULT 0,
    cdOperacao INT,
    cdUnidadeResp INT,
    PRIMARY KEY (CdPFJ, CdCli)
)
CREATE INDEX IX_PFCli_Cli ON PFCli (CdCli)

CREATE TABLE VeicCli (
    CdVeic INT NOT NULL,
    CdCli INT NOT NULL,
    flVinculo CHAR(1),
    CdOpIncl INT,
    DtIncl DATETIME,
    dtAlter DATETIME,
    dtExpProvisoria DATETIME,
    flSitVeic SMALLINT DEFAULT 0,
    cdOperacao INT,
    cdUnidadeResp INT,
    PRIMARY KEY (CdVeic, CdCli)
)
CREATE INDEX IX_VeicCli_Cli ON VeicCli (CdCli)

-- Clients (CdVinc) that receive the same link when a research of CdCli is concluded.
CREATE TABLE CliVinculoPesquisa (
    CdCli INT NOT NULL,
    CdVinc INT NOT NULL,
    PRIMARY KEY (CdCli, CdVinc)
)

-- Clients that share provisional expiry dates.
CREATE TABLE GrupoPesquisaCli (
    cdGrupoPesquisa INT NOT NULL,
    CdCli INT NOT NULL,
    PRIMARY KEY (cdGrupoPesquisa, CdCli)
)
CREATE INDEX IX_GrupoPesquisaCli_Cli ON GrupoPesquisaCli (CdCli)

-- Carriers (each a CadastroPFJ) and the clients they serve.
CREATE TABLE Transp (
    cdTransp INT NOT NULL PRIMARY KEY
)

CREATE TABLE TranspCli (
    cdTransp INT NOT NULL,
    cdCli INT NOT NULL,
    PRIMARY KEY (cdCli, cdTransp)
)

-- Service profiles; 821 is the profile of expired registrations. nrDiasValidade and
-- dsEmailExpirado serve the expiry procedures (how long an approval holds, where answers go).
CREATE TABLE PAS (
    CdPAS INT NOT NULL PRIMARY KEY,
    dsPAS VARCHAR(50),
    nrDiasValidade INT,
    dsEmailExpirado VARCHAR(255)
)

CREATE TABLE GrupoPAS (
    cdGrupoPAS INTEGER PRIMARY KEY,
    dsGrupoPAS VARCHAR(50),
    cdOpIncl INT,
    cdOpAlter INT,
    flSituacao SMALLINT DEFAULT 1,
    dtIncl DATETIME,
    dtAlter DATETIME,
    cdTpGrupo SMALLINT
)

CREATE TABLE GrupoPAsItens (
    cdGrupoPAS INT NOT NULL,
    cdPAS INT NOT NULL,
    PRIMARY KEY (cdGrupoPAS, cdPAS)
)

-- Service contracts of a client, for the contract-list procedure (product 11: registration checks).
CREATE TABLE ContratoServico (
    cdContratoServico INTEGER PRIMARY KEY,
    CdCli INT NOT NULL,
    cdProdutoFaturamento INT,
    dtIni DATETIME,
    dtFim DATETIME,
    flSituacao SMALLINT DEFAULT 1
)
CREATE INDEX IX_ContratoServico_Cli ON ContratoServico (CdCli)

-- Time bands of express research (limits in whole minutes, both inclusive; colour as 0x00BBGGRR).
CREATE TABLE FaixasPesquisa (
    cdFaixa INT NOT NULL PRIMARY KEY,
    cdSeq SMALLINT,
    nrTempoIni INT,
    nrTempoFim INT,
    flTipoPesq SMALLINT,
    cdCorFaixa INT
)

-- Consultations answered to clients; flSitMot/flSitVeic use the registration status codes.
CREATE TABLE HistConsulta (
    cdHistConsulta INTEGER PRIMARY KEY,
    CdCli INT,
    dtConsulta DATETIME,
    cdPAS INT,
    cdVeic INT,
    CdPFJ INT,
    flSitMot SMALLINT,
    flSitVeic SMALLINT,
    CdOp INT,
    dsSenha VARCHAR(250)
)
CREATE INDEX IX_HistConsulta_PFJ ON HistConsulta (CdPFJ)
CREATE INDEX IX_HistConsulta_Veic ON HistConsulta (cdVeic)

CREATE TABLE HistAlterDtExpirProv (
    cdHistAlterDtExpirProv INTEGER PRIMARY KEY,
    dtIncl DATETIME,
    cdOp INT,
    cdPFJ INT,
    cdVeic INT,
    DtExpirProvAnterior DATETIME,
    DtExpirProvAlterada DATETIME,
    dsMotivoAlteracao TEXT
)
CREATE INDEX IX_HistAlterDtExpirProv_PFJ ON HistAlterDtExpirProv (cdPFJ)
CREATE INDEX IX_HistAlterDtExpirProv_Veic ON HistAlterDtExpirProv (cdVeic)

CREATE TABLE HistAltStatus (
    cdHistAltStatus INTEGER PRIMARY KEY,
    CdPFJ INT,
    CdVeic INT,
    CdCli INT,
    dsObs TEXT,
    dtAlt DATETIME,
    flSit SMALLINT,
    flSitAnt SMALLINT,
    CdOp INT
)
CREATE INDEX IX_HistAltStatus_PFJ ON HistAltStatus (CdPFJ)
CREATE INDEX IX_HistAltStatus_Veic ON HistAltStatus (CdVeic)

CREATE TABLE HistLigacoesPFJ (
    cdHistLigacoesPFJ INTEGER PRIMARY KEY,
    cdPFJ INT,
    cdVeic INT,
    dsInformativo TEXT,
    dtIncl DATETIME,
    dtAlter DATETIME,
    cdOp INT
)
CREATE INDEX IX_HistLigacoesPFJ_PFJ ON HistLigacoesPFJ (cdPFJ)
CREATE INDEX IX_HistLigacoesPFJ_Veic ON HistLigacoesPFJ (cdVeic)

-- Driver suspensions: flSituacao 0 suspended, 1 released.
CREATE TABLE HistSuspPF (
    cdHistSuspPF INTEGER PRIMARY KEY,
    CdPFJ INT NOT NULL,
    dtSusp DATETIME,
    dtLibera DATETIME,
    dsMotivo TEXT,
    cdOpIncl INT,
    cdOpLibera INT,
    cdTransp INT,
    flSituacao SMALLINT DEFAULT 0
)
CREATE INDEX IX_HistSuspPF_PFJ ON HistSuspPF (CdPFJ)

-- Vehicle maintenance; dsCausaManut holds ComboFixa 'MOTMANUTVEIC' codes separated by "|".
CREATE TABLE HistManutVeic (
    cdHistManutVeic INTEGER PRIMARY KEY,
    cdVeic INT NOT NULL,
    cdCli INT,
    dtSolicita DATETIME,
    cdOpInc INT,
    cdOpLibera INT,
    flSituacao SMALLINT DEFAULT 0,
    dsCausaManut VARCHAR(255),
    cdViag INT
)
CREATE INDEX IX_HistManutVeic_Veic ON HistManutVeic (cdVeic)

-- Trips, as far as the quick search reads them (the vehicle's open logistics trip).
CREATE TABLE Viagem (
    cdViag INTEGER PRIMARY KEY,
    cdVeic INT,
    flSituacao SMALLINT DEFAULT 0,
    flViagemLogistica SMALLINT DEFAULT 0
)
CREATE INDEX IX_Viagem_Veic ON Viagem (cdVeic)

CREATE TABLE ViagMonit (
    cdViag INT NOT NULL,
    cdVeic INT NOT NULL,
    PRIMARY KEY (cdViag, cdVeic)
)

-- Findings of the research items and their histories
CREATE TABLE TipoRestricao (
    cdTpRestr INTEGER PRIMARY KEY,
    dsTpRestr VARCHAR(50),
    nrPontos INT,
    dsOrgaoPadrao VARCHAR(50),
    tpPesq SMALLINT,
    flSituacao SMALLINT DEFAULT 1,
    dsMsgEmailConclusao VARCHAR(255)
)

-- Older restriction kinds, still named by old entries.
CREATE TABLE TipoRestrCom (
    cdTpRestrComerc INT NOT NULL PRIMARY KEY,
    dsTpRestrComerc VARCHAR(50)
)

CREATE TABLE TipoRestrVeic (
    cdTpRestrVeic INT NOT NULL PRIMARY KEY,
    dsTpRestrVeic VARCHAR(50)
)

CREATE TABLE TipoRelacionamento (
    cdTipoRelac INT NOT NULL PRIMARY KEY,
    dsTipoRelac VARCHAR(50)
)

-- Personal references belong to the person; flClassifRef NULL = not classified yet.
CREATE TABLE RefPes (
    CdPFJ INT NOT NULL,
    cdRefPes INT NOT NULL,
    dsNome VARCHAR(50),
    cdTipoRelac INT,
    dsRua VARCHAR(50),
    nrRua VARCHAR(6),
    nrCEP VARCHAR(8),
    dsComplRua VARCHAR(50),
    dsBairro VARCHAR(30),
    CdCid INT,
    nrDDD1 VARCHAR(5),
    nrDDD2 VARCHAR(5),
    nrFone1 VARCHAR(12),
    nrFone2 VARCHAR(12),
    dsObs VARCHAR(254),
    flClassifRef SMALLINT,
    dtVerificacao DATETIME,
    CdPesq INT,
    CdOp INT,
    dtIncl DATETIME,
    dtAlter DATETIME,
    rowguid VARCHAR(36),
    PRIMARY KEY (CdPFJ, cdRefPes)
)
CREATE INDEX IX_RefPes_Pesq ON RefPes (CdPesq)

-- Change log of the references, written by the database; *Ant columns hold the previous values.
CREATE TABLE HistRefPes (
    cdHistRefPes INTEGER PRIMARY KEY,
    CdPFJ INT NOT NULL,
    cdRefPes INT NOT NULL,
    cdOpOperacao INT,
    dsTipoOperacao VARCHAR(30),
    dtOperacao DATETIME,
    dsNome VARCHAR(50),
    dsNomeAnt VARCHAR(50),
    dsRua VARCHAR(50),
    dsRuaAnt VARCHAR(50),
    nrRua VARCHAR(6),
    nrRuaAnt VARCHAR(6),
    nrCEP VARCHAR(8),
    nrCEPAnt VARCHAR(8),
    dsComplRua VARCHAR(50),
    dsComplRuaAnt VARCHAR(50),
    dsObs VARCHAR(254),
    dsObsAnt VARCHAR(254),
    nrFone1 VARCHAR(12),
    nrFone1Ant VARCHAR(12),
    dtVerificacao DATETIME,
    dtVerificacaoAnt DATETIME,
    nrFone2 VARCHAR(12),
    nrFone2Ant VARCHAR(12),
    dsBairro VARCHAR(30),
    dsBairroAnt VARCHAR(30),
    flClassifRef SMALLINT,
    flClassifRefAnt SMALLINT,
    CdPesq INT,
    CdPesqAnt INT,
    CdCid INT,
    CdCidAnt INT,
    cdTipoRelac INT,
    cdTipoRelacAnt INT,
    CdPFJAnt INT
)
CREATE INDEX IX_HistRefPes_Ref ON HistRefPes (CdPFJ, cdRefPes)

-- Which research items used which reference.
CREATE TABLE PesqRefPes (
    CdPFJ INT NOT NULL,
    cdRefPes INT NOT NULL,
    CdPesq INT NOT NULL,
    PRIMARY KEY (CdPFJ, cdRefPes, CdPesq)
)

-- cdTpRestrComerc -1: the kind is in cdTpRestr.
CREATE TABLE HistComercial (
    cdHistComerc INT NOT NULL PRIMARY KEY,
    cdPesq INT,
    CdPFJ INT,
    cdTpRestr INT,
    cdTpRestrComerc INT DEFAULT -1,
    dsOrgaoInf VARCHAR(50),
    dsObs TEXT,
    dtConsulta DATETIME,
    dtIncl DATETIME,
    dtAlter DATETIME,
    CdOp INT
)
CREATE INDEX IX_HistComercial_Pesq ON HistComercial (cdPesq)
CREATE INDEX IX_HistComercial_PFJ ON HistComercial (CdPFJ)

-- tpDoc: 0 cheque, 1 trade bill, 2 promissory note, 99 error.
CREATE TABLE DocsRestricao (
    cdDocsRestricao INTEGER PRIMARY KEY,
    cdHistComerc INT,
    CdPFJ INT,
    tpDoc INT,
    nrDoc VARCHAR(100),
    vlDoc MONEY,
    qtdChqs INT,
    dtRegOcorrencia DATETIME,
    dtUltOcorrencia DATETIME,
    nrBancoNome VARCHAR(50),
    nrAgencia VARCHAR(50),
    dsAlineaMotivo VARCHAR(30),
    dsCidadeOcorrencia VARCHAR(50),
    dsObs VARCHAR(255),
    flSituacao SMALLINT DEFAULT 0,
    CdOpBaixa INT,
    dtBaixa DATETIME,
    dtIncl DATETIME,
    dtAlter DATETIME,
    CdOp INT
)
CREATE INDEX IX_DocsRestricao_HistComerc ON DocsRestricao (cdHistComerc)
CREATE INDEX IX_DocsRestricao_PFJ ON DocsRestricao (CdPFJ)

-- Legal framings of criminal records; 161 is the divergence of filiation.
CREATE TABLE EnquadLegal (
    cdEnquadLegal INT NOT NULL PRIMARY KEY,
    nrArtigo VARCHAR(10),
    dsCurta VARCHAR(40),
    sgDispLegal VARCHAR(10),
    dsLonga VARCHAR(254),
    vlPontosNegNConc INT,
    vlPontosNegCondenado INT,
    dsMsgEmailConclusao VARCHAR(255),
    dsOrgaoPadrao VARCHAR(30),
    CdOp INT,
    dtIncl DATETIME,
    dtAlter DATETIME,
    flSituacao SMALLINT DEFAULT 1
)

CREATE TABLE HistCriminal (
    cdHistCrim INT NOT NULL PRIMARY KEY,
    cdPesq INT,
    CdPFJ INT,
    cdEnquadLegal INT,
    dsOrgaoInf VARCHAR(50),
    dsObs TEXT,
    cdTpRestr INT,
    dsNomeVitima VARCHAR(50),
    cdResultProces INT,
    CdCid INT,
    dtConsulta DATETIME,
    dtIncl DATETIME,
    dtAlter DATETIME,
    CdOp INT
)
CREATE INDEX IX_HistCriminal_Pesq ON HistCriminal (cdPesq)
CREATE INDEX IX_HistCriminal_PFJ ON HistCriminal (CdPFJ)

-- Mother's-name check of a criminal-records item; flFaseNMae 4 = validated by the CDL lookup.
CREATE TABLE HistPesqCrim (
    cdPesq INT NOT NULL PRIMARY KEY,
    flSitNMae SMALLINT,
    flFaseNMae SMALLINT
)

CREATE TABLE HistConsultaCDL (
    cdPesq INT NOT NULL PRIMARY KEY,
    dsNomeMae VARCHAR(50),
    dsNomeMaeCDL VARCHAR(50)
)

-- cdTpRestrVeic -1: the kind is in cdTpRestr.
CREATE TABLE HistRestrVeic (
    cdHistRestrVeic INT NOT NULL PRIMARY KEY,
    cdPesq INT,
    cdVeic INT,
    cdTpRestr INT,
    cdTpRestrVeic INT NOT NULL DEFAULT -1,
    dsObs TEXT,
    dtConsulta DATETIME,
    dtIncl DATETIME,
    dtAlter DATETIME,
    CdOp INT
)
CREATE INDEX IX_HistRestrVeic_Pesq ON HistRestrVeic (cdPesq)
CREATE INDEX IX_HistRestrVeic_Veic ON HistRestrVeic (cdVeic)

CREATE TABLE HistRestrVeicProp (
    cdHistRestrVeicProp INTEGER PRIMARY KEY,
    cdVeic INT,
    cdPesq INT,
    cdTpRestr INT,
    dsObs TEXT,
    CdOp INT,
    dtConsulta DATETIME,
    dtIncl DATETIME,
    dtAlter DATETIME
)
CREATE INDEX IX_HistRestrVeicProp_Pesq ON HistRestrVeicProp (cdPesq)
CREATE INDEX IX_HistRestrVeicProp_Veic ON HistRestrVeicProp (cdVeic)

CREATE TABLE HistRestrCNH (
    cdHistRestrCNH INTEGER PRIMARY KEY,
    cdPesq INT,
    CdPFJ INT,
    cdTpRestr INT,
    dsOrgaoInf VARCHAR(50),
    dsObs TEXT,
    dtConsulta DATETIME,
    dtIncl DATETIME,
    dtAlter DATETIME,
    CdOp INT
)
CREATE INDEX IX_HistRestrCNH_Pesq ON HistRestrCNH (cdPesq)
CREATE INDEX IX_HistRestrCNH_PFJ ON HistRestrCNH (CdPFJ)

-- flSitRF: 0 not checked, 1 regular, 2 inactive, 3 invalid, 4 name divergence,
-- 5 too many attempts, 6 no answer from the registry.
CREATE TABLE HistConsultaCPFRecFed (
    cdHistConsultaRF INTEGER PRIMARY KEY,
    cdPesq INT,
    cdOp INT,
    dtConsulta DATETIME,
    cdPFJ INT,
    cdTpRestr INT,
    dsNome VARCHAR(255),
    dsNomeRF VARCHAR(255),
    flSitRF INT,
    vlQtdeTentativa INT,
    dsObs VARCHAR(255),
    dtIncl DATETIME,
    dtAlter DATETIME
)
CREATE INDEX IX_HistConsultaCPFRecFed_PFJ ON HistConsultaCPFRecFed (cdPFJ)
CREATE INDEX IX_HistConsultaCPFRecFed_Pesq ON HistConsultaCPFRecFed (cdPesq)

-- Operators, rights, domains, fixed lists and logs
CREATE TABLE Op (
    cdOp INTEGER PRIMARY KEY,
    cdOpAlter INT,
    cdCli INT,
    dsNomeOp VARCHAR(50),
    cdTransp INT,
    cdGrupo INT,
    dsNomeAcesso VARCHAR(50),
    dsSenha VARCHAR(20),
    dtIncl DATETIME,
    dtAlter DATETIME,
    flAdministrador SMALLINT DEFAULT 0,
    flAtivo SMALLINT DEFAULT 1,
    CdCooperado INT,
    dsEmail VARCHAR(100),
    CdEmbarcador INT,
    cdGrupoCli INT,
    cdSetor INT,
    cdCliDest INT,
    flVisualizaTudoSite SMALLINT,
    flUsuarioSIL SMALLINT,
    dsSenha1 VARCHAR(20),
    dsSenha2 VARCHAR(20),
    dsSenha3 VARCHAR(20),
    dsSenha4 VARCHAR(20),
    dtExpSenha DATETIME,
    dtAlterSenha DATETIME,
    cdTipoRastreamento INT,
    flUsuarioSite SMALLINT,
    dsFone VARCHAR(20),
    flUsuarioIntegracao SMALLINT,
    nrRamal VARCHAR(10),
    flRamalLogin SMALLINT,
    flIgnoraRegraImpAE SMALLINT,
    nrCPF VARCHAR(15),
    extensaoFoto VARCHAR(10),
    flUsuarioInterno SMALLINT,
    flUsuarioExterno SMALLINT,
    foto IMAGE,
    cdCargo INT,
    flFoto SMALLINT,
    dsEmailConfirmacao VARCHAR(100),
    flExibeValorAe SMALLINT,
    dtUltimoAcesso DATETIME,
    flCheckListAlter SMALLINT
)
CREATE INDEX IX_Op_NomeAcesso ON Op (dsNomeAcesso)

CREATE TABLE GrupoUsuario (
    cdGrupo INT NOT NULL PRIMARY KEY,
    dsGrupo VARCHAR(50),
    flRamalLogin SMALLINT DEFAULT 0
)

-- Application codes granted to an operator group.
CREATE TABLE AplGrupo (
    cdGrupo INT NOT NULL,
    cdApl VARCHAR(20) NOT NULL,
    PRIMARY KEY (cdGrupo, cdApl)
)

-- Working domains listed at login (one database environment each).
CREATE TABLE Dominio (
    cdDominio INT NOT NULL PRIMARY KEY,
    dsNomeDominio VARCHAR(50),
    dsDataBaseName VARCHAR(50),
    dsNumeroIP VARCHAR(50),
    dsNomeAliasBDE VARCHAR(50),
    dsLoginBanco VARCHAR(50),
    dsSenhaBanco VARCHAR(100),
    dsSiteWebService VARCHAR(255),
    flBaseCliente SMALLINT DEFAULT 0,
    flSituacao SMALLINT DEFAULT 1
)

-- Fixed lists by key: 'SITPROC' process results, 'MOTMANUTVEIC' maintenance causes,
-- 'CONFIGSERV' servers, and the like.
CREATE TABLE ComboFixa (
    dsChave VARCHAR(20) NOT NULL,
    cdCodigo INT NOT NULL,
    dsCodigo VARCHAR(20),
    dsDesc VARCHAR(100),
    PRIMARY KEY (dsChave, cdCodigo)
)

-- flTipoAcesso 0 module opened, 1 module closed.
CREATE TABLE LogAcessoOp (
    cdLogAcessoOp INTEGER PRIMARY KEY,
    dsModulo VARCHAR(50),
    cdOp INT,
    flTipoAcesso SMALLINT,
    dtAcesso DATETIME
)

-- Integration log; cdLog is what the operator quotes to the developers.
CREATE TABLE LogIntegracao (
    cdLog INTEGER PRIMARY KEY,
    cdEmpRastrea INT,
    dsRotina VARCHAR(100),
    dsRegra VARCHAR(255),
    dsExcecao TEXT,
    dsAcao VARCHAR(255),
    dsProcesso VARCHAR(255),
    dtIncl DATETIME
)

-- Tracking company of each executable of the suite.
CREATE TABLE EmpresaRastreamento (
    cdEmpRastrea INT NOT NULL PRIMARY KEY,
    dsNome VARCHAR(50),
    dsExecutavel VARCHAR(100)
)

-- Global parameters (one row), maximum negative points by item kind, outgoing e-mail
-- A single row: the item conclusion reads it through a cross join.
CREATE TABLE Param (
    cdParam INT NOT NULL PRIMARY KEY DEFAULT 1 CHECK (cdParam = 1),
    SMTP_OPEN VARCHAR(100),
    POP_OPEN VARCHAR(100),
    USMTP_OPEN VARCHAR(100),
    PSMTP_OPEN VARCHAR(100),
    vlMaxPNRefPes INT DEFAULT 0,
    vlMaxPNRefCom INT DEFAULT 0,
    vlMaxPNAntCrim INT DEFAULT 0,
    vlMaxPNDetran INT DEFAULT 0,
    vlMaxPNProprietario INT DEFAULT 0,
    vlMaxPNCNH INT DEFAULT 0,
    vlMaxPNRF INT DEFAULT 0
)

-- Outgoing e-mail, sent by another process; flSituacao 0 = waiting. The attachment is either a
-- path (dsArqAnexos) or the file itself (arAnexo).
CREATE TABLE EnvioEmail (
    cdEmail INT NOT NULL PRIMARY KEY,
    dsDe VARCHAR(255),
    dsPara VARCHAR(1000),
    dsCopia VARCHAR(1000),
    dsAssunto VARCHAR(255),
    dsTexto TEXT,
    dsArqAnexos VARCHAR(1000),
    dsModulo VARCHAR(50),
    dtIncl DATETIME,
    CdOp INT,
    flFormato SMALLINT DEFAULT 0,
    flSituacao SMALLINT NOT NULL DEFAULT 0,
    arAnexo IMAGE
)
CREATE INDEX IX_EnvioEmail_Situacao ON EnvioEmail (flSituacao)

