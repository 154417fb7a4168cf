/*
 * Shows a summary of the selected request's target, built from one row of the SPBUSCAINFPESQUISAS
 * procedure, and the progress of request loading on the same page. FiltrarPesquisas builds the
 * call for a person or a vehicle request. mostraResultado then spreads the row over three
 * title/text/today lines and two last-search dates. mostra, inicia and avanca make up the load
 * sequence. mostra shows or hides the bar and resets its timers, and inicia sets the count to
 * reach. avanca counts one step, redrawing and letting input through only when their intervals
 * have passed.
 */
#include "queue/tree/ResumoAlvo.h"

#include "db/Query.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/FormatosPainel.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/Controles.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quiral {

namespace {

// Milliseconds between redraws of the bar and its label.
constexpr int intervaloProgresso = 100;
// Milliseconds between calls to processEvents.
constexpr int intervaloEntrada = 25;

const QString tituloPessoa = "Pessoa Física :";
const QString tituloProprietario = "Proprietário      :";
const QColor verdeEscuro(0, 64, 0);

// Columns of SPBUSCAINFPESQUISAS, read by position.
enum Coluna {
    // The order must match the procedure's columns. The cHoje* members being contiguous lets
    // mostraResultado loop from cHojePessoa to cHojeProprietarioVeiculo.
    cQtPesquisas,
    cPessoa,
    cVeiculo,
    cProprietarioPessoa,
    cProprietarioVeiculo,
    cHojePessoa,
    cHojeVeiculo,
    cHojeProprietarioPessoa,
    cHojeProprietarioVeiculo,
    cUltimaPessoa,
    cUltimaVeiculo
};

// A request sits under "Veículos" exactly when it has a vehicle owner.
bool ehVeiculo(const NoArvore& no) {
    const TDadosSint* grupo = no.pai ? no.pai->sint() : nullptr;
    return grupo && grupo->tpSint == sintVeiculos;
}

QString sqlResumo(const TDadosSolic& solic, bool veiculo) {
    // Vehicle requests pass NULL for the person and then the owner and target codes. Other
    // requests pass the target code alone; cdAlvo 7 gives "EXEC SPBUSCAINFPESQUISAS 7, NULL,
    // NULL".
    if (veiculo)
        return "EXEC SPBUSCAINFPESQUISAS NULL," + QString::number(solic.cdPropVeic) + "," +
               QString::number(solic.cdAlvo);
    return "EXEC SPBUSCAINFPESQUISAS " + QString::number(solic.cdAlvo) + ", NULL, NULL";
}

QString dataOuNaoPossui(const db::Field& data) {
    // A null date reads " Não Possui", leading space included.
    return data.isNull() ? QString(" Não Possui") : formataData(data.asDateTime());
}

} // namespace

ResumoAlvo::ResumoAlvo(TDmPesquisasNew& dm, QWidget* parent)
    : QWidget(parent), dm_(dm),
      qryBuscaInfPesquisas_(new db::Query(dm.AdoDb(), this, "qryBuscaInfPesquisas")) {
    setObjectName("pnlResumoAlvo");
    auto* ntHora = new QStackedWidget(this);
    ntHora->setObjectName("ntHora");
    // A stacked widget holding a single page.
    ntHora->addWidget(criaPagina());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ntHora);
}

