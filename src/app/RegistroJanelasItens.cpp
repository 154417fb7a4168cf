#include "app/RegistroJanelasItens.h"

#include "items/antcrim/TfrmCadAntCrimNew.h"
#include "items/cnh/TfrmCadCNHNew.h"
#include "items/detran/TfrmCadDetranNew.h"
#include "items/recfed/TfrmCadRecFedNew.h"
#include "items/refcom/TfrmCadRefComNew.h"
#include "items/refpes/TfrmCadRefPesNew.h"
#include "queue/tasks/JanelasPesquisa.h"

namespace quiral {

namespace {

// From a consultation the window hides what only the queue does and follows the operator's rights.
void abreComo(TfrmCadPesquisa& janela, int cdPesq, const AberturaItem& abertura) {
    janela.inicializa(cdPesq);
    if (abertura.daConsulta)
        janela.abreDaConsulta(abertura.podeEditar, abertura.podeExcluir);
}

template <typename Janela> JanelasPesquisa::Fabrica fabrica(const RecursosJanelaItem& recursos) {
    return [recursos](int cdPesq, int, const AberturaItem& abertura) -> std::unique_ptr<QDialog> {
        auto janela = std::make_unique<Janela>(recursos);
        abreComo(*janela, cdPesq, abertura);
        return janela;
    };
}

// One window serves the vehicle (3) and its owner (4), in the mode of the item's kind.
JanelasPesquisa::Fabrica fabricaDetran(const RecursosJanelaItem& recursos) {
    return [recursos](int cdPesq, int tpPesq, const AberturaItem& abertura) -> std::unique_ptr<QDialog> {
        auto janela = std::make_unique<TfrmCadDetranNew>(recursos, tpPesq);
        abreComo(*janela, cdPesq, abertura);
        return janela;
    };
}

} // namespace

void registraJanelasItens(JanelasPesquisa& janelas, const RecursosJanelaItem& recursos) {
    janelas.registra(0, fabrica<TfrmCadRefPesNew>(recursos));
    janelas.registra(1, fabrica<TfrmCadRefComNew>(recursos));
    janelas.registra(2, fabrica<TfrmCadAntCrimNew>(recursos));
    janelas.registra(3, fabricaDetran(recursos));
    janelas.registra(4, fabricaDetran(recursos));
    janelas.registra(5, fabrica<TfrmCadCNHNew>(recursos));
    janelas.registra(6, fabrica<TfrmCadRecFedNew>(recursos));
}

} // namespace quiral
