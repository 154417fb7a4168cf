/*
 * Concludes one research item. The caller may call defineModoRefPessoais, then CarregaPesquisa
 * opens the information query and fills the three result labels from an InfoPesquisa. OK applies
 * decideConclusao, asks for confirmation when it calls for one, and runs the ConcluirPesquisa
 * procedure. Only if that succeeds is the destination told the new state and the dialog accepted.
 * Both queries belong to the dialog and share one command timeout.
 */
#include "TfrmConcPesqNew.h"

#include "DestinoConclusaoPesquisa.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/MessageBoxes.h"
#include "session/TemposLimite.h"
#include "widgets/Controles.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <array>

namespace quiral {

namespace {

// T-SQL joined with newlines. Param is joined without a condition, so its maximum columns sit
// beside the item's row. The positive count covers the item's RefPes rows whose classification is
// not 2, with null read as 0. :CdPesq is used twice and bound once by name. dsPesq is the person's
// name, else the vehicle's plate.
const QString sqlInfoPesquisa =
    QStringList{
        "select",
        "  p.tlPontosNeg,",
        "  p.TpPesq,",
        "  param.vlMaxPNAntCrim,",
        "  param.vlMaxPNRefPes,",
        "  param.vlMaxPNRefCom,",
        "  param.vlMaxPNDetran,",
        "  param.vlMaxPNCNH,",
        "  param.vlMaxPNProprietario,",
        "  param.vlMaxPNRF,",
        "  isNull(cli.vlQtMinRefPessoais, 0) vlQtMinRefPessoais,",
        "  tlRefPessoaisPositivas = isNull((select count(CdPesq) qt from RefPes (NOLOCK) where CdPesq = "
        ":CdPesq and "
        "flClassifRef <> 2), 0),",
        "  isnull(c.dsNome, v.nrPlaca) dsPesq",
        "from",
        "  Pesquisa p (NOLOCK)",
        "  inner join SolicitacaoPesquisa sp (nolock) on p.cdSolPesq = sp.cdSolPesq",
        "  inner join cliente cli (nolock) on sp.CdCli = cli.cdcli",
        "  left join cadastropfj c (NOLOCK) on sp.cdpfj = c.cdpfj",
        "  left join veiculo v (NOLOCK) on sp.cdveic = v.cdVeic",
        "  , Param (NOLOCK)",
        "where",
        "  p.CdPesq = :CdPesq",
    }
        .join(u'\n');

// Both parameters are bound by name in concluiPesquisa just before it runs.
const QString sqlConcPesquisa = "exec ConcluirPesquisa :cdPesq, :dsObs";

// Values start as "0" until an item is loaded. They can be selected for copying.
QLabel* criaValorResultado(const QString& nome, QWidget* pai) {
    QLabel* valor = criaRotulo(nome, "0", pai);
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return valor;
}

} // namespace

TfrmConcPesqNew::TfrmConcPesqNew(db::Connection& conexao, MessageBoxes& caixas,
                                 DestinoConclusaoPesquisa& destino, QWidget* parent)
    : QDialog(parent), caixas_(caixas), destino_(destino),
      qryInfoPesquisa_(new db::Query(conexao, this, "qryInfoPesquisa")),
      qryConcPesquisa_(new db::Query(conexao, this, "qryConcPesquisa")),
      lblTlPN_(criaValorResultado("lblTlPN", this)), lblMaxPN_(criaValorResultado("lblMaxPN", this)),
      lblResultado_(criaValorResultado("lblResultado", this)), memObs_(new QPlainTextEdit(this)) {
    setObjectName("frmConcPesqNew");
    setWindowTitle("Concluir Pesquisa");
    qryInfoPesquisa_->setText(sqlInfoPesquisa);
    qryConcPesquisa_->setText(sqlConcPesquisa);
    // Applies the queue's command timeout to the dialog's queries.
    db::setQueriesCommandTimeout(*this, tempoLimiteComandoFila);

    memObs_->setObjectName("memObs");
    memObs_->setTabChangesFocus(true);
    QLabel* observacoes = criaRotulo("lblObservacoes", "Observações", this);
    observacoes->setBuddy(memObs_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaCabecalho());
    layout->addWidget(criaGrupoResultado());
    layout->addWidget(observacoes);
    layout->addWidget(memObs_, 1);
    layout->addLayout(criaBotoes());
    setMinimumWidth(480);
}

QWidget* TfrmConcPesqNew::criaCabecalho() {
    auto* painel = new QWidget(this);
    QLabel* atencao = criaAviso("lblAtencao", "Atenção:", Qt::red, painel);
    QLabel* texto = criaAviso("lblAviso",
                              "Isto irá concluir a pesquisa em andamento. Somente um usuário com "
                              "direitos de administrador poderá reabrí-la.",
                              Qt::red, painel);
    texto->setWordWrap(true);
    auto* layout = new QHBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(atencao, 0, Qt::AlignTop);
    layout->addWidget(texto, 1);
    return painel;
}

QWidget* TfrmConcPesqNew::criaGrupoResultado() {
    auto* grupo = new QGroupBox(" Resultado da pesquisa ", this);
    grupo->setObjectName("gbResultado");
    negritaRotulo(*lblResultado_);
    const std::array<std::pair<QString, QLabel*>, 3> linhas{{
        {"Pontos negativos encontrados:", lblTlPN_},
        {"Máximo de pontos negativos permitidos:", lblMaxPN_},
        {"Resultado:", lblResultado_},
    }};
    auto* layout = new QGridLayout(grupo);
    for (int i = 0; i < int(linhas.size()); ++i) {
        const auto& [titulo, valor] = linhas[i];
        // The title label is named after its value label: "lblTlPN".mid(3) gives "TlPN", so the
        // title becomes "lblTituloTlPN".
        layout->addWidget(criaRotulo("lblTitulo" + valor->objectName().mid(3), titulo, grupo), i, 0);
        layout->addWidget(valor, i, 1);
    }
    layout->setColumnStretch(1, 1);
    return grupo;
}

QLayout* TfrmConcPesqNew::criaBotoes() {
    QPushButton* ok = criaBotao("btnOk", "OK", this);
    QPushButton* cancelar = criaBotao("btnCancelar", "Cancelar", this);
    connect(ok, &QPushButton::clicked, this, &TfrmConcPesqNew::btnOkClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    return criaLinhaBotoes({ok, cancelar});
}

void TfrmConcPesqNew::CarregaPesquisa(int cdPesq) {
    cdPesq_ = cdPesq;
    // Closes before rebinding so a second call reopens with the new code. info_ is replaced on
    // each call.
    qryInfoPesquisa_->close();
    qryInfoPesquisa_->setParam("CdPesq", cdPesq);
    qryInfoPesquisa_->open();
    info_ = leInfoPesquisa(*qryInfoPesquisa_);
    lblTlPN_->setText(textoPontos(info_.pontosNegativos));
    // The maximum is shown as read, while the points go through textoPontos, which shows negatives
    // as 0.
    lblMaxPN_->setText(QString::number(info_.maximoPontos));
    lblResultado_->setText(textoResultado(info_));
    // The title names the person or plate only when the query found one.
    if (!info_.descricao.isNull())
        setWindowTitle("Concluir Pesquisa de " + info_.descricao);
}

// A failed conclusion is reported and the dialog stays open: the item is not concluded, and the
// operator may try again or cancel.
void TfrmConcPesqNew::btnOkClick() {
    const DecisaoConclusao decisao = decideConclusao(info_, modoRefPessoais_);
    // If the operator declines, nothing runs and the dialog stays open.
    if (decisao.confirmaNegativacao && !confirmaNegativacao())
        return;
    if (!concluiPesquisa())
        return;
    // The queue is told only after the procedure returned, and before accept closes the dialog.
    destino_.pesquisaConcluida(cdPesq_, decisao.estado);
    accept();
}

bool TfrmConcPesqNew::confirmaNegativacao() {
    // OK is the default button; Cancel or closing the box counts as a refusal.
    return caixas_.show({"Aviso", avisoNegativacao(info_.tipo), Icone::Aviso, Botao::Ok | Botao::Cancelar,
                         Botao::Ok}) == Botao::Ok;
}

bool TfrmConcPesqNew::concluiPesquisa() {
    try {
        qryConcPesquisa_->setParam("cdPesq", cdPesq_);
        qryConcPesquisa_->setParam("dsObs", memObs_->toPlainText());
        qryConcPesquisa_->exec();
        return true;
    } catch (const db::DbError& erro) {
        // The database message is translated and shown, and the caller treats false as "stay
        // open".
        TraduzErroBanco(erro.text(), caixas_);
        return false;
    }
}

} // namespace quiral
