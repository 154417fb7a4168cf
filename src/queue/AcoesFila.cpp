/*
 * Defines the queue window's actions as rows of name, caption, shortcut, hint, enable test and
 * handler. It also carries out the two actions that open dialogs: the filter and the name or plate
 * search. The rows read and change the session, selection, tree navigation and popup state given
 * at construction. These are held by reference, so those objects must outlive the actions. Dialogs
 * run through the platform's modal runner, so a test can answer them.
 */
#include "AcoesFila.h"

#include "SessaoFila.h"
#include "platform/AppContext.h"
#include "platform/CursorEspera.h"
#include "queue/actions/SelecaoFila.h"
#include "queue/actions/VistaFila.h"
#include "queue/filter/TfrmFiltro.h"
#include "queue/tree/NavegacaoArvore.h"

#include <QInputDialog>

namespace quiral {

namespace {

// The enable test for actions that are kept in place but always disabled.
bool nunca() {
    return false;
}

} // namespace

AcoesFila::AcoesFila(const ContextoFila& contexto, const SelecaoFila& selecao, VistaFila& vista,
                     SessaoFila& sessao, NavegacaoArvore& navegacao,
                     const PainelInformacoes::EstadoPopup& popup)
    : contexto_(contexto), selecao_(selecao), vista_(vista), sessao_(sessao), navegacao_(navegacao),
      popup_(popup) {}

// Cadastro, Consultar and the person card come with their own work; until then they stay in
// their places, disabled.
std::vector<LinhaAcao> AcoesFila::linhas() {
    // Local references, so each lambda captures only the object it uses. A reference captured by
    // reference binds to the object it refers to, not to this local.
    SessaoFila& sessao = sessao_;
    const SelecaoFila& selecao = selecao_;
    NavegacaoArvore& navegacao = navegacao_;
    const PainelInformacoes::EstadoPopup& popup = popup_;
    // One row per action reads as the table it is.
    // clang-format off
    return {
        {"actAtualizar", "Atualizar (F5)", Qt::Key_F5, "Atualiza a lista de solicitações com o filtro aplicado",
         [&sessao] { return sessao.temCriterios(); }, [&sessao] { sessao.atualizaMantendoSelecao(); }},
        {"actFiltrar", "Filtrar (F10)", Qt::Key_F10, "Seleciona um conjunto de solicitações para visualização", {},
         [this] { filtra(); }},
        {"actLimparFiltro", "Limpar filtro (F11)", Qt::Key_F11,
         "Remove o filtro selecionado (não exibe solicitação nenhuma)", [&selecao] { return selecao.filtroAtivo(); },
         [&sessao] { sessao.AplicarFiltro(false); }},
        {"actAbrirCad", "Cadastro (F12)", Qt::Key_F12, "Abrir Cadastro", nunca, {}},
        {"actConSolic", "Consultar (F6)", Qt::Key_F6, "Consulta solicitações antigas e permite sua reabertura",
         nunca, {}},
        {"actDadosPessoa", "Dados da pessoa (F9)", Qt::Key_F9, "Exibe os dados da pessoa", nunca, {}},
        {"actBuscar", "Buscar Placa/Pessoa", {},
         "Localizar pessoa ou placa (procura o texto informado em qualquer parte do nome)", {},
         [this] { buscaNomePlaca(); }},
        {"actReduzir", "Reduzir (Ctrl+F11)", Qt::CTRL | Qt::Key_F11, "Reduzir", {},
         [&navegacao] {
             // Reducing may hide the selected node, so the selection is brought back into view.
             navegacao.reduz();
             navegacao.garanteSelecaoVisivel();
         }},
        {"actExpandir", "Expandir (Ctrl+F12)", Qt::CTRL | Qt::Key_F12, "Expandir", {},
         [&navegacao] { navegacao.expandeTudo(); }},
        {"actStatusManutVeic", "Consultar status de manutenção do veículo", {}, {},
         [&popup] { return popup.manutencaoVeiculo; }, {}},
        {"actStatusSuspMot", "Consultar status de suspensão do motorista", {}, {},
         [&popup] { return popup.suspensaoMotorista; }, {}},
    };
    // clang-format on
}

void AcoesFila::filtra() {
    vista_.paraAlertaExpressas();
    sessao_.limpaListaFaixas();
    const Platform& plataforma = contexto_.plataforma;
    TfrmFiltro filtro(plataforma.boxes, contexto_.ambiente, contexto_.geral, contexto_.dm, &contexto_.janela);
    const CriteriosFiltro& atuais = sessao_.criterios();
    filtro.preparaExibicao(atuais.exibeVeiculos, atuais.exibePessoas, atuais.status);
    // Any result other than Accepted goes to cancelaFiltro, and no criteria are applied.
    if (plataforma.modal.run(filtro) != QDialog::Accepted) {
        sessao_.cancelaFiltro();
        return;
    }
    const CriteriosFiltro criterios = filtro.criterios();
    // Either express search flag loads the express lanes before the criteria are applied.
    if (criterios.pesqExpressa || criterios.pesqExpressaVal)
        vista_.carregaFaixasExpressas();
    {
        // The wait cursor shows only while the criteria are applied, and is restored at the end of
        // the block.
        const CursorEspera espera;
        sessao_.aplicaCriterios(criterios);
    }
    // Activates the queue's window again once the dialog is gone.
    contexto_.janela.activateWindow();
}

void AcoesFila::buscaNomePlaca() {
    QInputDialog pergunta(&contexto_.janela);
    pergunta.setObjectName("dlgLocalizarNomePlaca");
    pergunta.setWindowTitle("Localizar nome ou placa");
    pergunta.setLabelText("Informe o nome ou placa a localizar");
    if (contexto_.plataforma.modal.run(pergunta) != QDialog::Accepted)
        return;
    // An empty entry is still passed on; a false result shows the not-found notice.
    if (!navegacao_.buscaNomePlaca(pergunta.textValue()))
        contexto_.plataforma.boxes.ok(
            "Informação!", "Nome/Placa não localizado(a). Por favor, tente localizá-lo(a) manualmente.",
            Icone::Informacao);
}

} // namespace quiral
