/*
 * Builds the HTML re-analysis notice sent after a refusal. It has a fixed header with the subject
 * as its title and a greeting. One paragraph names the person by name and CPF, or the vehicle by
 * plate, together with the new status; a signature with the configured phone, fax, radio and site
 * closes it. Each value from outside is HTML-escaped, and the lines are joined with CRLF.
 */
#include "HtmlReanalise.h"

#include "NotificacoesConclusao.h"

#include <QStringList>

namespace quiral {

namespace {

// Both paragraph variants continue this opening with their own target wording.
const QString inicioParagrafo =
    "Visando melhorar a qualidade dos nossos serviços, efetuamos avaliação constante dos "
    "cadastros realizados. Assim, reavaliando ";
const QString impedimento =
    "que o mesmo possui informações que impedem temporariamente a indicação para o transporte.";
const QString permanencia = "Desta forma, a partir deste momento o cadastro permanecerá com status de";

QStringList cabecalho(const QString& assunto) {
    return {"<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' "
            "'http://www.w3.org/TR/html4/loose.dtd'>",
            "<HTML>",
            "<HEAD>",
            "<TITLE>" + assunto.toHtmlEscaped() + "</TITLE>",
            "<STYLE TYPE=\"text/css\">",
            "BODY {FONT-FAMILY:ARIAL; FONT-SIZE: 9PT;}",
            "SPAN {FONT-WEIGHT: BOLD}",
            "#TITULO {FONT-SIZE: 8PT}",
            "</STYLE>",
            "</HEAD>"};
}

QStringList paragrafo(const AlvoReanalise& alvo, const QString& situacao) {
    // The escaped status is wrapped in double quotes after a space, e.g. X gives ' "X"'.
    const QString status = " \"" + situacao.toHtmlEscaped() + "\"";
    // A person's paragraph is followed by an extra "<BR>"; a vehicle's is not.
    if (alvo.pessoa)
        return {
            "<P>" + inicioParagrafo + "as informações cadastrais de " + alvo.nome.toHtmlEscaped() + " CPF: " +
                alvo.cpf.toHtmlEscaped() + " informamos " + impedimento + "<BR/>" + permanencia + status +
                " onde necessitamos que o mesmo entre em contato com a nossa Central a fim de regularizar as "
                "informações cadastrais.</P>",
            "<BR>"};
    return {"<P>" + inicioParagrafo + "as informações cadastrais do veículo (" + alvo.placa.toHtmlEscaped() +
            ") informamos " + impedimento + " <BR>" + permanencia + status +
            " onde necessitamos que o proprietário do veículo entre em contato com a nossa Central a fim de "
            "regularizar as informações cadastrais. </P>"};
}

QStringList assinatura(const ConfiguracaoAvisos& configuracao) {
    // The "<SPAN>" opened here closes only at the list's end, so the header's SPAN rule makes the
    // whole signature bold.
    return {"<BR>   Atenciosamente,",
            "<BR>",
            "<BR>",
            "<SPAN>   SETOR DE CADASTRO",
            "<BR>   BRINTEL GERENCIAMENTO DE RISCOS",
            "<BR>   FONE: " + configuracao.fone.toHtmlEscaped(),
            "<BR>   FAX: " + configuracao.fax.toHtmlEscaped(),
            "<BR>   NEXTEL: " + configuracao.radio.toHtmlEscaped(),
            "<BR>   SITE:",
            "<A HREF=\"" + configuracao.site.toHtmlEscaped() + "\"> BRINTEL GERENCIAMENTO DE RISCOS</A>",
            "<BR>",
            "</SPAN>"};
}

} // namespace

QString assuntoReanalise(const AlvoReanalise& alvo) {
    // Not escaped here: cabecalho escapes the subject when it puts it in the title.
    return alvo.pessoa ? "Reanálise cadastral profissional: " + alvo.nome
                       : "Reanálise cadastral do veículo: " + alvo.placa;
}

QString htmlReanalise(const AlvoReanalise& alvo, const QString& situacao,
                      const ConfiguracaoAvisos& configuracao) {
    const QStringList linhas = cabecalho(assuntoReanalise(alvo)) +
                               QStringList{"<BODY>", "<P>Prezado Cliente,</P>"} + paragrafo(alvo, situacao) +
                               assinatura(configuracao) + QStringList{"</BODY>", "</HTML>"};
    // CRLF goes between lines, none after "</HTML>".
    return linhas.join("\r\n");
}

} // namespace quiral
