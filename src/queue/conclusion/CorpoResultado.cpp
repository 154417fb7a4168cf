/*
 * Lays out the plain-text lines of the result e-mail from content already read. The order is
 * fixed: the target's lines, then the password lines on approval, then status, link and login. The
 * reasons follow only when any is non-blank, then an informative block chosen by the target's
 * type, then the closing signature with the configured numbers. Nothing here touches the database.
 */
#include "CorpoResultado.h"

#include "NotificacoesConclusao.h"

namespace quiral {

namespace {

const QString informativo = "INFORMATIVO:";

// The warnings every block but the simplest one ends with.
const QStringList avisosFinais = {
    "Atenção: É expressamente proibida a exibição desse documento ao consultado ou a terceiros, e a violação "
    "acarretará à contratante e ao funcionário infrator, responsabilidade civil e criminal.",
    "A contratação ou não do(s) profissional(is), é uma decisão da empresa consultante, não cabendo a "
    "gerenciadora de risco qualquer responsabilidade sobre esta decisão.",
    "Todos os status podem sofrer alterações."};

// A refusal gets no password block; an approval gets the password, the expiry only when it is a
// valid date, and the third-party note.
QStringList linhasSenha(const ConteudoResultado& conteudo) {
    if (!conteudo.aprovada)
        return {};
    QStringList linhas{"Senha: " + conteudo.senha};
    if (conteudo.alvo.expiracao.isValid())
        linhas << "Expiração do cadastro: " + conteudo.alvo.expiracao.toString("dd/MM/yyyy");
    linhas << "OBS: para Terceiros a senha de consulta deverá ser tirada a cada viagem.";
    return linhas;
}

QStringList blocoInformativo(const ConteudoResultado& conteudo) {
    const AlvoResultado& alvo = conteudo.alvo;
    // "MOTORISTA" or "Motorista", or any target flagged as driving, takes the driver branch below;
    // every other target gets a document-examination notice.
    if (alvo.tipo != "MOTORISTA" && alvo.tipo != "Motorista" && !alvo.conduz) {
        // A target that is not "Veículo" in a request without owner gets the short notice alone,
        // with no final warnings; a vehicle, or any target when the request names an owner, gets
        // the owner wording followed by the warnings.
        if (alvo.tipo != "Veículo" && !conteudo.temProprietario)
            return {informativo,
                    "O exame dos documentos originais é feito pelo cliente, devendo este "
                    "responsabilizar-se pela clareza e fidelidade dos dados inseridos no cadastro."};
        return QStringList{
                   informativo,
                   "O exame dos documentos originais do proprietário do veículo é feito pelo cliente, "
                   "devendo este responsabilizar-se pela clareza e fidelidade dos dados inseridos no "
                   "cadastro."} +
               avisosFinais;
    }
    // A driver without a driving profession still gets the notice's line, empty.
    const QStringList aviso = alvo.avisoCnh.isEmpty() ? QStringList{QString()} : alvo.avisoCnh;
    return QStringList{informativo} + aviso + avisosFinais;
}

// The two empty strings leave blank lines between the body and the signature.
QStringList encerramento(const ConfiguracaoAvisos& configuracao) {
    return {QString(),
            QString(),
            "Atenciosamente;",
            "Setor de Cadastro",
            "Brintel Gerenciamento de Riscos",
            "Fone: " + configuracao.fone + " Ramal 2",
            "FAX: " + configuracao.fax,
            "Nextel: " + configuracao.radio};
}

} // namespace

QStringList corpoResultado(const ConteudoResultado& conteudo, const ConfiguracaoAvisos& configuracao) {
    QStringList linhas = conteudo.alvo.linhas + linhasSenha(conteudo);
    linhas << "Situação: " + conteudo.situacao << "Vínculo  do  Cadastro: " + conteudo.vinculo
           << "Login da pesquisa: " + conteudo.login;
    // The reasons are joined with no separator to test them: if all are blank or whitespace none
    // is added, otherwise every line goes in, blank ones included.
    if (!conteudo.motivos.join("").trimmed().isEmpty())
        linhas << conteudo.motivos;
    return linhas + blocoInformativo(conteudo) + encerramento(configuracao);
}

} // namespace quiral
