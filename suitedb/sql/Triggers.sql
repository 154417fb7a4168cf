-- Bookkeeping the suite's database does on its own.
-- The programs only insert and close tasks and conclude items; who holds an item and how far its
-- request has come follow from that here.

-- One open task per item: of two operators reserving the same free item at once, the second gets a
-- duplicate-key error instead of becoming a second holder.
CREATE UNIQUE INDEX IX_Tarefa_UmaAbertaPorPesquisa ON Tarefa (cdPesq) WHERE stTarefa = 0
GO

-- An open task holds its item for its operator. A concluded item stays concluded: only a release
-- (stTarefa 4) takes a conclusion back.
CREATE TRIGGER trTarefaAberta AFTER INSERT ON Tarefa WHEN NEW.stTarefa = 0
BEGIN
    UPDATE Pesquisa SET stPesq = 1, cdOpAtual = NEW.CdOp
    WHERE cdPesq = NEW.cdPesq AND ISNULL(stPesq, 0) NOT IN (2, 3);
END
GO

-- Closing or cancelling the open task gives a still reserved item back; a concluded one keeps its state.
CREATE TRIGGER trTarefaEncerrada AFTER UPDATE OF stTarefa ON Tarefa
WHEN OLD.stTarefa = 0 AND ISNULL(NEW.stTarefa, -1) <> 0
BEGIN
    UPDATE Pesquisa SET stPesq = 0, cdOpAtual = NULL WHERE cdPesq = OLD.cdPesq AND stPesq = 1;
END
GO

-- Deleting an open task (a request being deleted) frees its item as closing it would.
CREATE TRIGGER trTarefaAbertaApagada AFTER DELETE ON Tarefa WHEN OLD.stTarefa = 0
BEGIN
    UPDATE Pesquisa SET stPesq = 0, cdOpAtual = NULL WHERE cdPesq = OLD.cdPesq AND stPesq = 1;
END
GO

-- "Liberar/Reabrir": the release task arrives already closed. The holder's open task is closed in the
-- same state, so it leaves his task list and the item can be reserved again; the item becomes free,
-- and a concluded one loses its conclusion moment so it is worked again.
CREATE TRIGGER trTarefaLiberacao AFTER INSERT ON Tarefa WHEN NEW.stTarefa = 4
BEGIN
    UPDATE Tarefa SET stTarefa = 4, dhEncer = GETDATE() WHERE cdPesq = NEW.cdPesq AND stTarefa = 0;
    UPDATE Pesquisa SET stPesq = 0, cdOpAtual = NULL, dhConc = NULL WHERE cdPesq = NEW.cdPesq;
END
GO

-- The request follows its items until it is concluded (6, 7, 8): from then on only the programs
-- change its status. The item states are ordered (free 0, reserved 1, approved 2, refused 3), so an
-- unfinished request takes the furthest state among its items, and a finished one 4 or 5 by whether
-- any was refused. A request without items counts as not started.
CREATE TRIGGER trPesquisaIncluida AFTER INSERT ON Pesquisa
BEGIN
    UPDATE SolicitacaoPesquisa
    SET stSolPesq = (SELECT CASE WHEN MIN(ISNULL(p.stPesq, 0)) >= 2 THEN 2 + MAX(p.stPesq)
                                 ELSE ISNULL(MAX(p.stPesq), 0) END
                     FROM Pesquisa p WHERE p.cdSolPesq = SolicitacaoPesquisa.cdSolPesq)
    WHERE cdSolPesq = NEW.cdSolPesq AND ISNULL(stSolPesq, 0) NOT IN (6, 7, 8);
END
GO

CREATE TRIGGER trPesquisaApagada AFTER DELETE ON Pesquisa
BEGIN
    UPDATE SolicitacaoPesquisa
    SET stSolPesq = (SELECT CASE WHEN MIN(ISNULL(p.stPesq, 0)) >= 2 THEN 2 + MAX(p.stPesq)
                                 ELSE ISNULL(MAX(p.stPesq), 0) END
                     FROM Pesquisa p WHERE p.cdSolPesq = SolicitacaoPesquisa.cdSolPesq)
    WHERE cdSolPesq = OLD.cdSolPesq AND ISNULL(stSolPesq, 0) NOT IN (6, 7, 8);
END
GO

-- An item moved to another request changes both.
CREATE TRIGGER trPesquisaSituacao AFTER UPDATE OF stPesq, cdSolPesq ON Pesquisa
WHEN OLD.stPesq IS NOT NEW.stPesq OR OLD.cdSolPesq IS NOT NEW.cdSolPesq
BEGIN
    UPDATE SolicitacaoPesquisa
    SET stSolPesq = (SELECT CASE WHEN MIN(ISNULL(p.stPesq, 0)) >= 2 THEN 2 + MAX(p.stPesq)
                                 ELSE ISNULL(MAX(p.stPesq), 0) END
                     FROM Pesquisa p WHERE p.cdSolPesq = SolicitacaoPesquisa.cdSolPesq)
    WHERE cdSolPesq IN (OLD.cdSolPesq, NEW.cdSolPesq) AND ISNULL(stSolPesq, 0) NOT IN (6, 7, 8);
END
GO

