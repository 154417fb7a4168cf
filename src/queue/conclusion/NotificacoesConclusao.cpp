/*
 * Sends the notices of a concluded request and turns every exception into a message box, so a
 * failed notice never stops the caller. The result e-mail is built anew on each call from r_,
 * while the re-analysis notice goes through the member reanalise_, which is built once from r_.
 */
#include "NotificacoesConclusao.h"

#include "EmailResultado.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "platform/AppContext.h"

namespace quiral {

// reanalise_ is declared after r_, so it is built from the member copy r_ rather than from the
// parameter, which the constructor has already moved from.
NotificacoesConclusao::NotificacoesConclusao(RecursosAvisos recursos) : r_(recursos), reanalise_(r_) {}

// A failure here is told as the application would tell it; the conclusion itself is already written.
void NotificacoesConclusao::enviaEmailResultado(const TDadosSolic& solicitacao, bool pessoa, int resultado,
                                                const QString& senha) {
    try {
        EmailResultado(r_).envia(solicitacao, pessoa, resultado, senha);
    } catch (const db::DbError& erro) {
        // Database errors are shown in the application's usual wording through TraduzErroBanco;
        // any other std::exception is shown with its raw text.
        TraduzErroBanco(erro.text(), r_.fila.plataforma.boxes);
    } catch (const std::exception& erro) {
        r_.fila.plataforma.boxes.ok("Erro", QString::fromUtf8(erro.what()), Icone::Erro);
    }
}

void NotificacoesConclusao::avisaReanalise(const TDadosSolic& solicitacao, bool pessoa) {
    try {
        reanalise_.avisa(solicitacao, pessoa);
    } catch (const std::exception& erro) {
        r_.fila.plataforma.boxes.ok("Erro", "Erro: " + QString::fromUtf8(erro.what()), Icone::Erro);
    }
}

} // namespace quiral
