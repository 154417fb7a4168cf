#include "items/refpes/TfrmCadRefPesNew.h"

#include "db/Query.h"
#include "items/refpes/ModeloHistoricoRefPes.h"
#include "items/refpes/SqlRefPes.h"
#include "platform/Clock.h"
#include "session/TDmPesquisasNew.h"

#include <QTableView>

namespace quiral {

namespace {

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
    cdPfj_ = valorUnico(recursos().dm.AdoDb(), sqlrefpes::item(), "CdPesq", cdPesq()).toInt();
    db::DataSet& entradas = this->entradas();
    entradas.setText(sqlrefpes::referencias());
    entradas.setUpdateTable("RefPes", {"CdPFJ", "cdRefPes"});
    entradas.setReadOnlyColumns({"rowguid"});
    entradas.setParam("CdPFJ", cdPfj_);
    entradas.open();
    contaSemClassificacao();
    abreHistorico();
    preparaGrade();
}

// The cursor comes back to the reference that was being edited (none for a new one).
void TfrmCadRefPesNew::recarrega() {
    contaSemClassificacao();
    abreHistorico();
    entradas().refresh();
    if (lembrado_ > 0)
        entradas().locate("cdRefPes", lembrado_);
}

void TfrmCadRefPesNew::contaSemClassificacao() {
    semClassificacao_ =
        valorUnico(recursos().dm.AdoDb(), sqlrefpes::semClassificacao(), "cdpfj", cdPfj_).toLongLong();
}

// The change log of the person of the first reference.
void TfrmCadRefPesNew::abreHistorico() {
    historico_->close();
    historico_->setParam("CDPFJ", entradas().isEmpty() ? cdPfj_ : entradas().valueAt(0, 0).toInt());
    historico_->open();
    modeloHistorico_->defineLarguras(*grdHistorico_);
}

bool TfrmCadRefPesNew::valida() {
    if (entradas().value("dsNome").toString().trimmed().isEmpty()) {
        avisa(" O campo \"Nome\" está vazio, preencha \r\n corretamente antes de salvá-lo.     ");
        return false;
    }
    if (entradas().value("flClassifRef").isNull()) {
        avisa(" O campo \"Classificação da Referência\" está vazio, \r\n preencha corretamente antes de "
              "salvá-lo."
              "          ");
        return false;
    }
    return true;
}

// Numbers continue after the highest the person ever had, also when every reference was deleted.
int TfrmCadRefPesNew::proximoNumero() {
    db::Connection& conexao = recursos().dm.AdoDb();
    int maior = valorUnico(conexao, sqlrefpes::maiorNumeroHistorico(cdPfj_), {}, {}).toInt();
    if (maior <= 0)
        maior = valorUnico(conexao, sqlrefpes::maiorNumero(), "cdpfj", cdPfj_).toInt();
    return maior + 1;
}

void TfrmCadRefPesNew::carimbaInsercao() {
    db::DataSet& entradas = this->entradas();
    entradas.setValue("cdRefPes", proximoNumero());
    entradas.setValue("dtIncl", recursos().relogio.now());
    entradas.setValue("CdPesq", cdPesq());
    entradas.setValue("CdPFJ", cdPfj_);
}

// A reference checked again keeps the item that registered it; only its verification moves.
void TfrmCadRefPesNew::carimbaSempre() {
    if (entradas().state() == db::DataSet::State::Edit)
        entradas().setValue("dtVerificacao", recursos().relogio.now());
}

QString TfrmCadRefPesNew::macroCadastro() const {
    return "pf(" + QString::number(cdPfj_) + ")";
}

bool TfrmCadRefPesNew::podeConcluir() const {
    return semClassificacao_ == 0 && entradas().state() != db::DataSet::State::Insert;
}

void TfrmCadRefPesNew::antesDeExcluir() {
    db::DataSet& entradas = this->entradas();
    recursos().dm.executaSql(sqlrefpes::apagaVinculo(cdPfj_, entradas.value("cdRefPes").toInt(),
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
