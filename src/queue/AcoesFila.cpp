#include "AcoesFila.h"

#include "SessaoFila.h"
#include "platform/AppContext.h"
#include "platform/CursorEspera.h"
#include "queue/filter/TfrmFiltro.h"
#include "queue/tree/NavegacaoArvore.h"

#include <QInputDialog>

namespace quiral {

namespace {

bool nunca() {
    return false;
}

} // namespace

AcoesFila::AcoesFila(RecursosAcoesFila recursos, std::function<void()> antesDoFiltro,
                     std::function<void()> recarregaFaixasExpressas)
    : r_(recursos), antesDoFiltro_(std::move(antesDoFiltro)),
      recarregaFaixasExpressas_(std::move(recarregaFaixasExpressas)) {}

// Cadastro, Consultar and the person card come with their own work; until then they stay in
// their places, disabled.
std::vector<LinhaAcao> AcoesFila::linhas() {
    SessaoFila& sessao = r_.sessao;
    NavegacaoArvore& navegacao = r_.navegacao;
    // One row per action reads as the table it is.
    // clang-format off
    return {
        {"actAtualizar", "Atualizar (F5)", Qt::Key_F5, "Atualiza a lista de solicitações com o filtro aplicado",
         [&sessao] { return sessao.temCriterios(); }, [&sessao] { sessao.atualizaMantendoSelecao(); }},
        {"actFiltrar", "Filtrar (F10)", Qt::Key_F10, "Seleciona um conjunto de solicitações para visualização", {},
         [this] { filtra(); }},
        {"actLimparFiltro", "Limpar filtro (F11)", Qt::Key_F11,
         "Remove o filtro selecionado (não exibe solicitação nenhuma)", [&sessao] { return sessao.filtroAtivo(); },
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
             navegacao.reduz();
             navegacao.garanteSelecaoVisivel();
         }},
        {"actExpandir", "Expandir (Ctrl+F12)", Qt::CTRL | Qt::Key_F12, "Expandir", {},
         [&navegacao] { navegacao.expandeTudo(); }},
    };
    // clang-format on
}

std::vector<LinhaAcao> AcoesFila::linhasPopup() {
    const PainelInformacoes::EstadoPopup& popup = r_.popup;
    return {
        {"actStatusManutVeic",
         "Consultar status de manutenção do veículo",
         {},
         {},
         [&popup] { return popup.manutencaoVeiculo; },
         {}},
        {"actStatusSuspMot",
         "Consultar status de suspensão do motorista",
         {},
         {},
         [&popup] { return popup.suspensaoMotorista; },
         {}},
    };
}

void AcoesFila::filtra() {
    antesDoFiltro_();
    SessaoFila& sessao = r_.sessao;
    sessao.limpaListaFaixas();
    TfrmFiltro filtro(r_.plataforma.boxes, r_.ambiente, r_.adoDbGeral, r_.dm, &r_.janela);
    const CriteriosFiltro& atuais = sessao.criterios();
    filtro.preparaExibicao(atuais.exibeVeiculos, atuais.exibePessoas, atuais.status);
    if (r_.plataforma.modal.run(filtro) != QDialog::Accepted) {
        sessao.cancelaFiltro();
        return;
    }
    const CriteriosFiltro criterios = filtro.criterios();
    if (criterios.pesqExpressa || criterios.pesqExpressaVal)
        recarregaFaixasExpressas_();
    {
        const CursorEspera espera;
        sessao.aplicaCriterios(criterios);
    }
    r_.janela.activateWindow();
}

void AcoesFila::buscaNomePlaca() {
    QInputDialog pergunta(&r_.janela);
    pergunta.setObjectName("dlgLocalizarNomePlaca");
    pergunta.setWindowTitle("Localizar nome ou placa");
    pergunta.setLabelText("Informe o nome ou placa a localizar");
    if (r_.plataforma.modal.run(pergunta) != QDialog::Accepted)
        return;
    if (!r_.navegacao.buscaNomePlaca(pergunta.textValue()))
        r_.plataforma.boxes.ok("Informação!",
                               "Nome/Placa não localizado(a). Por favor, tente localizá-lo(a) manualmente.",
                               Icone::Informacao);
}

} // namespace quiral
