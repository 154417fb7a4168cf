/*
 * Concludes a request. veredito turns the operator's choice into status 6, 7 or 8, asking for
 * confirmation where the choice goes against what the search found. escreve writes the verdict,
 * the provisional expiry, the password and the linked clients inside one transaction. grava then
 * sends the re-analysis notice on a refusal and offers the result e-mail, so questions are asked
 * only before the transaction opens or after it is confirmed.
 */
#include "queue/conclusion/GravacaoConclusao.h"

#include "db/Transacao.h"
#include "platform/AppContext.h"
#include "queue/conclusion/AvisosConclusao.h"
#include "queue/conclusion/SituacoesConclusao.h"
#include "queue/conclusion/VinculosConclusao.h"
#include "queue/tree/RegUsuario.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

namespace {

// Validated requests (3 and 4) keep the registration's provisional date unless refused.
constexpr int primeiroTipoValidado = 3;

// No date gives the SQL literal NULL; a date gives a quoted 'yyyy-MM-dd' text.
QString valorDataExpiracao(const std::optional<QDate>& data) {
    return data ? "'" + data->toString("yyyy-MM-dd") + "'" : QString("NULL");
}

// Made once, at the first approval, and kept; a refused request reads none.
QString sqlSenha(int cdSolPesq) {
    // The script makes the password from the server's date and time plus the target's code only
    // when the request is in status 6 or 7 and has none yet; otherwise it reads the stored one,
    // and the final select returns NULL when there is none.
    return "DECLARE @dsSenha varchar(250)\n"
           "DECLARE @cdSolPesq int\n"
           "SET @cdSolPesq = " +
           QString::number(cdSolPesq) +
           "\n"
           "IF EXISTS (SELECT cdSolPesq FROM SolicitacaoPesquisa (NOLOCK) WHERE cdSolPesq = @cdSolPesq "
           "AND stSolPesq IN (6, 7) AND dsSenha IS NULL)\n"
           "BEGIN\n"
           "  SELECT @dsSenha = CONVERT(VARCHAR(20),GETDATE(),103) + ' ' + "
           "CONVERT(VARCHAR(30),GETDATE(),108) + "
           "CONVERT(VARCHAR(50),isnull(CDPFJ,CDVEIC)) FROM SolicitacaoPesquisa (NOLOCK) WHERE cdSolPesq = "
           "@cdSolPesq\n"
           "  update SolicitacaoPesquisa set dsSenha = @dsSenha where cdSolPesq = @cdSolPesq\n"
           "END\n"
           "ELSE\n"
           "  SELECT @dsSenha = dsSenha FROM SolicitacaoPesquisa (NOLOCK) WHERE cdSolPesq = @cdSolPesq "
           "AND dsSenha IS NOT NULL\n"
           "select @dsSenha dsSenha";
}

} // namespace

GravacaoConclusao::GravacaoConclusao(const ContextoFila& contexto, AvisosConclusao& avisos)
    : contexto_(contexto), avisos_(avisos) {}

std::optional<int> GravacaoConclusao::grava(const SolicitacaoConcluida& solicitacao,
                                            const EscolhaConclusao& escolha) {
    // None here means the operator cancelled at a question; nothing has been written yet.
    const std::optional<int> resultado = veredito(solicitacao, escolha.aprovada);
    if (!resultado)
        return std::nullopt;
    const std::optional<QString> senhaConsulta = escreve(solicitacao, *resultado, escolha);
    // escreve returned before confirming its transaction, so the request keeps its earlier state.
    if (!senhaConsulta) {
        contexto_.plataforma.boxes.ok(
            "Atenção",
            "Problemas durante a tentativa de geração/atualização da senha da solicitação da pesquisa!",
            Icone::Aviso);
        return std::nullopt;
    }
    // Only a refusal warns the earlier requesters, and only after the transaction is confirmed.
    if (*resultado == situacaoConclusao::negativada)
        avisos_.avisaReanalise(solicitacao.dados, solicitacao.pessoa);
    ofereceEmail(solicitacao, *resultado, *senhaConsulta);
    return resultado;
}

// All or nothing, with no question or notice while the transaction holds its locks. None when
// the password could not be made: then nothing is written either.
std::optional<QString> GravacaoConclusao::escreve(const SolicitacaoConcluida& solicitacao, int resultado,
                                                  const EscolhaConclusao& escolha) {
    const TDadosSolic& dados = solicitacao.dados;
    db::Transacao transacao(contexto_.dm.AdoDb());
    gravaVeredito(dados.cdSolPesq, resultado, escolha.observacao);
    const QString valor = valorDataExpiracao(escolha.expiracao);
    // Types below 3 always get the operator's expiry; validated types get it only on refusal and
    // otherwise keep their provisional date.
    if (dados.flTipoPesq < primeiroTipoValidado || resultado == situacaoConclusao::negativada)
        expiraCadastro(solicitacao, valor);
    // A refusal passes client 0 to the links' expiry; otherwise the request's own client, or 0
    // when no row is found.
    const int cliente = resultado == situacaoConclusao::negativada ? 0 : clienteDaSolicitacao(solicitacao);
    // Read after the verdict is written, so the script sees status 6 or 7 and can make the
    // password within the same transaction.
    const std::optional<QString> senhaConsulta = senha(dados.cdSolPesq);
    // Returning here skips confirma, so none of the writes above is kept.
    if (!senhaConsulta)
        return std::nullopt;
    VinculosConclusao vinculos(contexto_.dm, solicitacao.pessoa, dados.cdAlvo);
    vinculos.propaga(dados.cdSolPesq);
    vinculos.expira(valor, cliente);
    transacao.confirma();
    return senhaConsulta;
}

