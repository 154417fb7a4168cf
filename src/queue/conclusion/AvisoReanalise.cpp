/*
 * Sends the re-analysis e-mails. avisa first reads the latest earlier verdict on qryaux_, then
 * reuses qryaux_ for the recipient rows and checks each row's registration on qryAux2_, so the
 * recipient cursor is not moved by the inner checks. The registration-status text is read once for
 * all recipients. Each recipient's addresses are separated: refused ones are logged to
 * AvisoReanalise.log, and accepted ones go into one e-mail per row, queued through SP_GRAVAEMAIL.
 */
#include "AvisoReanalise.h"

#include "CodigosAvisos.h"
#include "HtmlReanalise.h"
#include "NotificacoesConclusao.h"
#include "data/AmbienteSql.h"
#include "data/ArquivoLog.h"
#include "data/LeitoresValor.h"
#include "platform/AppContext.h"
#include "platform/EnderecosEmail.h"
#include "queue/tree/RegUsuario.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

namespace {

// Where a requester without a usable e-mail address is noted.
constexpr const char* logSemEndereco = "AvisoReanalise.log";

// Only requests for the same target with a lower cdSolPesq and status 6, 7 or 8 count, ordered by
// conclusion time, newest first; statuses 6 and 7 map to 1 and status 8 maps to 0.
QString sqlVereditoAnterior(bool pessoa, const TDadosSolic& solicitacao) {
    const QString juncao =
        pessoa ? QString("INNER JOIN pfcli PC ( NOLOCK ) ON SP.CdPFJ = PC.cdpfj WHERE PC.CdPFJ = ")
               : QString("INNER JOIN VeicCli VC ( NOLOCK ) ON SP.cdVeic = VC.cdVeic WHERE VC.cdVeic = ");
    return " SELECT TOP 1 CASE SP.stSolPesq WHEN 6 THEN 1 WHEN 7 THEN 1 WHEN 8 THEN 0 END AS flSituacao FROM "
           "SolicitacaoPesquisa SP ( NOLOCK ) " +
           juncao + QString::number(solicitacao.cdAlvo) +
           " AND SP.stSolPesq IN ( 6, 7, 8 )  AND SP.cdSolPesq < " + QString::number(solicitacao.cdSolPesq) +
           " ORDER BY SP.dhConc DESC ";
}

// Rows come from requests for this target with status 6 or 4 and a cdPAS other than 821, by active
// operators, where the client's link has flVinculo A or F; DISTINCT drops repeated rows.
QString sqlDestinatarios(bool pessoa, int cdAlvo) {
    const QString alvo = QString::number(cdAlvo);
    if (pessoa)
        return " SELECT DISTINCT Op.dsEmail, PFJ.dsNome, PFJ.nrCGCCPF, SP.cdPAS"
               " FROM SolicitacaoPesquisa SP ( NOLOCK )"
               " LEFT JOIN CadastroPFJ PFJ ( NOLOCK ) ON PFJ.CdPFJ = SP.CdPFJ"
               " INNER JOIN Op (NOLOCK) ON SP.CdOp = Op.cdOp"
               " INNER JOIN PfCli PC ( NOLOCK ) ON PC.CdCli = SP.CdCli AND PC.CdPFJ = SP.CdPFJ"
               " WHERE SP.CdPFJ = " +
               alvo +
               " AND SP.cdPAS <> 821  AND Op.flAtivo = 1  AND SP.stSolPesq IN ( 6, 4 ) "
               " AND PC.flVinculo IN ( 'A', 'F' ) ";
    return " SELECT DISTINCT Op.dsEmail, V.nrPlaca, SP.cdPAS"
           " FROM SolicitacaoPesquisa SP ( NOLOCK )"
           " LEFT JOIN Veiculo V ( NOLOCK ) ON V.cdVeic = SP.cdVeic"
           " INNER JOIN Op (NOLOCK) ON SP.CdOp = Op.cdOp"
           " INNER JOIN VeicCli VC ( NOLOCK ) ON VC.CdCli = SP.CdCli AND VC.CdVeic = SP.CdVeic"
           " WHERE SP.CdVeic = " +
           alvo +
           " AND SP.cdPAS <> 821  AND Op.flAtivo = 1  AND SP.stSolPesq IN ( 6, 4 ) "
           " AND VC.flVinculo in ('A', 'F') ";
}

// The person or vehicle as the current row of the recipients names it.
AlvoReanalise alvoDaLinha(const db::Query& linha, bool pessoa) {
    // A person row carries the name and CPF and no plate; a vehicle row carries only the plate.
    if (pessoa)
        return {true, linha.field("dsNome").asString(), linha.field("nrCGCCPF").asString(), {}};
    return {false, {}, {}, linha.field("nrPlaca").asString()};
}

} // namespace

AvisoReanalise::AvisoReanalise(RecursosAvisos& recursos)
    : r_(recursos), qryaux_(recursos.fila.dm.AdoDb(), nullptr, "qryaux"),
      qryAux2_(recursos.fila.dm.AdoDb(), nullptr, "qryAux2") {}

