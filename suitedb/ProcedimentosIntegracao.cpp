#include "ArgumentosSessao.h"
#include "ProcedimentosSessao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb::sessao {

namespace {

// A program is known by its file name without folder and extension: "C:\Zelora\Quiral.exe",
// "Quiral.exe" and "quiral" are the same program.
QString nomeDoPrograma(const QString& caminho) {
    QString nome = caminho.trimmed();
    nome = nome.mid(qMax(nome.lastIndexOf('/'), nome.lastIndexOf('\\')) + 1);
    const qsizetype ponto = nome.lastIndexOf('.');
    return ponto > 0 ? nome.left(ponto) : nome;
}

// GERSPRecuperaCodigoEmpresaRastreamento @dsExecutavel: the tracking company that runs that program;
// no row for a program the suite does not know.
db::ResultSet empresaDoPrograma(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(chamada, {{"dsExecutavel"}});
    const QString programa = nomeDoPrograma(argumentos.textoObrigatorio("dsExecutavel"));
    const db::ResultSet empresas = engine.run(
        "SELECT cdEmpRastrea, dsNome, dsExecutavel FROM EmpresaRastreamento ORDER BY cdEmpRastrea");
    db::ResultSet encontradas{{"CDEMPRASTREA", "DSNOME"}, {}};
    for (qsizetype linha = 0; linha < empresas.rowCount(); ++linha)
        if (!programa.isEmpty() &&
            nomeDoPrograma(empresas.value(linha, 2).toString()).compare(programa, Qt::CaseInsensitive) == 0) {
            encontradas.cells.push_back(empresas.value(linha, 0));
            encontradas.cells.push_back(empresas.value(linha, 1));
        }
    return encontradas;
}

// INTEGRASPINSERELOGINTEGRACAO: one row of the integration log, stamped with the server time;
// answers the new cdLog, the number the reader of the log quotes to the developers.
db::ResultSet gravaLogIntegracao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(
        chamada,
        {{"PCDEMPRASTREA"}, {"PDSROTINA"}, {"PDSREGRA"}, {"PDSEXCECAO"}, {"PDSACAO"}, {"PDSPROCESSO"}});
    const QString rotina = argumentos.textoObrigatorio("PDSROTINA");
    return engine.run(
        "INSERT INTO LogIntegracao (cdEmpRastrea, dsRotina, dsRegra, dsExcecao, dsAcao, dsProcesso, "
        "dtIncl) VALUES (:empresa, :rotina, :regra, :excecao, :acao, :processo, GETDATE()) "
        "SELECT SCOPE_IDENTITY() AS cdLog",
        {{"empresa", argumentos.inteiro("PCDEMPRASTREA").value_or(0)},
         {"rotina", rotina},
         {"regra", argumentos.valor("PDSREGRA")},
         {"excecao", argumentos.valor("PDSEXCECAO")},
         {"acao", argumentos.valor("PDSACAO")},
         {"processo", argumentos.valor("PDSPROCESSO")}});
}

} // namespace

void registraIntegracao(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("GERSPRecuperaCodigoEmpresaRastreamento", empresaDoPrograma);
    catalogo.addProcedure("INTEGRASPINSERELOGINTEGRACAO", gravaLogIntegracao);
}

} // namespace quiral::suitedb::sessao
