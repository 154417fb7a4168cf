#include "ArgumentosSessao.h"
#include "Contador.h"
#include "ProcedimentosSessao.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb::sessao {

namespace {

// SP_GRAVAEMAIL: queues one e-mail in EnvioEmail for the sending process (flSituacao 0), its code
// from the same "cdEmail" counter that BuscaID serves, stamped with the server time. No operator is
// passed, so CdOp stays NULL. @PFLFORMATO: 0 plain text, 1 HTML.
db::ResultSet gravaEmail(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(chamada, {{"PDSDE"},
                                          {"PDSPARA"},
                                          {"PDSCOPIA", true},
                                          {"PDSASSUNTO"},
                                          {"PDSTEXTO"},
                                          {"PDSARQANEXOS", true},
                                          {"PDSMODULO"},
                                          {"PFLFORMATO", true}});
    const QString para = argumentos.textoObrigatorio("PDSPARA");
    if (para.trimmed().isEmpty())
        argumentos.recusa("@PDSPARA must name at least one recipient.");
    const qint64 formato = argumentos.inteiro("PFLFORMATO").value_or(0);
    if (formato != 0 && formato != 1)
        argumentos.recusa("@PFLFORMATO must be 0 (text) or 1 (HTML).");
    db::Params valores{
        {"de", argumentos.textoObrigatorio("PDSDE")}, {"para", para},
        {"copia", argumentos.valor("PDSCOPIA")},      {"assunto", argumentos.textoObrigatorio("PDSASSUNTO")},
        {"texto", argumentos.texto("PDSTEXTO")},      {"anexos", argumentos.valor("PDSARQANEXOS")},
        {"modulo", argumentos.valor("PDSMODULO")},    {"formato", formato}};
    db::Transacao transacao(engine);
    valores.emplace_back("codigo", proximoCodigo(engine, "cdEmail", 1));
    engine.run(
        "INSERT INTO EnvioEmail (cdEmail, dsDe, dsPara, dsCopia, dsAssunto, dsTexto, dsArqAnexos, dsModulo, "
        "dtIncl, CdOp, flFormato, flSituacao, arAnexo) VALUES (:codigo, :de, :para, :copia, :assunto, "
        ":texto, "
        ":anexos, :modulo, GETDATE(), NULL, :formato, 0, NULL)",
        valores);
    transacao.confirma();
    return {};
}

// SPENVIAEMAILEXPIRADOMOTVEIC @CDCLI, @CDPFJ, @CDVEIC (a person or a vehicle): where the answer about
// an expired registration goes, for a client that routes those answers itself. One row per known
// client: the return address of the latest expired-profile request (profile 821) of that target for
// the client, followed by ";" when there is one; the client's address for expired registrations;
// the address of the expired profile itself.
db::ResultSet destinatariosExpirado(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(chamada, {{"CDCLI"}, {"CDPFJ"}, {"CDVEIC"}});
    const qint64 cliente = argumentos.inteiroObrigatorio("CDCLI");
    const std::optional<qint64> pessoa = argumentos.inteiro("CDPFJ");
    const std::optional<qint64> veiculo = argumentos.inteiro("CDVEIC");
    if (pessoa.has_value() == veiculo.has_value())
        argumentos.recusa("give either @CDPFJ or @CDVEIC, the other NULL.");
    return engine.run("DECLARE @retorno VARCHAR(255) "
                      "SELECT TOP 1 @retorno = LTRIM(RTRIM(dsEmailRetorno)) FROM SolicitacaoPesquisa "
                      "WHERE CdCli = :cliente AND cdPAS = 821 AND (CdPFJ = :pessoa OR cdVeic = :veiculo) "
                      "ORDER BY cdSolPesq DESC "
                      "SELECT CASE WHEN ISNULL(@retorno, '') = '' THEN '' ELSE @retorno + ';' END AS "
                      "dsEmailExpiradoExpirado, "
                      "ISNULL(CLI.dsEmailExpirado, '') AS dsEmailExpiradoCliente, "
                      "ISNULL((SELECT dsEmailExpirado FROM PAS WHERE CdPAS = 821), '') AS dsEmailExpiradoPAS "
                      "FROM Cliente CLI WHERE CLI.CdCli = :cliente",
                      {{"cliente", cliente},
                       {"pessoa", pessoa ? QVariant(*pessoa) : QVariant()},
                       {"veiculo", veiculo ? QVariant(*veiculo) : QVariant()}});
}

} // namespace

void registraEmail(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("SP_GRAVAEMAIL", gravaEmail);
    catalogo.addProcedure("SPENVIAEMAILEXPIRADOMOTVEIC", destinatariosExpirado);
}

} // namespace quiral::suitedb::sessao
