#pragma once

#include "SessaoFila.h"
#include "db/Query.h"
#include "queue/actions/ContextoFila.h"
#include "queue/actions/DisposicaoFila.h"
#include "queue/actions/SelecaoFila.h"
#include "queue/actions/VistaFila.h"
#include "queue/conclusion/AcoesConclusao.h"
#include "queue/tasks/AcoesTarefas.h"
#include "queue/tree/ImagensArvore.h"
#include "queue/tree/PainelInformacoes.h"
#include "queue/tree/RegUsuario.h"
#include "session/DireitosOperador.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QTreeView;

namespace quiral {

struct AppContext;
namespace db {
class Connection;
}
class AcoesFila;
class AvisosConclusao;
class AmbienteSql;
class ArvoreSolicitacoes;
class DelegadoArvore;
class InterruptorTrace;
class JanelasPesquisa;
class LigacaoCadastro;
class PainelTarefas;
struct RecursosJanelaItem;
class TarefasNaArvore;
class NavegacaoArvore;
class PanelStatusBar;
class RelogioPintura;
class ResumoAlvo;
class TAFQuickMail;
class TabelaAcoes;
class Tdm;
class TDmPesquisasNew;

// Mail settings of the suite, read once for the result e-mails.
struct ConfiguracaoEmail {
    QString servidor;
    QString caixa;
    QString usuario;
    QString senha;
};

// Fills the registry of item windows, given what the main window lends them; the composition root
// decides which windows there are.
using PreenchimentoJanelas = std::function<void(JanelasPesquisa& janelas, const RecursosJanelaItem& recursos)>;

// The main window: the live queue of open requests as a tree by band, the information panel of
// the selection, and the queue's actions. It composes the queue session, the action groups on one
// context and one selection (which it answers), and the panels, and shows what the session tells.
class TfrmPrincNew : public QMainWindow, private SelecaoFila, private VistaFila {
    Q_OBJECT
public:
    // contadores: the code allocator's connection, for new task codes.
    TfrmPrincNew(AppContext& contexto, Tdm& dm, TDmPesquisasNew& dmPesquisas, db::Connection& contadores,
                 AmbienteSql& ambiente, PreenchimentoJanelas preencheJanelas = {}, QWidget* parent = nullptr);
    ~TfrmPrincNew() override;

    SessaoFila& sessao() { return *sessao_; }
    // The item windows the queue opens.
    JanelasPesquisa& janelasPesquisa() { return *janelas_; }
    const ConfiguracaoEmail& configuracaoEmail() const { return email_; }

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
    void criaAcoesTarefas();
    void criaAcoesConclusao();
    LigacaoCadastro& ligacaoCadastro();
    void criaBarraStatus();
    void criaMenu();
    void ligaSessao();
    void leParametros();

    void paraAlerta();
    void mostraContadores(const QStringList& textos);
    void cargaConcluida();
    void tvSolPesqChange();
    void atualizaAposSelecao();
    void cbDesabAtualizacaoClick();

    NoArvore* no() const override;
    std::optional<TDadosTarefa> tarefa() const override;
    FocoFila foco() const override;
    bool filtroAtivo() const override;
    bool atualizacaoSuspensa() const override;
    bool carregando() const override;

    bool buscaNomePlaca(const QString& texto) override;
    NoArvore* buscaPesquisa(int cdPesq) override;
    void reduz() override;
    void pedeFiltro() override;
    void paraAlertaExpressas() override;
    void carregaFaixasExpressas() override;
    void mostraSelecionado() override;
    void carregaTarefas() override;
    void selecionaTarefa(int cdTarefa) override;
    void removeTarefaSelecionada() override;

    AppContext& contexto_;
    Tdm& dm_;
    TDmPesquisasNew& dmPesquisas_;
    AmbienteSql& ambiente_;
    const PreenchimentoJanelas preencheJanelas_;
    TRegUsuario usuario_;
    DireitosOperador direitos_;
    const ContextoFila contextoFila_;
    ConfiguracaoEmail email_;
    db::Query QueryFaixaExpressa_;

    ImagensArvore imagens_;
    ArvoreSolicitacoes* modelo_ = nullptr;
    QTreeView* tvSolPesq_ = nullptr;
    std::unique_ptr<NavegacaoArvore> navegacao_;
    std::unique_ptr<RelogioPintura> relogio_;
    DelegadoArvore* delegado_ = nullptr;
    PainelInformacoes* painel_ = nullptr;
    PainelInformacoes::EstadoPopup popup_;
    const NoArvore* noMostrado_ = nullptr;
    ResumoAlvo* resumo_ = nullptr;
    std::unique_ptr<SessaoFila> sessao_;
    std::unique_ptr<AcoesFila> acoesFila_;
    std::unique_ptr<JanelasPesquisa> janelas_;
    std::unique_ptr<AcoesTarefas> acoesTarefas_;
    std::unique_ptr<LigacaoCadastro> ligacaoCadastro_;
    TAFQuickMail* correio_ = nullptr;
    std::unique_ptr<AvisosConclusao> avisos_;
    std::unique_ptr<AcoesConclusao> acoesConclusao_;
    PainelTarefas* tarefas_ = nullptr;
    std::unique_ptr<TarefasNaArvore> tarefasNaArvore_;
    TabelaAcoes* acoes_ = nullptr;
    AcoesDispostas dispostas_;
    // The widgets whose focus the actions tell apart.
    QHash<const QWidget*, FocoFila> focos_;
    InterruptorTrace* trace_ = nullptr;
    PanelStatusBar* sbGeral_ = nullptr;
    QCheckBox* cbDesabAtualizacao_ = nullptr;
    QLabel* pnlAlertaPesqExpressa_ = nullptr;
    QTimer tmrAlertaPesqExpressa_;
    QTimer TimerAtualizacaoAutomatica_;
    bool mostrado_ = false;
};

} // namespace quiral
