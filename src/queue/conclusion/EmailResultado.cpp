/*
 * Composes and sends the result e-mail. envia builds the body first, so an approval records its
 * consultation even when the user's address is missing and nothing is sent. It then looks up the
 * user's address, the recipients and the subject, and hands them to the shared mail sender with
 * its dialog shown. corpo gathers each part of the content through the lookup helpers and leaves
 * the layout to corpoResultado.
 */
#include "EmailResultado.h"

#include "AlvoResultado.h"
#include "CodigosAvisos.h"
#include "ConsultasCadastro.h"
#include "CorpoResultado.h"
#include "DestinatariosResultado.h"
#include "MotivosConclusao.h"
#include "NotificacoesConclusao.h"
#include "RegistroConsulta.h"
#include "data/LeitoresValor.h"
#include "data/TAFQuickMail.h"
#include "db/Query.h"
#include "platform/AppContext.h"
#include "queue/tree/RegUsuario.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

namespace {

// "MARÇO/2026": the month in Portuguese, upper case, and the year.
QString mesAnoExpirados(const QDate& data) {
    // Indexed by month() - 1, since QDate numbers months from 1; the texts are UTF-8, hence
    // fromUtf8.
    static const char* const meses[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                        "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                        "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
    return QString::fromUtf8(meses[data.month() - 1]) + "/" + data.toString("yyyy");
}

} // namespace

void EmailResultado::envia(const TDadosSolic& solicitacao, bool pessoa, int resultado, const QString& senha) {
    // Statuses 6 and 7 count as approval, any other as refusal.
    const QStringList linhas = corpo(solicitacao, pessoa, resultado == 6 || resultado == 7, senha);
    const QString usuario = enderecoUsuario(solicitacao.cdOp);
    // No address: enderecoUsuario has already warned the operator and nothing is sent, though
    // corpo has already run.
    if (usuario.isEmpty())
        return;
    const Destinatarios destino = destinatariosResultado(r_.fila.dm, solicitacao, pessoa, usuario);
    TAFQuickMail& correio = r_.correio;
    correio.Subject = assunto(solicitacao);
    correio.TextToSend = linhas;
    // The sender splits the lists and leaves out, telling the operator, any address it refuses.
    correio.ToEmail = QStringList{destino.para};
    // Without comCopia any copy text is dropped.
    correio.ToCCEmail = destino.comCopia ? QStringList{destino.copia} : QStringList();
    correio.ShowDialog = true;
    correio.Send();
}

QStringList EmailResultado::corpo(const TDadosSolic& solicitacao, bool pessoa, bool aprovada,
                                  const QString& senha) {
    ConteudoResultado conteudo;
    conteudo.motivos = motivosConclusao(r_.fila.dm, solicitacao.cdSolPesq);
    // The descriptions use the queue's operator, not the request's.
    conteudo.alvo = pessoa ? descrevePessoa(r_.fila.dm, solicitacao, r_.fila.operador.codigo)
                           : descreveVeiculo(r_.fila.dm, solicitacao, r_.fila.operador.codigo);
    conteudo.aprovada = aprovada;
    conteudo.senha = senha;
    conteudo.situacao = SituacaoCadastral(r_.fila.ambiente, r_.fila.geral,
                                          aprovada ? avisos::situacaoIndicado : avisos::situacaoNaoIndicado);
    // The consultation is written before the remaining reads, so an exception from a later lookup
    // leaves it recorded with no e-mail.
    if (aprovada)
        gravaConsulta(r_.fila.geral, r_.fila.plataforma.clock, r_.fila.plataforma.boxes, solicitacao, pessoa,
                      r_.fila.operador.codigo);
    conteudo.vinculo = textoVinculo(r_.fila.geral, pessoa, solicitacao.CdCli, solicitacao.cdAlvo);
    conteudo.login = loginOperador(r_.fila.geral, solicitacao.cdOp);
    // A zero owner code means the request names no owner.
    conteudo.temProprietario = solicitacao.cdPropVeic != 0;
    return corpoResultado(conteudo, r_.configuracao);
}

QString EmailResultado::enderecoUsuario(int cdOp) {
    db::Query& operador = r_.fila.dm.QryEmailOp();
    // The shared query is closed before its parameter is set and reopened, so a result left from
    // an earlier use is not read.
    operador.close();
    operador.setParam("cdop", cdOp);
    operador.open();
    // The name serves only the warning; an unknown code shows the code itself.
    const QString nome = operador.isEmpty() ? "CÓDIGO NÃO CADASTRADO: " + QString::number(cdOp)
                                            : operador.field("dsnomeop").asString();
    const QString endereco = operador.isEmpty() ? QString() : operador.field("dsEmail").asString().trimmed();
    if (endereco.isEmpty())
        r_.fila.plataforma.boxes.ok("Atenção",
                                    "Não existe e-mail configurado para o operador " + nome +
                                        ". O email não será enviado.",
                                    Icone::Aviso);
    return endereco;
}

QString EmailResultado::assunto(const TDadosSolic& solicitacao) const {
    const QString cliente = " CLIENTE: " + solicitacao.DsNomeCli + " - " + nomeAlvo(solicitacao.dsAlvo);
    if (solicitacao.cdPAS == avisos::perfilExpirados)
        return "RESPOSTA EXPIRADOS " +
               mesAnoExpirados(ServerNow(r_.fila.geral, r_.fila.plataforma.clock).date()) + cliente;
    return "COMUNICADO DE CONCLUSÃO DE PESQUISA -" + cliente;
}

} // namespace quiral
