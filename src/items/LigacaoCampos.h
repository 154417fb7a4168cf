#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quiral {

class CaixaData;
class CaixaValor;
class MaskEdit;

namespace db {
class DataSet;
}

// Edit boxes bound to the columns of an entry list: each shows its column of the current entry,
// and what the operator types goes into the entry (which starts editing when it was browsing).
// Without editing allowed the boxes only show.
class LigacaoCampos : public QObject {
    Q_OBJECT
public:
    explicit LigacaoCampos(db::DataSet& entradas, QObject* parent = nullptr);

    void liga(QLineEdit& caixa, const QString& coluna);
    // The value without the mask's literals.
    void liga(MaskEdit& caixa, const QString& coluna);
    void liga(QPlainTextEdit& caixa, const QString& coluna);
    // Money goes in exactly, as a Decimal; a date as a date.
    void liga(CaixaValor& caixa, const QString& coluna);
    void liga(CaixaData& caixa, const QString& coluna);
    // The column holds the key kept in the entry's item data; no entry chosen is NULL.
    void liga(QComboBox& lista, const QString& coluna);

    void permiteEdicao(bool permite);
    bool edicaoPermitida() const { return permite_; }
    // The first box bound, where typing a new entry starts.
    QWidget* primeiro() const { return ligacoes_.empty() ? nullptr : ligacoes_.front().controle; }
    // Shows the current entry again (after the lists of a combo were filled).
    void mostra();

signals:
    // The operator changed a column (after the entry took the value).
    void alterado(const QString& coluna);

private:
    struct Ligacao {
        QWidget* controle;
        QString coluna;
        std::function<void()> mostra;
    };
    void adiciona(QWidget& controle, const QString& coluna, std::function<void()> mostra);
    void grava(const QString& coluna, const QVariant& valor);
    void mostraColuna(const QString& coluna);

    db::DataSet& entradas_;
    std::vector<Ligacao> ligacoes_;
    bool permite_ = true;
    bool mostrando_ = false;
};

} // namespace quiral
