#pragma once

#include "CarregadorArvore.h"
#include "CriteriosFiltro.h"
#include "ImagensArvore.h"
#include "RegUsuario.h"
#include "db/Query.h"
#include "startup/DireitosOperador.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <memory>

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QTreeView;

namespace quiral {

struct AppContext;
class AmbienteSql;
class ArvoreSolicitacoes;
class DelegadoArvore;
class NavegacaoArvore;
class PainelInformacoes;
class PanelStatusBar;
class RelogioPintura;
class ResumoAlvo;
class Tdm;
class TDmPesquisasNew;
struct NoArvore;

// The remembered selection across a reload: 0 none, 1 a request by its target, 2 an item by code.
struct TItemSelecionado {
    int tipo = 0;
    int cdPesq = -1;
    QString dsAlvo;
};

// Mail settings of the suite, read once for the result e-mails.
struct ConfiguracaoEmail {
    QString servidor;
    QString caixa;
    QString usuario;
    QString senha;
};

// The main window: the live queue of open requests as a tree by band, the information panel of
// the selection, and the queue's actions.
class TfrmPrincNew : public QMainWindow, private ProgressoCarga {
    Q_OBJECT
public:
    TfrmPrincNew(AppContext& contexto, Tdm& dm, TDmPesquisasNew& dmPesquisas, AmbienteSql& ambiente,
                 QWidget* parent = nullptr);
    ~TfrmPrincNew() override;

    bool filtroAtivo() const { return filtroAtivo_; }
    const CriteriosFiltro& criterios() const { return criterios_; }
    // The criteria the next application of the filter uses, as the filter dialog would leave them.
    void defineCriterios(const CriteriosFiltro& criterios) { criterios_ = criterios; }
    const QString& condicaoFiltro() const { return condicaoFiltro_; }
    const QString& listaFaixas() const { return listaFaixas_; }
    const QString& listaFaixasExpressas() const { return listaFaixasExpressas_; }
    const DireitosOperador& direitos() const { return direitos_; }
    const ConfiguracaoEmail& configuracaoEmail() const { return email_; }
    const TRegUsuario& usuario() const { return usuario_; }
    ArvoreSolicitacoes& arvore() { return *modelo_; }
    NavegacaoArvore& navegacao() { return *navegacao_; }
    PanelStatusBar& sbGeral() { return *sbGeral_; }

    // Turns the filter on (building its condition and reloading) or off.
    void AplicarFiltro(bool ativo);
    // Loads the tree with the current criteria.
    void Atualizar();
    // F5: the same criteria again, keeping the selection.
    void atualizaMantendoSelecao();
    void SetFocusUltimaPesquisaSelecionada(char fase);
    // Turns the SQL trace on (with its hidden debug window) or off.
    void alternaTraceSql();

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void leUsuario();
    void FormCreate();
    void criaJanela();
    QWidget* criaColunaEsquerda();
    void criaArvore(QWidget* pai);
    void criaPainelTarefas(QWidget* pai);
    QWidget* criaColunaDireita();
    QWidget* criaBotoes();
    void criaAcoes();
    void criaBarraStatus();
    void criaMenu();
    void carregaFaixasExpressas();
    void leParametros();

    void zeraContadores();
    void limpaArvore(const QString& mensagem);
    void carregaArvore();
    void contaExibidas();
    void atualizaContadores();
    void mostraProgresso(bool visivel);
    void inicia(int maximo) override;
    void avanca(const QString& texto) override;
    void mostraErroCarga(const QString& mensagem);

    void actFiltrarExecute();
    void buscaNomePlaca();
    void tvSolPesqChange();
    void atualizaAcoes();
    void alternaAlerta();
    void cbDesabAtualizacaoClick();

    AppContext& contexto_;
    Tdm& dm_;
    TDmPesquisasNew& dmPesquisas_;
    AmbienteSql& ambiente_;
    TRegUsuario usuario_;
    DireitosOperador direitos_;
    ConfiguracaoEmail email_;
    db::Query QueryFaixaExpressa_;

    ImagensArvore imagens_;
    ArvoreSolicitacoes* modelo_;
    QTreeView* tvSolPesq_;
    std::unique_ptr<NavegacaoArvore> navegacao_;
    std::unique_ptr<RelogioPintura> relogio_;
    DelegadoArvore* delegado_;
    PainelInformacoes* painel_;
    ResumoAlvo* resumo_;
    PanelStatusBar* sbGeral_;
    QCheckBox* cbDesabAtualizacao_;
    QLabel* pnlAlertaPesqExpressa_;
    QAbstractButton* btnFiltrar_;
    QAbstractButton* btnConclSolic_;
    QTimer tmrAlertaPesqExpressa_;
    QTimer TimerAtualizacaoAutomatica_;

    QAction* actAtualizar_;
    QAction* actFiltrar_;
    QAction* actLimparFiltro_;
    QAction* actAbrirCad_;
    QAction* actConSolic_;
    QAction* actConcSol_;
    QAction* actReservarPesq_;
    QAction* actAbrirPesq_;
    QAction* actCancPesqAdmin_;
    QAction* actCancPesq_;
    QAction* actDadosPessoa_;
    QAction* actBuscar_;
    QAction* actReduzir_;
    QAction* actExpandir_;
    QAction* actManutencaoVeiculo_;
    QAction* actSuspensaoMotorista_;

    bool filtroAtivo_ = false;
    bool recarregando_ = false;
    bool carregando_ = false;
    int qtdeExibida_ = 0;
    int progresso_ = 0;
    QElapsedTimer exibicaoProgresso_;
    CriteriosFiltro criterios_;
    QString condicaoFiltro_;
    QString listaFaixas_;
    QString listaFaixasExpressas_;
    TItemSelecionado itemSelecionado_;
    bool mostrado_ = false;
};

} // namespace quiral