QWidget* ResumoAlvo::criaPagina() {
    auto* pagina = new QWidget(this);
    pagina->setObjectName("tsHora");
    lblPesquisa_ = criaRotulo("lblPesquisa", "", pagina);
    negritaRotulo(*lblPesquisa_);
    lblSegPesquisa_ = criaAviso("lblSegPesquisa", "PESQUISA JÁ CONCLUÍDA NESTA DATA.", Qt::red, pagina);
    lblSegPesquisa_->setWordWrap(true);
    lblSegPesquisa_->hide();

    // Room for the plate and CPF status lookups.
    pnlConsultaStatus_ = new QWidget(pagina);
    pnlConsultaStatus_->setObjectName("pnlConsultaStatus");
    new QVBoxLayout(pnlConsultaStatus_);
    lbSolics_ = criaRotulo("lbSolics", "Andamento da carga de Solicitações", pagina);
    lbSolics_->hide();
    pbSolics_ = new QProgressBar(pagina);
    pbSolics_->setObjectName("pbSolics");
    pbSolics_->hide();

    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(lblPesquisa_);
    layout->addWidget(lblSegPesquisa_);
    layout->addLayout(criaLinhas(pagina));
    layout->addLayout(criaDatas(pagina));
    layout->addWidget(pnlConsultaStatus_);
    layout->addStretch(1);
    layout->addWidget(lbSolics_);
    layout->addWidget(pbSolics_);
    return pagina;
}

QLayout* ResumoAlvo::criaLinhas(QWidget* pagina) {
    pessoa_ = criaLinha("PF", tituloPessoa, pagina);
    veiculo_ = criaLinha("Veic", "Veiculo            :", pagina);
    proprietario_ = criaLinha("Prop", tituloProprietario, pagina);
    auto* linhas = new QGridLayout;
    int linha = 0;
    // Each line takes two grid rows, text then today's count. Three lines fill rows 0 to 5, with
    // titles in rows 0, 2 and 4.
    for (const Linha& l : {pessoa_, veiculo_, proprietario_}) {
        linhas->addWidget(l.titulo, linha, 0, Qt::AlignTop);
        linhas->addWidget(l.texto, linha++, 1);
        // Today's count goes under the text: the column is narrow.
        linhas->addWidget(l.hoje, linha++, 1);
    }
    linhas->setColumnStretch(1, 1);
    linhas->setVerticalSpacing(2);
    return linhas;
}

QLayout* ResumoAlvo::criaDatas(QWidget* pagina) {
    lblUltPesqPF_ = criaRotulo("lblUltPesqPF", "", pagina);
    lblUltPesqVeic_ = criaRotulo("lblUltPesqVeic", "", pagina);
    auto* datas = new QFormLayout;
    datas->addRow(criaRotulo("lblTitUltPesqPF", "Última pesquisa P. Física:", pagina), lblUltPesqPF_);
    datas->addRow(criaRotulo("lblTitUltPesqVeic", "Última pesquisa Veículo:", pagina), lblUltPesqVeic_);
    return datas;
}

ResumoAlvo::Linha ResumoAlvo::criaLinha(const QString& nome, const QString& titulo, QWidget* pai) {
    // Names come from nome: "PF" gives lblTitPF, lblPF and lblPFHoje.
    Linha linha{criaRotulo("lblTit" + nome, titulo, pai), criaRotulo("lbl" + nome, "", pai),
                criaAviso("lbl" + nome + "Hoje", "", Qt::red, pai)};
    linha.texto->setWordWrap(true);
    linha.hoje->hide();
    return linha;
}

void ResumoAlvo::FiltrarPesquisas(const NoArvore& no) {
    const TDadosSolic* solic = no.solic();
    // Only request nodes are summarised; other nodes leave the summary as it was.
    if (!solic)
        return;
    const bool veiculo = ehVeiculo(no);
    // When selecionaEm returns false or the result has no row, the previous summary stays on
    // screen.
    if (dm_.selecionaEm(*qryBuscaInfPesquisas_, sqlResumo(*solic, veiculo)) &&
        !qryBuscaInfPesquisas_->isEmpty())
        mostraResultado(veiculo);
}

