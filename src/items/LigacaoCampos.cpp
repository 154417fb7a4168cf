/*
 * Binds edit widgets to the columns of one data set in both directions. Each liga call registers
 * the widget with a closure that copies the current row's column into it, and connects the
 * widget's edit signal to grava, which writes the value into the row and starts editing when the
 * row was only browsed. The data set's scroll and state signals redraw every widget through
 * mostra; dataChanged redraws only the matching column through mostraColuna. The mostrando_ flag
 * is shared by all three paths, so a write never echoes back into a redraw and a redraw never
 * writes back into the row.
 */
#include "items/LigacaoCampos.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "widgets/CaixaData.h"
#include "widgets/CaixaValor.h"
#include "widgets/MaskEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace quiral {

namespace {

// True only in Edit or Insert; in any other state grava must call edit() before setValue.
bool editando(const db::DataSet& entradas) {
    return entradas.state() == db::DataSet::State::Edit || entradas.state() == db::DataSet::State::Insert;
}

// An emptied box stores NULL, not an empty string: "" becomes a null QVariant, "a" stays "a".
QVariant textoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

// Scrolling and state changes redraw all widgets; a change of data redraws only the column it
// names.
LigacaoCampos::LigacaoCampos(db::DataSet& entradas, QObject* parent) : QObject(parent), entradas_(entradas) {
    connect(&entradas_, &db::DataSet::afterScroll, this, &LigacaoCampos::mostra);
    connect(&entradas_, &db::DataSet::stateChanged, this, &LigacaoCampos::mostra);
    connect(&entradas_, &db::DataSet::dataChanged, this, &LigacaoCampos::mostraColuna);
}

void LigacaoCampos::liga(QLineEdit& caixa, const QString& coluna) {
    adiciona(caixa, coluna, [this, &caixa, coluna] { caixa.setText(entradas_.value(coluna).toString()); });
    // textEdited fires only for typing, never for setText, so showing a row does not write it
    // back.
    connect(&caixa, &QLineEdit::textEdited, this,
            [this, coluna](const QString& texto) { grava(coluna, textoOuNulo(texto)); });
}

void LigacaoCampos::liga(MaskEdit& caixa, const QString& coluna) {
    adiciona(caixa, coluna, [this, &caixa, coluna] { caixa.setValue(entradas_.value(coluna).toString()); });
    connect(&caixa, &QLineEdit::textEdited, this,
            [this, &caixa, coluna] { grava(coluna, textoOuNulo(caixa.value().trimmed())); });
}

void LigacaoCampos::liga(QPlainTextEdit& caixa, const QString& coluna) {
    adiciona(caixa, coluna, [this, &caixa, coluna] {
        const QString texto = entradas_.value(coluna).toString();
        // setPlainText replaces the whole document, so it is skipped when the box already holds
        // the column's text.
        if (caixa.toPlainText() != texto)
            caixa.setPlainText(texto);
    });
    // textChanged also fires when the text is set from the code, hence the check on mostrando_.
    connect(&caixa, &QPlainTextEdit::textChanged, this, [this, &caixa, coluna] {
        if (!mostrando_)
            grava(coluna, textoOuNulo(caixa.toPlainText()));
    });
}

void LigacaoCampos::liga(CaixaValor& caixa, const QString& coluna) {
    adiciona(caixa, coluna, [this, &caixa, coluna] {
        const db::Field campo = entradas_.field(coluna);
        // A NULL column shows an empty box, not zero.
        caixa.defineValor(campo.isNull() ? std::nullopt : std::optional(campo.asDecimal()));
    });
    connect(&caixa, &CaixaValor::valorEditado, this, [this, &caixa, coluna] {
        const std::optional<db::Decimal> valor = caixa.valor();
        grava(coluna, valor ? QVariant::fromValue(*valor) : QVariant());
    });
}

void LigacaoCampos::liga(CaixaData& caixa, const QString& coluna) {
    adiciona(caixa, coluna, [this, &caixa, coluna] {
        const QVariant valor = entradas_.value(coluna);
        caixa.defineData(valor.isNull() ? std::nullopt : std::optional(valor.toDate()));
    });
    connect(&caixa, &CaixaData::dataEditada, this, [this, &caixa, coluna] {
        const std::optional<QDate> data = caixa.data();
        // Only the date is taken; it is stored as a date-time built from it and a null time.
        grava(coluna, data ? QVariant(QDateTime(*data, QTime())) : QVariant());
    });
}

void LigacaoCampos::liga(QComboBox& lista, const QString& coluna) {
    adiciona(lista, coluna, [this, &lista, coluna] {
        const QVariant chave = entradas_.value(coluna);
        // findData gives -1 for a key not among the items, so an unknown key shows no choice, the
        // same as NULL.
        lista.setCurrentIndex(chave.isNull() ? -1 : lista.findData(chave));
    });
    connect(&lista, &QComboBox::activated, this, [this, &lista, coluna](int indice) {
        // activated fires only for the operator's choice, never for setCurrentIndex in mostra.
        grava(coluna, indice < 0 ? QVariant() : lista.itemData(indice));
    });
}

void LigacaoCampos::adiciona(QWidget& controle, const QString& coluna, std::function<void()> mostra) {
    ligacoes_.push_back({&controle, coluna, std::move(mostra)});
    // A widget bound while editing is off starts disabled.
    controle.setEnabled(permite_);
}

void LigacaoCampos::permiteEdicao(bool permite) {
    permite_ = permite;
    for (const Ligacao& ligacao : ligacoes_)
        ligacao.controle->setEnabled(permite);
}

// A value typed while the entry was only browsed starts the editing; the box keeps what the
// operator typed even when the entry refused it.
void LigacaoCampos::grava(const QString& coluna, const QVariant& valor) {
    // Ignored while a redraw or another write runs, without editing allowed, or with no current
    // row.
    if (mostrando_ || !permite_ || !entradas_.isActive() || entradas_.row() < 0)
        return;
    {
        // edit() and setValue emit stateChanged and dataChanged; with the flag set, mostra and
        // mostraColuna return at once, so the box is not rewritten.
        const QScopedValueRollback<bool> guarda(mostrando_, true);
        if (!editando(entradas_))
            entradas_.edit();
        entradas_.setValue(coluna, valor);
    }
    // Emitted after the flag is restored, so listeners that cause a redraw are not blocked.
    emit alterado(coluna);
}

// While a typed value goes into the entry, the boxes keep what the operator typed.
void LigacaoCampos::mostra() {
    if (mostrando_)
        return;
    const QScopedValueRollback<bool> guarda(mostrando_, true);
    // With no current row every widget is disabled and emptied.
    const bool temEntrada = entradas_.isActive() && entradas_.row() >= 0;
    for (const Ligacao& ligacao : ligacoes_) {
        ligacao.controle->setEnabled(permite_ && temEntrada);
        if (temEntrada)
            ligacao.mostra();
        else if (auto* caixa = qobject_cast<QLineEdit*>(ligacao.controle))
            caixa->clear();
        else if (auto* texto = qobject_cast<QPlainTextEdit*>(ligacao.controle))
            texto->clear();
        else if (auto* lista = qobject_cast<QComboBox*>(ligacao.controle))
            lista->setCurrentIndex(-1);
        else if (auto* data = qobject_cast<CaixaData*>(ligacao.controle))
            data->defineData(std::nullopt);
    }
}

// An empty column name means every column: dataChanged("") redraws all widgets, and "CdOp" matches
// "cdop".
void LigacaoCampos::mostraColuna(const QString& coluna) {
    if (mostrando_)
        return;
    const QScopedValueRollback<bool> guarda(mostrando_, true);
    for (const Ligacao& ligacao : ligacoes_)
        if ((coluna.isEmpty() || ligacao.coluna.compare(coluna, Qt::CaseInsensitive) == 0) &&
            entradas_.row() >= 0)
            ligacao.mostra();
}

} // namespace quiral