std::optional<int> GravacaoConclusao::veredito(const SolicitacaoConcluida& solicitacao,
                                               bool aprovadaEscolhida) {
    const int situacao = solicitacao.dados.stSolPesq;
    if (aprovadaEscolhida) {
        // Approving a request with no negatives on record needs no question and gives plain
        // approval.
        if (situacao != situacaoConclusao::comNegativacoes)
            return situacaoConclusao::aprovada;
        // Approving one with negatives needs confirmation and gives approval with reservations;
        // Cancel gives none.
        if (!confirma("Esta solicitação possui negativações.\nDeseja aprová-la mesmo assim?"))
            return std::nullopt;
        return situacaoConclusao::aprovadaComRessalvas;
    }
    // A refusal asks only when nothing negative was found and the items are complete; any other
    // refusal goes straight through.
    if (situacao == situacaoConclusao::semNegativacoes &&
        solicitacao.itens == situacaoConclusao::itensCompletos &&
        !confirma("Esta solicitação não apresentou negativações.\nDeseja negativá-la mesmo assim?"))
        return std::nullopt;
    return situacaoConclusao::negativada;
}

bool GravacaoConclusao::confirma(const QString& texto) {
    // Ok is the default button; any answer but Ok counts as no.
    return contexto_.plataforma.boxes.show(
               {"Confirmação", texto, Icone::Pergunta, Botao::Ok | Botao::Cancelar, Botao::Ok}) == Botao::Ok;
}

void GravacaoConclusao::gravaVeredito(int cdSolPesq, int resultado, const QString& observacao) {
    // The verdict is signed with the context's operator, not the request's.
    db::Query& conclusao = contexto_.dm.qryConcSolic();
    conclusao.setParam("stSolPesq", resultado);
    conclusao.setParam("dsObs", observacao);
    conclusao.setParam("cdOpConc", contexto_.operador.codigo);
    conclusao.setParam("cdSolPesq", cdSolPesq);
    conclusao.exec();
}

void GravacaoConclusao::expiraCadastro(const SolicitacaoConcluida& solicitacao, const QString& valor) {
    const QString alvo = QString::number(solicitacao.dados.cdAlvo);
    executaAux(solicitacao.pessoa
                   ? "UPDATE PF SET DTEXPPROVISORIA = " + valor + " WHERE CDPFJ = " + alvo
                   : "UPDATE VEICULO SET DTEXPPROVISORIA = " + valor + " WHERE CDVEIC = " + alvo);
}

int GravacaoConclusao::clienteDaSolicitacao(const SolicitacaoConcluida& solicitacao) {
    const TDadosSolic& dados = solicitacao.dados;
    db::Query& aux = contexto_.dm.QueryAux();
    aux.close();
    // Filters by both target and request, so a target that does not match the request gives no row
    // and client 0.
    aux.setText("SELECT CDCLI FROM SOLICITACAOPESQUISA (NOLOCK)\n" +
                QString(solicitacao.pessoa ? "WHERE CDPFJ = " : "WHERE CDVEIC = ") +
                QString::number(dados.cdAlvo) + "\nAND CDSOLPESQ = " + QString::number(dados.cdSolPesq));
    aux.open();
    return aux.isEmpty() ? 0 : static_cast<int>(aux.field(0).asInteger());
}

std::optional<QString> GravacaoConclusao::senha(int cdSolPesq) {
    try {
        // Any std::exception from the script or its reading becomes none, which grava reports to
        // the operator.
        return contexto_.dm.selecionaValor(sqlSenha(cdSolPesq)).toString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void GravacaoConclusao::ofereceEmail(const SolicitacaoConcluida& solicitacao, int resultado,
                                     const QString& senha) {
    db::Query& habilita = contexto_.dm.qryHabilitaDlgEmail();
    habilita.close();
    habilita.setParam("cdSolPesq", solicitacao.dados.cdSolPesq);
    habilita.open();
    // The question is asked only when the enabling query answers Enviar = 1 and the request asks
    // for its result to be sent.
    const bool enviar = !habilita.isEmpty() && habilita.field("Enviar").asInteger() == 1;
    habilita.close();
    if (!enviar || !solicitacao.dados.flEnviaResultPesq)
        return;
    const Botao resposta = contexto_.plataforma.boxes.show(
        {"Confirmação!", "Deseja enviar email do resultado da pesquisa para o Cliente?", Icone::Pergunta,
         Botao::Sim | Botao::Nao, Botao::Sim});
    if (resposta == Botao::Sim)
        avisos_.enviaEmailResultado(solicitacao.dados, solicitacao.pessoa, resultado, senha);
}

void GravacaoConclusao::executaAux(const QString& sql) {
    db::Query& aux = contexto_.dm.QueryAux();
    aux.close();
    aux.setText(sql);
    aux.exec();
}

} // namespace quiral