void AvisoReanalise::avisa(const TDadosSolic& solicitacao, bool pessoa) {
    if (!aprovadaAntes(solicitacao, pessoa))
        return;
    // The client of this request, used in every recipient's registration check; a null result
    // converts to 0.
    const int cliente =
        r_.fila.dm
            .selecionaValor(QString("SELECT CDCLI FROM SOLICITACAOPESQUISA (NOLOCK) WHERE CDSOLPESQ = %1")
                                .arg(solicitacao.cdSolPesq))
            .toInt();
    // The status text is read once, before the loop, and shared by every recipient's e-mail.
    const QString situacao = SituacaoCadastral(r_.fila.ambiente, r_.fila.geral, avisos::situacaoNaoIndicado);
    qryaux_.setText(sqlDestinatarios(pessoa, solicitacao.cdAlvo));
    qryaux_.open();
    // A row whose registration for that client and profile is not in force is skipped without a
    // log line.
    for (qryaux_.first(); !qryaux_.eof(); qryaux_.next()) {
        const qint64 perfil = qryaux_.field("cdPAS").asInteger();
        if (!cadastroVigente(pessoa, solicitacao.cdAlvo, cliente, perfil))
            continue;
        avisaUsuario(qryaux_.field("dsEmail").asString(), {solicitacao, perfil, alvoDaLinha(qryaux_, pessoa)},
                     situacao);
    }
}

// A user without a usable address must not cost the users after him their notice.
void AvisoReanalise::avisaUsuario(const QString& enderecos, const Destino& destino, const QString& situacao) {
    const EnderecosSeparados para = separaEnderecos(enderecos);
    // An empty address field logs one line and sends nothing; each refused address logs its own
    // line, and the accepted addresses still get the notice when some others were refused.
    if (para.aceitos.isEmpty() && para.recusados.isEmpty())
        registra(destino, "Aviso de reanálise não enviado: usuário sem e-mail", QString());
    for (const QString& recusado : para.recusados)
        registra(destino, "Aviso de reanálise não enviado: e-mail inválido",
                 ", e-mail " + enderecoLegivel(recusado));
    if (!para.aceitos.isEmpty())
        enfileira(para.aceitos.join(';'), destino.alvo, situacao);
}

// Only the latest earlier conclusion counts: a refusal already told the users.
bool AvisoReanalise::aprovadaAntes(const TDadosSolic& solicitacao, bool pessoa) {
    // A failed select, no earlier conclusion, or a latest one that maps to 0 all mean no notice is
    // sent.
    return r_.fila.dm.selecionaEm(qryaux_, sqlVereditoAnterior(pessoa, solicitacao)) && !qryaux_.isEmpty() &&
           qryaux_.field("flSituacao").asInteger() == 1;
}

// The registration for the client under the recipient's profile, still in force on the workstation's clock.
bool AvisoReanalise::cadastroVigente(bool pessoa, int cdAlvo, int cdCli, qint64 cdPAS) {
    const QString cliente = QString::number(cdCli);
    const QString perfil = QString::number(cdPAS);
    const QString operador = QString::number(r_.fila.operador.codigo);
    const QString alvo = QString::number(cdAlvo);
    qryAux2_.setText(pessoa ? " EXEC SPWS_ConsDtExpPF  @pcdPfj    = " + alvo + ",  @pnumCdPAS = " + perfil +
                                  ",  @pnumCdCli = " + cliente + ",  @pnumCdOp  = " + operador
                            : " EXEC SPWS_ConsDtExpVeic  @pnumCdCli  = " + cliente + ",  @pnumCdVeic = " +
                                  alvo + ",  @pnumCdPas  = " + perfil + ",  @pnumCdOp   = " + operador);
    qryAux2_.open();
    // No row from the procedure, or a null expiry, counts as not in force; otherwise the expiry
    // must be strictly later than now.
    if (qryAux2_.isEmpty())
        return false;
    const db::Field expira = qryAux2_.field(pessoa ? "dtExpirPF" : "dtExpirVeic");
    return !expira.isNull() && expira.asDateTime() > r_.fila.plataforma.clock.now();
}

void AvisoReanalise::registra(const Destino& destino, const QString& titulo, const QString& detalhe) {
    // The log line names the target, the request and the profile, plus the refused address when
    // there is one; detalhe brings its own leading comma.
    GravaArquivoLog(r_.fila.ambiente.local(), r_.fila.plataforma.clock, logSemEndereco, titulo,
                    assuntoReanalise(destino.alvo) + " (solicitação " +
                        QString::number(destino.solicitacao.cdSolPesq) + ", perfil " +
                        QString::number(destino.perfil) + detalhe + ")");
}

void AvisoReanalise::enfileira(const QString& para, const AlvoReanalise& alvo, const QString& situacao) {
    // A fresh query for each e-mail, so the cursors of qryaux_ and qryAux2_ are left alone; the
    // copy and attachment parameters go as empty strings.
    db::Query query(r_.fila.dm.AdoDb());
    query.setText(
        "EXEC SP_GRAVAEMAIL  @PDSDE      = :PDSDE, @PDSPARA    = :PDSPARA, @PDSCOPIA   = :PDSCOPIA, "
        "@PDSASSUNTO = :PDSASSUNTO, @PDSTEXTO   = :PDSTEXTO, @PDSARQANEXOS = :PDSARQANEXOS, "
        "@PDSMODULO    = :PDSMODULO, @PFLFORMATO   = :PFLFORMATO");
    query.setParam("PDSDE", r_.configuracao.remetente);
    query.setParam("PDSPARA", para);
    query.setParam("PDSCOPIA", QString(""));
    query.setParam("PDSASSUNTO", assuntoReanalise(alvo));
    query.setParam("PDSTEXTO", htmlReanalise(alvo, situacao, r_.configuracao));
    query.setParam("PDSARQANEXOS", QString(""));
    query.setParam("PDSMODULO", QString("Pesquisa"));
    query.setParam("PFLFORMATO", 1);
    query.exec();
}

} // namespace quiral