-- dtAlter follows the changes of state, whoever makes them.
CREATE TRIGGER trTarefaAlterada AFTER UPDATE OF stTarefa ON Tarefa WHEN OLD.stTarefa IS NOT NEW.stTarefa
BEGIN
    UPDATE Tarefa SET dtAlter = GETDATE() WHERE cdTarefa = NEW.cdTarefa;
END
GO

CREATE TRIGGER trPesquisaAlterada AFTER UPDATE OF stPesq, cdOpAtual, dhConc ON Pesquisa
WHEN OLD.stPesq IS NOT NEW.stPesq OR OLD.cdOpAtual IS NOT NEW.cdOpAtual OR OLD.dhConc IS NOT NEW.dhConc
BEGIN
    UPDATE Pesquisa SET dtAlter = GETDATE() WHERE cdPesq = NEW.cdPesq;
END
GO

CREATE TRIGGER trSolicitacaoAlterada AFTER UPDATE OF stSolPesq ON SolicitacaoPesquisa
WHEN OLD.stSolPesq IS NOT NEW.stSolPesq
BEGIN
    UPDATE SolicitacaoPesquisa SET dtAlter = GETDATE() WHERE cdSolPesq = NEW.cdSolPesq;
END
GO

-- The change log of personal references: every insert, change and delete of a reference, with
-- the new and the previous values, in the name of the operator who saved it.
CREATE TRIGGER trRefPesIncluida AFTER INSERT ON RefPes
BEGIN
    INSERT INTO HistRefPes (CdPFJ, cdRefPes, cdOpOperacao, dsTipoOperacao, dtOperacao, dsNome, dsRua, nrRua,
        nrCEP, dsComplRua, dsObs, nrFone1, dtVerificacao, nrFone2, dsBairro, flClassifRef, CdPesq, CdCid,
        cdTipoRelac)
    VALUES (NEW.CdPFJ, NEW.cdRefPes, NEW.CdOp, 'INCLUSÃO', GETDATE(), NEW.dsNome, NEW.dsRua, NEW.nrRua,
        NEW.nrCEP, NEW.dsComplRua, NEW.dsObs, NEW.nrFone1, NEW.dtVerificacao, NEW.nrFone2, NEW.dsBairro,
        NEW.flClassifRef, NEW.CdPesq, NEW.CdCid, NEW.cdTipoRelac);
END
GO

CREATE TRIGGER trRefPesAlterada AFTER UPDATE ON RefPes
BEGIN
    INSERT INTO HistRefPes (CdPFJ, cdRefPes, cdOpOperacao, dsTipoOperacao, dtOperacao, dsNome, dsNomeAnt,
        dsRua, dsRuaAnt, nrRua, nrRuaAnt, nrCEP, nrCEPAnt, dsComplRua, dsComplRuaAnt, dsObs, dsObsAnt, nrFone1,
        nrFone1Ant, dtVerificacao, dtVerificacaoAnt, nrFone2, nrFone2Ant, dsBairro, dsBairroAnt, flClassifRef,
        flClassifRefAnt, CdPesq, CdPesqAnt, CdCid, CdCidAnt, cdTipoRelac, cdTipoRelacAnt, CdPFJAnt)
    VALUES (NEW.CdPFJ, NEW.cdRefPes, NEW.CdOp, 'ALTERAÇÃO', GETDATE(), NEW.dsNome, OLD.dsNome, NEW.dsRua,
        OLD.dsRua, NEW.nrRua, OLD.nrRua, NEW.nrCEP, OLD.nrCEP, NEW.dsComplRua, OLD.dsComplRua, NEW.dsObs,
        OLD.dsObs, NEW.nrFone1, OLD.nrFone1, NEW.dtVerificacao, OLD.dtVerificacao, NEW.nrFone2, OLD.nrFone2,
        NEW.dsBairro, OLD.dsBairro, NEW.flClassifRef, OLD.flClassifRef, NEW.CdPesq, OLD.CdPesq, NEW.CdCid,
        OLD.CdCid, NEW.cdTipoRelac, OLD.cdTipoRelac, OLD.CdPFJ);
END
GO

CREATE TRIGGER trRefPesExcluida AFTER DELETE ON RefPes
BEGIN
    INSERT INTO HistRefPes (CdPFJ, cdRefPes, cdOpOperacao, dsTipoOperacao, dtOperacao, dsNomeAnt, dsRuaAnt,
        nrRuaAnt, nrCEPAnt, dsComplRuaAnt, dsObsAnt, nrFone1Ant, dtVerificacaoAnt, nrFone2Ant, dsBairroAnt,
        flClassifRefAnt, CdPesqAnt, CdCidAnt, cdTipoRelacAnt, CdPFJAnt)
    VALUES (OLD.CdPFJ, OLD.cdRefPes, OLD.CdOp, 'EXCLUSÃO', GETDATE(), OLD.dsNome, OLD.dsRua, OLD.nrRua,
        OLD.nrCEP, OLD.dsComplRua, OLD.dsObs, OLD.nrFone1, OLD.dtVerificacao, OLD.nrFone2, OLD.dsBairro,
        OLD.flClassifRef, OLD.CdPesq, OLD.CdCid, OLD.cdTipoRelac, OLD.CdPFJ);
END
