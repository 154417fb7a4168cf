#pragma once

#include "dialogs/TfrmConcSolic.h"
#include "queue/actions/SelecaoFila.h"
#include "queue/conclusion/AcoesConclusao.h"
#include "queue/conclusion/AvisosConclusao.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CarregadorArvore.h"
#include "queue/tree/RegUsuario.h"
#include "session/DireitosOperador.h"
#include "support/BancoFila.h"
#include "support/ResultText.h"

#include <QWidget>
#include <functional>

namespace quiral::test {

// The notices as calls, in order.
class AvisosGravados : public AvisosConclusao {
public:
    void enviaEmailResultado(const TDadosSolic& solicitacao, bool pessoa, int resultado,
                             const QString& senha) override {
        chamadas
            << QString("email %1 %2 %3 %4").arg(solicitacao.cdSolPesq).arg(pessoa).arg(resultado).arg(senha);
    }
    void avisaReanalise(const TDadosSolic& solicitacao, bool pessoa) override {
        chamadas << QString("reanalise %1 %2").arg(solicitacao.cdSolPesq).arg(pessoa);
    }
    QStringList chamadas;
};

// The selection as the main window answers it: the node the test chose, in the tree, under a filter.
class SelecaoGravada : public SelecaoFila {
public:
    NoArvore* no() const override { return selecionado; }
    std::optional<TDadosTarefa> tarefa() const override { return std::nullopt; }
    FocoFila foco() const override { return FocoFila::arvore; }
    bool filtroAtivo() const override { return filtro; }
    bool atualizacaoSuspensa() const override { return suspensa; }
    bool carregando() const override { return false; }

    NoArvore* selecionado = nullptr;
    bool filtro = true;
    bool suspensa = false;
};

class SemProgresso : public ProgressoCarga {
public:
    void mostra(bool) override {}
    void inicia(int) override {}
    void avanca(const QString&) override {}
};

// The small queue of BancoFila seen by MARIA (15), who may conclude requests and set the
// provisional expiry date; ANA SOUZA has a registration (PF). The client does not want result
// e-mails unless a test says so; the tree is loaded as the window loads it.
class BancoConclusao : public BancoFila {
public:
    // For the tables of cases.
    using Item = BancoFila::Item;

protected:
    BancoConclusao();

    // Loads the tree and selects the request.
    NoArvore& seleciona(int cdSolPesq);
    // "Concl. Solicitação (F2)" on the request, the dialog answered by responde.
    void conclui(int cdSolPesq, std::function<int(TfrmConcSolic&)> responde);
    // The conclusion dialog answered with OK after choosing the verdict.
    void concluiComo(int cdSolPesq, bool aprovada, std::optional<QDate> data = std::nullopt);
    QString valor(const QString& sql) const { return rowTexts(banco->run(sql)).value(0); }
    QStringList linhas(const QString& sql) const { return rowTexts(banco->run(sql)); }
    // The last request moves its ancestor's status to concluded, as a reopening finds it.
    void encerra(int cdSolPesq, int situacao);

    DireitosOperador direitos;
    const TRegUsuario operador{15, "MARIA", false};
    QWidget janela;
    ImagensArvore imagens;
    ArvoreSolicitacoes arvore{imagens};
    SemProgresso progresso;
    SelecaoGravada selecao;
    AvisosGravados avisos;
    // The queue applied its filter again.
    int recargas = 0;
    AcoesConclusao acoes{ContextoFila{.plataforma = contexto.context().platform,
                                      .ambiente = ambiente,
                                      .dm = *dm,
                                      .geral = *geral,
                                      .contadores = *geral,
                                      .operador = operador,
                                      .direitos = direitos,
                                      .janela = janela},
                         selecao, avisos, [this] { ++recargas; }};
};

} // namespace quiral::test
