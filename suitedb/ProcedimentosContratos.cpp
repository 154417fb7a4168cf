#include "ArgumentosSessao.h"
#include "ProcedimentosSessao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb::sessao {

namespace {

// PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA @CDCLI, @DTINI, @DTFIM, @FLTIPO, @LISTARTUDO: the
// service contracts of a client (product 11 is the registration check). @FLTIPO 1 lists the client's
// own contracts, 2 also those of the clients of its research groups. @LISTARTUDO 0 keeps the active
// contracts (flSituacao 1) in force at some moment of the period, its end day included; 1 lists them
// all. Dates left NULL mean now.
db::ResultSet listaContratos(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(chamada,
                                {{"CDCLI"}, {"DTINI"}, {"DTFIM"}, {"FLTIPO", true}, {"LISTARTUDO", true}});
    const qint64 cliente = argumentos.inteiroObrigatorio("CDCLI");
    const QDateTime inicio = argumentos.dataHora("DTINI").value_or(engine.now());
    const QDateTime fim = argumentos.dataHora("DTFIM").value_or(engine.now());
    if (inicio > fim)
        argumentos.recusa("@DTINI is after @DTFIM.");
    const qint64 tipo = argumentos.inteiro("FLTIPO").value_or(1);
    if (tipo != 1 && tipo != 2)
        argumentos.recusa("@FLTIPO must be 1 (the client) or 2 (the client and its research groups).");
    const qint64 tudo = argumentos.inteiro("LISTARTUDO").value_or(0);
    return engine.run(
        "SELECT C.cdContratoServico AS CDCONTRATOSERVICO, C.CdCli AS CDCLI, "
        "C.cdProdutoFaturamento AS CDPRODUTOFATURAMENTO, C.dtIni AS DTINI, C.dtFim AS DTFIM, "
        "C.flSituacao AS FLSITUACAO FROM ContratoServico C "
        "WHERE (C.CdCli = :cliente OR (:tipo = 2 AND C.CdCli IN (SELECT GC.CdCli FROM GrupoPesquisaCli GC "
        "INNER JOIN GrupoPesquisaCli GC1 ON GC1.cdGrupoPesquisa = GC.cdGrupoPesquisa AND GC1.CdCli = "
        ":cliente))) "
        "AND (:tudo <> 0 OR (C.flSituacao = 1 AND (C.dtIni IS NULL OR C.dtIni <= :fim) "
        "AND (C.dtFim IS NULL OR C.dtFim >= :diaInicial))) "
        "ORDER BY C.CdCli, C.cdProdutoFaturamento, C.dtIni, C.cdContratoServico",
        {{"cliente", cliente},
         {"tipo", tipo},
         {"tudo", tudo},
         {"fim", fim},
         {"diaInicial", inicio.date().startOfDay()}});
}

} // namespace

void registraContratos(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("PESQSPCONTRATOSERVICOSVALIDADECADASTROSLISTA", listaContratos);
}

} // namespace quiral::suitedb::sessao
