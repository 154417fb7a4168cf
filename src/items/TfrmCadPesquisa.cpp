/*
 * Gives every item registration window its common frame. The constructor creates the entry data
 * set and its field binding, and hooks the data set's signals to the toolbar refresh. inicializa
 * reads the subject, which registers the insert defaults, then lets the kind open its lists, then
 * lays out the grid columns. Leaving the window, concluding and the save question all pass through
 * EdicaoEntradas. done and concluir ask before going on, and respondida reads the lists again
 * after an answer. The toolbar pointer may still be null, which atualizaAcoes tolerates.
 */
#include "items/TfrmCadPesquisa.h"

#include "data/TraduzErroBanco.h"
#include "db/DataSetModel.h"
#include "db/DbError.h"
#include "db/Transacao.h"
#include "dialogs/TfrmConcPesqNew.h"
#include "items/LigacaoCampos.h"
#include "platform/ModalRunner.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/LargurasColunas.h"
#include "widgets/TabelaAcoes.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

namespace quiral {

TfrmCadPesquisa::TfrmCadPesquisa(RecursosJanelaItem recursos, TipoPesquisa tipo, QWidget* parent)
    : QDialog(parent), r_(std::move(recursos)), tipo_(tipoPesquisa(tipo)),
      entradas_(std::make_unique<db::DataSet>(r_.dm.AdoDb())),
      campos_(std::make_unique<LigacaoCampos>(*entradas_)) {
    setWindowTitle(tipo_.legenda);
    // The kind's hook runs first, then focus goes to the first box of a new entry, then the
    // toolbar follows.
    connect(entradas_.get(), &db::DataSet::stateChanged, this, [this](db::DataSet::State estado) {
        estadoMudou();
        if (estado == db::DataSet::State::Insert && campos_->primeiro())
            campos_->primeiro()->setFocus();
        atualizaAcoes();
    });
    connect(entradas_.get(), &db::DataSet::afterScroll, this, &TfrmCadPesquisa::atualizaAcoes);
    connect(entradas_.get(), &db::DataSet::dataChanged, this, &TfrmCadPesquisa::atualizaAcoes);
}

TfrmCadPesquisa::~TfrmCadPesquisa() = default;

void TfrmCadPesquisa::inicializa(int cdPesq) {
    cdPesq_ = cdPesq;
    // Any throw stops the rest: if leSujeito fails, abre and mostraColunas are skipped. protege
    // shows the error and the window stays open.
    protege([this] {
        leSujeito();
        abre();
        mostraColunas();
    });
    // Outside protege, so the toolbar is refreshed even after a failure.
    atualizaAcoes();
}

// Each column at least as wide as its caption and its usual content.
void TfrmCadPesquisa::mostraColunas() {
    if (forma_.colunas.empty())
        return;
    // Starts from every column and removes the listed ones, ignoring case, so columns the kind did
    // not list are hidden.
    QStringList ocultas = entradas_->columns();
    for (const ColunaEntrada& coluna : forma_.colunas) {
        modelo_->setHeaderCaption(coluna.nome, coluna.titulo);
        ocultas.removeIf(
            [&coluna](const QString& nome) { return nome.compare(coluna.nome, Qt::CaseInsensitive) == 0; });
    }
    modelo_->setHiddenColumns(ocultas);
    const auto caracteres = [this](int secao) {
        for (const ColunaEntrada& coluna : forma_.colunas)
            if (modelo_->columnName(secao).compare(coluna.nome, Qt::CaseInsensitive) == 0)
                return coluna.caracteres;
        return 0;
    };
    ajustaLargurasColunas(*grade_, caracteres);
    // The loop does nothing when no wide column is named. Otherwise the matching column stretches
    // instead of the last one.
    for (int secao = 0; secao < modelo_->columnCount() && !forma_.colunaLarga.isEmpty(); ++secao)
        if (modelo_->columnName(secao).compare(forma_.colunaLarga, Qt::CaseInsensitive) == 0) {
            grade_->horizontalHeader()->setStretchLastSection(false);
            grade_->horizontalHeader()->setSectionResizeMode(secao, QHeaderView::Stretch);
        }
}

void TfrmCadPesquisa::leSujeito() {
    sujeito_ = quiral::leSujeito(r_.dm.AdoDb(), cdPesq_);
    // Defaults for new entries are registered only where the kind names the columns.
    if (!forma_.colunaItem.isEmpty())
        edicao_->aoInserir(forma_.colunaItem, cdPesq_);
    if (!forma_.colunaSujeito.isEmpty())
        edicao_->aoInserir(forma_.colunaSujeito, codigoSujeito());
}

int TfrmCadPesquisa::codigoSujeito() const {
    return sujeito_.codigo(tipo_.sujeito);
}

void TfrmCadPesquisa::abreDaConsulta(bool podeEditar, bool podeExcluir) {
    daConsulta_ = true;
    podeExcluir_ = podeExcluir;
    campos_->permiteEdicao(podeEditar);
    acoes_->acao("actConcluir")->setVisible(false);
    acoes_->acao("actExcluir")->setVisible(podeExcluir);
    acoes_->acao("actNovo")->setVisible(podeEditar);
    edicaoDefinida(podeEditar);
    atualizaAcoes();
}

bool TfrmCadPesquisa::editando() const {
    return edicao_->editando();
}

void TfrmCadPesquisa::atualizaAcoes() {
    if (acoes_)
        acoes_->atualiza();
}

void TfrmCadPesquisa::avisa(const QString& texto) const {
    edicao_->avisa(texto);
}

bool TfrmCadPesquisa::podeConcluir() const {
    return !entradas_->isEmpty();
}

// Closing with something unsaved asks first; Cancel keeps the window open.
void TfrmCadPesquisa::done(int resultado) {
    // Accepted skips the question, because concluir already asked. perguntando() keeps a question
    // from being asked inside another. With fechando set, "Não" discards, and Cancel returns
    // without closing.
    if (resultado != QDialog::Accepted && !edicao_->perguntando() && edicao_->pendente() &&
        !edicao_->pergunta(true))
        return;
    QDialog::done(resultado);
}

void TfrmCadPesquisa::recarrega() {
    entradas_->refresh();
    entradas_->first();
}

// The answer was Sim or Não: the lists are read again.
void TfrmCadPesquisa::respondida(bool gravou) {
    // With excluirAposGravar set and the answer Não, excluirEspera_ becomes true; after Sim, it
    // becomes false.
    excluirEspera_ = forma_.excluirAposGravar && !gravou;
    protege([this] { recarrega(); });
    atualizaAcoes();
}

void TfrmCadPesquisa::novo() {
    entradas_->append();
    atualizaAcoes();
}

void TfrmCadPesquisa::excluir() {
    // Any answer but Ok, including closing the box, keeps the entry.
    if (forma_.perguntaAntesDeExcluir &&
        r_.caixas.show({"Aviso", "Excluir o registro atual?", Icone::Aviso, Botao::Ok | Botao::Cancelar,
                        Botao::Ok}) != Botao::Ok)
        return;
    const bool excluiu = excluiComDependentes();
    // Reads the lists again after a refused delete, or always when the kind asks for it.
    if (forma_.recarregaAposExcluir || !excluiu)
        recarrega();
    atualizaAcoes();
}

// The entry's documents or links go with it or stay with it. After a failure the lists are read
// again: what they dropped is back in the database.
bool TfrmCadPesquisa::excluiComDependentes() {
    try {
        // antesDeExcluir and remove run in one transaction; confirma is reached only after remove
        // succeeded.
        db::Transacao transacao(r_.dm.AdoDb());
        antesDeExcluir();
        if (!entradas_->remove())
            return false;
        transacao.confirma();
        return true;
    } catch (const std::exception&) {
        // The lists are read again, and the exception still propagates to the caller.
        recarrega();
        throw;
    }
}

// The item window stays behind the conclusion dialog: hiding a modal window would end it.
void TfrmCadPesquisa::concluir() {
    // Cancel at the question keeps the window and skips the conclusion.
    if (edicao_->pendente() && !edicao_->pergunta())
        return;
    if (!forma_.modoReferenciasPessoais && entradas_->isEmpty())
        return;
    TfrmConcPesqNew dialogo(r_.dm.AdoDb(), r_.caixas, r_.destino, this);
    dialogo.CarregaPesquisa(cdPesq_);
    dialogo.defineModoRefPessoais(forma_.modoReferenciasPessoais);
    // depoisDeConcluir runs whatever the answer, before the window closes.
    const bool concluida = r_.modal.run(dialogo) == QDialog::Accepted;
    depoisDeConcluir();
    if (concluida)
        done(QDialog::Accepted);
}

void TfrmCadPesquisa::protege(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const db::DbError& erro) {
        // db::DbError goes to TraduzErroBanco. Any other std::exception is shown in a box titled
        // with the window's caption. Exceptions of other types are not caught here.
        TraduzErroBanco(erro.text(), r_.caixas);
    } catch (const std::exception& erro) {
        r_.caixas.ok(windowTitle(), QString::fromUtf8(erro.what()), Icone::Erro);
    }
}

} // namespace quiral
