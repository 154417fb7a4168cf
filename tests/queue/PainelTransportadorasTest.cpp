/*
 * Tests that a double-click on the client label of a request or item page opens the carriers
 * window for that client. Before each click, the test registers a handler for frmTranspCliNew with
 * the modal context. The handler reads the window's client label and carrier count and answers
 * Rejected. The count is then compared with a direct count from TranspCli. In the second test no
 * handler is registered before the double-clicks.
 */
#include "PainelTeste.h"
#include "dialogs/TfrmTranspCliNew.h"

#include <QDialog>
#include <QStandardItemModel>
#include <QTest>

namespace quiral::test {
namespace {

const QString hint = "Clique duas vezes para abrir a tela de Transportadoras do cliente.";

class PainelTransportadoras : public PainelTeste {
protected:
    // Expects the carriers window and answers what it showed: its client panel and carrier count.
    void esperaTransportadoras(QString& cliente, int& quantas) {
        // The handler is registered before the double-click because the window opens during the
        // click.
        contexto.modal().expect("frmTranspCliNew", [&](QDialog& janela) {
            cliente = filho<QLabel>(janela, "pnlNomeCliente").text();
            quantas = static_cast<TfrmTranspCliNew&>(janela).transportadoras().rowCount();
            return int(QDialog::Rejected);
        });
    }
    int transportadorasDoCliente(int cdCli) {
        return valor("SELECT COUNT(*) FROM TranspCli WHERE cdCli = :cli", {{"cli", cdCli}}).toInt();
    }
};

TEST_F(PainelTransportadoras, DoubleClickingTheClientOpensItsCarriers) {
    const TDadosSolic dados = pedidoPessoa();
    NoArvore* pedido = solicitacao(grupo(faixa(), sintPessoas), dados);
    ASSERT_GT(transportadorasDoCliente(1001), 0);
    // The request label is clicked on the request page and the item label on an item page. The
    // tooltip is checked before either page is shown.
    for (const char* rotulo : {"lblDsCliSolic", "lblDsCliPesq"}) {
        EXPECT_EQ(hint, controle(rotulo).toolTip());
        mostra(rotulo == QString("lblDsCliSolic") ? pedido : item(pedido, itemDe(dados, 2, "Antecedentes")));
        QString cliente;
        int quantas = -1;
        esperaTransportadoras(cliente, quantas);
        QTest::mouseDClick(&controle(rotulo), Qt::LeftButton);
        EXPECT_EQ(" Cliente: TRANSPORTES ALFA", cliente);
        EXPECT_EQ(transportadorasDoCliente(1001), quantas);
    }
}

TEST_F(PainelTransportadoras, NothingOpensWithoutAClient) {
    TDadosSolic dados = pedidoPessoa();
    // A client code of 0 stands for a request with no client.
    dados.CdCli = 0;
    NoArvore* banda = faixa();
    mostra(solicitacao(grupo(banda, sintPessoas), dados));
    QTest::mouseDClick(&controle("lblDsCliSolic"), Qt::LeftButton);
    // A band shown after a request leaves no client behind.
    mostra(solicitacao(grupo(banda, sintPessoas), pedidoPessoa()));
    mostra(banda);
    QTest::mouseDClick(&controle("lblDsCliSolic"), Qt::LeftButton);
}

} // namespace
} // namespace quiral::test
