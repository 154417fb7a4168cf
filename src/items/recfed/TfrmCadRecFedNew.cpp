/*
 * Drives the federal tax registry window for one item. abre loads the person's checks into the
 * entries set, holds the newest one in edit, and loads the checks of other items into the history
 * panel. A save first validates the held check, then inserts it as a new row and sets the item's
 * negative points within one transaction. The name button copies the registry's name onto the
 * person. After the item is concluded, a resend of the request is queued when the newest check had
 * no usable answer.
 */
#include "items/recfed/TfrmCadRecFedNew.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "items/PainelHistorico.h"
#include "items/recfed/SqlRecFed.h"
#include "platform/Clock.h"
#include "session/TDmPesquisasNew.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

namespace quiral {

// historico_ is created on the data module's connection in the initializer, so it exists when the
// panel is built below. Its SQL is set here and its parameters in abre.
TfrmCadRecFedNew::TfrmCadRecFedNew(RecursosJanelaItem recursos, QWidget* parent)
    : TfrmCadPesquisa(std::move(recursos), TipoPesquisa::receitaFederal, parent),
      historico_(std::make_unique<db::DataSet>(this->recursos().dm.AdoDb())) {
    setObjectName("frmCadRecFedNew");
    historico_->setText(sqlrecfed::historico());
    Forma forma;
    forma.cabecalho = "Receita Federal";
    forma.paginaEntradas = "Informações de Pesquisa";
    forma.atalhos = false;
    forma.navegacao = false;
    // Sim stores a new check; Não keeps the shown one as it is for a later Salvar.
    forma.regras = {.botoes = Botao::Sim | Botao::Nao, .naoSegue = false};
    formulario_ = criaFormulario();
    painelHistorico_ = new PainelHistorico(*historico_, "Consultas anteriores na Receita Federal.",
                                           {{"dsNomeOp", "Usuário", 20},
                                            {"dtConsulta", "Dt.Última Consulta", 22},
                                            {"DSflSitRF", "Retorno da RF", 30},
                                            {"dsTpRestr", "Ação", 40}},
                                           "dsObs");
    monta(forma, formulario_, painelHistorico_);
    // The base's save flow goes through grava, which inserts a new check row and sets the points.
    edicao().defineGravacao([this] { return grava(); });
    // Only the newest check is shown, in the boxes.
    gradeEntradas().hide();
    // Must run after criaFormulario, because that is where cmbClassificacao_ is created.
    carregaClassificacoes();
}

TfrmCadRecFedNew::~TfrmCadRecFedNew() = default;

void TfrmCadRecFedNew::carregaClassificacoes() {
    db::Query tipos(recursos().dm.AdoDb());
    tipos.setText(sqlrecfed::classificacoes());
    tipos.open();
    for (tipos.first(); !tipos.eof(); tipos.next())
        cmbClassificacao_->addItem(tipos.field("DSTPRESTR").asString(), tipos.field("CDTPRESTR").value());
    // Index -1 leaves no classification chosen until the bound field supplies one.
    cmbClassificacao_->setCurrentIndex(-1);
}

void TfrmCadRecFedNew::abre() {
    db::DataSet& consultas = entradas();
    consultas.setText(sqlrecfed::consultas());
    consultas.setParam("cdPropPFJ", codigoSujeito());
    consultas.open();
    editaAtual();
    historico_->setParam("cdPropPFJ", codigoSujeito());
    historico_->setParam("cdPesq", cdPesq());
    historico_->open();
    const QString nomeReceita = consultas.value("dsNomeRF").toString();
    // The button is enabled only when a check exists and its registry name is not blank and
    // differs from the stored name. For example, dsNome 'ANA' with dsNomeRF 'ANA SILVA' enables
    // it, but a dsNomeRF of only spaces does not.
    btnAtualizaNome_->setEnabled(!consultas.isEmpty() &&
                                 consultas.value("dsNome").toString() != nomeReceita &&
                                 !nomeReceita.trimmed().isEmpty());
}

// The newest check is held in edit, so its classification and observation can be changed.
void TfrmCadRecFedNew::editaAtual() {
    // With no check the form is disabled and nothing enters edit.
    formulario_->setEnabled(!entradas().isEmpty());
    if (entradas().isEmpty())
        return;
    entradas().first();
    entradas().edit();
}

// After No the shown check keeps what the operator changed; only the earlier checks are read.
void TfrmCadRecFedNew::recarrega() {
    if (!editando()) {
        entradas().refresh();
        editaAtual();
    }
    historico_->refresh();
}

bool TfrmCadRecFedNew::executa(db::Query& comando, const QString& texto) {
    return recursos().dm.selecionaEm(comando, texto);
}

// A refused save stores nothing; the earlier checks are read again all the same. The check and
// the item's points go together: a check whose points could not be set is not kept.
bool TfrmCadRecFedNew::grava() {
    // Validation runs before the transaction opens, so a refused check never starts one.
    bool gravou = completa();
    if (gravou) {
        db::Transacao transacao(recursos().dm.AdoDb());
        // The && skips the points update when the insert fails, and confirma is reached only when
        // both statements succeed.
        gravou = insereConsulta() && atualizaPontos();
        if (gravou)
            transacao.confirma();
    }
    if (!gravou)
        historico_->refresh();
    return gravou;
}

bool TfrmCadRecFedNew::completa() {
    // The order of the tests decides which single warning appears: classification first, then
    // registry situation, then observation length.
    if (entradas().value("cdTpRestr").isNull()) {
        avisa("  O campo \"Classificação\" está vazio,    \r\n  preencha corretamente antes de salvá-lo  ");
        return false;
    }
    if (entradas().value("flSitRF").isNull()) {
        avisa("  Consulta sem a situação da Receita Federal,  \r\n  não pode ser salva  ");
        return false;
    }
    // The limit is tested on the trimmed text, the same text insereConsulta stores. For example,
    // 250 characters followed by 10 spaces pass.
    if (entradas().value("dsObs").toString().trimmed().size() > 255) {
        avisa("  O campo \"Observações\" aceita no máximo 255 caracteres,  \r\n  corrija-o antes de salvá-lo "
              " ");
        return false;
    }
    return true;
}

bool TfrmCadRecFedNew::insereConsulta() {
    const db::DataSet& consulta = entradas();
    // One clock reading fills both dtIncl and dtAlter, so a new row has them equal.
    const QDateTime agora = recursos().relogio.now();
    db::Query comando(recursos().dm.AdoDb());
    const QString texto = sqlrecfed::insereConsulta();
    comando.setText(texto);
    // cdPesq and cdOp come from this item and this operator, not from the shown row, so the copy
    // is recorded as this item's check.
    comando.setParam("cdPesq", cdPesq());
    comando.setParam("cdOp", recursos().operador);
    comando.setParam("dtConsulta", consulta.value("dtConsulta"));
    comando.setParam("cdPFJ", consulta.value("cdPFJ"));
    comando.setParam("cdTpRestr", consulta.value("cdTpRestr"));
    comando.setParam("dsNome", consulta.value("dsNome").toString().trimmed());
    comando.setParam("dsNomeRF", consulta.value("dsNomeRF").toString());
    comando.setParam("flSitRF", consulta.value("flSitRF"));
    comando.setParam("dtIncl", agora);
    comando.setParam("dtAlter", agora);
    comando.setParam("dsObs", consulta.value("dsObs").toString().trimmed());
    return executa(comando, texto);
}

bool TfrmCadRecFedNew::atualizaPontos() {
    db::Query comando(recursos().dm.AdoDb());
    // The points follow the classification of the held row, the same value the insert just stored.
    return executa(comando, sqlrecfed::atualizaPontos(entradas().value("cdTpRestr").toInt(), cdPesq()));
}

void TfrmCadRecFedNew::atualizaNome() {
    db::DataSet& consulta = entradas();
    if (consulta.isEmpty())
        return;
    // dsNome is set in the held row as well as in CadastroPFJ. The box then shows the new name,
    // and a later save copies it into the check.
    consulta.edit();
    const QString nome = consulta.value("dsNomeRF").toString().trimmed();
    consulta.setValue("dsNome", consulta.value("dsNomeRF"));
    db::Query comando(recursos().dm.AdoDb());
    const QString texto = sqlrecfed::atualizaNome(consulta.value("cdPFJ").toInt());
    comando.setText(texto);
    comando.setParam("dsNome", nome);
    executa(comando, texto);
    // Stays disabled until abre evaluates the names again.
    btnAtualizaNome_->setEnabled(false);
}

// A check the registry could not answer sends the request's registration again, unless a resend
// is already waiting.
void TfrmCadRecFedNew::enfileiraReenvio() {
    // The situation is read before the lookups that follow.
    const int situacao = entradas().value("flSitRF").toInt();
    db::Query consulta(recursos().dm.AdoDb());
    // Stops when the lookup fails or the item has no request row.
    if (!executa(consulta, sqlrecfed::solicitacaoDoItem(cdPesq())) || consulta.isEmpty())
        return;
    const int cdSolPesq = int(consulta.field("cdSolPesq").asInteger());
    // A non-empty result means a resend is already waiting, so none is added.
    if (!executa(consulta, sqlrecfed::reenvioPendente(cdSolPesq)) || !consulta.isEmpty())
        return;
    // 5 and 6 are the codes textoSituacaoRf labels as attempts exceeded and no answer from the
    // registry. Any other situation queues nothing.
    if (situacao == 5 || situacao == 6)
        executa(consulta, sqlrecfed::insereReenvio(cdSolPesq, recursos().operador));
}

void TfrmCadRecFedNew::depoisDeConcluir() {
    // With no check there is no situation to act on.
    if (!entradas().isEmpty())
        enfileiraReenvio();
}

} // namespace quiral