void ResumoAlvo::mostraResultado(bool veiculo) {
    const db::Query& q = *qryBuscaInfPesquisas_;
    // Zero searches mark the target as a new record in dark green.
    const qint64 realizadas = q.field(cQtPesquisas).asInteger();
    lblPesquisa_->setText(realizadas > 0 ? QString::number(realizadas) + " pesquisa(s) realizada(s)"
                                         : QString("CADASTRO NOVO"));
    pintaRotulo(*lblPesquisa_, realizadas > 0 ? QColor(Qt::black) : verdeEscuro);
    lblUltPesqPF_->setText(dataOuNaoPossui(q.field(cUltimaPessoa)));
    lblUltPesqVeic_->setText(dataOuNaoPossui(q.field(cUltimaVeiculo)));
    bool concluidaHoje = false;
    // Any of the four today counts above zero shows the warning.
    for (int coluna = cHojePessoa; coluna <= cHojeProprietarioVeiculo; ++coluna)
        concluidaHoje = concluidaHoje || q.field(coluna).asInteger() > 0;
    lblSegPesquisa_->setVisible(concluidaHoje);

    // On a vehicle request the person line is hidden, and the third line takes the person title
    // with the vehicle-owner columns. On a person request, that line keeps the owner title with
    // the person-owner columns. The third line is always shown.
    proprietario_.titulo->setText(veiculo ? tituloPessoa : tituloProprietario);
    preencheLinha(pessoa_, !veiculo, q.field(cPessoa), q.field(cHojePessoa));
    preencheLinha(veiculo_, veiculo, q.field(cVeiculo), q.field(cHojeVeiculo));
    preencheLinha(proprietario_, true, q.field(veiculo ? cProprietarioVeiculo : cProprietarioPessoa),
                  q.field(veiculo ? cHojeProprietarioVeiculo : cHojeProprietarioPessoa));
}

void ResumoAlvo::preencheLinha(const Linha& linha, bool visivel, const db::Field& texto,
                               const db::Field& hoje) {
    linha.titulo->setVisible(visivel);
    linha.texto->setVisible(visivel);
    linha.texto->setText(texto.asString());
    linha.hoje->setText(hoje.asString() + " nesta data.");
    // The today label shows only on a visible line whose count is not exactly "0"; "3" reads "3
    // nesta data.".
    linha.hoje->setVisible(visivel && hoje.asString() != "0");
}

void ResumoAlvo::mostra(bool visivel) {
    if (visivel)
        lbSolics_->setText("Localizando solicitações...");
    lbSolics_->setVisible(visivel);
    pbSolics_->setVisible(visivel);
    // Each show or hide resets the bar to 0 of 100 and invalidates both timers, so the next avanca
    // redraws and processes events at once.
    pbSolics_->setMaximum(100);
    pbSolics_->setValue(0);
    exibicaoProgresso_.invalidate();
    entrada_.invalidate();
}

// The bar takes the new maximum when it is next redrawn: a progress bar repaints at once when its
// value jumps, and a load starts a count for every band and family.
void ResumoAlvo::inicia(int maximo) {
    progresso_ = 0;
    // The bar itself is untouched here; avanca copies maximo_ into it on its next redraw.
    maximo_ = maximo;
}

// Input is let through every few milliseconds, too often for anyone to feel held up, and the bar
// and its label are redrawn a few times a second: doing either row by row would cost more than
// the load itself.
void ResumoAlvo::avanca(const QString& texto) {
    ++progresso_;
    // An invalid timer counts as due, so the first step after mostra always draws. With steps 20
    // ms apart, the bar is redrawn every fifth step and input runs every second step.
    if (!exibicaoProgresso_.isValid() || exibicaoProgresso_.elapsed() >= intervaloProgresso) {
        pbSolics_->setMaximum(maximo_);
        pbSolics_->setValue(progresso_);
        lbSolics_->setText(texto);
        exibicaoProgresso_.start();
    }
    if (!entrada_.isValid() || entrada_.elapsed() >= intervaloEntrada) {
        // Events dispatched here, with whatever handlers they trigger, run in the middle of the
        // load.
        QApplication::processEvents();
        entrada_.start();
    }
}

} // namespace quiral
