#pragma once

#include "RegrasConclusaoPesquisa.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace quiral {

namespace db {
class Connection;
class Query;
} // namespace db
class DestinoConclusaoPesquisa;
class MessageBoxes;

// Concludes one research item: shows its negative points against the maximum of its kind, asks
// before a negative conclusion, runs the conclusion on the queue's connection and tells the
// queue the item's new state.
class TfrmConcPesqNew : public QDialog {
    Q_OBJECT
public:
    TfrmConcPesqNew(db::Connection& conexao, MessageBoxes& caixas, DestinoConclusaoPesquisa& destino,
                    QWidget* parent = nullptr);

    void CarregaPesquisa(int cdPesq);
    // For personal references the client's minimum of positive references decides.
    void defineModoRefPessoais(bool ligado) { modoRefPessoais_ = ligado; }

private:
    QWidget* criaCabecalho();
    QWidget* criaGrupoResultado();
    QLayout* criaBotoes();
    void btnOkClick();
    bool confirmaNegativacao();
    bool concluiPesquisa();

    MessageBoxes& caixas_;
    DestinoConclusaoPesquisa& destino_;
    db::Query* qryInfoPesquisa_;
    db::Query* qryConcPesquisa_;
    QLabel* lblTlPN_;
    QLabel* lblMaxPN_;
    QLabel* lblResultado_;
    QPlainTextEdit* memObs_;
    InfoPesquisa info_;
    int cdPesq_ = 0;
    bool modoRefPessoais_ = false;
};

} // namespace quiral
