/*
 * Supplies the data steps of the personal references window: opening and reloading the person's
 * references with their change log, numbering new references, and the rules for concluding and
 * deleting. estadoMudou remembers which reference is being edited so that recarrega can return to
 * it. The count of references without a classification is refreshed on each open and reload, and
 * concluding is possible only when it is zero.
 */
#include "items/refpes/TfrmCadRefPesNew.h"

#include "db/Query.h"
#include "items/refpes/ModeloHistoricoRefPes.h"
#include "items/refpes/SqlRefPes.h"
#include "platform/Clock.h"
#include "session/TDmPesquisasNew.h"

#include <QTableView>

namespace quiral {

namespace {

// Runs a one-value query. The parameter is bound only when a name is given, and an empty result
// gives a null QVariant.
QVariant valorUnico(db::Connection& conexao, const QString& sql, const QString& parametro,
                    const QVariant& valor) {
    db::Query query(conexao);
    query.setText(sql);
    if (!parametro.isEmpty())
        query.setParam(parametro, valor);
    query.open();
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

} // namespace

TfrmCadRefPesNew::~TfrmCadRefPesNew() = default;

void TfrmCadRefPesNew::abre() {
    db::DataSet& entradas = this->entradas();
    entradas.setText(sqlrefpes::referencias());
    entradas.setParam("CdPFJ", codigoSujeito());
    entradas.open();
    contaSemClassificacao();
    abreHistorico();
}

// The cursor comes back to the reference that was being edited (none for a new one).
void TfrmCadRefPesNew::recarrega() {
    contaSemClassificacao();
    abreHistorico();
    entradas().refresh();
    // lembrado_ is 0 after an insert, so in that case the cursor stays where refresh puts it.
    if (lembrado_ > 0)
        entradas().locate("cdRefPes", lembrado_);
}

void TfrmCadRefPesNew::contaSemClassificacao() {
    semClassificacao_ = recursos().dm.referenciasSemClassificacao(codigoSujeito());
}

// The change log of the person of the first reference.
void TfrmCadRefPesNew::abreHistorico() {
    historico_->close();
    // With no references, the subject's code is used. Otherwise the first column of the first row
    // is used, which is CdPFJ in the referencias query.
    historico_->setParam("CDPFJ", entradas().isEmpty() ? codigoSujeito() : entradas().valueAt(0, 0).toInt());
    historico_->open();
    modeloHistorico_->defineLarguras(*grdHistorico_);
}

// Numbers continue after the highest the person ever had, also when every reference was deleted.
int TfrmCadRefPesNew::proximoNumero() {
    db::Connection& conexao = recursos().dm.AdoDb();
    // Example: a log maximum of 7 gives 8. A null or zero maximum falls back to RefPes, and if
    // both are null, toInt gives 0 and the first number is 1.
    int maior = valorUnico(conexao, sqlrefpes::maiorNumeroHistorico(codigoSujeito()), {}, {}).toInt();
    if (maior <= 0)
        maior = valorUnico(conexao, sqlrefpes::maiorNumero(), "cdpfj", codigoSujeito()).toInt();
    return maior + 1;
}

bool TfrmCadRefPesNew::podeConcluir() const {
    // Concluding needs every reference classified and no insert pending.
    return semClassificacao_ == 0 && entradas().state() != db::DataSet::State::Insert;
}

void TfrmCadRefPesNew::antesDeExcluir() {
    db::DataSet& entradas = this->entradas();
    // Removes the link between this item and the current reference before the reference row itself
    // is deleted.
    recursos().dm.executaSql(sqlrefpes::apagaVinculo(codigoSujeito(), entradas.value("cdRefPes").toInt(),
                                                     entradas.value("CdPesq").toInt()));
}

void TfrmCadRefPesNew::estadoMudou() {
    const db::DataSet::State estado = entradas().state();
    if (estado == db::DataSet::State::Edit)
        lembrado_ = entradas().value("cdRefPes").toInt();
    else if (estado == db::DataSet::State::Insert)
        lembrado_ = 0;
}

} // namespace quiral
