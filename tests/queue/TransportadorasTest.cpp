/*
 * Tests loading a client's carriers into the carrier dialog's grid, reading back the name column
 * row by row. The dialog runs its query through the test database's selecionaEm.
 */
#include "BancoPesquisas.h"
#include "dialogs/TfrmTranspCliNew.h"
#include "support/QtPrinters.h"

#include <QStandardItemModel>

namespace quiral::test {
namespace {

class Transportadoras : public BancoPesquisas {
protected:
    // A fresh dialog is built on each call, so no rows carry over from one client to the next.
    QStringList carrega(int cdCli) {
        TfrmTranspCliNew janela;
        janela.CarregaTransportadoras(
            dm->AdoDb(), [this](db::Query& query, const QString& sql) { return dm->selecionaEm(query, sql); },
            cdCli);
        QStringList nomes;
        for (int linha = 0; linha < janela.transportadoras().rowCount(); ++linha)
            nomes << janela.transportadoras().item(linha, TfrmTranspCliNew::colDsNomeTransp)->text();
        return nomes;
    }
};

TEST_F(Transportadoras, ClientsCarriersInNameOrder) {
    // The accent sorts as its letter: "RÁPIDO" before "TRANSLOG".
    EXPECT_EQ(carrega(1001), QStringList({"RÁPIDO IGUAÇU TRANSPORTES LTDA", "TRANSLOG ROTA NORTE LTDA"}));
}

TEST_F(Transportadoras, ClientWithoutCarriersOrWithoutCodeGivesAnEmptyGrid) {
    // An unknown client code and code 0 must both leave the grid with no rows.
    EXPECT_TRUE(carrega(999999).isEmpty());
    EXPECT_TRUE(carrega(0).isEmpty());
}

} // namespace
} // namespace quiral::test
