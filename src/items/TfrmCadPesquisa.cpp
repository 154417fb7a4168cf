#include "items/TfrmCadPesquisa.h"

#include "data/TraduzErroBanco.h"
#include "db/DataSetModel.h"
#include "db/DbError.h"
#include "dialogs/TfrmConcPesqNew.h"
#include "items/LigacaoCampos.h"
#include "platform/Clock.h"
#include "platform/ModalRunner.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/TabelaAcoes.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace quiral {

TfrmCadPesquisa::TfrmCadPesquisa(RecursosJanelaItem recursos, QWidget* parent)
    : QDialog(parent), r_(std::move(recursos)), entradas_(std::make_unique<db::DataSet>(r_.dm.AdoDb())),
      campos_(std::make_unique<LigacaoCampos>(*entradas_)) {
    ligaEntradas();
}

TfrmCadPesquisa::~TfrmCadPesquisa() = default;

void TfrmCadPesquisa::ligaEntradas() {
    db::DataSet& entradas = *entradas_;
    connect(&entradas, &db::DataSet::beforeScroll, this, &TfrmCadPesquisa::antesDeRolar);
    connect(&entradas, &db::DataSet::beforePost, this, &TfrmCadPesquisa::antesDeGravar);
    connect(&entradas, &db::DataSet::stateChanged, this, [this] {
        estadoMudou();
        atualizaAcoes();
    });
    connect(&entradas, &db::DataSet::afterScroll, this, &TfrmCadPesquisa::atualizaAcoes);
}

void TfrmCadPesquisa::inicializa(int cdPesq) {
    cdPesq_ = cdPesq;
    protege([this] { abre(); });
    atualizaAcoes();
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
    return entradas_->state() == db::DataSet::State::Edit || entradas_->state() == db::DataSet::State::Insert;
}

void TfrmCadPesquisa::atualizaAcoes() {
    if (acoes_)
        acoes_->atualiza();
}

void TfrmCadPesquisa::avisa(const QString& texto) {
    r_.caixas.ok(QGuiApplication::applicationDisplayName(), texto, Icone::Nenhum);
}

bool TfrmCadPesquisa::podeConcluir() const {
    return !entradas_->isEmpty();
}

// Closing with an entry being edited asks first; Cancel keeps the window open.
void TfrmCadPesquisa::done(int resultado) {
    if (resultado != QDialog::Accepted && perguntaAoFechar_ && editando() && !perguntando_ &&
        !perguntaSalvar())
        return;
    QDialog::done(resultado);
}

void TfrmCadPesquisa::antesDeRolar(bool& recusa) {
    if (!perguntando_ && editando())
        recusa = perguntaAoMover() ? !perguntaSalvar() : !gravaAoMover();
}

bool TfrmCadPesquisa::gravaAoMover() {
    const QScopedValueRollback<bool> guarda(perguntando_, true);
    try {
        return entradas_->post();
    } catch (const db::DbError& erro) {
        TraduzErroBanco(erro.text(), r_.caixas);
        return false;
    }
}

void TfrmCadPesquisa::antesDeGravar(bool& recusa) {
    if (!valida()) {
        recusa = true;
        return;
    }
    const QDateTime agora = r_.relogio.now();
    if (entradas_->state() == db::DataSet::State::Insert)
        carimbaInsercao();
    entradas_->setValue("dtAlter", agora);
    entradas_->setValue("CdOp", r_.operador);
    carimbaSempre();
}

// Whatever the answer the list is read again, so a cancelled change is gone. An entry that
// fails its own checks stays being edited instead, so the operator loses nothing typed; so does
// one answered No where No stops what asked.
bool TfrmCadPesquisa::perguntaSalvar() {
    const QScopedValueRollback<bool> guarda(perguntando_, true);
    const Botao resposta = r_.caixas.show({"Confirmação", "Salvar as alterações para o registro?",
                                           Icone::Pergunta, botoesPergunta_, Botao::Sim});
    const bool mantemPendente = resposta == Botao::Nao && !naoSegue_;
    bool seguiu = resposta == Botao::Sim || (resposta == Botao::Nao && naoSegue_);
    try {
        const bool inserida = entradas_->state() == db::DataSet::State::Insert;
        if (resposta == Botao::Sim && !gravaPendente())
            return false;
        if (resposta == Botao::Sim)
            gravada(inserida);
    } catch (const db::DbError& erro) {
        TraduzErroBanco(erro.text(), r_.caixas);
        seguiu = false;
    }
    if (editando() && !mantemPendente)
        entradas_->cancel();
    protege([this] { recarrega(); });
    atualizaAcoes();
    return seguiu;
}

bool TfrmCadPesquisa::gravaPendente() {
    return entradas_->post();
}

void TfrmCadPesquisa::novo() {
    entradas_->append();
    atualizaAcoes();
}

void TfrmCadPesquisa::salvar() {
    perguntaSalvar();
}

void TfrmCadPesquisa::excluir() {
    if (perguntaAntesDeExcluir() && r_.caixas.show({"Aviso", "Excluir o registro atual?", Icone::Aviso,
                                                    Botao::Ok | Botao::Cancelar, Botao::Ok}) != Botao::Ok)
        return;
    const QScopedValueRollback<bool> guarda(perguntando_, true);
    antesDeExcluir();
    entradas_->remove();
    depoisDeExcluir();
    atualizaAcoes();
}

// The item window stays behind the conclusion dialog: hiding a modal window would end it.
void TfrmCadPesquisa::concluir() {
    if (editando() && !perguntaSalvar())
        return;
    if (!concluiComListaVazia() && entradas_->isEmpty())
        return;
    TfrmConcPesqNew dialogo(r_.dm.AdoDb(), r_.caixas, r_.destino, this);
    dialogo.CarregaPesquisa(cdPesq_);
    dialogo.defineModoRefPessoais(modoReferenciasPessoais());
    const bool concluida = r_.modal.run(dialogo) == QDialog::Accepted;
    depoisDeConcluir();
    if (concluida)
        done(QDialog::Accepted);
}

template <typename Acao> void TfrmCadPesquisa::protege(Acao acao) {
    try {
        acao();
    } catch (const db::DbError& erro) {
        TraduzErroBanco(erro.text(), r_.caixas);
    } catch (const std::exception& erro) {
        r_.caixas.ok(windowTitle(), QString::fromUtf8(erro.what()), Icone::Erro);
    }
}

} // namespace quiral
