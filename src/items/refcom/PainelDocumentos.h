#pragma once

#include "db/DataSet.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace quiral {

class CaixaData;
class EdicaoEntradas;
class CaixaValor;
class Clock;
class LigacaoCampos;
class MessageBoxes;

namespace db {
class Connection;
class DataSetModel;
} // namespace db

// The restriction documents (cheques, trade bills, promissory notes) of the selected commercial
// entry: their grid, the boxes of the current document, and the buttons that add and remove one.
class PainelDocumentos : public QWidget {
    Q_OBJECT
public:
    struct Entrada {
        // The entry's key and subject; a NULL key: no entry (or a new one not yet stored).
        std::function<QVariant()> chave;
        std::function<QVariant()> sujeito;
        // Stores the entry when it is being edited; false when there is none to hang a document on.
        std::function<bool()> prepara;
    };

    PainelDocumentos(db::Connection& conexao, MessageBoxes& caixas, Clock& relogio, int operador,
                     Entrada entrada, QWidget* parent = nullptr);
    ~PainelDocumentos() override;

    // Reads the documents of the entry the list stands on.
    void mostra();
    bool emEdicao() const;
    // How a document is edited; the entry's editing asks about it after the entry.
    EdicaoEntradas& edicao() { return *edicao_; }
    // Every document of the entry, one by one.
    void excluiTodos();
    // Without the right to edit, the documents only show.
    void permiteEdicao(bool permite);
    // The insert button follows whether the entry list has entries.
    void atualizaBotoes(bool haEntradas);
    db::DataSet& documentos() { return *documentos_; }

signals:
    // A document started or ended being edited.
    void estadoMudou();

private:
    QWidget* criaCampos();
    QLineEdit* criaTexto(const QString& nome, int tamanho, const QString& coluna);
    void ajustaGrade();
    void insere();
    void exclui();
    bool obsCabe();
    void carimba();

    MessageBoxes& caixas_;
    Entrada entrada_;
    std::unique_ptr<db::DataSet> documentos_;
    std::unique_ptr<LigacaoCampos> campos_;
    std::unique_ptr<EdicaoEntradas> edicao_;
    db::DataSetModel* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    QComboBox* cmbTpDoc_ = nullptr;
    QPushButton* btnInsere_ = nullptr;
    QPushButton* btnExclui_ = nullptr;
    QPlainTextEdit* memObs_ = nullptr;
    QWidget* camposDocumento_ = nullptr;
};

} // namespace quiral
