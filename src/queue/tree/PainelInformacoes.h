#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace quiral {

class ModalRunner;
class ResumoAlvo;
class TDmPesquisasNew;
struct NoArvore;
struct TDadosPesq;

// The notebook nbInfoAd: the details of the selected node of the request tree, on the page of
// its kind ("Pesquisa", "Solicitacao" or "Sintetico").
class PainelInformacoes : public QWidget {
    Q_OBJECT
public:
    // The pop-up entries that the selection enables.
    struct EstadoPopup {
        bool manutencaoVeiculo = false;
        bool suspensaoMotorista = false;
    };
    using SelecionaTarefa = std::function<void(int cdPesq)>;

    PainelInformacoes(TDmPesquisasNew& dm, ModalRunner& modal, QWidget* parent = nullptr);

    // The target summary that a request fills (none: no summary).
    void defineResumo(ResumoAlvo* resumo) { resumo_ = resumo; }
    // Called with the item's code when the item shown is reserved by the operator.
    void defineSelecionaTarefa(SelecionaTarefa seleciona) { selecionaTarefa_ = std::move(seleciona); }

    // Shows the node (tvSolPesqChange); never raises.
    EstadoPopup mostra(const NoArvore* selecionado, bool filtroAtivo, int operador);
    // cdPesq of the last item shown, -1 before any.
    int ultimoCdPesq() const { return ultimoCdPesq_; }
    // The carriers of the client shown, in their modal window; nothing without a client.
    void abreTransportadoras(const QString& nomeCliente);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* criaPaginaSintetico();
    QWidget* criaPaginaSolicitacao();
    QWidget* criaPaginaPesquisa();
    QLabel* criaClienteComHint(const QString& nome, QWidget* pai);

    void mostraNo(const NoArvore& no, int operador, EstadoPopup& estado);
    void mostraSintetico(const NoArvore& no);
    void mostraSolicitacao(const NoArvore& no, EstadoPopup& estado);
    void mostraPesquisa(const NoArvore& no, int operador);
    void mostraDocumento(const NoArvore& no, const TDadosPesq& pesq);
    void mostraPagina(QWidget* pagina);

    TDmPesquisasNew& dm_;
    ModalRunner& modal_;
    ResumoAlvo* resumo_ = nullptr;
    SelecionaTarefa selecionaTarefa_;
    int ultimoCdPesq_ = -1;
    int cdCliMostrado_ = 0;

    QStackedWidget* nbInfoAd_;
    QWidget* pgSintetico_ = nullptr;
    QWidget* pgSolicitacao_ = nullptr;
    QWidget* pgPesquisa_ = nullptr;

    QLabel* lblDsItemSint_ = nullptr;

    QLabel* lblDsAlvoSolic_ = nullptr;
    QLabel* lblNrSolicSolic_ = nullptr;
    QLabel* lblStSolic_ = nullptr;
    QLabel* lblDsCliSolic_ = nullptr;
    QLabel* lblDsPASSolic_ = nullptr;
    QLabel* lblDhSolicSolic_ = nullptr;
    QLabel* lbQtdeMinRefPess2_ = nullptr;

    QLabel* lblDsPesquisa_ = nullptr;
    QLabel* lblDsAlvoPesq_ = nullptr;
    QLabel* lblCGCCPF_ = nullptr;
    QLineEdit* ednrCGCPF_ = nullptr;
    QLabel* lblDsSitPesq_ = nullptr;
    QLabel* lblCdSolicPesq_ = nullptr;
    QLabel* lblDsUsuario_ = nullptr;
    QLabel* lblDsCliPesq_ = nullptr;
    QLabel* lblDsPasPesq_ = nullptr;
    QLabel* lbQtdeMinRefPess1_ = nullptr;
    QLabel* lblDhSolicPesq_ = nullptr;
};

} // namespace quiral
