/*
 * Builds the part of the result e-mail about the request's target. descrevePessoa reads the
 * person's profession and licence expiry, and descreveVeiculo reads the vehicle's type and
 * RENAVAM. Both add the registration's expiry from expiracaoCadastro.
 */
#include "AlvoResultado.h"

#include "ConsultasCadastro.h"
#include "db/Query.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/TDmPesquisasNew.h"
#include "session/VerificacoesComuns.h"

namespace quiral {

namespace {

// Only these four profession codes make conduz true and bring in the licence notice.
bool profissaoDeConducao(qint64 cdProfis) {
    return cdProfis == 1 || cdProfis == 38 || cdProfis == 41 || cdProfis == 49;
}

QStringList avisoCnh(const QDateTime& vencimento) {
    // An invalid date, or one not after 30/12/1899, is shown as the blank placeholder; any other
    // date is written as dd/MM/yyyy.
    const QString data = vencimento.isValid() && vencimento.date() > QDate(1899, 12, 30)
                             ? vencimento.toString("dd/MM/yyyy")
                             : "__/__/______ (\"Cadastro incompleto de Vencimento da CNH\")";
    return {
        "OBS: Informo que a CNH vencerá em " + data +
            ", ressaltando que a responsabilidade da renovação cabe ao mesmo efetuar dentro do prazo de "
            "até 30 dias a contar da data do vencimento. ",
        "De acordo com o Código de Trânsito Brasileiro, o condutor que não cumprir as regras terá sua CNH e "
        "veículo apreendido."};
}

QString tipoVeiculo(TDmPesquisasNew& dm, int cdVeic) {
    db::Query query(dm.AdoDb());
    query.setText(QString(" SELECT tipoveic.dstpveic FROM veiculo (NOLOCK) INNER JOIN tipoveic (NOLOCK) on "
                          "veiculo.cdtpveic = tipoveic.cdtpveic WHERE cdveic=%1")
                      .arg(cdVeic));
    query.open();
    // The INNER JOIN needs both the vehicle and its type, so a vehicle without a known type also
    // gets "Veículo".
    return query.isEmpty() ? QString("Veículo") : query.field("dstpveic").asString();
}

} // namespace

AlvoResultado descrevePessoa(TDmPesquisasNew& dm, const TDadosSolic& solicitacao, int operador) {
    db::Query query(dm.AdoDb());
    // The LEFT JOINs keep the person's row when the profession or driver record is missing, so an
    // empty result means there is no pf row at all.
    query.setText(
        QString(" SELECT pro.dsprofis, pro.cdprofis, mot.dtVCTOCNH FROM pf (NOLOCK) LEFT JOIN profissao "
                "pro (NOLOCK) on (pro.cdprofis = pf.cdprofis) LEFT JOIN motorista mot (NOLOCK) on "
                "(pf.cdpfj = mot.cdmot) WHERE pf.cdpfj=%1")
            .arg(solicitacao.cdAlvo));
    query.open();
    AlvoResultado alvo;
    const QString profissao = query.isEmpty() ? QString() : query.field("dsprofis").asString();
    // No row, or a blank or whitespace-only profession, falls back to "MOTORISTA".
    alvo.tipo = profissao.trimmed().isEmpty() ? QString("MOTORISTA") : profissao;
    // Without a row conduz stays false, and avisoCnh stays empty.
    alvo.conduz = !query.isEmpty() && profissaoDeConducao(query.field("cdprofis").asInteger());
    if (alvo.conduz)
        alvo.avisoCnh = avisoCnh(query.field("dtVCTOCNH").asDateTime());
    alvo.linhas = {alvo.tipo + ": " + nomeAlvo(solicitacao.dsAlvo),
                   "CPF: " + FormataMascara("999.999.999-99", solicitacao.nrCGCCPF)};
    alvo.expiracao = expiracaoCadastro(dm, true, solicitacao, operador);
    return alvo;
}

AlvoResultado descreveVeiculo(TDmPesquisasNew& dm, const TDadosSolic& solicitacao, int operador) {
    AlvoResultado alvo;
    alvo.tipo = tipoVeiculo(dm, solicitacao.cdAlvo);
    const QVariant renavam = dm.selecionaValor(
        QString("select nrRenavam\r\nfrom veiculo (nolock)\r\nwhere cdVeic=%1").arg(solicitacao.cdAlvo));
    // A missing RENAVAM leaves the text after the label empty, since a null QVariant converts to
    // an empty string.
    alvo.linhas = {alvo.tipo + ": " + nomeAlvo(solicitacao.dsAlvo), "RENAVAM: " + renavam.toString()};
    alvo.expiracao = expiracaoCadastro(dm, false, solicitacao, operador);
    return alvo;
}

} // namespace quiral
