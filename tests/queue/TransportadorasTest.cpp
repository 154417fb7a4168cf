#include "BancoPesquisas.h"
#include "dialogs/TfrmTranspCliNew.h"
#include "support/QtPrinters.h"

#include <QStandardItemModel>

namespace quiral::test {
namespace {

class Transportadoras : public BancoPesquisas {
protected:
    QStringList carrega(int cdCli) {
        TfrmTranspCliNew janela;
        janela.CarregaTransportadoras(*dm, cdCli);
        QStringList nomes;
        for (int linha = 0; linha < janela.transportadoras().rowCount(); ++linha)
            nomes << janela.transportadoras().item(linha, TfrmTranspCliNew::colDsNomeTransp)->text();
        return nomes;
    }
};

TEST_F(Transportadoras, ClientsCarriersInNameOrder) {
    const db::ResultSet esperado =
        banco->run("SELECT c.dsNome FROM TranspCli tc INNER JOIN CadastroPFJ c ON c.cdPFJ = tc.cdTransp "
                   "WHERE tc.cdCli = 1001 ORDER BY c.dsNome");
    QStringList nomes;
    for (qsizetype linha = 0; linha < esperado.rowCount(); ++linha)
        nomes << esperado.value(linha, 0).toString();
    ASSERT_FALSE(nomes.isEmpty());
    EXPECT_EQ(nomes, carrega(1001));
}

TEST_F(Transportadoras, ClientWithoutCarriersOrWithoutCodeGivesAnEmptyGrid) {
    EXPECT_TRUE(carrega(999999).isEmpty());
    EXPECT_TRUE(carrega(0).isEmpty());
}

} // namespace
} // namespace quiral::test
