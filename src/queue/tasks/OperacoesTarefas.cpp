#include "queue/tasks/OperacoesTarefas.h"

#include "data/BuscaId.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "dialogs/TfrmCancPesq.h"
#include "platform/AppContext.h"
#include "queue/tree/RegUsuario.h"
#include "session/TDmPesquisasNew.h"

#include <stdexcept>

namespace quiral {

namespace {

// A database error in the operator's words (a busy database as "another user is changing it").
QString textoDe(const std::exception& erro) {
    if (const auto* banco = dynamic_cast<const db::DbError*>(&erro))
        return explicacaoErroBanco(banco->text()).value_or(banco->text());
    return QString::fromUtf8(erro.what());
}

} // namespace

OperacoesTarefas::OperacoesTarefas(const ContextoFila& contexto) : contexto_(contexto) {}

// Two operators may pass the check at once; the database keeps one open task per item, and the
// one whose insert it refuses gets the same answer as when the check finds the item taken.
ResultadoReserva OperacoesTarefas::reserva(int cdPesq) {
    try {
        if (ocupada(cdPesq)) {
            avisaOcupada();
            return {Reserva::DeOutro};
        }
        const int cdTarefa = novaTarefa();
        try {
            contexto_.dm.criaTarefa(cdTarefa, cdPesq, contexto_.operador.codigo);
        } catch (const db::DbError&) {
            if (!ocupada(cdPesq))
                throw;
            avisaOcupada();
            return {Reserva::DeOutro};
        }
        return {Reserva::Feita, cdTarefa};
    } catch (const std::exception& erro) {
        contexto_.plataforma.boxes.ok("Erro!", "Ocoreu um erro a efetuar a reserva.\n" + textoDe(erro),
                                      Icone::Erro);
        return {Reserva::Falhou};
    }
}

bool OperacoesTarefas::cancela(int cdTarefa) {
    TfrmCancPesq dialogo(&contexto_.janela);
    if (contexto_.plataforma.modal.run(dialogo) != QDialog::Accepted)
        return false;
    contexto_.dm.cancelaTarefa(cdTarefa, dialogo.observacao());
    return true;
}

bool OperacoesTarefas::libera(int cdPesq, const QString& legenda) {
    const Botao resposta = contexto_.plataforma.boxes.show(
        {"Confirmação", "Você tem certeza que deseja " + legenda.toLower() + " a pesquisa selecionada?",
         Icone::Pergunta, Botao::Ok | Botao::Cancelar, Botao::Ok});
    if (resposta != Botao::Ok)
        return false;
    contexto_.dm.liberaPesquisa(novaTarefa(), cdPesq, contexto_.operador.codigo);
    return true;
}

bool OperacoesTarefas::ocupada(int cdPesq) {
    return contexto_.dm.operadorAtual(cdPesq).has_value();
}

int OperacoesTarefas::novaTarefa() {
    return static_cast<int>(
        NovoCodigo(contexto_.ambiente, contexto_.contadores, contexto_.geral, "contadores", "cdtarefa"));
}

void OperacoesTarefas::avisaOcupada() {
    contexto_.plataforma.boxes.ok("Erro!", "Esta pesquisa já foi reservada por outro usuário.", Icone::Erro);
}

} // namespace quiral
